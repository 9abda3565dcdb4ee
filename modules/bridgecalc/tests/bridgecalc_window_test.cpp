/*
 * Drives the real bridge window with hand-made events and checks what its fields, track bar, list,
 * clipboard and message boxes hold afterwards. The fixture opens the window before a test and
 * closes it after. In between, a test puts values into controls by number, hands HandleEvent the
 * matching control or menu event and reads the controls back. The window state lives in gui and
 * the recorded dialogs in testkit, not in the fixture, so the order is set, send, read, with the
 * dialogs cleared before a new group of messages is checked.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "bridgecalc_calc.h"
#include "bridgecalc_window.h"
#include "gui.h"
#include "harness.h"
#include "valuetext_messages.h"

namespace {

using namespace bridgecalc;

// Expected messages are written as caption, a bar, then the text. A text that begins with the bar,
// as some further down do, is a box with an empty caption.
const std::string kNoVoltage = "Wheatstone bridge|No computing possible without an operation voltage ;-)!";
const std::string kBadResistor =
    "Wheatstone bridge|One or more resistors have/has a negative, or a value of '0'. No calculation is possible!";
const std::string kZeroFactor = "Wheatstone bridge|With a factor '0' you can't get a real input voltage ;-)!";
const std::string kUnequal = "Wheatstone bridge|With 2 variable resistors R1 and R4 must have the same value!";
const std::string kUnreachable = "Wheatstone bridge|The wanted voltage can't be reached with these resistors!";
const std::string kOutOfRange = "Wheatstone bridge|Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";

using Fields = std::map<int, std::string>;
// The fields a calculation fills. The factor field 22 is left out because it is input, while the
// voltage field 21 is a result for Calc U but the wanted value for Calc R.
const std::vector<int> kResults = {kFieldV, kFieldXV, kFieldVp, kFieldVn, kFieldUbPlusAt, kFieldUbMinusAt,
                                   kFieldCurrent, kFieldTotal};

class BridgeWindow : public ::testing::Test {
 protected:
  // The dialogs are cleared last, after the window has settled, so that a test counts only the
  // messages it causes itself.
  void SetUp() override {
    tk::InstallValueTextMessages();
    ASSERT_TRUE(BuildBridgeWindow());
    testkit::Settle(10);
    testkit::Dialogs().Clear();
  }
  // The queue is flushed after closing, otherwise events left by this window could turn up in the
  // next test, which uses the same window and control numbers.
  void TearDown() override {
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
  }
  static bool Send(int code, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, kMainWindow, object, subType);
  }
  // Delivers only the event and leaves the state of a check box or toggle as it is. Tests
  // therefore call SetState first and Click second.
  static void Click(int control) { Send(gui::ControlEvent, control); }
  static void Return() { Send(gui::MenuEvent, kItemCalculate); }
  // The power message depends on which control has the focus, so the focus change must have
  // settled before the menu event is sent.
  static void F11(int focused) {
    gui::SetActiveControl(focused);
    testkit::Settle(10);
    Send(gui::MenuEvent, kItemPower);
  }
  // Sets the combo box and then sends the change event by hand, so that the window reacts as it
  // does to a choice by the user.
  static void Direction(int d) {
    gui::SetState(kDirection, d);
    Send(gui::ControlEvent, kDirection, gui::ControlChange);
  }
  static Fields Results() {
    Fields f;
    for (int c : kResults) f[c] = gui::GetText(c);
    return f;
  }
  // Reads the cell texts from top to bottom. A row that has not been calculated gives an empty
  // string, so the result has as many entries as the list has rows.
  static std::vector<std::string> Column(int column) {
    std::vector<std::string> r;
    for (int row = 0; row < gui::CountItems(kList); ++row) r.push_back(gui::GetItemText(kList, row, column));
    return r;
  }
  // Asks GTK directly for the title. A column that does not exist gives an empty string instead of
  // a null pointer.
  static std::string ColumnTitle(int column) {
    GtkTreeViewColumn* c = gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(kList)), column);
    return c ? gtk_tree_view_column_get_title(c) : "";
  }
  // Whether a control event waits in the queue (window activation and the like do not count).
  static bool ControlEventQueued() {
    testkit::Settle(10);
    bool found = false;
    // Reads on until the queue is empty, even after a hit, so the call also removes whatever was
    // waiting.
    for (gui::Event e = gui::PollEvent(); e.code != 0; e = gui::PollEvent()) found |= e.code == gui::ControlEvent;
    return found;
  }
  // Copies the recorded messages into one static vector, so a returned reference shows the newer
  // list after the next call. Messages add up until Clear. Input boxes are not among them; those
  // are found in Dialogs().seen.
  static const std::vector<std::string>& Messages() {
    static std::vector<std::string> m;
    m = testkit::Dialogs().Messages();
    return m;
  }
};

TEST_F(BridgeWindow, StartsAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Wheatstone bridge");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 540);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 370);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gui::WindowWidget(kMainWindow))));
  struct Place { int c, x, y, w, h; };
  // Positions count from the corner of the enclosing box or panel: the list at 5,70 in the panel
  // at 545,5 lies at 550,75 in the window. The panel begins to the right of the narrow width of
  // 540.
  for (const Place& p : std::vector<Place>{{kAboutPicture, 485, 2, 48, 22}, {kBridgeBox, 5, 35, 250, 330},
                                           {kSchematic, 60, 35, 125, 260}, {kFieldR2, 5, 195, 70, 26},
                                           {kTrackBar, 260, 60, 30, 280}, {kDirection, 415, 38, 120, 28},
                                           {kFieldTotal, 460, 182, 75, 26}, {kListToggle, 425, 234, 110, 44},
                                           {kListPanel, 545, 5, 468, 363}, {kList, 5, 70, 230, 285}}) {
    SCOPED_TRACE(p.c);
    EXPECT_EQ(gui::ControlX(p.c), p.x);
    EXPECT_EQ(gui::ControlY(p.c), p.y);
    EXPECT_EQ(gui::ControlWidth(p.c), p.w);
    EXPECT_EQ(gui::ControlHeight(p.c), p.h);
  }
  const Fields inputs = {{kFieldUbPlus, "15"}, {kFieldUbMinus, "-15"}, {kFieldRv1, "100"}, {kFieldRv2, "100"},
                         {kFieldR1, "10000"}, {kFieldR2, "8200"}, {kFieldR3, "8200"}, {kFieldR4, "10000"},
                         {kFieldV, ""}, {kFieldX, "-1"}, {kLabelMax, "20200"}, {kLabelMin, "4900"}};
  for (const auto& [c, text] : inputs) EXPECT_EQ(gui::GetText(c), text) << c;
  EXPECT_EQ(gui::GetState(kVarR2), 1);
  EXPECT_EQ(gui::GetState(kVarR3), 1);
  EXPECT_EQ(gui::GetState(kTrackBar), 8200);
  EXPECT_EQ(gui::GetComboItemText(kDirection, 0), "Calc U");
  EXPECT_EQ(gui::GetComboItemText(kDirection, 1), "Calc R(s)");
  EXPECT_TRUE(gui::IsHidden(kListPanel));
  EXPECT_TRUE(gui::IsDisabled(kSaveButton));
  EXPECT_FALSE(gui::IsDisabled(kListCalcButton));
  EXPECT_EQ(gui::CountColumns(kList), 1);
  // The fields the user was typing in keep the focus when Calculate or the direction is clicked.
  EXPECT_FALSE(gtk_button_get_focus_on_click(GTK_BUTTON(gui::Widget(kCalculateButton))));
  EXPECT_FALSE(gtk_combo_box_get_focus_on_click(GTK_COMBO_BOX(gui::Widget(kDirection))));
  // Focus matters beyond typing, because F11 works on the focused control.
  for (int c : {kListToggle, kFieldVp, kFieldVn, kFieldUbPlusAt, kFieldUbMinusAt, kFieldCurrent, kFieldTotal})
    EXPECT_FALSE(gtk_widget_get_can_focus(gui::Widget(c))) << c;
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyKeypadEnter));
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, 0xffc8));  // F11
}

TEST_F(BridgeWindow, ReturnCalculatesTheDefaultsAndF11ShowsThePower) {
  // Before the first calculation F11 shows a power of zero instead of refusing.
  F11(kFieldR1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Wheatstone bridge|Current power on focussed R:\n0.00000 W"});
  testkit::Dialogs().Clear();
  Return();
  EXPECT_TRUE(Messages().empty());
  // Two branches of 18200 ohms in parallel make 9100, and the two series resistors of 100 bring
  // the total to 9300. 30 V across that drive 0.003226 A.
  EXPECT_EQ(Results(), (Fields{{kFieldV, "-2.903226"}, {kFieldXV, "2.90323"}, {kFieldVp, "-1.4516"},
                               {kFieldVn, "1.4516"}, {kFieldUbPlusAt, "14.6774"}, {kFieldUbMinusAt, "-14.6774"},
                               {kFieldCurrent, "0.003226"}, {kFieldTotal, "9300.00"}}));
  // The bridge gets 30 · 9100 / 9300 = 29.3548 V. The branch of R1 carries 29.3548 / 18200 =
  // 1.6129 mA, which makes 0.02601 W in 10000 ohms.
  F11(kFieldR1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Wheatstone bridge|Current power on focussed R:\n0.02601 W"});
  testkit::Dialogs().Clear();
  F11(kFieldX);
  EXPECT_TRUE(Messages().empty());
}

// Both rails may be negative. From -5 to -15 there are 10 V, so 10 / 9300 = 1.0753 mA flow and Rv1
// drops 0.1075 V, giving -5.1075. A lost sign would make it 20 V and a positive text of about
// 4.785.
TEST_F(BridgeWindow, PositiveRailKeepsItsSign) {
  gui::SetText(kFieldUbPlus, "-5");
  Return();
  BridgeVoltages b;
  ASSERT_EQ(CalcVoltages(BridgeCircuit{-5, -15, 100, 100, 10000, 8200, 8200, 10000}, b), BridgeError::kNone);
  EXPECT_EQ(gui::GetText(kFieldV), FormatVoltages(b, -1).v);
  EXPECT_EQ(gui::GetText(kFieldUbPlusAt), "-5.1075");
}

TEST_F(BridgeWindow, RefusedInputShowsItsMessageAndWritesNothing) {
  struct Case {
    const char* name;
    Fields set;
    int direction;
    std::string message;
  };
  // The R1/R4 case relies on R2 and R3 both being ticked at the start. 40 V is more than the 30 V
  // between the rails, and 1e400 does not fit into a double. In the last two cases the letter is
  // what gets refused, since a decimal comma alone is accepted.
  for (const Case& k : std::vector<Case>{
           {"equal rails, Calc U", {{kFieldUbMinus, "15"}}, kCalcU, kNoVoltage},
           {"equal rails, Calc R", {{kFieldUbMinus, "15"}, {kFieldR4, "10000"}}, kCalcR, kNoVoltage},
           {"R1 zero, Calc U", {{kFieldR1, "0"}}, kCalcU, kBadResistor},
           {"factor zero, Calc R", {{kFieldX, "0"}}, kCalcR, kZeroFactor},
           {"R1 unequal R4, Calc R", {{kFieldR4, "4700"}}, kCalcR, kUnequal},
           {"voltage out of reach", {{kFieldV, "40"}}, kCalcR, kUnreachable},
           {"factor beyond the range of numbers", {{kFieldX, "1e400"}}, kCalcU, kOutOfRange},
           // A factor that is not wholly a number is refused, not read by its leading digits.
           {"factor with a prefix", {{kFieldX, "2k2"}}, kCalcU, "|Ungültige Zeichen im String!"},
           {"factor with a comma prefix", {{kFieldX, "1,5k"}}, kCalcR, "|Ungültige Zeichen im String!"}}) {
    SCOPED_TRACE(k.name);
    // Rebuilds the window for each case, so that it starts from the default fields and without
    // messages; otherwise the values of the case before would still be set.
    TearDown();
    SetUp();
    for (const auto& [c, text] : k.set) gui::SetText(c, text);
    Direction(k.direction);
    const std::string r2 = gui::GetText(kFieldR2);
    Return();
    // Exactly one message may appear, so changing the direction must not raise one of its own.
    EXPECT_EQ(Messages(), std::vector<std::string>{k.message});
    EXPECT_EQ(gui::GetText(kFieldR2), r2);
    EXPECT_EQ(gui::GetText(kFieldVp), "");
  }
}

TEST_F(BridgeWindow, SolvesTheVariableResistorAndShowsTheBridge) {
  Direction(kCalcR);
  gui::SetState(kVarR3, 0);
  Click(kVarR3);
  gui::SetText(kFieldV, "0");
  gui::SetText(kFieldR1, "0");  // no resistor test in this direction
  gui::SetText(kFieldR1, "10000");
  Return();
  EXPECT_TRUE(Messages().empty());
  // A wanted voltage of 0 balances the bridge: R2 = R1 · R4 / R3 = 10000 · 10000 / 8200 =
  // 12195.12, written with one decimal.
  EXPECT_EQ(gui::GetText(kFieldR2), "12195.1");
  EXPECT_EQ(gui::GetText(kFieldR3), "8200");
  EXPECT_EQ(gui::GetText(kFieldV), "0");
  // Must not be worked out from the rounded text in the field: 12195.1 instead of 12195.12 would
  // unbalance the bridge by about 13 µV and show 0.00001.
  EXPECT_EQ(gui::GetText(kFieldXV), "0.00000");
  // In balance both taps lie at the same voltage, here 1.4544, which is six characters long.
  EXPECT_EQ(gui::GetText(kFieldVp), gui::GetText(kFieldVn).substr(0, 6));

  // Both variable: R2 = R3 for the wanted voltage, written with 1 decimal; V stays as typed.
  gui::SetState(kVarR3, 1);
  Click(kVarR3);
  // The default bridge gives this voltage with 8k2, so solving for it has to lead back to 8200. R1
  // and R4 are both 10000, as two variable resistors require.
  gui::SetText(kFieldV, "-2.903226");
  Return();
  EXPECT_EQ(gui::GetText(kFieldR2), "8200.0");
  EXPECT_EQ(gui::GetText(kFieldR3), "8200.0");
  EXPECT_EQ(gui::GetText(kFieldV), "-2.903226");
  EXPECT_EQ(gui::GetText(kFieldXV), "2.90323");
  EXPECT_EQ(gui::GetText(kFieldTotal), "9300.00");
}

TEST_F(BridgeWindow, TrackBarAndTypedValuesTakeTurnsWithoutEchoes) {
  // Only R3 variable: the track bar writes field 11 and recalculates.
  gui::SetState(kVarR2, 0);
  Click(kVarR2);
  gui::SetState(kTrackBar, 10000);
  // Calls HandleEvent directly, so that its return value is asserted and the queue is examined
  // right after the handler. An echo here could make the field and the track bar set each other in
  // turn.
  ASSERT_TRUE(HandleEvent(gui::Event{gui::ControlEvent, kMainWindow, kTrackBar, gui::ControlChange, 0}));
  EXPECT_FALSE(ControlEventQueued()) << "a value set by the program raised an event";
  EXPECT_EQ(gui::GetText(kFieldR3), "10000");
  EXPECT_EQ(gui::GetText(kFieldR2), "8200");
  // The taps divide at 8200 / 18200 = 0.4505 and 10000 / 20000 = 0.5. The difference of -0.04945
  // times the 29.3833 V across the bridge is -1.4530 V.
  EXPECT_EQ(gui::GetText(kFieldV), "-1.453019");  // R2 8k2 against R3 10k

  // Typing into field 11 moves the track bar; the track bar writes nothing back.
  gui::SetText(kFieldR3, "12345");
  ASSERT_TRUE(HandleEvent(gui::Event{gui::ControlEvent, kMainWindow, kFieldR3, gui::ControlChange, 0}));
  EXPECT_FALSE(ControlEventQueued());
  EXPECT_EQ(gui::GetState(kTrackBar), 12345);
  EXPECT_EQ(gui::GetText(kFieldR3), "12345");

  // With R2 ticked as well, field 11 no longer moves it, field 10 does.
  gui::SetState(kVarR2, 1);
  Click(kVarR2);
  gui::SetText(kFieldR3, "9000");
  Send(gui::ControlEvent, kFieldR3, gui::ControlChange);
  EXPECT_EQ(gui::GetState(kTrackBar), 12345);
  gui::SetText(kFieldR2, "7000");
  Send(gui::ControlEvent, kFieldR2, gui::ControlChange);
  EXPECT_EQ(gui::GetState(kTrackBar), 7000);
  gui::SetState(kTrackBar, 15000);
  Send(gui::ControlEvent, kTrackBar, gui::ControlChange);
  // With both boxes ticked the track bar writes both fields, although only field 10 moves it in
  // return.
  EXPECT_EQ(gui::GetText(kFieldR2), "15000");
  EXPECT_EQ(gui::GetText(kFieldR3), "15000");
}

TEST_F(BridgeWindow, TrackBarLimitsComeFromTheInputBox) {
  testkit::Dialogs().answers = {"30000"};
  Click(kSetMax);
  ASSERT_EQ(testkit::Dialogs().seen.size(), 1u);
  EXPECT_EQ(testkit::Dialogs().seen[0].caption, "Wheatstone bridge");
  EXPECT_EQ(testkit::Dialogs().seen[0].text, "Var. R max.:");
  EXPECT_EQ(gui::GetText(kLabelMax), "30000");
  // A value beyond the limit is cut to 30000, which shows that the range of the track bar has
  // changed and not just its label.
  gui::SetState(kTrackBar, 40000);
  EXPECT_EQ(gui::GetState(kTrackBar), 30000);

  testkit::Dialogs().Clear();
  // 40000 lies above the maximum of 30000 set before, so the minimum must stay at 4900.
  testkit::Dialogs().answers = {"40000"};
  Click(kSetMin);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Wheatstone bridge|The minimum must lie below the maximum!"});
  EXPECT_EQ(gui::GetText(kLabelMin), "4900");
  testkit::Dialogs().Clear();
  testkit::Dialogs().answers = {"1000"};
  Click(kSetMin);
  EXPECT_EQ(gui::GetText(kLabelMin), "1000");
  gui::SetState(kTrackBar, 0);
  EXPECT_EQ(gui::GetState(kTrackBar), 1000);
}

// The input box answer is a typed number: a decimal comma is read, other text is refused and changes nothing.
TEST_F(BridgeWindow, TrackBarLimitAnswerIsReadWhole) {
  const std::string invalid = "|Ungültige Zeichen im String!";
  const struct {
    bool maximum;
    const char* answer;
    const char* label;
    std::string message;
  } cases[] = {
      {true, "12345,6", "12345", ""},   {true, "1,5k", "30000", invalid},  {true, "2k2", "30000", invalid},
      {true, "4,7", "30000", "Wheatstone bridge|The maximum must lie above the minimum!"},
      {false, "0,5", "0", ""},          {false, "-6", "-6", ""},           {false, "1k", "4900", invalid},
  };
  for (const auto& c : cases) {
    testkit::Dialogs().Clear();
    // Brings both limits back to known values by way of the input boxes. Answers are used in
    // order, the first by kSetMax and the second by kSetMin, so the clicks must keep that order.
    testkit::Dialogs().answers = {"30000", "4900"};
    Click(kSetMax);
    Click(kSetMin);
    testkit::Dialogs().Clear();
    testkit::Dialogs().answers = {c.answer};
    Click(c.maximum ? kSetMax : kSetMin);
    // Accepted limits lose their fraction, 12345,6 becoming 12345 and 0,5 becoming 0. A negative
    // minimum is allowed, and a refused answer leaves the label at its reset value.
    EXPECT_EQ(gui::GetText(c.maximum ? kLabelMax : kLabelMin), c.label) << c.answer;
    EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.answer;
  }
}

TEST_F(BridgeWindow, ListPanelPastesConvertsAndCopies) {
  Click(kListToggle);  // a click that did not press it: stays closed
  EXPECT_TRUE(gui::IsHidden(kListPanel));
  gui::SetState(kListToggle, 1);
  Click(kListToggle);
  testkit::Settle(50);
  EXPECT_FALSE(gui::IsHidden(kListPanel));
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 1015);

  // The last line counts without a line break.
  gui::SetClipboardText("8200\n10000\n4700");
  Click(kPasteButton);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"8200.000000", "10000.000000", "4700.000000"}));
  // Pasting gives the second column a neutral title and keeps copying locked until the list has
  // been calculated.
  EXPECT_EQ(ColumnTitle(1), "Output [U/R]");
  EXPECT_TRUE(gui::IsDisabled(kCopyButton));
  Click(kListCalcButton);
  // Both ticked resistors take the row value. For 4700 the branches are 14700 ohms, the bridge
  // gets 30 · 7350 / 7550 = 29.2053 V, and V = 29.2053 · (4700 - 10000) / 14700 = -10.5298, turned
  // positive by the factor -1. The row 10000 is balanced and must show no minus sign.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"2.903226", "0.000000", "10.529801"}));
  EXPECT_EQ(ColumnTitle(1), "Output voltage");
  EXPECT_FALSE(gui::IsDisabled(kCopyButton));
  Click(kCopyButton);
  EXPECT_EQ(gui::GetClipboardText(), "2.903226\n0.000000\n10.529801\n");

  // Resistors for the listed x·V, only R2 variable.
  gui::SetState(kVarR3, 0);
  Click(kVarR3);
  Direction(kCalcR);
  // A zero raises the message about valid values even where 0 is a usable voltage. The row is
  // loaded all the same and can be calculated, and the CR LF pair ends one line, not two.
  gui::SetClipboardText("0\r\n");
  Click(kPasteButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Wheatstone bridge|It seems, no valid values are stored in clipbord."});
  Click(kListCalcButton);
  EXPECT_EQ(Column(1), std::vector<std::string>{"12195.121951"});
  EXPECT_EQ(ColumnTitle(1), "Output R2");

  // Three steps with an empty clipboard: the message, then the old rows are calculated and copied.
  testkit::Dialogs().Clear();
  gui::SetClipboardText("");
  Click(kThreeStepsButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Wheatstone bridge|Clipboard is empty!"});
  EXPECT_EQ(gui::GetClipboardText(), "12195.121951\n");

  // Closing from inside the panel must also release the toggle, or its state would no longer match
  // the hidden panel.
  Click(kPanelClose);
  testkit::Settle(50);
  EXPECT_TRUE(gui::IsHidden(kListPanel));
  EXPECT_EQ(gui::GetState(kListToggle), 0);
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 540);
}

// Pasted values are value text; the factor takes a decimal comma.
TEST_F(BridgeWindow, PastedPrefixesAndCommasCount) {
  gui::SetText(kFieldX, "-0,5");
  gui::SetClipboardText("8k2\n10k\n4,7k\n");
  Click(kPasteButton);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"8200.000000", "10000.000000", "4700.000000"}));
  Click(kListCalcButton);
  // Half of the voltages for the factor -1: 2.903226 becomes 1.451613 and 10.529801 becomes
  // 5.264901.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1.451613", "0.000000", "5.264901"}));

  // A line the value text refuses is no value: a row 0 and the message after loading.
  gui::SetClipboardText("2k2\n4x7\n");
  Click(kPasteButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Wheatstone bridge|It seems, no valid values are stored in clipbord."});
  EXPECT_EQ(Column(0), (std::vector<std::string>{"2200.000000", "0.000000"}));
}

TEST_F(BridgeWindow, ListStopsAtTheFirstFailingRow) {
  gui::SetClipboardText("8200\n0\n9000\n");
  Click(kPasteButton);
  // The row 0 already raises a message while pasting, so it is cleared to leave only that of the
  // calculation.
  testkit::Dialogs().Clear();
  Click(kListCalcButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{kBadResistor});
  // The row before the failure keeps its result. 9000 could be calculated but stays empty because
  // the run ends at the row 0.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"2.903226", "", ""}));
  EXPECT_TRUE(gui::IsDisabled(kCopyButton));
}

}  // namespace
