/*
 * Drives the tempsensor window through HandleEvent and checks what ends up in its fields, lists,
 * focus and recorded messages. The module and its popup menus are prepared once for the suite; the
 * window is built before each test and closed after it, and some loops call SetUp again to get the
 * default texts back. Clicks, menu choices and change events are sent directly with their codes,
 * while typed keys pass through the toolkit's queue and are handled one by one. Messages collect
 * in testkit's shared dialog record, so a test can demand an exact list of them or none.
 */
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "numbertext.h"
#include "tempsensor_keys.h"
#include "tempsensor_window.h"

namespace {

using namespace tempsensor;

using Fields = std::map<int, std::string>;

// Messages are recorded as caption, bar and text, so this prefix goes in front of each expected
// text.
const std::string kCaption = "Temperatur sensors|";
// The inputs, coefficients and calculator fields of the thermistor tab together, so that one
// snapshot shows any field a calculation changed by mistake.
const std::vector<int> kThermistorFields = {kFieldR1, kFieldR2, kFieldR3, kFieldT1, kFieldT2, kFieldT3,
                                            kCoeffA,  kCoeffB,  kCoeffA2, kCoeffC,  kCalcR,   kCalcT};

// The helpers are static because they keep no state of their own: everything lives in the one
// window, addressed by control number.
class SensorWindow : public ::testing::Test {
 protected:
  // Runs once, before the first window, because the module and the menus are shared by all tests
  // of the suite.
  static void SetUpTestSuite() {
    ASSERT_TRUE(PrepareSensorModule());
    CreatePopupMenus();
  }
  // Two tests call this again while the window is still open, so BuildSensorWindow must cope with
  // that and bring every default text back. Settling and flushing afterwards keeps events from the
  // build out of the test.
  void SetUp() override {
    ASSERT_TRUE(BuildSensorWindow());
    testkit::Settle(10);
    gui::FlushEvents();
  }
  void TearDown() override {
    // The About window goes first, then the main one. Few tests open About, so closing a window
    // that is not there has to be harmless.
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
  }

  // The result is the handler's answer whether the program goes on; it is false for the close
  // button and the close event. The main window is always the sender, so events of the About
  // window need testkit::Send itself.
  static bool Send(int code, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, kMainWindow, object, subType);
  }
  static void Click(int control) { Send(gui::ControlEvent, control); }
  static void Menu(int item) { Send(gui::MenuEvent, item); }
  static void ShowTab(int tab) { gui::SetState(kTabPanel, tab); }

  // Keyed by control number, so two snapshots compare field by field whatever order the controls
  // were listed in.
  static Fields Texts(const std::vector<int>& controls) {
    Fields f;
    for (int c : controls) f[c] = gui::GetText(c);
    return f;
  }
  static void SetTexts(const Fields& f) {
    for (const auto& [c, t] : f) gui::SetText(c, t);
  }
  // GDK keeps 16 bits per colour channel. Dropping the low byte of each and packing the rest gives
  // the usual 0xRRGGBB, so red 0xFFFF, green 0xFFFF and blue 0xF0F0 read as 0xFFFFF0.
  static uint32_t Background(int control) {
    const GdkColor c = gtk_widget_get_style(gui::Widget(control))->base[GTK_STATE_NORMAL];
    return static_cast<uint32_t>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
  }
  // A key pressed as the user presses it, then the queued events handled.
  static void Key(unsigned keyval) {
    PressKey(kMainWindow, keyval);
    testkit::Drain(HandleEvent);
  }
  // Position -1 puts the caret behind the last character, so keys are appended to the text already
  // there. Each key is handled before the next is pressed, which lets the key filters judge one
  // character at a time. The loop goes by bytes, so the keys must be single-byte characters.
  static void Type(int field, const std::string& keys) {
    gui::SetActiveControl(field);
    gtk_editable_set_position(GTK_EDITABLE(gui::Widget(field)), -1);
    for (char ch : keys) Key(gdk_unicode_to_keyval(static_cast<unsigned char>(ch)));
  }
};

