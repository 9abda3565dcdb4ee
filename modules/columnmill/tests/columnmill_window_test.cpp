/*
 * Drives the converter window the way a user would: each test builds the window, puts text on the
 * clipboard, sets controls, sends events to HandleEvent and then reads back list cells, result
 * fields, status bar, clipboard and recorded messages. Input travels from clipboard to column 0, a
 * conversion fills column 1 or the result fields, and the copy button sends that back to the
 * clipboard. The output format is reached through a second window, and the test that changes it
 * puts it back, because the other expectations count on nine decimals.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "columnmill_window.h"
#include "gui.h"
#include "harness.h"
#include "valuetext_messages.h"

namespace {

using namespace columnmill;
using Rows = std::vector<std::string>;

// Every test gets a newly built window. A failed build in SetUp skips the test body, but TearDown
// still runs.
class ConverterWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrepareConverter(); }
  void SetUp() override {
    tk::InstallValueTextMessages();
    ASSERT_TRUE(BuildConverterWindow());
  }
  void TearDown() override {
    // The list names windows that a test may never have opened or has already closed, so this
    // close is also asked for windows that do not exist. The main window goes last.
    for (int w : {kAboutWindow, kFormatWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
  }

  static bool Send(int code, int window, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, window, object, subType);
  }
  static void Click(int control) { Send(gui::ControlEvent, kMainWindow, control); }
  // The clipboard must be filled before the click, since the import reads it while handling that
  // event.
  static void Paste(const std::string& text) {
    gui::SetClipboardText(text);
    Click(kPasteButton);
  }
  // Each state change is followed by its own event, which is what makes the window react. The
  // operation combos have consecutive ids, one per type, so this works for types 0 to 6 only; type
  // 7 has no such combo and is selected by hand where needed.
  static void Choose(int type, int op) {
    gui::SetState(kTypeCombo, type);
    Send(gui::ControlEvent, kMainWindow, kTypeCombo);
    gui::SetState(kFirstOperationCombo + type, op);
    Send(gui::ControlEvent, kMainWindow, kFirstOperationCombo + type);
  }
  static Rows Column(int column) {
    Rows rows;
    for (int r = 0; r < gui::CountItems(kList); ++r) rows.push_back(gui::GetItemText(kList, r, column));
    return rows;
  }
  static std::string ToolTip(int c) {
    GtkWidget* w = gui::Widget(c);
    if (c == kList) w = gtk_widget_get_parent(w);  // the list's tip sits on its scrolled window
    // GTK returns a new string that the caller frees, or null when there is no tooltip; null is
    // reported as an empty string.
    gchar* t = gtk_widget_get_tooltip_text(w);
    std::string s = t ? t : "";
    g_free(t);
    return s;
  }
};

TEST_F(ConverterWindow, StartsAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Clipboard list converter");
  testkit::Settle(100);
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 540);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 480);
  for (int c : {kConvertButton, kMoveButton, kCopyButton, kParamB, kParamBName}) EXPECT_TRUE(gui::IsDisabled(c)) << c;
  EXPECT_FALSE(gui::IsDisabled(kPasteButton));
  EXPECT_EQ(gui::GetText(kParamA), "1");
  EXPECT_EQ(gui::CountComboItems(kTypeCombo), 8);
  EXPECT_EQ(gui::GetComboItemText(kFirstOperationCombo, 5), "= 2\u02E3\u036F");
  EXPECT_EQ(gui::GetStatusBarText(0, 0), "   ");
  EXPECT_FALSE(gui::IsHidden(kFirstOperationCombo));
  EXPECT_TRUE(gui::IsHidden(kTableButton));
  EXPECT_EQ(ToolTip(kParamA), "Enter 'a' as float or integer:");
}

TEST_F(ConverterWindow, ParameterHintFollowsTheOperation) {
  // Row order matters: the last case expects "days" and its hint only because the case before it
  // has just set them. Its op value is not used.
  struct Case { int type, op; std::string name, hint; bool tableButton = false; } cases[] = {
      {0, 4, "a", "'a' is redundant."},
      {1, 1, "a", "Enter 'a' as natural number (integer >= 0):"},
      {2, 4, "α", "Enter 'α' as float between 0.0 and 1.0."},
      {2, 7, "B", "Enter 'bandwith' in number of samples."},
      {4, 3, "a", "Enter 'a' as integer for 'n' decimals:"},
      {5, 2, "a", "Enter 'a' as integer:"},
      {6, 3, "days", "Enter 'day' as float:"},
      {7, 0, "days", "Enter 'day' as float:", true},  // the table tool leaves name and hint
  };
  for (const Case& c : cases) {
    if (c.type < 7) {
      Choose(c.type, c.op);
    } else {
      gui::SetState(kTypeCombo, 7);
      Send(gui::ControlEvent, kMainWindow, kTypeCombo);
    }
    EXPECT_EQ(gui::GetText(kParamName), c.name) << c.type << "," << c.op;
    EXPECT_EQ(ToolTip(kParamA), c.hint) << c.type << "," << c.op;
    EXPECT_EQ(gui::IsHidden(kTableButton), !c.tableButton);
    // Exactly the combo of the chosen type is visible. For type 7 the comparison is true for all
    // seven, so all of them must be hidden.
    for (int t = 0; t < 7; ++t) EXPECT_EQ(gui::IsHidden(kFirstOperationCombo + t), t != c.type);
  }
}

TEST_F(ConverterWindow, ImportConvertExportWithDecimalComma) {
  Paste("1,5\n2,25\n");
  EXPECT_EQ(Column(0), (Rows{"1.5", "2.25"}));
  // State 0 stands for the decimal comma and 1 for the point. Cells hold the point form either
  // way; the toggle matters again at export, where 1.500000000 leaves as 1,500000000.
  EXPECT_EQ(gui::GetState(kDecimalToggle), 0);
  EXPECT_FALSE(gui::IsDisabled(kConvertButton));
  EXPECT_EQ(gui::CountColumns(kList), 2);
  EXPECT_EQ(ToolTip(kList), "Current lines: 2");
  EXPECT_EQ(gui::GetStatusBarText(0, 0), "Import done");

  Click(kCopyButton);  // the output column exists but is empty
  // Two rows give two empty cells, each with its line end.
  EXPECT_EQ(gui::GetClipboardText(), "\n\n");

  // The operation selected at the start adds 'a' to each value, so 0 leaves 1.5 and 2.25 unchanged
  // and only the formatting shows.
  gui::SetText(kParamA, "0");
  Send(gui::MenuEvent, kMainWindow, kItemConvert);  // Return
  EXPECT_EQ(Column(1), (Rows{"1.500000000", "2.250000000"}));
  EXPECT_FALSE(gui::IsDisabled(kMoveButton));
  EXPECT_EQ(gui::GetStatusBarText(0, 0), "Calc. done");
  Click(kCopyButton);
  EXPECT_EQ(gui::GetClipboardText(), "1,500000000\n2,250000000\n");

  // Neither line decides: the comma of the earlier import stays.
  Paste("3\n4\n");
  EXPECT_EQ(Column(0), (Rows{"3", "4"}));
  EXPECT_EQ(gui::GetState(kDecimalToggle), 0);
  Paste("3.5\n4\n");
  EXPECT_EQ(gui::GetState(kDecimalToggle), 1);
  // A new import also empties the results of the previous conversion.
  EXPECT_EQ(Column(1), (Rows{"", ""}));
}

// A long number deep in the list changes no column's width while the user pages to it and past it: "Output" stays in
// sight, the long cells end in "…".
TEST_F(ConverterWindow, PagingPastALongNumberKeepsEveryColumnInSight) {
  std::string lines;
  for (int i = 1; i <= 300; ++i) lines += (i == 121 ? std::string(52, '9') : std::to_string(i)) + "\n";
  Paste(lines);
  gui::SetText(kParamA, "1");
  Send(gui::MenuEvent, kMainWindow, kItemConvert);
  ASSERT_EQ(gui::GetItemText(kList, 120, 0), std::string(52, '9'));
  ASSERT_EQ(gui::GetItemText(kList, 120, 1), "1e+52");
  testkit::Settle();
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kList));
  const int input = gtk_tree_view_column_get_width(gtk_tree_view_get_column(tv, 0));
  // A tree view can hand leftover space to its last column, so the output column is compared by
  // its fixed width, not by the width it was given.
  const int output = gtk_tree_view_column_get_fixed_width(gtk_tree_view_get_column(tv, 1));
  // The rows lie before the long number, on it, past it, at the end and back at the top. GTK
  // measures rows as they come near the view, so a column that sized itself to its content would
  // change on the way.
  for (int row : {100, 120, 160, 299, 0}) {
    SCOPED_TRACE(row);
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_scroll_to_cell(tv, path, nullptr, TRUE, 0.5, 0);
    gtk_tree_path_free(path);
    testkit::Settle();
    EXPECT_EQ(gtk_tree_view_column_get_width(gtk_tree_view_get_column(tv, 0)), input);
    EXPECT_EQ(gtk_tree_view_column_get_fixed_width(gtk_tree_view_get_column(tv, 1)), output);
    GdkRectangle visible;
    gtk_tree_view_get_visible_rect(tv, &visible);
    EXPECT_EQ(visible.x, 0);
    // With x at 0 there is no sideways scrolling, so both columns are in sight only if their
    // widths together fit the visible area.
    EXPECT_LE(input + output, visible.width);
    EXPECT_TRUE(gui::CheckLayout(kMainWindow).empty());
  }
}

TEST_F(ConverterWindow, ImportLinesAndRefusals) {
  // A CR LF pair counts as one line end and a blank line keeps its row. In the next paste the
  // closing line end adds no fourth row.
  Paste("a\r\n\r\nb");  // the final line without a line end is kept
  EXPECT_EQ(Column(0), (Rows{"a", "", "b"}));
  Paste("1\n\n2\n");
  EXPECT_EQ(Column(0), (Rows{"1", "", "2"}));

  testkit::Dialogs().Clear();
  Paste("");
  // Messages are recorded as title, bar, text. The refused import leaves the earlier list in
  // place.
  EXPECT_EQ(testkit::Dialogs().Messages(), (std::vector<std::string>{"ZuzaDurazazav|Clipboard is empty!"}));
  EXPECT_EQ(Column(0), (Rows{"1", "", "2"}));
}

TEST_F(ConverterWindow, RowOperations) {
  // Edge values by row: the root of -1 is NaN; negating 0 shows no minus sign; "2k" is 2000, so 1
  // becomes 2001; the tangent takes degrees and gives infinities at 90 and 270; halves round away
  // from zero. The first date line sets the date style, so a line in the other style is NaN. Day
  // 25569 is 1970-01-01, hence 25568 is NaN and 18691 days later is 44260. Timestamps end at
  // 2147483647, the largest signed 32-bit value.
  struct Case { int type, op; std::string a, clip; Rows out; } cases[] = {
      {0, 6, "1", "4\n9\n-1\n", {"2.000000000", "3.000000000", "NaN"}},
      {0, 8, "1", "0\n", {"0.000000000"}},
      {0, 0, "2k", "1\n", {"2001.000000000"}},
      {1, 9, "1", "90\n270\n45\n", {"+Infinity", "-Infinity", "1.000000000"}},
      {4, 2, "1", "2.5\n-2.5\n", {"3.000000000", "-3.000000000"}},
      {6, 7, "1", "2021-03-05\n2021-03-06\n", {"1614902400", "1614988800"}},
      {6, 7, "1", "05.03.2021\n2021-03-06\n", {"1614902400", "NaN"}},
      {6, 6, "1", "2021-03-05\n", {"44260"}},
      {6, 2, "1", "2147483647\n2147483648\n0\n", {"2038-01-19 03:14:07", "NaN", "1970-01-01 00:00:00"}},
      {6, 1, "1", "25569\n25568\n", {"0", "NaN"}},
  };
  for (const Case& c : cases) {
    Paste(c.clip);
    Choose(c.type, c.op);
    gui::SetText(kParamA, c.a);
    Click(kConvertButton);
    EXPECT_EQ(Column(1), c.out) << c.type << "," << c.op << " " << c.clip;
  }
}

TEST_F(ConverterWindow, FiltersStatisticsAndReductions) {
  Paste("1\n2\n3\n4\n5\n");
  Choose(2, 1);
  gui::SetText(kParamA, "2");
  Click(kConvertButton);
  // Bandwidth 2 averages a value with one neighbour on each side: (1+2+3)/3 is 2. At the ends just
  // two values remain: (1+2)/2 is 1.5 and (4+5)/2 is 4.5.
  EXPECT_EQ(Column(1), (Rows{"1.500000000", "2.000000000", "3.000000000", "4.000000000", "4.500000000"}));
  testkit::Dialogs().Clear();
  gui::SetText(kParamA, "2.5");
  Click(kConvertButton);  // refused: the output column stays
  EXPECT_EQ(testkit::Dialogs().Messages(), (std::vector<std::string>{"MovingAverage|Bandwidth: 'B' is too high"}));
  EXPECT_EQ(Column(1)[0], "1.500000000");
  // α with a decimal comma is 0.5; with a prefix it is refused by the filter's message, not read as 0.
  Choose(2, 4);
  gui::SetText(kParamA, "0,5");
  Click(kConvertButton);
  // Each output is half the input plus half the previous output, starting from the first input:
  // 0.5*2 + 0.5*1 is 1.5, then 0.5*3 + 0.5*1.5 is 2.25.
  EXPECT_EQ(Column(1), (Rows{"1.000000000", "1.500000000", "2.250000000", "3.125000000", "4.062500000"}));
  testkit::Dialogs().Clear();
  gui::SetText(kParamA, "500m");
  Click(kConvertButton);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"MovingAverage|'α' (= 'Bandwidth') must be between '0' and '1'!"}));
  EXPECT_EQ(Column(1)[1], "1.500000000");

  // Variance divides by n-1: the squared deviations sum to 10, and 10/4 is 2.5. No value repeats,
  // so there is no modal value. Only the maximum uses the second field, for its position counted
  // from 1.
  struct Stat { int op; std::string nameA, a, nameB, b; } stats[] = {
      {0, "Mean (arithm.)", "3.000000000", "B", ""},
      {4, "Variance", "2.500000000", "B", ""},
      {6, "Modal value (int)", "NaN", "B", ""},
      {9, "Maximum", "5.000000000", "@ pos.", "5"},
  };
  for (const Stat& c : stats) {
    Choose(3, c.op);
    Click(kConvertButton);
    EXPECT_EQ((Rows{gui::GetText(kResultAName), gui::GetText(kResultA), gui::GetText(kResultBName),
                    gui::GetText(kResultB)}),
              (Rows{c.nameA, c.a, c.nameB, c.b}));
  }

  testkit::Dialogs().Clear();
  Choose(5, 2);
  gui::SetText(kParamA, "101");
  Click(kConvertButton);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"ZuzaDurazazav|'A' value should an integer be between '2' and '100'."}));
  EXPECT_EQ(gui::CountItems(kList), 5);
  gui::SetText(kParamA, "2");
  Click(kConvertButton);
  // The reduction rewrites the input column itself, keeping the second line of each pair; the
  // fifth line completes no pair and is dropped.
  EXPECT_EQ(Column(0), (Rows{"2", "4"}));
  EXPECT_EQ(ToolTip(kList), "Current lines: 2");
  testkit::Dialogs().Clear();
  // Called directly, this bypasses the window's check for 2 to 100 and meets the function's own
  // limit of 200.
  LineReduction(kList, 3, 250);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"LineReduction|'Distance must be between 1 and 200'"}));
}

// A pasted list whose first line decides "." still reads a later "4,7" as 4.7; a cell that is no number is never
// read by its leading digits: the row pass leaves its output empty and names the line, the filters and
// statistics calculate nothing and say why.
TEST_F(ConverterWindow, CellsThatAreNoNumbersAreNamed) {
  Paste("1.5\n4,7\n4k7\n\n1.2.3\n");
  Choose(0, 0);
  gui::SetText(kParamA, "1");
  testkit::Dialogs().Clear();
  Click(kConvertButton);
  // The empty fourth cell counts as 0 and gives 1, whereas "4k7" and "1.2.3" are rejected. Line
  // numbers in the message count from 1.
  EXPECT_EQ(Column(1), (Rows{"2.500000000", "5.700000000", "", "1.000000000", ""}));
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"ZuzaDurazazav|Lines 3, 5 are no numbers, their outputs are left empty!"}));

  testkit::Dialogs().Clear();
  Choose(2, 1);
  gui::SetText(kParamA, "2");
  Click(kConvertButton);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"ZuzaDurazazav|Lines 3, 5 are no numbers: nothing calculated!"}));
  EXPECT_EQ(Column(1), (Rows{"2.500000000", "5.700000000", "", "1.000000000", ""}));
  testkit::Dialogs().Clear();
  Choose(3, 10);
  Click(kConvertButton);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"ZuzaDurazazav|Lines 3, 5 are no numbers: nothing calculated!"}));
  EXPECT_EQ(gui::GetText(kResultA), "");

  Paste("1.5\n4,7\n\n");
  testkit::Dialogs().Clear();
  // The sum is still selected from above, and 1.5 + 4.7 plus 0 for the blank line gives 6.2.
  Click(kConvertButton);
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
  EXPECT_EQ(gui::GetText(kResultA), "6.200000000");
}

// A message about the parameter never stands beside a status that claims the calculation still runs; the job ends
// with its own status.
TEST_F(ConverterWindow, RefusedParameterLeavesNoWorkInProgress) {
  Paste("1\n2\n3\n4\n5\n");
  // "1e400" is beyond the range of a double, so even plain addition has to refuse it.
  const struct { int type, op; const char* a; } cases[] = {
      {5, 2, "101"}, {5, 3, "1"}, {2, 1, "2.5"}, {2, 4, "500m"}, {0, 0, "1e400"},
  };
  std::vector<std::string> statusAtMessage;
  // The responder runs while the message is up, which is the only moment to catch that status;
  // after the click just the final one can be read.
  gui::SetDialogResponder([&](const gui::DialogRecord&) {
    statusAtMessage.push_back(gui::GetStatusBarText(0, 0));
    return std::string();
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    statusAtMessage.clear();
    Choose(c.type, c.op);
    gui::SetText(kParamA, c.a);
    Click(kConvertButton);
    ASSERT_EQ(statusAtMessage.size(), 1u);
    EXPECT_NE(statusAtMessage[0], "Calc. in progress");
    EXPECT_EQ(gui::GetStatusBarText(0, 0), "Calc. done");
  }
  // The responder refers to a vector that dies with the test body, so the scripted dialogs are put
  // back here.
  testkit::UseScriptedDialogs();
}

TEST_F(ConverterWindow, EmptyListConvertsNothing) {
  for (int type : {0, 2, 3, 5}) {
    Choose(type, 0);
    // The menu event is used because the convert button is disabled while the list is empty.
    Send(gui::MenuEvent, kMainWindow, kItemConvert);
    EXPECT_EQ(gui::CountItems(kList), 0);
    EXPECT_EQ(gui::GetStatusBarText(0, 0), "Calc. done");
  }
}

TEST_F(ConverterWindow, OutputFormatTakesEffectAtTheNextConversion) {
  Paste("4\n9\n");
  Choose(0, 6);
  Click(kFormatButton);
  ASSERT_TRUE(gui::IsWindow(kFormatWindow));
  // The combo index is one less than the number of decimals: index 8 means nine, and index 2 below
  // gives three.
  EXPECT_EQ(gui::GetState(kDecimalsCombo), 8);
  EXPECT_TRUE(gui::IsDisabled(kScientificCheck));
  gui::SetState(kDecimalsCombo, 2);
  Send(gui::ControlEvent, kFormatWindow, kDecimalsCombo);
  gui::SetState(kTrimCheck, 1);
  Send(gui::ControlEvent, kFormatWindow, kTrimCheck);
  Send(gui::ControlEvent, kFormatWindow, kFormatClose);
  EXPECT_FALSE(gui::IsWindow(kFormatWindow));
  Click(kConvertButton);
  EXPECT_EQ(Column(1), (Rows{"2", "3"}));
  EXPECT_EQ(OutputDecimals(), 3);
  EXPECT_TRUE(TrimZeros());
  // Restores nine decimals without trimming, and closes the window by its close event this time
  // instead of its button.
  Click(kFormatButton);
  gui::SetState(kDecimalsCombo, 8);
  Send(gui::ControlEvent, kFormatWindow, kDecimalsCombo);
  gui::SetState(kTrimCheck, 0);
  Send(gui::ControlEvent, kFormatWindow, kTrimCheck);
  Send(gui::CloseEvent, kFormatWindow, 0);
  EXPECT_FALSE(gui::IsWindow(kFormatWindow));
}

TEST_F(ConverterWindow, MoveOutToInAndRemoveSelected) {
  Paste("1\n2\n3\n4\n");
  Choose(0, 8);
  Click(kConvertButton);
  Click(kMoveButton);
  EXPECT_EQ(Column(0), (Rows{"-1.000000000", "-2.000000000", "-3.000000000", "-4.000000000"}));
  EXPECT_EQ(Column(1), (Rows{"", "", "", ""}));
  EXPECT_TRUE(gui::IsDisabled(kCopyButton));
  EXPECT_FALSE(gui::IsDisabled(kConvertButton));

  GtkTreeSelection* s = gtk_tree_view_get_selection(GTK_TREE_VIEW(gui::Widget(kList)));
  // The selected rows are not adjacent, so a removal that went forward by the original indexes
  // would hit wrong rows as later ones move up. Only row 1 may remain.
  for (const char* path : {"0", "2", "3"}) {
    GtkTreePath* p = gtk_tree_path_new_from_string(path);
    gtk_tree_selection_select_path(s, p);
    gtk_tree_path_free(p);
  }
  gui::FlushEvents();
  Send(gui::MenuEvent, kMainWindow, kItemRemoveSelected);
  EXPECT_EQ(Column(0), (Rows{"-2.000000000"}));
}

TEST_F(ConverterWindow, StatisticsExportTheResultFields) {
  Choose(3, 0);
  gui::SetText(kResultA, "2.500000000");
  Click(kCopyButton);
  // In statistics mode the export takes the result fields, even with an empty list. There is no
  // closing line end, and an empty second field adds nothing.
  EXPECT_EQ(gui::GetClipboardText(), "2.500000000");
  gui::SetText(kResultB, "7");
  Click(kCopyButton);
  EXPECT_EQ(gui::GetClipboardText(), "2.500000000\n7");
  EXPECT_EQ(gui::GetText(kResultA), "2.500000000");
}

TEST_F(ConverterWindow, WidthFollowsTheWindow) {
  testkit::ResizeWindow(kMainWindow, 700, 480);
  testkit::Settle(100);
  gui::FlushEvents();
  Send(gui::SizeEvent, kMainWindow, 0);
  // Positions are compared with the width the window really has, since the requested 700 may not
  // be granted exactly. At 700 the list would be 440 wide.
  EXPECT_EQ(gui::ControlWidth(kList), gui::WindowWidth(kMainWindow) - 260);
  EXPECT_EQ(gui::ControlX(kAboutPicture), gui::WindowWidth(kMainWindow) - 55);
  EXPECT_EQ(gui::ControlX(kFormatButton), gui::WindowWidth(kMainWindow) - 85);
}

}  // namespace
