/*
 * Builds the filter window for each test, feeds events straight into HandleEvent and checks what
 * the controls, the stage list, the diagram image and the clipboard then hold. The fixture's
 * helpers first put a control into the state a user would leave it in and then send the matching
 * event, since the handler's reaction is what is under test. Dialogs are recorded by the harness
 * instead of being answered, and they pile up until Clear is called. The tests go through the
 * passive, active and allpass tabs, with stated numbers as well as input that has to be refused.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "rolloff_calc.h"
#include "rolloff_window.h"
#include "valuetext.h"
#include "valuetext_messages.h"

namespace {

using namespace rolloff;

// Recorded dialogs read as title, a bar, then the message. This same message is also expected for
// zero and empty input.
const std::string kNegative = "(Active) Filter|One of the terms is negative!";
// Carries no title because two tabs show it under their own: the tests put "Active Filter Modul|"
// or "Allpass|" in front.
const std::string kNoUnits = "Invalid signs in focused Input String!\nDon't use units here!";

class FilterWindow : public ::testing::Test {
 protected:
  // The message texts and resources are set up before the window is built. Clearing the recorded
  // dialogs last lets a test compare the whole list with just the messages it caused.
  void SetUp() override {
    tk::InstallValueTextMessages();
    LoadResources();
    ASSERT_TRUE(BuildFilterWindow());
    testkit::Dialogs().Clear();
  }
  // Closes both windows, then lets pending work settle and drops queued events, so that nothing
  // left over reaches the next test's window, which uses the same numbers.
  void TearDown() override {
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
  }

  // Each event is sent as coming from the main window; object is a control or a menu item,
  // depending on code.
  static bool Send(int code, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, kMainWindow, object, subType);
  }
  // Goes through the menu item instead of the button, so the focus stays where the test or the
  // handler put it.
  static void Calculate() { Send(gui::MenuEvent, kItemCalculate); }
  // The panel's state is set before the event goes out, because the event itself carries no tab
  // number.
  static void ShowTab(int tab) {
    gui::SetState(kTabPanel, tab);
    Send(gui::ControlEvent, kTabPanel, gui::ControlChange);
  }
  static void Choose(int option) {
    gui::SetState(option, 1);
    Send(gui::ControlEvent, option);
  }
  static void Select(int combo, int index) {
    gui::SetState(combo, index);
    Send(gui::ControlEvent, combo, gui::ControlChange);
  }
  // Collects several field texts into one vector, so that a single comparison also shows that the
  // neighbouring fields did not change.
  static std::vector<std::string> Texts(std::initializer_list<int> fields) {
    std::vector<std::string> out;
    for (int f : fields) out.push_back(gui::GetText(f));
    return out;
  }
  // Reads the stage list as text, seven cells to a row: the stage, three computed parts and three
  // given parts. A part that a stage does not use is an empty string.
  static std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < gui::CountItems(kStageList); ++r) {
      rows.emplace_back();
      for (int c = 0; c <= 6; ++c) rows.back().push_back(gui::GetItemText(kStageList, r, c));
    }
    return rows;
  }
  // Asks the GTK tree view directly for the header text, which changes between C and R with the
  // filter type.
  static std::string ColumnTitle(int column) {
    return gtk_tree_view_column_get_title(gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(kStageList)), column));
  }
};

TEST_F(FilterWindow, StartState) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Active Filter Calculation");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 510);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 398);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gui::WindowWidget(kMainWindow))));
  EXPECT_EQ(gui::GetState(kTabPanel), kTabActive);
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);
  EXPECT_TRUE(gui::IsDisabled(kSaveButton));
  // The start texts are unformatted: a calculation turns "4979.8" into "4.9798k" and "135" into
  // "135.0". Other tests use this difference to tell whether a calculation ran.
  EXPECT_EQ(Texts({kFieldR, kFieldX, kFieldF, kActiveR, kActiveC, kActiveF, kAllpassR, kAllpassC, kAllpassF, kDelay,
                   kPhase}),
            (std::vector<std::string>{"4700", "6n8", "4979.8", "4700", "4.7", "1000", "3300", "1.0", "20000",
                                      "0.0001", "135"}));
  // The disabled fields belong to quantities that are not typed in the start state, such as the
  // frequency while kSolveFrequency is selected.
  for (int c : {kFieldF, kUnitF, kActiveC, kDelay}) EXPECT_TRUE(gui::IsDisabled(c)) << c;
  for (int c : {kFieldR, kFieldX, kActiveR}) EXPECT_FALSE(gui::IsDisabled(c)) << c;
  EXPECT_EQ(gui::GetState(kSolveFrequency), 1);
  EXPECT_EQ(gui::GetState(kOptionPhase), 1);
  EXPECT_EQ(gui::GetState(kPhaseBar), 135);
  EXPECT_EQ(gui::GetState(kDirection), 1);
  EXPECT_EQ(gui::GetState(kCharacter), 1);
  EXPECT_EQ(gui::GetComboItemText(kActiveOrder, gui::GetState(kActiveOrder)), " 4.");
  EXPECT_EQ(gui::GetComboItemText(kRangeLow, gui::GetState(kRangeLow)), "10");
  EXPECT_EQ(gui::GetComboItemText(kRangeHigh, gui::GetState(kRangeHigh)), "1000000");
  EXPECT_EQ(gui::GetText(kStatusLine), "");
  EXPECT_EQ(ColumnTitle(0), "Stage");
  EXPECT_EQ(ColumnTitle(1), "C1");
  EXPECT_EQ(ColumnTitle(6), "R3");
  EXPECT_EQ(gui::ImageWidth(kImageDiagram), 285);
  EXPECT_EQ(gui::ImageHeight(kImageDiagram), 265);
  EXPECT_EQ(gui::ImagePixel(kImageDiagram, 2, 2), 0xFFFFF5u);  // drawn at start
  for (int img : {kImageLowEven, kImageHighOdd, kImageReceded, kImagePreceded})
    EXPECT_EQ(gui::ImageWidth(img), 160) << img;
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
}

// The program fills only the active tab at start; each other tab is filled when first shown, at its start values.
TEST_F(FilterWindow, TabsFilledWhenFirstShown) {
  // SetUp has already built a window with its tabs filled. Both that window and its diagram image
  // have to go first, or the checks for missing controls and a missing image would find the old
  // ones.
  gui::CloseWindow(kMainWindow);
  gui::FreeImage(kImageDiagram);
  ASSERT_TRUE(BuildFilterWindow(false));
  EXPECT_EQ(gui::GetState(kTabPanel), kTabActive);
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);
  EXPECT_TRUE(gui::IsControl(kActiveR));
  for (int c : {kPassParts, kFieldR, kDiagram, kDirection, kPhaseBar}) EXPECT_FALSE(gui::IsControl(c)) << c;
  EXPECT_FALSE(gui::IsImage(kImageDiagram));

  ShowTab(kTabPassive);
  EXPECT_EQ(Texts({kFieldR, kFieldX, kFieldF}), (std::vector<std::string>{"4700", "6n8", "4979.8"}));
  EXPECT_TRUE(gui::IsDisabled(kFieldF));
  EXPECT_EQ(gui::ImagePixel(kImageDiagram, 2, 2), 0xFFFFF5u);  // drawn when filled
  // A placeholder that differs from the result, so the text below can only come from the
  // calculation: 1 / (2π · 4700 · 6.8n) = 4979.8 Hz.
  gui::SetText(kFieldF, "1");
  Calculate();
  EXPECT_EQ(gui::GetText(kFieldF), "4.9798k");
  // Filling and calculating the passive tab must leave the allpass tab unbuilt.
  EXPECT_FALSE(gui::IsControl(kDirection));

  ShowTab(kTabAllpass);
  EXPECT_EQ(gui::GetState(kPhaseBar), 135);
  EXPECT_EQ(gui::GetState(kOptionPhase), 1);
  Calculate();
  EXPECT_EQ(gui::GetText(kPhase), "135.0");
  Select(kDirection, 0);
  EXPECT_EQ(gui::ImageWidth(kImageReceded), 160);
  // Shown again, a tab keeps what was typed into it.
  ShowTab(kTabPassive);
  EXPECT_EQ(gui::GetText(kFieldF), "4.9798k");
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

// Solves for each of the three quantities in turn. The last case, 100 / (2π · 1000) = 15.91549 mH,
// is expected as "15.9154m", so the text is cut after four decimals and not rounded.
TEST_F(FilterWindow, PassiveStatedExamples) {
  const struct {
    int parts, option;
    const char *r, *x, *f;
    int field;
    const char* want;
  } cases[] = {
      {0, kSolveFrequency, "4700", "6n8", "4979.8", kFieldF, "4.9798k"},
      {0, kSolveImpedance, "", "6n8", "1k", kFieldR, "23.4051k"},
      {1, kSolveReactive, "100", "", "1k", kFieldX, "15.9154m"},
  };
  ShowTab(kTabPassive);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    Select(kPassParts, c.parts);
    Choose(c.option);
    // Choosing an option locks the field it computes, before any calculation.
    EXPECT_TRUE(gui::IsDisabled(c.field));
    gui::SetText(kFieldR, c.r);
    gui::SetText(kFieldX, c.x);
    gui::SetText(kFieldF, c.f);
    // The field about to be computed takes part in the test: it must not be empty.
    gui::SetText(c.field, "1");
    Calculate();
    EXPECT_EQ(gui::GetText(c.field), c.want);
  }
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

// The start option computes the frequency, so the capacity is an input here. A refused calculation
// gives exactly one message and leaves the three texts as typed; even "6n8"-style normalising must
// not happen to them.
TEST_F(FilterWindow, PassiveRefusesZeroAndEmpty) {
  ShowTab(kTabPassive);
  for (const char* bad : {"0", "", "-", "."}) {
    testkit::Dialogs().Clear();
    gui::SetText(kFieldX, bad);
    Calculate();
    EXPECT_EQ(Texts({kFieldR, kFieldX, kFieldF}), (std::vector<std::string>{"4700", bad, "4979.8"})) << bad;
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kNegative}) << bad;
  }
}

// A calculation would rewrite "4979.8" as "4.9798k", so the unchanged texts prove that only the
// captions moved.
TEST_F(FilterWindow, PartsBoxRenamesWithoutComputing) {
  ShowTab(kTabPassive);
  Select(kPassParts, 1);
  EXPECT_EQ(gui::GetText(kSolveReactive), "Inductivity");
  EXPECT_EQ(gui::GetText(kUnitX), "H");
  EXPECT_EQ(Texts({kFieldR, kFieldX, kFieldF}), (std::vector<std::string>{"4700", "6n8", "4979.8"}));
  Select(kPassParts, 0);
  EXPECT_EQ(gui::GetText(kSolveReactive), "Capacity");
  EXPECT_EQ(gui::GetText(kUnitX), "F");
}

// Searches the 3 by 3 pixels around a point, which allows for rounding and smoothing of the drawn
// line. The colour test rejects the other colours this file checks: 0xFFFFF5 and 0xCCCCCC fail on
// the upper byte, 0x0000B9 on the lower one.
bool CurvePixelNear(int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const uint32_t p = gui::ImagePixel(kImageDiagram, x + dx, y + dy);
      if (((p >> 16) & 0xFF) < 0xC0 && (p & 0xFF) > 0xE0) return true;
    }
  return false;
}

TEST_F(FilterWindow, DiagramPlacesPointsAndExports) {
  ShowTab(kTabPassive);
  Calculate();
  Response r;
  // Recomputes the curve from the start values of the tab and the start range, so the expected
  // points do not depend on the window.
  ASSERT_TRUE(ComputeResponse(Parts::CR, PassType::LowPass, 4700, 6.8e-9, 10, 1000000, r));
  // The scale is given 287 by 267, two more each way than the 285 by 265 image; both have to stay
  // in step for the points to land on the curve.
  const DiagramScale s{&r, 287, 267};
  for (size_t i = 0; i < r.points.size(); i += 5) {
    const int x = static_cast<int>(std::lround(s.X(r.points[i].f)));
    const int y = static_cast<int>(std::lround(s.Y(r.points[i].dB)));
    EXPECT_TRUE(CurvePixelNear(x, y)) << r.points[i].f << " at " << x << "," << y;
  }
  // The counter-check: at 20 Hz a low pass with its corner near 5 kHz is still close to 0 dB, so
  // no curve pixel may lie at -40 dB.
  EXPECT_FALSE(CurvePixelNear(static_cast<int>(s.X(20)), static_cast<int>(s.Y(-40))));
  EXPECT_EQ(gui::ImagePixel(kImageDiagram, 60, static_cast<int>(std::lround(s.Y(-24)))), 0xCCCCCCu);
  EXPECT_EQ(gui::ImagePixel(kImageDiagram, 45, 100), 0x0000B9u);

  Send(gui::MenuEvent, kItemExportValues);
  const std::string text = gui::GetClipboardText();
  EXPECT_EQ(text.substr(0, text.find('\n')), "10\t-0.0000175128");
  // Taking what follows the last line break also checks that the export ends without a trailing
  // one.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "1000000\t-46.0558404775");
  Send(gui::MenuEvent, kItemExportImage);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{
                "(Active) Filter|Diagram values are stored in the clipboard as Freq. + TAB + dB.",
                "(Active) Filter|Diagram image is stored in the clipboard."}));
  // Number 90 serves as a scratch image; it is emptied first so that the width can only come from
  // the clipboard.
  gui::FreeImage(90);
  ASSERT_TRUE(gui::GetClipboardImage(90));
  EXPECT_EQ(gui::ImageWidth(90), 285);
  gui::FreeImage(90);

  // A resistance of 0 gives no curve: the message, and the last picture and values stay.
  gui::SetText(kFieldR, "0");
  Calculate();
  Send(gui::MenuEvent, kItemExportValues);
  EXPECT_EQ(gui::GetClipboardText(), text);
  EXPECT_TRUE(CurvePixelNear(static_cast<int>(std::lround(s.X(10))), static_cast<int>(std::lround(s.Y(0)))));
}

// Order 4 gives two stages with two parts each, order 3 a single stage with three. For a low pass
// the resistor is given and capacitors are computed; a high pass swaps the roles, and with them
// the column titles and the locked input field.
TEST_F(FilterWindow, ActiveStatedExamples) {
  using Table = std::vector<std::vector<std::string>>;
  Calculate();
  EXPECT_EQ(Rows(), (Table{{"1.", "88.489n", "12.960n", "", "4700R", "4700R", ""},
                         {"2.", "36.660n", "31.277n", "", "4700R", "4700R", ""}}));
  // The list index is the order minus 2, so index 1 is order 3.
  Select(kActiveOrder, 1);
  EXPECT_EQ(gui::GetText(kStatusLine), "");
  Calculate();
  EXPECT_EQ(Rows(), (Table{{"1.", "120.085n", "47.128n", "6.853n", "4700R", "4700R", "4700R"}}));

  // High pass, order 2: the resistors of the exact dual (47893.6R / 23936.2R by the plain k/(C·f) rule).
  Select(kActiveType, 1);
  Select(kActiveOrder, 0);
  EXPECT_TRUE(gui::IsDisabled(kActiveR));
  EXPECT_FALSE(gui::IsDisabled(kActiveC));
  Calculate();
  EXPECT_EQ(Rows(), (Table{{"1.", "23942.4R", "47906.0R", "", "4.7nF", "4.7nF", ""}}));
  EXPECT_EQ(ColumnTitle(1), "R1");
  EXPECT_EQ(ColumnTitle(4), "C1");

  Select(kActiveOrder, 3);  // order 5
  // The note belongs to the selected order and appears on selection, without a calculation;
  // choosing order 6 removes it again.
  EXPECT_EQ(gui::GetText(kStatusLine), "Values might be not exact enough!");
  Select(kActiveOrder, 4);  // order 6
  EXPECT_EQ(gui::GetText(kStatusLine), "");
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

// A refused input brings up one message, moves the focus to the offending field and keeps the
// previous table.
TEST_F(FilterWindow, ActiveRefusesUnits) {
  Calculate();
  const auto before = Rows();
  gui::SetText(kActiveR, "4k7");
  Calculate();
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Active Filter Modul|" + kNoUnits});
  EXPECT_EQ(gui::GetActiveControl(), kActiveR);
  EXPECT_EQ(Rows(), before);
  // The disabled capacitance field is checked as well; a comma reads as a point.
  gui::SetText(kActiveR, "4700,0");
  gui::SetText(kActiveC, "4.7 nF");
  Calculate();
  // The list was not cleared after the first refusal, so two entries mean one more message.
  EXPECT_EQ(testkit::Dialogs().Messages().size(), 2u);
  EXPECT_EQ(Rows(), before);
  gui::SetText(kActiveC, "4,7");
  Calculate();
  // The given part appears as typed with "R" appended, while the computed 88.489n matches the
  // table for a plain 4700, which shows that the comma was read as a decimal point.
  EXPECT_EQ(Rows()[0][4], "4700,0R");
  EXPECT_EQ(Rows()[0][1], "88.489n");
  // A text of allowed characters that is not one number is refused, not read by its leading digits.
  const auto good = Rows();
  for (const char* text : {"1.2.3", "1,234,5", "."}) {
    testkit::Dialogs().Clear();
    gui::SetText(kActiveF, text);
    Calculate();
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Active Filter Modul|" + kNoUnits}) << text;
    EXPECT_EQ(gui::GetActiveControl(), kActiveF) << text;
    EXPECT_EQ(Rows(), good) << text;
  }
}

// With ωRC = 2π · 20000 · 3300 · 1n = 0.4147, twice the arctangent is 45.0°. The preceded network
// gives 180 - 45.0 = 135.0, the receded one -45.0.
TEST_F(FilterWindow, AllpassStatedExamples) {
  ShowTab(kTabAllpass);
  Calculate();
  EXPECT_EQ(gui::GetText(kPhase), "135.0");
  EXPECT_EQ(gui::GetState(kPhaseBar), 135);
  Select(kDirection, 0);
  Calculate();
  EXPECT_EQ(gui::GetText(kPhase), "-45.0");
  EXPECT_EQ(gui::GetState(kPhaseBar), -45);
  EXPECT_EQ(gui::GetState(kDirection), 0);

  Choose(kOptionR);
  // The sign of the phase picks the direction. For 45 leading, ωRC = tan((180 - 45) / 2) = 2.4142
  // and R = 19211.7; for -45 lagging, ωRC = tan(22.5°) = 0.4142 and R = 3296.2.
  const struct {
    const char* phi;
    int direction;
    const char* r;
  } cases[] = {{"45", 1, "19211.7"}, {"-45", 0, "3296.2"}};
  for (const auto& c : cases) {
    gui::SetText(kPhase, c.phi);
    Calculate();
    EXPECT_EQ(gui::GetText(kAllpassR), c.r);
    EXPECT_EQ(gui::GetState(kDirection), c.direction);
    EXPECT_EQ(gui::GetText(kPhase), c.phi);
  }
  // A phase beyond the range is brought to its limit without a message: the check after "4x" still
  // finds just one dialog.
  gui::SetText(kPhase, "200");
  Calculate();
  EXPECT_EQ(gui::GetText(kPhase), "179");

  gui::SetText(kPhase, "4x");
  Calculate();
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Allpass|" + kNoUnits});
  EXPECT_EQ(gui::GetActiveControl(), kPhase);

  // Allowed characters that do not make one number are refused too; nothing is written.
  gui::SetText(kPhase, "45");
  const std::string r = gui::GetText(kAllpassR);
  for (const auto& [field, text] : {std::pair{kAllpassF, "1.2.3"}, std::pair{kAllpassC, "1,0,5"},
                                    std::pair{kPhase, "4-5"}, std::pair{kPhase, "-"}}) {
    testkit::Dialogs().Clear();
    // The good text is put back at the end of each round, so that one field at a time is wrong and
    // the focus check is unambiguous.
    const std::string before = gui::GetText(field);
    gui::SetText(field, text);
    Calculate();
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Allpass|" + kNoUnits}) << text;
    EXPECT_EQ(gui::GetActiveControl(), field) << text;
    EXPECT_EQ(gui::GetText(kAllpassR), r) << text;
    gui::SetText(field, before);
  }
}

TEST_F(FilterWindow, TrackBarFollowsOnlyTheUser) {
  ShowTab(kTabAllpass);
  // Moved to -30 while preceded: receded, φ -30, C for a lag of 30° (ωRC = tan 15°).
  gui::SetState(kPhaseBar, -30);
  // Stands for the user's move of the bar. The expected capacitance is in nF with four decimals,
  // here 0.6461; the leading 30° further down gives 8.9996.
  Send(gui::ControlEvent, kPhaseBar, gui::ControlChange);
  EXPECT_EQ(gui::GetState(kDirection), 0);
  EXPECT_EQ(gui::GetText(kPhase), "-30");
  EXPECT_EQ(gui::GetText(kAllpassC),
            vt::WriteNumber(std::tan(15 * M_PI / 180) / (kTwoPi * 3300 * 20000) * 1e9, 4));
  // Moved to 0: only the lagging network has 0° (with C1 = 0); to 30: leading, ωRC = tan 75°.
  Select(kDirection, 1);
  gui::SetState(kPhaseBar, 0);
  Send(gui::ControlEvent, kPhaseBar, gui::ControlChange);
  EXPECT_EQ(gui::GetState(kDirection), 0);
  EXPECT_EQ(gui::GetText(kAllpassC), "0.0000");
  gui::SetState(kPhaseBar, 30);
  Send(gui::ControlEvent, kPhaseBar, gui::ControlChange);
  EXPECT_EQ(gui::GetState(kDirection), 1);
  EXPECT_EQ(gui::GetText(kAllpassC),
            vt::WriteNumber(std::tan(75 * M_PI / 180) / (kTwoPi * 3300 * 20000) * 1e9, 4));

  // A calculation that moves the bar leaves the typed phase and the capacitance alone.
  Choose(kOptionR);
  gui::SetText(kAllpassC, "1.0");
  gui::SetText(kPhase, "45.5");
  Calculate();
  // The bar holds whole degrees, so 45.5 becomes 46. Were this treated like a user's move, the
  // typed phase would turn into 46 and the capacitance would be overwritten.
  EXPECT_EQ(gui::GetState(kPhaseBar), 46);
  EXPECT_EQ(gui::GetText(kPhase), "45.5");
  EXPECT_EQ(gui::GetText(kAllpassC), "1.0");

  // Switching the direction brings a typed phase into its range; the bar stays within its own.
  gui::SetText(kPhase, "1e300");
  Select(kDirection, 0);
  // The value is far outside what an integer can hold, so it has to be limited before it becomes a
  // bar position.
  EXPECT_EQ(gui::GetState(kPhaseBar), 179);
  gui::SetText(kPhase, "30");
  Select(kDirection, 0);
  // A phase of 30 belongs to the leading side; going to the lagging side subtracts 180, which
  // gives -150.
  EXPECT_EQ(gui::GetText(kPhase), "-150");
  EXPECT_EQ(gui::GetState(kPhaseBar), -150);
  // A phase that is not one number is left as typed, not read by its leading digits.
  gui::SetText(kPhase, "30.5.1");
  Select(kDirection, 1);
  EXPECT_EQ(gui::GetText(kPhase), "30.5.1");
  EXPECT_EQ(gui::GetState(kPhaseBar), -150);
}

}  // namespace