TEST_F(SensorWindow, WindowTabsAndDefaultsAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Temperature sensors");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 515);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 560);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gui::WindowWidget(kMainWindow))));
  GtkNotebook* panel = GTK_NOTEBOOK(gui::Widget(kTabPanel));
  std::vector<std::string> titles;
  for (int k = 0; k < gtk_notebook_get_n_pages(panel); ++k)
    titles.push_back(gtk_notebook_get_tab_label_text(panel, gtk_notebook_get_nth_page(panel, k)));
  EXPECT_EQ(titles, (std::vector<std::string>{"Thermistor-NTC-PTC", "PRT (PTx)", "Thermoelements",
                                              "T↔(R/U) polynomical", "Convert List", "Temperature Converter"}));
  EXPECT_EQ(gui::GetState(kTabPanel), kTabThermistor);
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);

  struct Place { int c, x, y, w, h; };
  // A sample from each tab rather than every control; the trace gives the control number when a
  // position or size is off.
  for (const Place& p : std::vector<Place>{
           {kAboutPicture, 462, 5, 48, 24}, {kTabPanel, 5, 30, 505, 525}, {kFieldR1, 43, 33, 100, 26},
           {kFieldT3, 179, 89, 90, 26}, {kCoeffC, 335, 117, 160, 26}, {kPastePairs, 125, 15, 16, 16},
           {kThermistorArrow, 180, 154, 27, 27}, {kCalculateButton, 400, 452, 95, 36}, {kPrtType, 145, 10, 128, 28},
           {kCalibrationList, 5, 235, 295, 85}, {kIndividualB, 335, 295, 160, 26}, {kDisplay, 400, 454, 95, 34},
           {kTcType, 80, 35, 150, 28}, {kGain, 108, 5, 100, 26}, {kPolyForm, 80, 35, 410, 28},
           {kPolyFieldFirst + 10, 70, 414, 150, 26}, {kDefaultCell, 447, 252, 48, 26}, {kPolyT, 298, 460, 100, 26},
           {kList, 5, 130, 260, 355}, {kListAllSteps, 275, 290, 220, 32}, {kUnitFirst + 4, 130, 150, 136, 26}}) {
    SCOPED_TRACE(p.c);
    EXPECT_EQ(gui::ControlX(p.c), p.x);
    EXPECT_EQ(gui::ControlY(p.c), p.y);
    EXPECT_EQ(gui::ControlWidth(p.c), p.w);
    EXPECT_EQ(gui::ControlHeight(p.c), p.h);
  }
  // The 24.9996 beside 10000 is a default text and not what the calculator writes: for 10000 it
  // gives 25.00265.
  EXPECT_EQ(Texts(kThermistorFields),
            (Fields{{kFieldR1, "15710"}, {kFieldR2, "11420"}, {kFieldR3, "8410"}, {kFieldT1, "15.0"},
                    {kFieldT2, "22.0"}, {kFieldT3, "29.0"}, {kCoeffA, "1.124836634e-3"}, {kCoeffB, "2.347130797e-4"},
                    {kCoeffA2, ""}, {kCoeffC, "8.621688296e-8"}, {kCalcR, "10000"}, {kCalcT, "24.9996"}}));
  EXPECT_EQ(Texts({kPrtR0, kPrtA, kPrtB, kPrtC, kIndividualR0, kIndividualA, kIndividualB, kTcU, kPolyOffset,
                   kPolyFieldFirst + 2, kPolyX, kDefaultCell}),
            (Fields{{kPrtR0, "100"}, {kPrtA, "0.0039083"}, {kPrtB, "-0.0000005775"}, {kPrtC, "-4.183e-12"},
                    {kIndividualR0, "100.062669"}, {kIndividualA, "3.931790588e-3"}, {kIndividualB, "-1.031553536e-6"},
                    {kTcU, "1.0002"}, {kPolyOffset, "-273.15"}, {kPolyFieldFirst + 2, "-6.7113171862E-07"},
                    {kPolyX, "4739.522"}, {kDefaultCell, "A1"}}));
  EXPECT_EQ(gui::GetText(kPrtType), "PT100");
  EXPECT_EQ(gui::GetState(kTcType), 3);
  EXPECT_EQ(gui::GetState(kPolyForm), 7);
  EXPECT_EQ(gui::GetState(kListConversion), 0);
  EXPECT_EQ(gui::GetState(kListDecimals), 6);
  EXPECT_TRUE(gui::IsHidden(kListDecimals));
  EXPECT_EQ(gui::CountItems(kCalibrationList), 3);
  EXPECT_EQ(gui::GetItemText(kCalibrationList, 1, 1), "107.8895");
  // The list's calculate button starts disabled because there are no rows yet; a paste enables it.
  for (int c : std::vector<int>{kPrtC, kListCalculate, kListCopy, kPolyCheckOffset, kPolyCheckFirst + 3}) EXPECT_TRUE(gui::IsDisabled(c)) << c;
  for (int c : std::vector<int>{kGain, kOffset, kPolyCheckFirst + 4, kListPaste}) EXPECT_FALSE(gui::IsDisabled(c)) << c;
  for (int c : {kCoeffA, kCoeffB, kCoeffA2, kCoeffC, kPrtR0, kPrtB}) EXPECT_EQ(Background(c), 0xFFFFF0u) << c;
  // The individual coefficients have a colour of their own, and the next check shows that they
  // cannot be typed into.
  for (int c : {kIndividualR0, kIndividualA, kIndividualB}) EXPECT_EQ(Background(c), 0xC8E1FFu) << c;
  EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(gui::Widget(kIndividualA))));
  EXPECT_EQ(gtk_button_get_relief(GTK_BUTTON(gui::Widget(kThermistorArrow))), GTK_RELIEF_NONE);
  // Clicking the arrow must leave the focus in the field being edited.
  EXPECT_FALSE(gtk_button_get_focus_on_click(GTK_BUTTON(gui::Widget(kThermistorArrow))));
  EXPECT_EQ(gui::ImageWidth(kImageThermistorDiagram), 380);
  EXPECT_EQ(gui::ImageHeight(kImageDeviationDiagram), 124);
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  // GTK returns a newly allocated copy, which the caller has to free. The null check is an ASSERT
  // because the comparison and the free make sense only with a text.
  gchar* tip = gtk_widget_get_tooltip_text(gui::Widget(kCoeffB));
  ASSERT_TRUE(tip);
  EXPECT_STREQ(tip, "Errechneter Koeffizient 'B' für Steinhart-Hart-Formel (A1 für Polynom). Auch Eingabe aus "
                    "Fremdquelle möglich. Wird durch 'Calculate' überschrieben!!!");
  g_free(tip);
}

