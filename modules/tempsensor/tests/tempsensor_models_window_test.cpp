// The thermocouple, platinum and polynomial calculators of the window and the list conversion tab.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "sensor_window_fixture.h"
#include "tempsensor_window.h"

namespace {

using namespace tempsensor;

// Expected when a list of resistances holds a 0; the calculation still writes a result for that
// row.
const std::string kInvalid = "Temperatur sensors|It seems, invalid resistor values are included!";

// Drives the calculators through the same control events a user causes and reads the answers back
// from the fields and the list. Most cases set the fields directly and then click, so a
// calculation has to take its input from the fields at that moment.
class SensorModels : public SensorWindowTest {
 protected:
  static void Click(int control, int subType = gui::ControlLeftClick) {
    testkit::Send(HandleEvent, gui::ControlEvent, kMainWindow, control, subType);
  }
  // The change event is sent along with the new state, so that the program's answer to a choice,
  // such as new labels or coefficients, runs as well. Tests that need just the setting call
  // SetState alone.
  static void Choose(int combo, int index) {
    gui::SetState(combo, index);
    Click(combo, gui::ControlChange);
  }
  static void Paste(const std::string& clipboard) {
    gui::SetClipboardText(clipboard);
    Click(kListPaste);
  }
  // Column 1 holds the results; a row not calculated yet gives an empty text.
  static std::vector<std::string> Results() {
    std::vector<std::string> r;
    for (int row = 0; row < gui::CountItems(kList); ++row) r.push_back(gui::GetItemText(kList, row, 1));
    return r;
  }
};

// Low indexes of the type list give T from a voltage, high ones the voltage from T: 3 and 12 are
// the two directions of type K, and 8 is the separator between them. Values outside the range of
// the type, such as 2000 °C for type K, give NaN.
TEST_F(SensorModels, ThermocoupleFieldMode) {
  struct Case {
    int index;
    const char *u, *t;
    bool amplifier;
    int field;
    const char* expected;
  } cases[] = {
      {3, "1.0002", "0.0", false, kTcT, "24.98860"},  {12, "", "100", false, kTcU, "4.09623"},
      {16, "", "100", false, kTcU, "4.27852"},        {11, "", "100", false, kTcU, "5.26892"},
      {9, "", "1000", false, kTcU, "4.83434"},        {10, "", "500", false, kTcU, "37.00535"},
      {13, "", "1000", false, kTcU, "36.25554"},      {15, "", "1064.18", false, kTcU, "10.33420"},
      {5, "12.0", "", false, kTcT, "1111.02004"},     {3, "54.88636", "", false, kTcT, "NaN"},
      {12, "", "2000", false, kTcU, "NaN"},           {12, "", "100", true, kTcU, "9.19246"},
      {3, "1.0002", "", true, kTcT, "24.98860"},      {3, "1,0002", "", false, kTcT, "24.98860"},
  };
  for (const Case& c : cases) {
    gui::SetState(kTcType, c.index);
    gui::SetText(kTcU, c.u);
    gui::SetText(kTcT, c.t);
    // With gain 2 and offset 1 the 4.09623 mV of type K at 100 °C become 4.09623 · 2 + 1 =
    // 9.19246. The row for the other direction expects the same temperature with the amplifier on
    // as with it off.
    gui::SetState(kAmplMode, c.amplifier ? 1 : 0);
    gui::SetText(kGain, "2");
    gui::SetText(kOffset, "1");
    Click(kTcArrow);
    EXPECT_EQ(gui::GetText(c.field), c.expected) << c.index << " " << c.u << c.t;
  }
  // The last row typed "1,0002"; the calculation writes the text back with a decimal point.
  EXPECT_EQ(gui::GetText(kTcU), "1.0002");  // the input keeps its cleaned text
  // The separator writes nothing.
  gui::SetState(kTcType, 8);
  Click(kTcArrow);
  EXPECT_EQ(gui::GetText(kTcU), "1.0002");
  EXPECT_EQ(gui::GetText(kTcT), "24.98860");
}

TEST_F(SensorModels, ThermocoupleRangeAndArrowFollowTheType) {
  EXPECT_EQ(gui::GetText(kTcRange), "");
  EXPECT_EQ(gui::GetText(kTcArrow), "→");
  Choose(kTcType, 12);
  EXPECT_EQ(gui::GetText(kTcRange), "T: -270 ... 1372°C  =  U: -5.891 ... 54.886mV");
  EXPECT_EQ(gui::GetText(kTcArrow), "←");
  // The separator has no direction of its own: it blanks the range text and leaves the arrow as
  // the type before it had set it.
  Choose(kTcType, 8);
  EXPECT_EQ(gui::GetText(kTcRange), " ---");
  EXPECT_EQ(gui::GetText(kTcArrow), "←");
  Choose(kTcType, 0);
  EXPECT_EQ(gui::GetText(kTcRange), "T: 250 ... 1820°C  =  U: 0.291 ... 13.82mV");
  EXPECT_EQ(gui::GetText(kTcArrow), "→");
}

// Standard types follow IEC 60751 below 0 °C, so R = 0 gives another T than the quadratic's -246.861024.
TEST_F(SensorModels, PlatinumCalculatorFillsTheEmptyField) {
  // R decides the direction: once it holds something T is calculated and overwritten, even if T
  // was filled, as with the 99. An empty R is worked out from T, for example 100 · (1 + 0.0039083
  // · 25 - 5.775e-7 · 625) = 109.734656. With both empty R counts as 0, which gives -242.021280.
  struct Case {
    const char *r, *t;
    int field;
    const char* expected;
  } cases[] = {
      {"109.734656", "", kPrtCalcT, "24.999999"}, {"109.734656", "99", kPrtCalcT, "24.999999"},
      {"", "24.9999", kPrtCalcR, "109.734617"},   {"", "25", kPrtCalcR, "109.734656"},
      {"800", "", kPrtCalcT, "NaN"},              {"", "-100", kPrtCalcR, "60.255840"},
      {"", "-200", kPrtCalcR, "18.520080"},       {"60.2558", "", kPrtCalcT, "-100.000099"},
      {"18.5201", "", kPrtCalcT, "-199.999954"},  {"", "", kPrtCalcT, "-242.021280"},
      {"138,5055", "", kPrtCalcT, "100.000000"},
  };
  for (const Case& c : cases) {
    gui::SetText(kPrtCalcR, c.r);
    gui::SetText(kPrtCalcT, c.t);
    Click(kPrtArrow);
    EXPECT_EQ(gui::GetText(c.field), c.expected) << c.r << " " << c.t;
  }
  EXPECT_EQ(gui::GetText(kPrtCalcR), "138.5055");
}

TEST_F(SensorModels, PlatinumTypeWritesTheBasicCoefficients) {
  EXPECT_EQ(gui::GetText(kPrtC), "-4.183e-12");
  // The calculator field gets a value of its own to show that choosing a type rewrites the
  // coefficients and leaves the typed input alone.
  gui::SetText(kPrtCalcR, "1");
  Choose(kPrtType, 3);
  EXPECT_EQ(gui::GetText(kPrtR0), "1000");
  EXPECT_EQ(gui::GetText(kPrtA), "0.0039083");
  EXPECT_EQ(gui::GetText(kPrtB), "-0.0000005775");
  EXPECT_EQ(gui::GetText(kPrtC), "-4.183e-12");
  EXPECT_EQ(gui::GetText(kPrtCalcR), "1");
  Choose(kPrtType, 0);
  EXPECT_EQ(gui::GetText(kPrtR0), "50");
}

TEST_F(SensorModels, PlatinumTemperatureOfEitherSet) {
  // The second argument picks the coefficient set, 0 for the basic and 1 for the individual one.
  EXPECT_NEAR(PrtTemperature(138.5055, 0), 100, 1e-6);
  EXPECT_NEAR(PrtTemperature(60.2558, 0), -100, 1e-4);
  // The individual set is quadratic below 0 °C too and is read from its fields, whatever put them there.
  gui::SetText(kIndividualR0, "100");
  gui::SetText(kIndividualA, "0,0039083");
  gui::SetText(kIndividualB, "-5.775e-7");
  // At -100 °C the quadratic gives 100 · (1 - 0.39083 - 0.005775) = 60.3395 Ω, while the standard
  // curve has 60.2558 Ω there. Reading this set by the standard curve would miss -100 by far more
  // than the tolerance.
  EXPECT_NEAR(PrtTemperature(100 * (1 - 0.39083 - 0.005775), 1), -100, 1e-9);
  EXPECT_EQ(gui::GetText(kIndividualA), "0.0039083");
}

TEST_F(SensorModels, PolynomialFieldMode) {
  Click(kPolyArrow);
  EXPECT_EQ(gui::GetText(kPolyT), "22.00000");
  EXPECT_EQ(gui::GetText(kPolyX), "4739.522");
  // The fields hold 1, 1, 1 and 0.5. Forms 0 and 3 stop at the square, so x = 2 gives 1 + 2 + 4 =
  // 7. Form 4 takes the cube as well: 1 + 1.5 + 2.25 + 0.5 · 3.375 = 6.4375. For form 3, -273.15
  // °C still counts and -273.16 °C gives NaN.
  struct Case {
    int form;
    const char *x, *t;
    int field;
    const char* expected;
  } cases[] = {
      {0, "2", "", kPolyT, "7.00000"},          {3, "", "-273.15", kPolyX, "74338.77250"},
      {3, "7", "-273.16", kPolyX, "NaN"},       {9, "7", "273.15", kPolyX, "NaN"},
      {4, "", "1,5", kPolyX, "6.43750"},
  };
  for (const Case& c : cases) {
    gui::SetState(kPolyForm, c.form);
    for (int k = 0; k < 4; ++k) gui::SetText(kPolyFieldFirst + k, k == 3 ? "0,5" : "1");
    gui::SetText(kPolyOffset, "-273.15");
    gui::SetText(kPolyX, c.x);
    gui::SetText(kPolyT, c.t);
    Click(kPolyArrow);
    EXPECT_EQ(gui::GetText(c.field), c.expected) << c.form;
  }
  EXPECT_EQ(gui::GetText(kPolyFieldFirst + 3), "0.5");
  EXPECT_EQ(gui::GetText(kPolyT), "1.5");
  // Higher terms count only while ticked; the separator writes nothing.
  gui::SetState(kPolyForm, 2);
  gui::SetText(kPolyX, "2");
  gui::SetText(kPolyFieldFirst + 4, "1");
  Click(kPolyArrow);
  // 1 + 2 + 4 + 0.5 · 8 = 11: the fifth field already holds 1 but is not ticked. Ticking it adds 2
  // to the fourth power, 16, which makes the 27 below.
  EXPECT_EQ(gui::GetText(kPolyT), "11.00000");
  gui::SetState(kPolyCheckFirst + 4, 1);
  Click(kPolyArrow);
  EXPECT_EQ(gui::GetText(kPolyT), "27.00000");
  gui::SetState(kPolyForm, 6);
  gui::SetText(kPolyT, "x");
  Click(kPolyArrow);
  EXPECT_EQ(gui::GetText(kPolyT), "x");
}

// Each conversion of the list tab on a pasted column: results, messages and the status label.
TEST_F(SensorModels, ListConversions) {
  // A refused conversion leaves the results empty and the Copy button disabled. The coefficient
  // mode depends on whether the A2 field is filled, not on its value: "0" switches to four
  // coefficients and gives the same temperature.
  struct Case {
    const char* name;
    int conversion;
    std::function<void()> setup;
    const char* clipboard;
    std::vector<std::string> results;
    std::vector<std::string> messages;
    const char* status;
    bool refused = false;
  } cases[] = {
      {"thermistor T", 0, [] {}, "10000\n0\n", {"25.002646", "0.000000"}, {kInvalid},
       "Temperatures calculated! SHH mode w. 3 coefficients.)"},
      {"thermistor T, four coefficients", 0, [] { gui::SetText(kCoeffA2, "0"); }, "10000", {"25.002646"}, {},
       "Temperatures calculated! Extended SHH (Polygone mode) w. 4 coefficients.)"},
      {"thermistor R", 1, [] {}, "25\n", {"10001.159867"}, {}, "Resitances calculated!"},
      {"thermistor R refused", 1, [] { gui::SetText(kCoeffA2, "1e-6"); }, "25\n", {""},
       {"Temperatur sensors|Die Widerstandsberechnung im Polygon-Modus (A2-Koeffizient <> '') ist nicht möglich!"}, "", true},
      {"PRT basic R", 3, [] {}, "0\n100\n-100", {"100.000000", "138.505500", "60.255840"}, {}, ""},
      {"PRT basic T", 2, [] {}, "138.5055\n0", {"100.000000", "-242.021280"}, {kInvalid}, ""},
      {"PRT basic R, 2 decimals", 3, [] { gui::SetState(kListDecimals, 2); }, "100", {"138.51"}, {}, ""},
      {"PRT individual R", 5, [] {}, "0", {"100.062669"}, {}, ""},
      {"PRT individual T", 4, [] {}, "100.062669\n800", {"0.000000", "NaN"}, {}, ""},
      {"thermocouple U from K", 6, [] { gui::SetState(kTcType, 12); }, "100\n2000", {"4.096230", "NaN"}, {}, ""},
      {"thermocouple T from K", 6, [] {}, "1.0002", {"24.988601"}, {}, ""},
      {"thermocouple separator", 6, [] { gui::SetState(kTcType, 8); }, "1", {""}, {}, ""},
      {"polynomial start set", 7, [] {}, "4739.522", {"21.999996"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already opened a window for this test, so it is closed before a new one is
    // opened. A fresh window keeps the settings of one row out of the next.
    TearDown();
    SetUp();
    gui::SetState(kListConversion, c.conversion);
    c.setup();
    Paste(c.clipboard);
    // Drops whatever the paste may have reported, so that the messages compared below come from
    // the calculation.
    testkit::Dialogs().Clear();
    EXPECT_FALSE(gui::IsDisabled(kListCalculate));
    // New input makes the old results stale, so pasting has to lock Copy until a calculation has
    // run.
    EXPECT_TRUE(gui::IsDisabled(kListCopy));
    Click(kListCalculate);
    EXPECT_EQ(Results(), c.results);
    EXPECT_EQ(testkit::Dialogs().Messages(), c.messages);
    EXPECT_EQ(gui::GetText(kListStatus), c.status);
    EXPECT_EQ(gui::IsDisabled(kListCopy), c.refused);
  }
}

// The program starts with the first tab filled; another tab is filled before it is shown or read.
TEST_F(SensorModels, TabsFilledWhenFirstShownOrRead) {
  TearDown();
  // With false the other tabs stay unfilled, as when the program starts; the fixture's usual
  // window has them ready.
  ASSERT_TRUE(BuildSensorWindow(false));
  EXPECT_TRUE(gui::IsControl(kCalculateButton));
  for (int c : {kPrtR0, kTcType, kPolyForm, kList, kUnitFirst}) EXPECT_FALSE(gui::IsControl(c)) << c;
  gui::SetState(kTabPanel, kTabList);
  EXPECT_EQ(gui::GetState(kTabPanel), kTabList);
  ASSERT_TRUE(gui::IsControl(kList));
  // Showing the list tab fills that tab alone. The calculator tabs follow when a conversion below
  // needs their settings, and the results show that they come up with their starting values.
  EXPECT_FALSE(gui::IsControl(kPrtR0));
  const struct {
    int conversion;
    const char* values;
    const char* result;
  } cases[] = {{3, "100", "138.505500"}, {6, "1.0002", "24.988601"}, {7, "4739.522", "21.999996"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conversion);
    gui::SetState(kListConversion, c.conversion);
    Paste(c.values);
    Click(kListCalculate);
    EXPECT_EQ(Results(), std::vector<std::string>{c.result});
  }
  EXPECT_EQ(gui::GetText(kPrtR0), "100");
  EXPECT_EQ(gui::GetState(kTcType), 3);
  // No conversion of the list reads the unit converter, so its tab stays unfilled until it is
  // shown.
  EXPECT_FALSE(gui::IsControl(kUnitFirst));
  gui::SetState(kTabPanel, kTabConverter);
  EXPECT_TRUE(gui::IsControl(kUnitFirst));
}

TEST_F(SensorModels, PolynomialSeparatorLeavesTheListAndTheCopyButton) {
  gui::SetState(kListConversion, 7);
  gui::SetState(kPolyForm, 6);
  Paste("1\n2\n");
  Click(kListCalculate);
  EXPECT_EQ(Results(), (std::vector<std::string>{"", ""}));
  // Unlike the thermocouple separator in the table above, which leaves the rows empty but enables
  // Copy, the polynomial separator keeps the button disabled.
  EXPECT_TRUE(gui::IsDisabled(kListCopy));
}

TEST_F(SensorModels, CopyPutsTheResultsOnTheClipboardAndNamesTheSetting) {
  struct Case {
    int conversion;
    const char* status;
  } cases[] = {
      {3, "Calc. values stored to clipboard!"},
      {2, "Calc. values stored to clipboard! (PRT, basic setting)"},
      {4, "Calc. values stored to clipboard! (PRT, individ. setting)"},
      {0, "Calc. values stored to clipboard! (SHH mode w. 3 coefficients.)"},
      {6, "Calc. values stored to clipboard! (Thermoelement setting: 'T from Type K')"},
      {7, "Calc. values stored to clipboard! (Polynome: 'T = (1 / (a + b·ln(R) + c ...')"},
  };
  Paste("0\n100\n-100\n");
  gui::SetState(kListConversion, 3);
  Click(kListCalculate);
  Click(kListCopy);
  // Every result ends with a line feed, the last one too.
  EXPECT_EQ(gui::GetClipboardText(), "100.000000\n138.505500\n60.255840\n");
  // The list is not calculated again in this loop. The label names the conversion selected at the
  // time of copying, not the one that produced the results.
  for (const Case& c : cases) {
    gui::SetState(kListConversion, c.conversion);
    Click(kListCopy);
    EXPECT_EQ(gui::GetText(kListStatus), c.status);
  }
}

TEST_F(SensorModels, ThreeStepsAtOnceRunInPostingOrder) {
  gui::SetState(kListConversion, 3);
  gui::SetClipboardText("100\r\n0\r\n");
  // One click stands for paste, calculate and copy, which have to run in that order: a calculation
  // ahead of the paste would work on the old list, and a copy ahead of the calculation would take
  // old results. The carriage returns of the pasted lines must not reach the numbers.
  Click(kListAllSteps);
  EXPECT_EQ(gui::GetClipboardText(), "138.505500\n100.000000\n");
  EXPECT_EQ(gui::GetText(kListStatus), "Calc. values stored to clipboard!");
  // With an empty clipboard the paste says so; calculation and copy run on the list as it was.
  gui::SetClipboardText("");
  gui::SetState(kListDecimals, 2);
  testkit::Dialogs().Clear();
  Click(kListAllSteps);
  EXPECT_EQ(testkit::Dialogs().Messages(), (std::vector<std::string>{"Temperatur sensors|Clipboard is empty!"}));
  // The values 100 and 0 are still in the list; the new setting of two decimals shows that they
  // were calculated again, 138.5055 now giving 138.51, and that the copy filled the empty
  // clipboard.
  EXPECT_EQ(gui::GetClipboardText(), "138.51\n100.00\n");
}

}  // namespace
