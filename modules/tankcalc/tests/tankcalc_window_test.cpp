/*
 * Drives the window through HandleEvent and compares the field texts with exact strings. Controls
 * are addressed by global ids, so the fixture builds a new main window before each test and closes
 * it afterwards. Calculation mode and edited quantity are two separate selections that persist
 * until changed, so the order of Choose calls within a test matters. The expected numbers follow
 * from X = 1/(2π·f·C) = 2π·f·L at resonance, with surplus digits cut rather than rounded.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "tankcalc_window.h"
#include "valuetext_messages.h"

namespace {

using namespace tankcalc;

const std::string kInvalidMessage = "|Ungültige Zeichen im String!";

// Each test starts from "2n2" and "6.6k", with the reactance as the edited quantity and the coil
// as the result.
class TankWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::InstallValueTextMessages();
    LoadBoldFont();
    // A failed ASSERT in SetUp skips the test body, so no test runs against controls that were not
    // built.
    ASSERT_TRUE(BuildMainWindow());
  }
  void TearDown() override {
    // The about window is closed as well, since a test that stops early can leave it open.
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    // Closing can leave events behind; settling and flushing here keeps them from reaching the
    // next test.
    testkit::Settle(10);
    gui::FlushEvents();
  }

  // The returned flag matters in AboutWindowAndClose: false follows a request to close the main
  // window, true the other events checked there.
  static bool Send(int code, int window, int object) { return testkit::Send(HandleEvent, code, window, object); }
  // Takes the menu event path, while the button arrives as a control event;
  // StartValuesOnReturnAndButton expects the same texts from both.
  static void Calculate() { Send(gui::MenuEvent, kMainWindow, kItemCalculate); }
  // Clicks an option button as the user does: it becomes selected, then its event runs.
  static void Choose(int option) {
    gui::SetState(option, 1);
    Send(gui::ControlEvent, kMainWindow, option);
  }
  // Writes all three inputs, even one that is disabled, but leaves the result field alone, so a
  // test can tell a kept result from a new one.
  static void Fill(const std::string& x, const std::string& a, const std::string& b) {
    gui::SetText(kFieldX, x);
    gui::SetText(kFieldA, a);
    gui::SetText(kFieldB, b);
  }
  // The order is X, A, B, result. What A and B mean depends on the mode: capacitor and frequency
  // for the coil, capacitor and coil for the frequency, coil and frequency for the capacitor.
  static std::vector<std::string> Texts() {
    return {gui::GetText(kFieldX), gui::GetText(kFieldA), gui::GetText(kFieldB), gui::GetText(kFieldResult)};
  }
  // Name and unit alternate, for field A, field B and the result, which are the captions that
  // change with the mode.
  static std::vector<std::string> Captions() {
    return {gui::GetText(kEditFirst), gui::GetText(kUnitA), gui::GetText(kEditSecond),
            gui::GetText(kUnitB),     gui::GetText(kResultName), gui::GetText(kUnitResult)};
  }
  static std::string ToolTip(int c) {
    // GTK returns a newly allocated string that the caller must free, or null when there is no
    // tooltip; null becomes "" here and g_free accepts it.
    gchar* t = gtk_widget_get_tooltip_text(gui::Widget(c));
    std::string s = t ? t : "";
    g_free(t);
    return s;
  }
};

TEST_F(TankWindow, MainWindowAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "RLC Calculation");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 480);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 245);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gui::WindowWidget(kMainWindow))));

  struct Place {
    int c, x, y, w, h;
  };
  const Place places[] = {
      {kAboutPicture, 420, 4, 48, 24},  {kEditFrame, 10, 30, 290, 120},   {kEditReactance, 20, 50, 120, 25},
      {kEditFirst, 20, 80, 120, 25},    {kEditSecond, 20, 110, 120, 25},  {kFieldX, 150, 50, 110, 26},
      {kFieldA, 150, 80, 110, 26},      {kFieldB, 150, 110, 110, 26},     {kUnitX, 260, 55, 50, 22},
      {kUnitA, 260, 85, 50, 22},        {kUnitB, 260, 115, 50, 22},       {kModeFrame, 310, 30, 160, 120},
      {kModeCoil, 320, 50, 140, 25},    {kModeCapacitor, 320, 80, 140, 25}, {kModeFrequency, 320, 110, 140, 25},
      {kResultName, 10, 170, 140, 25},  {kFieldResult, 150, 165, 110, 26}, {kUnitResult, 260, 170, 50, 22},
      {kCloseButton, 10, 200, 140, 36}, {kSaveButton, 160, 200, 140, 36}, {kCalculateButton, 310, 200, 160, 36},
  };
  for (const Place& p : places) {
    // Adds the control id to a failure message, since the loop's line number alone would not tell
    // which control is misplaced.
    SCOPED_TRACE(p.c);
    EXPECT_EQ(gui::ControlX(p.c), p.x);
    EXPECT_EQ(gui::ControlY(p.c), p.y);
    EXPECT_EQ(gui::ControlWidth(p.c), p.w);
    EXPECT_EQ(gui::ControlHeight(p.c), p.h);
  }

  // "2n2" is still the text as set; only a calculation rewrites it to "2.2n" and fills X.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "2n2", "6.6k", ""}));
  EXPECT_EQ(gui::GetText(kEditFrame), "Editiere ...");
  EXPECT_EQ(gui::GetText(kModeFrame), "Berechnung ...");
  for (int frame : {kEditFrame, kModeFrame}) {
    GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(gui::Widget(frame)));
    // The title widget must exist before its style is read in the next line.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(pango_font_description_get_weight(gtk_widget_get_style(title)->font_desc), PANGO_WEIGHT_BOLD);
  }
  EXPECT_EQ(gui::GetText(kEditReactance), "Widerstand");
  EXPECT_EQ(gui::GetText(kUnitX), "Ohm");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Kondensator", "F", "Frequenz", "Hz", "Resonanz-Spule", "H"}));
  EXPECT_EQ(gui::GetText(kModeCoil) + "|" + gui::GetText(kModeCapacitor) + "|" + gui::GetText(kModeFrequency),
            "Spule|Kondensator|Frequenz");
  EXPECT_EQ(gui::GetState(kEditReactance), 1);
  EXPECT_EQ(gui::GetState(kModeCoil), 1);
  // The reactance is selected for editing at the start, so its field takes no input and is filled
  // by the calculation.
  EXPECT_TRUE(gui::IsDisabled(kFieldX));
  EXPECT_FALSE(gui::IsDisabled(kFieldA));
  EXPECT_FALSE(gui::IsDisabled(kFieldB));
  EXPECT_TRUE(gui::IsDisabled(kSaveButton));
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);
  EXPECT_EQ(gui::GetText(kCalculateButton), "Calculate");
  // A stock button's text is its GTK stock id, not the translated label that the user sees.
  EXPECT_EQ(gui::GetText(kCloseButton), "gtk-close");
  EXPECT_EQ(gui::GetText(kSaveButton), "gtk-save");
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyKeypadEnter));
  EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(gui::Widget(kFieldResult))));

  EXPECT_EQ(ToolTip(kFieldX),
            "Reaktanz: Der Blindwiderstand bei Resonanz.\nBei Leitungen auch der Wellenwiderstand 'Z'.\n"
            "Angabe von Einheit oder Exponent (z.B. 15k, 1M5 oder 10e3) ist ebenfalls möglich.");
  EXPECT_EQ(ToolTip(kFieldA),
            "Die Kapazität.\nAngabe von Einheit oder Exponent (z.B. 150p, 1n5 oder 10e-9) ist ebenfalls möglich.");
  EXPECT_EQ(ToolTip(kFieldB),
            "Variables Feld: Induktivität oder Frequenz.\n"
            "Angabe von Einheit oder Exponent (z.B. 150k, 10m5 oder 220e-3) ist ebenfalls möglich.");
  EXPECT_EQ(ToolTip(kFieldResult), "Variables Ergebnis.\nAbhängig von der Auswahl des Berechnungsfeldes!");
}

TEST_F(TankWindow, StartValuesOnReturnAndButton) {
  Calculate();
  // X = 1/(2π·6600·2.2e-9) = 10961.08 Ω, and the coil is X/(2π·6600) = 0.2643198 H, shown as
  // "264.31980m".
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10.96108k", "2.2n", "6.6k", "264.31980m"}));
  Send(gui::ControlEvent, kMainWindow, kCalculateButton);
  // The second run reads the rewritten texts, so this also shows that rewriting "2n2" as "2.2n"
  // does not change the result.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10.96108k", "2.2n", "6.6k", "264.31980m"}));
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(TankWindow, ModesSetCaptionsAndKeepFields) {
  Choose(kModeFrequency);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Kondensator", "F", "Spule", "H", "Resonanz", "Hz"}));
  // Only the captions change: "6.6k" was a frequency in Hz and now stands as an inductance in H.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "2n2", "6.6k", ""}));
  Choose(kModeCapacitor);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Spule", "H", "Frequenz", "Hz", "Resonanz-Kondensator", "F"}));
  Choose(kModeCoil);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Kondensator", "F", "Frequenz", "Hz", "Resonanz-Spule", "H"}));
}

TEST_F(TankWindow, StatedExamplesPerMode) {
  Choose(kModeFrequency);
  Fill("", "100n", "10m");
  Calculate();
  // X = √(10e-3/100e-9) = √100000 = 316.22776 Ω, and f = 1/(2π·√(10e-3·100e-9)) = 5032.92 Hz.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"316.22776", "100n", "10m", "5.03292k"}));

  Choose(kModeCapacitor);
  Fill("", "10m", "1k");
  Calculate();
  // X = 2π·1000·10e-3 = 62.83185 Ω, and C = 1/(2π·1000·62.83185) = 2.533029e-6 F, cut to
  // "2.53302µ".
  EXPECT_EQ(Texts(), (std::vector<std::string>{"62.83185", "10m", "1k", "2.53302µ"}));  // mended: was "2.533µ"
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

// A value below 1a is rewritten as itself, so the field shows what the calculation used.
TEST_F(TankWindow, TinyValuesShownAsTheyAre) {
  Choose(kModeFrequency);
  Fill("", "1e-25", "10m");
  Calculate();
  // X = √(10e-3/1e-25) = √1e23 = 3.1622776e11 Ω; a capacitor read as 0 would have left no valid
  // divisor.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"316.22776G", "1e-25", "10m", "5.03292T"}));
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(TankWindow, EditedQuantityDisablesItsField) {
  // The reactance is the start selection, so its row comes last, where it tests a change back
  // instead of the untouched start state.
  const struct {
    int option;
    bool x, a, b;
  } cases[] = {
      {kEditFirst, false, true, false}, {kEditSecond, false, false, true}, {kEditReactance, true, false, false}};
  for (const auto& c : cases) {
    Choose(c.option);
    EXPECT_EQ(gui::IsDisabled(kFieldX), c.x) << c.option;
    EXPECT_EQ(gui::IsDisabled(kFieldA), c.a) << c.option;
    EXPECT_EQ(gui::IsDisabled(kFieldB), c.b) << c.option;
  }
}

// A real click selects the option and reports it once; its handler sees the new selection.
TEST_F(TankWindow, ClickedOptionRunsItsHandlerOnce) {
  const std::vector<std::string> frequency = {"Kondensator", "F", "Spule", "H", "Resonanz", "Hz"};
  // The rows build on each other: a mode click keeps the edited quantity and an edit click keeps
  // the captions, so reordering them changes the expected values.
  const struct {
    int option;
    std::vector<std::string> captions;
    bool x, a, b;
  } clicks[] = {
      {kModeFrequency, frequency, true, false, false},
      {kEditFirst, frequency, false, true, false},
      {kModeCapacitor, {"Spule", "H", "Frequenz", "Hz", "Resonanz-Kondensator", "F"}, false, true, false},
      {kEditReactance, {"Spule", "H", "Frequenz", "Hz", "Resonanz-Kondensator", "F"}, true, false, false},
  };
  // Lets the new window settle and clears waiting events, so that reported holds only what the
  // click causes.
  testkit::Settle(50);
  gui::FlushEvents();
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.option);
    ASSERT_TRUE(testkit::Click(gui::Widget(c.option)));
    testkit::Settle(50);
    std::vector<int> reported;
    testkit::Drain([&](const gui::Event& e) {
      // Recorded before the event is handled, so a repeated report shows up even if handling it
      // twice would change nothing.
      if (e.code == gui::ControlEvent) reported.push_back(e.object);
      return HandleEvent(e);
    });
    // Exactly one id is allowed, so the option that loses its selection must not be reported
    // either.
    EXPECT_EQ(reported, std::vector<int>{c.option});
    EXPECT_EQ(Captions(), c.captions);
    EXPECT_EQ(gui::IsDisabled(kFieldX), c.x);
    EXPECT_EQ(gui::IsDisabled(kFieldA), c.a);
    EXPECT_EQ(gui::IsDisabled(kFieldB), c.b);
  }
}

// The computed capacitor shows its digits ("15.91549n"; mended, the 10-decimal text showed "15.9n") and the coil
// comes from its full value: 15.9155m, where the rounded one would give 15.931m.
TEST_F(TankWindow, ComputedCapacitorAtFullPrecision) {
  Choose(kEditFirst);
  Fill("1k", "", "10k");
  Calculate();
  // C = 1/(2π·10000·1000) = 15.91549e-9 F, and L = 1000/(2π·10000) = 15.91549e-3 H.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1k", "15.91549n", "10k", "15.91549m"}));
}

TEST_F(TankWindow, StopsRewriteInputsOnly) {
  // Empty frequency: the fields are rewritten, nothing is computed, no message.
  Calculate();  // a previous result stays
  Fill("", "2200p", "");
  Calculate();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "2.200000n", "", "264.31980m"}));  // decimals not cut

  // Frequency mode, the capacitor edited, X empty: nothing is computed.
  Choose(kModeFrequency);
  // The capacitor would now follow from X and the coil, so an empty X leaves nothing to compute it
  // from.
  Choose(kEditFirst);
  Fill("", "100n", "10m");
  Calculate();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "100n", "10m", "264.31980m"}));
  EXPECT_TRUE(testkit::Dialogs().seen.empty());

  // X = 2π·f·L with L empty is 0 (shown empty), and then the resonance divisor is 0.
  Choose(kModeCapacitor);
  // The edited quantity survives the mode change, so without this line field A, now the coil,
  // would still be the one computed.
  Choose(kEditReactance);
  Fill("5", "", "1k");
  Calculate();
  // The typed "5" is gone because X was computed as 0, while the old result stays because the
  // calculation stopped before it.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "1k", "264.31980m"}));

  // A result of 0 (its divisor overflows) empties the result field; X below 1a is shown as it is.
  Choose(kModeCoil);
  Fill("", "1", "1e200");
  Calculate();
  EXPECT_EQ(gui::GetText(kFieldX), "1.59154e-201");  // cut, not rounded, like every shown value
  // (2π·1e200)² is about 3.9e401, beyond the double range, so the divisor is infinite and the
  // quotient 0. A computed 0 clears the field, unlike the stops above, which keep the old result.
  EXPECT_EQ(gui::GetText(kFieldResult), "");
}

TEST_F(TankWindow, InvalidCharactersAndSigns) {
  Fill("", "2n2", "-6.6k");
  Calculate();
  // The minus sign is dropped on reading and the field is rewritten without it, so the numbers
  // equal those of the start values.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10.96108k", "2.2n", "6.6k", "264.31980m"}));

  gui::ProcessPending();
  Fill("", "4x7", "6.6k");
  Calculate();
  EXPECT_EQ(testkit::Dialogs().Messages(), (std::vector<std::string>{kInvalidMessage}));
  // The focus moves to the field with the bad text, which stays as typed so that the user can
  // correct it.
  EXPECT_EQ(gui::GetActiveControl(), kFieldA);
  // The capacitor counts as 0: the reactance divisor is 0 and the calculation stops.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "4x7", "6.6k", "264.31980m"}));
}

TEST_F(TankWindow, AboutWindowAndClose) {
  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  // The second click comes while the window is open and must not add another: a single Okay below
  // has to leave none.
  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  ASSERT_TRUE(gui::IsWindow(kAboutWindow));
  EXPECT_EQ(gui::GetWindowTitle(kAboutWindow), "About");
  EXPECT_EQ(gui::GetText(kAboutFirst),
            "Ohmix-Modul: RCL\n\nBerechnungen zu L und C, Reaktanz (Blindwiderstände) und Resonanz.");
  EXPECT_EQ(gui::GetText(kAboutOkay), "Okay");
  EXPECT_TRUE(Send(gui::ControlEvent, kAboutWindow, kAboutOkay));
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "2n2", "6.6k", ""}));

  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  EXPECT_TRUE(Send(gui::CloseEvent, kAboutWindow, -1));
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));

  // False tells the caller to stop handling events; the window itself is closed in TearDown.
  EXPECT_FALSE(Send(gui::ControlEvent, kMainWindow, kCloseButton));
  EXPECT_FALSE(Send(gui::CloseEvent, kMainWindow, -1));
  EXPECT_TRUE(Send(gui::ControlEvent, kMainWindow, kSaveButton));
}

}  // namespace