TEST_F(SensorWindow, ConverterWritesTheOtherUnitsOrRefusesBelowZero) {
  ShowTab(kTabConverter);
  const std::vector<int> units = {kUnitFirst, kUnitFirst + 1, kUnitFirst + 2, kUnitFirst + 3, kUnitFirst + 4};
  struct Case { int field; std::string text; std::vector<std::string> want; };
  // The results stand in the order kelvin, Celsius, Fahrenheit, Rankine, Réaumur. 100 °C is 100 *
  // 1.8 + 32 = 212 °F and 100 * 0.8 = 80 °Ré. An empty field counts as 0 degrees but stays empty
  // itself; absolute zero is the lowest value accepted.
  for (const Case& c : std::vector<Case>{
           {kUnitFirst + 1, "100", {"373.15", "100", "212", "671.67", "80"}},
           {kUnitFirst + 1, "-40", {"233.15", "-40", "-40", "419.67", "-32"}},
           {kUnitFirst + 2, "-459.67", {"0", "-273.15", "-459.67", "0", "-218.52"}},
           {kUnitFirst + 1, "", {"273.15", "", "32", "491.67", "0"}},
       }) {
    SCOPED_TRACE(c.text);
    // The field is made the active one before its change event, as it would be while the user
    // types.
    gui::SetActiveControl(c.field);
    gui::SetText(c.field, c.text);
    Send(gui::ControlEvent, c.field, gui::ControlChange);
    std::vector<std::string> got;
    for (int u : units) got.push_back(gui::GetText(u));
    EXPECT_EQ(got, c.want);
  }
  EXPECT_TRUE(testkit::Dialogs().seen.empty());

  // With "-" in place, the single key 1 makes "-1", the first text that lies below 0 K.
  gui::SetText(kUnitFirst, "-");
  const Fields before = Texts(units);
  Type(kUnitFirst, "1");
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kCaption + "There's no temperature below 0K ;-)"});
  Fields after = before;
  // The refused text stays as typed and the other units keep their old values; one key gives
  // exactly one message.
  after[kUnitFirst] = "-1";
  EXPECT_EQ(Texts(units), after);
}

