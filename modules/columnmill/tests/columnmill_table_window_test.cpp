/*
 * Drives the table tool through its real GTK windows, with events handed to the program's own
 * handler in place of a user. The fixture opens the converter, picks the table tool and opens its
 * window; the tests then put text on the clipboard, trigger an import, change settings or columns
 * and read back the table, the status bar or the clipboard. Dialogs are answered from a script and
 * recorded as title and text, so a test can also show that none appeared. Column menu items work
 * on the header that was right-clicked last, so that click has to come before them.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "columnmill_calc.h"
#include "columnmill_table_calc.h"
#include "columnmill_window.h"
#include "gui.h"
#include "harness.h"
#include "valuetext_messages.h"

namespace {

using namespace columnmill;
using Rows = std::vector<std::string>;
using Messages = std::vector<std::string>;

// Each test starts with freshly built windows and an open but empty table tool.
class TableTool : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareConverter();
    tk::InstallValueTextMessages();
    ASSERT_TRUE(BuildConverterWindow());
    // The combo box is set before its event is sent, so the handler finds the new choice already
    // in place, as after a user's click.
    gui::SetState(kTypeCombo, kTableTool);
    Send(gui::ControlEvent, kMainWindow, kTypeCombo);
    Send(gui::ControlEvent, kMainWindow, kTableButton);
    ASSERT_TRUE(gui::IsWindow(kTableWindow));
    testkit::Settle(50);
    // Dropping what was recorded during setup lets a test compare the complete list of messages.
    testkit::Dialogs().Clear();
  }
  void TearDown() override {
    // The settings and the table window go before the main window from which they were opened.
    for (int w : {kTableSettings, kTableWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    // Events still queued would otherwise be left for the next test's windows.
    gui::FlushEvents();
  }

  static bool Send(int code, int window, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, window, object, subType);
  }
  // The item is sent without opening the menu. For the items that act on one column,
  // RightClickHeader must have chosen the column first.
  static void Menu(int item) { Send(gui::MenuEvent, kTableWindow, item); }
  // The text replaces whatever the clipboard held.
  static void Import(const std::string& text) {
    gui::SetClipboardText(text);
    Send(gui::ControlEvent, kTableWindow, kImportButton);
  }
  // After a refused export this returns the earlier clipboard content, so tests of a refusal first
  // put a known text there.
  static std::string Export() {
    Send(gui::ControlEvent, kTableWindow, kExportButton);
    return gui::GetClipboardText();
  }
  // The cells of a row by data index.
  static Rows Row(int row) {
    // Columns are read by data index, so the result does not change when a header is dragged.
    Rows cells;
    for (int c = 0; c < gui::CountColumns(kTable); ++c) cells.push_back(gui::GetItemText(kTable, row, c));
    return cells;
  }
  static Rows Column(int list, int column) {
    Rows cells;
    for (int r = 0; r < gui::CountItems(list); ++r) cells.push_back(gui::GetItemText(list, r, column));
    return cells;
  }
  // Looked up on each call, because the table control does not exist until the first import.
  static GtkTreeView* View() { return GTK_TREE_VIEW(gui::Widget(kTable)); }
  // The header button of the column at a display position.
  static GtkWidget* HeaderButton(int position) {
    // The column knows only the widget of its title; the clickable button is one of that widget's
    // parents. The result is null if there is none.
    GtkWidget* w = gtk_tree_view_column_get_widget(gtk_tree_view_get_column(View(), position));
    while (w && !GTK_IS_BUTTON(w)) w = gtk_widget_get_parent(w);
    return w;
  }
  static void RightClickHeader(int position) {
    GtkWidget* button = HeaderButton(position);
    ASSERT_NE(button, nullptr);
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
      GdkEvent* event = gdk_event_new(type);
      // gdk_event_free releases the event's window, so the event needs a reference of its own.
      event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(button)));
      event->button.button = 3;
      event->button.time = GDK_CURRENT_TIME;
      gtk_widget_event(button, event);
      gdk_event_free(event);
    }
    testkit::Settle(20);
    // An open menu holds the GTK grab, which shows that it really popped up.
    GtkWidget* menu = gtk_grab_get_current();
    ASSERT_TRUE(menu && GTK_IS_MENU(menu)) << "the column menu is shown";
    // The menu is closed without a choice; the test sends the wanted item itself through Menu.
    gtk_menu_popdown(GTK_MENU(menu));
  }
};

TEST_F(TableTool, OpensOnceAndClosesWithItsSettings) {
  EXPECT_EQ(gui::GetWindowTitle(kTableWindow), "Table column&line tool");
  int width = 0, height = 0;  // the status bar lies within the 800 x 400
  gtk_window_get_size(GTK_WINDOW(gui::WindowWidget(kTableWindow)), &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 400);
  EXPECT_TRUE(gui::IsDisabled(kExportButton));
  // There is no table control before an import, whereas the settings window already exists but is
  // hidden.
  EXPECT_FALSE(gui::IsControl(kTable));
  ASSERT_TRUE(gui::IsWindow(kTableSettings));
  EXPECT_FALSE(gtk_widget_get_visible(gui::WindowWidget(kTableSettings)));
  EXPECT_EQ(gui::GetState(kAutodetectCheck), 1);
  EXPECT_EQ(gui::GetComboItemText(kImportColumnCombo, 3), "Space (32)");
  EXPECT_EQ(gui::GetText(kSplitCombo), "∞");
  for (int c : {kReimportButton, kHeadlineCheck, kSkipHeadlineCheck}) EXPECT_TRUE(gui::IsDisabled(c)) << c;

  Send(gui::ControlEvent, kTableWindow, kSettingsButton);
  EXPECT_TRUE(gtk_widget_get_visible(gui::WindowWidget(kTableSettings)));
  Send(gui::ControlEvent, kTableSettings, kSettingsClose);
  EXPECT_FALSE(gtk_widget_get_visible(gui::WindowWidget(kTableSettings)));
  Send(gui::ControlEvent, kTableWindow, kSettingsButton);
  // Closing the settings by the window frame only hides them, so their values survive.
  Send(gui::CloseEvent, kTableSettings, 0);
  EXPECT_TRUE(gui::IsWindow(kTableSettings));

  // A second click raises nothing new: the settings keep what the user set.
  gui::SetState(kExportDecimalCombo, 1);
  // The changed decimal setting is the marker here: a rebuilt window would show its default again.
  Send(gui::ControlEvent, kMainWindow, kTableButton);
  EXPECT_EQ(gui::GetState(kExportDecimalCombo), 1);
  // Closing the table window destroys the settings with it, so the next opening starts from the
  // defaults.
  Send(gui::CloseEvent, kTableWindow, 0);
  EXPECT_FALSE(gui::IsWindow(kTableWindow));
  EXPECT_FALSE(gui::IsWindow(kTableSettings));
  Send(gui::ControlEvent, kMainWindow, kTableButton);
  EXPECT_TRUE(gui::IsWindow(kTableWindow));
  EXPECT_EQ(gui::GetState(kExportDecimalCombo), 0);
}

TEST_F(TableTool, ImportDetectsSeparatorsAndSetsTheSettings) {
  Import("a;b;c\r\n1,5;2,5;3\r\n4;5;6\r\n");
  ASSERT_EQ(gui::CountColumns(kTable), 3);
  EXPECT_EQ(gui::CountItems(kTable), 3);
  EXPECT_EQ(Row(1), (Rows{"1,5", "2,5", "3"}));
  // The detected separators are copied to the import and the export side, so an unchanged export
  // writes the format that came in.
  for (int combo : {kImportColumnCombo, kExportColumnCombo}) EXPECT_EQ(gui::GetState(combo), 1) << combo;
  for (int combo : {kImportLineCombo, kExportLineCombo}) EXPECT_EQ(gui::GetState(combo), 0) << combo;
  EXPECT_EQ(gui::GetState(kExportDecimalCombo), 1);
  EXPECT_EQ(gui::GetStatusBarText(1, 0), "Import done, 3 lines");
  EXPECT_FALSE(gui::IsDisabled(kExportButton));
  EXPECT_EQ(ColumnOrder(kTable, 0), "0\t1\t2");
  // The converter's list has no column order to report and gives an empty text.
  EXPECT_EQ(ColumnOrder(kList, 0), "");

  // Each import replaces the whole table, including its number of columns: three, then two. The
  // numbers are expected combo box items, for example column item 3 for a space and line item 1
  // for LF.
  struct Case { std::string text; int rows, columns, columnItem, lineItem, decimalItem; Rows second; } cases[] = {
      {"1 2 3\n4 5 6\n", 2, 3, 3, 1, 0, {"4", "5", "6"}},  // fewer than three lines: the decimal stays "."
      {"x\ty\n\n1\t2\n", 3, 2, 0, 1, 1, {"", ""}},  // no single point in row 2: the decimal is ","
      {"p;q\n1.5;2.5\nr;s\n", 3, 2, 1, 1, 0, {"1.5", "2.5"}},
  };
  for (const Case& c : cases) {
    Import(c.text);
    EXPECT_EQ(gui::CountItems(kTable), c.rows) << c.text;
    EXPECT_EQ(gui::CountColumns(kTable), c.columns) << c.text;
    EXPECT_EQ(gui::GetState(kExportColumnCombo), c.columnItem) << c.text;
    EXPECT_EQ(gui::GetState(kExportLineCombo), c.lineItem) << c.text;
    EXPECT_EQ(gui::GetState(kExportDecimalCombo), c.decimalItem) << c.text;
    EXPECT_EQ(Row(1), c.second) << c.text;
  }
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
}

TEST_F(TableTool, RefusedImportsLeaveTheTable) {
  // This table has to survive the three refused imports that follow.
  Import("a\tb\n1\t2\n");
  Import("");
  Import("no line break here");
  // With detection off, the import reads the separators from the combo boxes and the code field.
  gui::SetState(kAutodetectCheck, 0);
  gui::SetState(kImportColumnCombo, kColumnOther);
  gui::SetText(kImportColumnCode, "0");
  Import("1|2\r\n");
  // The messages come in the order of the attempts: empty clipboard, no line separator, bad
  // character code.
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (Messages{"ZuzaDurazazav|Clipboard is empty!", std::string("ZuzaDurazazav|") + kNoLineSeparator,
                      std::string("ZuzaDurazazav|") + kSeparatorCodeMessage}));
  EXPECT_EQ(Row(1), (Rows{"1", "2"}));

  // Given separators: "others..." with code 124 ("|") and CR LF.
  gui::SetText(kImportColumnCode, "124");
  gui::SetState(kImportLineCombo, kLineCrLf);
  Import("1|2|3\r\n4|5\r\n");
  // The second row has only two parts, so its third cell is filled up as empty.
  EXPECT_EQ(Row(1), (Rows{"4", "5", ""}));
  EXPECT_EQ(gui::GetState(kExportColumnCombo), 0);  // a separator the combo does not name leaves it
}

TEST_F(TableTool, ExportFollowsOrderEnabledColumnsAndDecimal) {
  Import("1.5\t2\n");
  EXPECT_EQ(gui::GetState(kExportLineCombo), 1);
  EXPECT_EQ(Export(), "1.5\t2\n");
  // The export setting alone changes the decimal mark; the cells keep their points, as the later
  // exports from the same table show.
  gui::SetState(kExportDecimalCombo, 1);
  EXPECT_EQ(Export(), "1,5\t2\n");
  ToggleColumnEnabled(1);
  EXPECT_FALSE(IsColumnEnabled(1));
  EXPECT_EQ(Export(), "1,5\n");
  ToggleColumnEnabled(1);
  EXPECT_TRUE(IsColumnEnabled(1));

  // Dragging a header changes the display order, not the data index.
  gtk_tree_view_move_column_after(View(), gtk_tree_view_get_column(View(), 1), nullptr);
  // The order lists data indexes by display position, so "1\t0" says that data column 1 stands
  // first.
  EXPECT_EQ(ColumnOrder(kTable, 1), "1\t0");
  EXPECT_EQ(ColumnOrder(kTable, 0), "1\t0");
  EXPECT_EQ(Export(), "2\t1,5\n");

  // The new import also drops the dragged order, so the columns come out as they were read.
  Import("a\t\t\nb\tc\td\n");  // empty cells at a line's end leave no separators
  EXPECT_EQ(Export(), "a\nb\tc\td\n");
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
  EXPECT_EQ(gui::GetStatusBarText(1, 0), "Export done");
}

TEST_F(TableTool, ExportWarnsAndRefuses) {
  Import("1,5;2\r\n3;4\r\n");
  gui::SetState(kExportColumnCombo, kColumnComma);
  gui::SetState(kExportDecimalCombo, 1);
  // Comma as both column separator and decimal mark makes "1,5,2" ambiguous, but this only warns
  // and the export still takes place.
  EXPECT_EQ(Export(), "1,5,2\r\n3,4\r\n");
  EXPECT_EQ(testkit::Dialogs().Messages(), (Messages{std::string("ZuzaDurazazav|") + kSameSeparatorsWarning}));

  testkit::Dialogs().Clear();
  gui::SetClipboardText("kept");
  gui::SetState(kExportLineCombo, kLineOther);
  gui::SetText(kExportLineCode, "x");
  EXPECT_EQ(Export(), "kept");
  // The separators are still equal here, yet only the code message appears: a bad code ends the
  // export before that warning.
  EXPECT_EQ(testkit::Dialogs().Messages(), (Messages{std::string("ZuzaDurazazav|") + kSeparatorCodeMessage}));
}

TEST_F(TableTool, SplitExportHandsOverBlockByBlock) {
  std::string text;
  for (int i = 0; i < 25000; ++i) text += std::to_string(i) + "\n";
  Import(text);
  gui::SetText(kSplitCombo, "10000");
  std::vector<size_t> blockRows;
  Messages seen;
  // The program shows a message after placing each block, so the clipboard must be read inside the
  // responder; after the export only the last block would be left.
  gui::SetDialogResponder([&](const gui::DialogRecord& d) {
    const std::string block = gui::GetClipboardText();
    blockRows.push_back(static_cast<size_t>(std::count(block.begin(), block.end(), '\n')));
    seen.push_back(d.text);
    return std::string();
  });
  Send(gui::ControlEvent, kTableWindow, kExportButton);
  // The responder refers to local variables of this test and must be replaced before they go out
  // of scope.
  testkit::UseScriptedDialogs();
  EXPECT_EQ(blockRows, (std::vector<size_t>{10001, 10100, 4899}));
  // Two blocks are followed by another and announce it; the third has the closing message.
  EXPECT_EQ(seen, (Messages{kSplitNextMessage, kSplitNextMessage, kSplitLastMessage}));
}

TEST_F(TableTool, HeaderRightClickActsOnTheClickedDataColumn) {
  Import("a\tb\tc\n1\t2\t3\n");
  // Data column 2 now stands at display position 0, so mixing up the two kinds of index would copy
  // "a" instead of "c".
  gtk_tree_view_move_column_after(View(), gtk_tree_view_get_column(View(), 2), nullptr);
  testkit::Settle(20);
  // Selecting all rows first makes it visible that a right click on a header clears the selection.
  gtk_tree_selection_select_all(gtk_tree_view_get_selection(View()));
  RightClickHeader(0);
  EXPECT_EQ(gtk_tree_selection_count_selected_rows(gtk_tree_view_get_selection(View())), 0);
  gui::FlushEvents();  // the right press is the header's, not a table click
  Menu(kItemCopyColumn);
  EXPECT_EQ(gui::GetClipboardText(), "c\n3\n");
  EXPECT_EQ(gui::GetStatusBarText(1, 0), "Export done");

  // Disabling the column empties its copied lines but keeps one per row, while the table export
  // leaves the column out altogether.
  Menu(kItemToggleColumn);
  EXPECT_FALSE(IsColumnEnabled(2));
  Menu(kItemCopyColumn);
  EXPECT_EQ(gui::GetClipboardText(), "\n\n");
  EXPECT_EQ(Export(), "a\tb\n1\t2\n");
}

TEST_F(TableTool, ColumnPasteFillAndLineReduction) {
  Import("5\tx\n0\tx\n\tx\n7\tx\n0\tx\n");
  RightClickHeader(0);
  Menu(kItemFillColumn);
  EXPECT_EQ(Column(kTable, 0), (Rows{"5", "5", "5", "7", "7"}));

  gui::SetClipboardText("0\r\n1,5\r\n");
  Menu(kItemPasteColumn);  // rows without a line keep their text
  EXPECT_EQ(Column(kTable, 0), (Rows{"0", "1,5", "5", "7", "7"}));
  gui::SetClipboardText("2,5\n");
  // The "1,5" above was pasted unchanged because no list import had set a decimal comma yet. This
  // import of "2,5" sets it, and the same kind of paste then turns "9,5" into "9.5".
  Send(gui::ControlEvent, kMainWindow, kPasteButton);  // the list import decides on a decimal comma
  gui::SetClipboardText("9,5\n");
  Menu(kItemPasteColumn);
  EXPECT_EQ(Column(kTable, 0)[0], "9.5");
  gui::SetClipboardText("");
  // An empty clipboard is refused with a message and the column keeps its cells.
  Menu(kItemPasteColumn);
  EXPECT_EQ(testkit::Dialogs().Messages(), (Messages{"ZuzaDurazazav|Clipboard is empty!"}));

  Menu(kItemRemoveOdd);  // keeps the rows 1, 3, 5
  EXPECT_EQ(Column(kTable, 0), (Rows{"9.5", "5", "7"}));
  EXPECT_EQ(gui::GetStatusBarText(1, 0), "Reduction to 3 lines done");
  // The scripted answer is the distance: of the three remaining rows only the second, "5", is
  // kept.
  testkit::Dialogs().answers = {"2"};
  Menu(kItemKeepNth);
  EXPECT_EQ(Column(kTable, 0), (Rows{"5"}));
  EXPECT_EQ(testkit::Dialogs().seen.back().text, "Keep each ? line:");

  Import("1\t0\n0\t\n3\t4\n");
  // Each column is filled on its own. The "0" at the top of the second column has nothing above it
  // and stays, and the empty cell below then takes that "0".
  Menu(kItemFillAll);
  EXPECT_EQ(Column(kTable, 0), (Rows{"1", "1", "3"}));
  EXPECT_EQ(Column(kTable, 1), (Rows{"0", "0", "4"}));
  gtk_tree_selection_select_path(gtk_tree_view_get_selection(View()), gtk_tree_path_new_from_indices(1, -1));
  // The path selects row index 1, the second row, so "1" and "3" remain.
  Menu(kItemRemoveSelected);
  EXPECT_EQ(Column(kTable, 0), (Rows{"1", "3"}));
}

// Typed counts and character codes are read as whole numbers with "," or "." as the decimal point; other text is
// refused with the field's message and changes nothing.
TEST_F(TableTool, TypedCountsAndCodesAreReadWhole) {
  // Recorded messages have the form title|text, and this one has an empty title.
  const std::string invalid = "|Ungültige Zeichen im String!";
  const Rows all{"1", "2", "3", "4", "5", "6"};
  // Fractions are cut and the sign is ignored: "4,7" keeps only the fourth row and "-6" only the
  // sixth. "0,5" becomes 0, which keeps all rows without a message.
  const struct {
    const char* answer;
    Rows kept;
    std::string message;
  } counts[] = {
      {"2,0", {"2", "4", "6"}, ""}, {"4,7", {"4"}, ""}, {"-6", {"6"}, ""}, {"0,5", all, ""},
      {"2k2", all, invalid},        {"1,5k", all, invalid},
  };
  for (const auto& c : counts) {
    // A reduction removes rows for good, so each answer needs a fresh table.
    Import("1\n2\n3\n4\n5\n6\n");
    testkit::Dialogs().Clear();
    testkit::Dialogs().answers = {c.answer};
    Menu(kItemKeepNth);
    EXPECT_EQ(Column(kTable, 0), c.kept) << c.answer;
    EXPECT_EQ(testkit::Dialogs().Messages(), c.message.empty() ? Messages{} : Messages{c.message}) << c.answer;
  }

  const std::string refused = std::string("ZuzaDurazazav|") + kSeparatorCodeMessage;
  const struct {
    const char* code;
    Rows row;
    std::string message;
  } codes[] = {
      {"124", {"1", "2"}, ""}, {" 124,0 ", {"1", "2"}, ""}, {"124x", {"a", "b"}, refused},
      {"1,5k", {"a", "b"}, refused}, {"2k2", {"a", "b"}, refused}, {"-6", {"a", "b"}, refused},
  };
  for (const auto& c : codes) {
    // Detection is switched on to load a known table, then off again so that the typed code is
    // used. If the code is refused, that known row must still be there.
    gui::SetState(kAutodetectCheck, 1);
    Import("a\tb\n");
    gui::SetState(kAutodetectCheck, 0);
    gui::SetState(kImportColumnCombo, kColumnOther);
    gui::SetState(kImportLineCombo, kLineCrLf);
    gui::SetText(kImportColumnCode, c.code);
    testkit::Dialogs().Clear();
    Import("1|2\r\n");
    EXPECT_EQ(Row(0), c.row) << c.code;
    EXPECT_EQ(testkit::Dialogs().Messages(), c.message.empty() ? Messages{} : Messages{c.message}) << c.code;
  }

  gui::SetClipboardText("kept");
  testkit::Dialogs().Clear();
  gui::SetText(kSplitCombo, "2k2");
  EXPECT_EQ(Export(), "kept");
  // The split size is checked before anything is copied, so the clipboard still holds "kept".
  EXPECT_EQ(testkit::Dialogs().Messages(), Messages{invalid});
}

TEST_F(TableTool, ColumnsTravelBetweenTableAndConverter) {
  Import("a\t1\nb\t2\nc\t3\n");
  // Column 1 stays the chosen column for all the transfers below.
  RightClickHeader(1);
  Menu(kItemColumnFromList);  // no output yet: the table stays, and the status says so
  EXPECT_EQ(Column(kTable, 1), (Rows{"1", "2", "3"}));
  EXPECT_EQ(gui::GetStatusBarText(1, 0), kNoListOutputStatus);
  Menu(kItemColumnToList);
  EXPECT_EQ(Column(kList, 0), (Rows{"1", "2", "3"}));
  // The transfer sets up an input and an output column. Nothing is calculated yet, so converting
  // is enabled and copying the result is not.
  EXPECT_EQ(gui::CountColumns(kList), 2);
  EXPECT_FALSE(gui::IsDisabled(kConvertButton));
  EXPECT_TRUE(gui::IsDisabled(kCopyButton));
  EXPECT_EQ(gui::GetState(kDecimalToggle), 1);
  EXPECT_EQ(gui::GetStatusBarText(1, 0), "Transfer done");

  gui::SetState(kTypeCombo, kBasic);
  Send(gui::ControlEvent, kMainWindow, kTypeCombo);
  // The first basic operation adds a: 1 becomes 11 and 2 becomes 12.
  gui::SetText(kParamA, "10");
  Send(gui::ControlEvent, kMainWindow, kConvertButton);
  // This leaves two output rows for three table rows, so the third cell keeps its "3".
  gui::RemoveItem(kList, 2);  // rows the shorter output list lacks keep their cells
  Menu(kItemColumnFromList);
  EXPECT_EQ(Column(kTable, 1), (Rows{"11.000000000", "12.000000000", "3"}));
  EXPECT_EQ(Column(kTable, 0), (Rows{"a", "b", "c"}));
  EXPECT_EQ(gui::GetStatusBarText(1, 0), "Transfer done");

  // A list whose output column holds nothing (emptied by a new transfer in) changes nothing.
  Menu(kItemColumnToList);
  Menu(kItemColumnFromList);
  // Had the empty output been written back, the column would have been wiped; instead it keeps its
  // values and the status bar reports that there was no output.
  EXPECT_EQ(Column(kTable, 1), (Rows{"11.000000000", "12.000000000", "3"}));
  EXPECT_EQ(gui::GetStatusBarText(1, 0), kNoListOutputStatus);
}

// A header row is no number and converts to nothing: it keeps its text while the values below come back.
TEST_F(TableTool, ColumnRoundTripKeepsTheHeaderRow) {
  Import("k\tv\n1\t2.5\n2\t-4\n3\t1e3\n");
  RightClickHeader(1);
  Menu(kItemColumnToList);
  gui::SetState(kTypeCombo, kBasic);
  Send(gui::ControlEvent, kMainWindow, kTypeCombo);
  // Each operation type has its own combo box, numbered from the first one by the type. Its event
  // has to follow, as for the type itself.
  gui::SetState(kFirstOperationCombo + static_cast<int>(kBasic), 2);  // "× a"
  Send(gui::ControlEvent, kMainWindow, kFirstOperationCombo + static_cast<int>(kBasic));
  gui::SetText(kParamA, "-2");
  Send(gui::ControlEvent, kMainWindow, kConvertButton);
  // Multiplying by -2 turns 2.5 into -5, -4 into 8 and 1e3 into -2000, while the text "v" gives an
  // empty output and one message.
  ASSERT_EQ(Column(kList, 1), (Rows{"", "-5.000000000", "8.000000000", "-2000.000000000"}));
  EXPECT_EQ(testkit::Dialogs().Messages(), Messages{"ZuzaDurazazav|Line 1 is no number, its output is left empty!"});
  // The expected message is cleared so that the last check covers only the transfer back and the
  // export.
  testkit::Dialogs().Clear();

  Menu(kItemColumnFromList);
  EXPECT_EQ(gui::GetStatusBarText(1, 0), "Transfer done");
  EXPECT_EQ(Column(kTable, 1), (Rows{"v", "-5.000000000", "8.000000000", "-2000.000000000"}));
  gui::SetState(kExportColumnCombo, kColumnSemicolon);
  EXPECT_EQ(Export(), "k;v\n1;-5.000000000\n2;8.000000000\n3;-2000.000000000\n");
  EXPECT_EQ(testkit::Dialogs().Messages(), Messages{});
}

// A column written with decimal commas reaches the converter with points and converts by its values.
TEST_F(TableTool, DecimalCommaCellsConvertByTheirValue) {
  Import("x\t4,7\ny\t-1,5e3\nz\tn.a.\n");
  RightClickHeader(1);
  Menu(kItemColumnToList);
  EXPECT_EQ(Column(kList, 0), (Rows{"4.7", "-1.5e3", "n.a."}));
  gui::SetState(kTypeCombo, kBasic);
  Send(gui::ControlEvent, kMainWindow, kTypeCombo);
  // Adding 0 shows the value each cell was read as: "-1,5e3" has to arrive as -1500, not as -1 cut
  // off at the comma.
  gui::SetText(kParamA, "0");
  Send(gui::ControlEvent, kMainWindow, kConvertButton);
  // Only the two numeric rows are compared; "n.a." was passed on as text.
  EXPECT_EQ(Column(kList, 1)[0], "4.700000000");
  EXPECT_EQ(Column(kList, 1)[1], "-1500.000000000");
}

TEST_F(TableTool, TableFollowsTheWindowSize) {
  Import("1\t2\n");
  const int height = gui::ControlHeight(kTable);
  testkit::ResizeWindow(kTableWindow, 900, 500);
  // The window needs time to take its new size before the size event makes the table follow it.
  testkit::Settle(200);
  Send(gui::SizeEvent, kTableWindow, 0);
  // The table is 10 pixels narrower than the window, and its height grows by the same 100 pixels
  // as the window, from 400 to 500.
  EXPECT_EQ(gui::ControlWidth(kTable), 890);
  EXPECT_EQ(gui::ControlHeight(kTable), height + 100);
}

TEST_F(TableTool, VeryWideTablesAreCut) {
  std::string line;
  // 300 cells, each followed by a tab, make 301 columns, because the empty text after the last tab
  // counts as well. The message names that full number, while the table stops at the limit.
  for (int c = 0; c < 300; ++c) line += "v\t";
  Import(line + "\n");
  EXPECT_EQ(gui::CountColumns(kTable), kMaxTableColumns);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (Messages{"ZuzaDurazazav|The table has 301 columns: only the first 256 are imported."}));
}

}  // namespace