TEST_F(SensorWindow, TypedKeysAreFilteredPerField) {
  // A refused key gives the field its own last text back, whichever field was typed into before.
  Type(kFieldR1, "5");
  // The x is refused after R1 was the last field edited. T1 must get back its own "15.0", not the
  // "157105" of R1.
  Type(kFieldT1, "x");
  EXPECT_EQ(gui::GetText(kFieldT1), "15.0");
  EXPECT_EQ(gui::GetText(kFieldR1), "157105");
  ShowTab(kTabPolynomial);
  gui::SetText(kPolyX, "");
  gui::SetText(kPolyT, "");
  // The same keys give different texts: the resistance side of the polynomial takes a minus sign,
  // the temperature field drops it and keeps "12".
  Type(kPolyX, "-12");
  Type(kPolyT, "-12");
  EXPECT_EQ(gui::GetText(kPolyX), "-12");
  EXPECT_EQ(gui::GetText(kPolyT), "12");
  gui::SetText(kDefaultCell, "");
  // Letters of a cell name are raised to capitals as they are typed.
  Type(kDefaultCell, "b7");
  EXPECT_EQ(gui::GetText(kDefaultCell), "B7");
  ShowTab(kTabConverter);
  // The fifth digit is refused, and the kelvin field follows what was kept: 1234 + 273.15 =
  // 1507.15.
  Type(kUnitFirst + 1, "12345");
  EXPECT_EQ(gui::GetText(kUnitFirst + 1), "1234");
  EXPECT_EQ(gui::GetText(kUnitFirst), "1507.15");
}

TEST_F(SensorWindow, CalculateFitsTheCalibrationPairs) {
  // Wrong values and a foreign colour go in first, so the checks show that the fit writes A, B and
  // C, empties A2 and restores the normal background.
  SetTexts({{kCoeffA, "1"}, {kCoeffB, "2"}, {kCoeffA2, "3"}, {kCoeffC, "4"}});
  ColourCoefficientFields(1);
  Click(kCalculateButton);
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
  EXPECT_EQ(Texts({kCoeffA, kCoeffB, kCoeffA2, kCoeffC}),
            (Fields{{kCoeffA, "1.124836634e-3"}, {kCoeffB, "2.347130797e-4"}, {kCoeffA2, ""}, {kCoeffC, "8.621688296e-8"}}));
  for (int c : {kCoeffA, kCoeffA2}) EXPECT_EQ(Background(c), 0xFFFFF0u);
}

TEST_F(SensorWindow, RefusedFitsChangeNoFieldAndFocusTheBadResistor) {
  // narrowRange: the diagram drawn after the refused fit warns of the calibration's range as well.
  struct Case { Fields input; std::string message; int focus; bool narrowRange = false; };
  // The first case doubles both resistors and temperatures, and the single message about resistors
  // shows that they are checked first. -273.15 itself is refused, not only values below it. An
  // empty resistor counts as 0, so it is not above 0 and takes the focus; the other refusals leave
  // it on the button.
  for (const Case& c : std::vector<Case>{
           {{{kFieldR1, "100"}, {kFieldR2, "100"}, {kFieldR3, "50"}, {kFieldT1, "1"}, {kFieldT2, "1"}},
            "Resitor values doubled!", kCalculateButton},
           {{{kFieldT3, "15.0"}}, "Temperatures doubled!", kCalculateButton},
           {{{kFieldT1, "-300"}}, "Temperatures value must be above -273.15°C or much higher ;-)!", kCalculateButton},
           {{{kFieldT1, "-273.15"}}, "Temperatures value must be above -273.15°C or much higher ;-)!", kCalculateButton},
           {{{kFieldR1, "0.2"}, {kFieldR2, "0.5"}, {kFieldR3, "0.9"}}, "The value of R2 must be between R1 and R2!",
            kCalculateButton, true},
           {{{kFieldT2, "30"}}, "The value of T2 must be between T1 and T2!", kCalculateButton},
           {{{kFieldR1, "0"}, {kFieldR2, "5000"}}, "Resitor value must be > 0!", kFieldR1},
           {{{kFieldR3, ""}}, "Resitor value must be > 0!", kFieldR3},
           {{{kFieldR1, "0.5"}, {kFieldR2, "1"}, {kFieldR3, "2"}},
            "No valid coefficients result from these calibration values!", kCalculateButton},
       }) {
    SCOPED_TRACE(c.message);
    // Brings the defaults back, since each case names only the fields it changes and leans on the
    // rest.
    SetUp();
    SetTexts(c.input);
    // A successful fit empties A2. With a text in it, the comparison below would notice a refused
    // fit that clears it all the same.
    gui::SetText(kCoeffA2, "1e-7");
    const Fields before = Texts(kThermistorFields);
    testkit::Dialogs().Clear();
    Menu(kItemReturn);
    std::vector<std::string> messages{kCaption + c.message};
    // The order matters in the comparison: the refusal comes first and the diagram's warning after
    // it.
    if (c.narrowRange) messages.push_back(kCaption + "You should use a wider temperature range!");
    EXPECT_EQ(testkit::Dialogs().Messages(), messages);
    EXPECT_EQ(Texts(kThermistorFields), before);
    EXPECT_EQ(gui::GetActiveControl(), c.focus);
  }
}

TEST_F(SensorWindow, CalculatorFillsTheEmptyField) {
  struct Case { std::string r, t, a2, wantR, wantT; };
  // A filled R wins, even when T holds a value; R is calculated only when its field is empty. For
  // 10000, 1/T = A + B ln R + C (ln R)³ is 0.00112484 + 0.00216179 + 0.00006736 = 0.00335399, so T
  // is 298.1526 K or about 25.0026 °C. An A2 of 1e-7 adds 1e-7 * (ln R)² = 0.00000848 and lowers
  // this to 24.25045; "0" acts like an empty A2.
  for (const Case& c : std::vector<Case>{
           {"10000", "", "", "10000", "25.00265"},
           {"10000", "99", "", "10000", "25.00265"},
           {"", "24.9996", "", "10001.3352", "24.9996"},
           {"", "", "", "", "-273.15000"},
           {"12,5", "", "", "12.5", "308.56754"},
           {"", "25.", "", "10001.1599", "25"},
           {"10000", "", "1e-7", "10000", "24.25045"},
           {"10000", "", "0", "10000", "25.00265"},
       }) {
    SCOPED_TRACE(c.r + " " + c.t + " " + c.a2);
    SetTexts({{kCalcR, c.r}, {kCalcT, c.t}, {kCoeffA2, c.a2}});
    Click(kThermistorArrow);
    EXPECT_EQ(Texts({kCalcR, kCalcT}), (Fields{{kCalcR, c.wantR}, {kCalcT, c.wantT}}));
  }
  EXPECT_TRUE(testkit::Dialogs().seen.empty());

  // With A2 in use only the way from R to T exists, so the request is refused and R stays empty.
  SetTexts({{kCalcR, ""}, {kCalcT, "25"}, {kCoeffA2, "1e-7"}});
  Click(kThermistorArrow);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{kCaption + "Die Widerstandsberechnung im Polygon-Modus (A2-Koeffizient <> '') "
                                                "ist nicht möglich!"});
  EXPECT_EQ(gui::GetText(kCalcR), "");
  // The curve of the diagram leaves A2 out and reads the fields with their decimal comma.
  gui::SetText(kCoeffB, "2,347130797e-4");
  // A2 still holds 1e-7 here, with which the calculator would give 24.25045; 25.00265 shows that
  // the curve ignores it.
  EXPECT_EQ(vt::WriteNumber(ThermistorTemperature(10000.0), 5), "25.00265");
  EXPECT_EQ(gui::GetText(kCoeffB), "2.347130797e-4");
}

// Here resistance rises with temperature. Calculating back at the three calibration temperatures
// must return the resistances that went into the fit, which tests the fit and the inverse
// together. At 900 there is no result, and the field says "NaN" in the program's own spelling.
TEST_F(SensorWindow, CalculatorGivesPtcResistancesAtTheirCalibrationPoints) {
  SetTexts({{kFieldR1, "815"}, {kFieldR2, "1000"}, {kFieldR3, "1209"}, {kFieldT1, "0"}, {kFieldT2, "25"},
            {kFieldT3, "50"}});
  Click(kCalculateButton);
  for (const auto& [t, r] : std::vector<std::pair<std::string, std::string>>{{"0", "815.0000"}, {"25", "1000.0000"},
                                                                             {"50", "1209.0000"}, {"900", "NaN"}}) {
    // R has to be emptied each time, because the previous result would otherwise be taken as the
    // input.
    SetTexts({{kCalcR, ""}, {kCalcT, t}});
    Click(kThermistorArrow);
    EXPECT_EQ(gui::GetText(kCalcR), r) << t;
  }
}

TEST_F(SensorWindow, ReturnAndSpaceActByTheTabShown) {
  // Tab 0: Return refits, Space runs the calculator.
  gui::SetText(kCoeffA, "1");
  Menu(kItemReturn);
  EXPECT_EQ(gui::GetText(kCoeffA), "1.124836634e-3");
  gui::SetText(kCalcT, "");
  // The calculate button or arrow, not a text field, must have the focus for Space to reach the
  // calculator; R is 10000 by default.
  Key(GDK_space);
  EXPECT_EQ(gui::GetText(kCalcT), "25.00265");
  // A space typed into a text field stays a space.
  ShowTab(kTabPolynomial);
  gui::SetText(kPolyUsage, "ab");
  Type(kPolyUsage, " c");
  EXPECT_EQ(gui::GetText(kPolyUsage), "ab c");
  // Other tabs: nothing.
  for (int tab : {kTabThermocouple, kTabList, kTabConverter}) {
    ShowTab(tab);
    // A refit would overwrite the "1" and the calculator would fill the empty T, so unchanged
    // texts prove that neither ran.
    SetTexts({{kCoeffA, "1"}, {kCalcT, ""}});
    // Takes the focus out of any text field, where Space would just be typed.
    gui::SetActiveControl(kTcArrow);
    Menu(kItemReturn);
    Key(GDK_space);
    EXPECT_EQ(Texts({kCoeffA, kCalcT}), (Fields{{kCoeffA, "1"}, {kCalcT, ""}})) << tab;
  }
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(SensorWindow, SmallHandlersOfTheDispatch) {
  // Pasted coefficients lose their line feed in A, B, C but not in A2.
  SetTexts({{kCoeffA, "1.2e-3\n"}, {kCoeffA2, "1.2e-3\n"}});
  // The change event is what triggers the cleaning, so it is sent for both fields to show the
  // difference between them.
  Send(gui::ControlEvent, kCoeffA, gui::ControlChange);
  Send(gui::ControlEvent, kCoeffA2, gui::ControlChange);
  EXPECT_EQ(Texts({kCoeffA, kCoeffA2}), (Fields{{kCoeffA, "1.2e-3"}, {kCoeffA2, "1.2e-3\n"}}));
  // Clear icons, the take-over arrow.
  Click(kClearCalcR);
  Click(kClearPolyT);
  EXPECT_EQ(Texts({kCalcR, kPolyT}), (Fields{{kCalcR, ""}, {kPolyT, ""}}));
  // Copies the individual R0, A and B into the basic fields, which the platinum calculator reads.
  Click(kTakeIndividual);
  EXPECT_EQ(Texts({kPrtR0, kPrtA, kPrtB}),
            (Fields{{kPrtR0, "100.062669"}, {kPrtA, "3.931790588e-3"}, {kPrtB, "-1.031553536e-6"}}));
  // The amplifier check box enables its controls.
  const std::vector<int> amp = {kGainLabel, kOffsetLabel, kGain, kOffsetUnit, kOffset};
  for (int ticked : {1, 0}) {
    // The click sent below is only an event and does not toggle the box, so its new state is set
    // beforehand.
    gui::SetState(kAmplMode, ticked);
    Click(kAmplMode);
    for (int c : amp) EXPECT_EQ(gui::IsDisabled(c), ticked == 0) << c;
  }
  // A right click copies a diagram; a left click does nothing.
  Send(gui::ControlEvent, kThermistorDiagram, gui::ControlLeftClick);
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
  Send(gui::ControlEvent, kDeviationDiagram, gui::ControlRightClick);
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kCaption + "Image copied to clipboard."});
  // About opens window 1; its Okay closes it; the close button ends the program.
  Click(kAboutPicture);
  EXPECT_TRUE(gui::IsWindow(kAboutWindow));
  // The button belongs to the About window, so the event has to name that window as its sender.
  testkit::Send(HandleEvent, gui::ControlEvent, kAboutWindow, kAboutFirst + 4);
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  // False tells the caller to end the program. The window itself is still there, so the close
  // event can be tried next.
  EXPECT_FALSE(Send(gui::ControlEvent, kCloseButton));
  EXPECT_FALSE(Send(gui::CloseEvent, 0));
}

TEST_F(SensorWindow, ListsAndMenusOfTheDispatch) {
  // A list cell is read with its decimal comma and trailing point cleaned, and shows the cleaned text.
  gui::SetItemText(kCalibrationList, 0, 1, "103,5.");
  EXPECT_EQ(DecimalPointText(kCalibrationList, 0, 1), "103.5");
  EXPECT_EQ(gui::GetItemText(kCalibrationList, 0, 1), "103.5");
  Menu(kItemDeleteAll);
  EXPECT_EQ(gui::CountItems(kCalibrationList), 0);
  // "3 steps at once" pastes first: the list holds the clipboard's values and can be converted.
  gui::SetClipboardText("100\n200\n");
  testkit::Settle(20);
  // The two pasted values are all the list contains afterwards, and "200" appears as "200.000000"
  // because the steps also format it with six decimals.
  Click(kListAllSteps);
  EXPECT_EQ(gui::CountItems(kList), 2);
  EXPECT_EQ(gui::GetItemText(kList, 1, 0), "200.000000");
  EXPECT_FALSE(gui::IsDisabled(kListCalculate));
}

// Text that no keystroke can give (pasted coefficients, fields set by a loader) never crashes a calculation and
// never shows a C library "nan"/"inf" text.
TEST_F(SensorWindow, BadFieldTextsGiveNoCrashAndNoRawNumberText) {
  // Besides empty and half-typed texts, this covers overflow in both directions, a very long run
  // of digits, the program's own "NaN" and a text beginning with a two-byte character.
  const std::vector<std::string> bad = {"", " ", "-", ".", ",", "1e400", "-1e400", std::string(5000, '9'), "0",
                                        "-5", "NaN", "\xC3\xA4x"};
  const std::vector<int> fields = {kFieldR1, kFieldR2, kFieldR3, kFieldT1, kFieldT2, kFieldT3,
                                   kCoeffA,  kCoeffB,  kCoeffA2, kCoeffC,  kCalcR,   kCalcT};
  for (int field : fields) {
    for (const std::string& text : bad) {
      SCOPED_TRACE(::testing::Message() << field << " '" << text.substr(0, 12) << "'");
      // Only one field is bad at a time; the others return to their defaults, so a failure points
      // to the field and text in the trace.
      SetUp();
      gui::SetText(field, text);
      Click(kCalculateButton);
      Click(kThermistorArrow);
      // The first arrow click works from R to T. Emptying R makes the second one go from T to R,
      // so each bad text meets both formulas.
      gui::SetText(kCalcR, "");
      Click(kThermistorArrow);
      for (int c : fields) {
        const std::string t = gui::GetText(c);
        // The search is case-sensitive: "NaN", which the program writes itself and which is among
        // the inputs, passes, while the lower-case form printed by the C library fails.
        EXPECT_EQ(t.find("nan"), std::string::npos) << c << " " << t;
        EXPECT_EQ(t.find("inf"), std::string::npos) << c << " " << t;
      }
      // Messages are allowed in this test and not checked; clearing them only keeps the record
      // from growing.
      testkit::Dialogs().Clear();
    }
  }
}

}  // namespace
