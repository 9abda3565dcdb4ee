// Editable list cells, the spin field, the live numeric filter and the clipboard column paste in small windows.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <vector>

#include "columnpaste.h"
#include "gui.h"
#include "harness.h"
#include "listview.h"
#include "numericfilter.h"
#include "spin.h"

namespace {

constexpr int kCalc = 126;

// A key pressed and released on the widget's window, seen by the program as user input.
void Key(GtkWidget* w, guint keyval, guint modifiers = 0) {
  gtk_test_widget_send_key(w, keyval, static_cast<GdkModifierType>(modifiers));
}

class EditingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui::OpenWindow(0, 40, 40, 420, 300, "Editing", gui::kWindowNormal));
  }
  void TearDown() override {
    gui::CloseWindow(0);
    gui::FlushEvents();
  }
};

// ---- list cells ----

class CellEditing : public EditingWindow {
 protected:
  static constexpr int kList = 45;
  void SetUp() override {
    EditingWindow::SetUp();
    gui::ListView(kList, 10, 10, 380, 200, "R", 100);
    gui::AddColumn(kList, 1, "T", 100);
    gui::AddColumn(kList, 2, "U", 100);
    for (const char* row : {"1\na\nb", "2\nc\nd", "3\ne\nf"}) gui::AddItem(kList, -1, row);
    tk::SetColumnAlign(kList, 0, 1.0);
    tk::MakeColumnEditable(kList, 1, 1);
    tk::MakeColumnEditable(kList, 2, 1);
    gui::AddShortcut(0, gui::kKeyReturn, 0, kCalc);
    testkit::Settle(50);
  }
  GtkTreeView* View() { return GTK_TREE_VIEW(gui::Widget(kList)); }
  // Opens the cell like a click on it; returns the entry the user types into.
  GtkWidget* StartEdit(int row, int column) {
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_set_cursor(View(), path, gtk_tree_view_get_column(View(), column), TRUE);
    gtk_tree_path_free(path);
    testkit::Settle();
    GtkWidget* entry = gtk_window_get_focus(GTK_WINDOW(gui::WindowWidget(0)));
    return entry && GTK_IS_ENTRY(entry) ? entry : nullptr;
  }
  // Presses Return in the window and reports whether the calculation event came.
  bool ReturnRunsCalculation() {
    gui::FlushEvents();
    gtk_widget_grab_focus(GTK_WIDGET(View()));
    Key(GTK_WIDGET(View()), GDK_Return);
    bool calc = false;
    testkit::Drain([&](const gui::Event& e) {
      if (e.code == gui::MenuEvent && e.window == 0 && e.object == kCalc) calc = true;
      return true;
    });
    return calc;
  }
};

TEST_F(CellEditing, EditedTextIsStoredWithPointAndReturnComesBack) {
  EXPECT_EQ(gui::GetData(kList), -1);
  GtkWidget* entry = StartEdit(1, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(gui::GetData(kList), 1);
  EXPECT_FALSE(gui::HasShortcut(0, gui::kKeyReturn));
  EXPECT_FALSE(gui::HasShortcut(0, gui::kKeyKeypadEnter));

  gtk_entry_set_text(GTK_ENTRY(entry), "3,5");
  Key(entry, GDK_Return);  // ends the edit, not the calculation
  testkit::Settle();
  EXPECT_EQ(gui::GetItemText(kList, 1, 1), "3.5");
  EXPECT_EQ(gui::GetItemText(kList, 1, 2), "d");
  EXPECT_EQ(gui::GetData(kList), 1);  // kept after the edit
  EXPECT_TRUE(gui::HasShortcut(0, gui::kKeyKeypadEnter));
  EXPECT_TRUE(ReturnRunsCalculation());
}

TEST_F(CellEditing, EscapeLeavesCellAndGivesReturnBack) {
  GtkWidget* entry = StartEdit(0, 2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(gui::GetData(kList), 2);
  EXPECT_FALSE(gui::HasShortcut(0, gui::kKeyReturn));
  gtk_entry_set_text(GTK_ENTRY(entry), "9");
  Key(entry, GDK_Escape);
  testkit::Settle();
  EXPECT_EQ(gui::GetItemText(kList, 0, 2), "b");
  EXPECT_TRUE(ReturnRunsCalculation());
}

TEST_F(CellEditing, AlignmentAndColumnsOutOfRange) {
  GtkTreeViewColumn* col = gtk_tree_view_get_column(View(), 0);
  EXPECT_FLOAT_EQ(gtk_tree_view_column_get_alignment(col), 0.5f);
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  ASSERT_NE(cells, nullptr);
  gfloat xalign = 0;
  g_object_get(cells->data, "xalign", &xalign, nullptr);
  g_list_free(cells);
  EXPECT_FLOAT_EQ(xalign, 1.0f);
  gboolean editable = TRUE;
  cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  g_object_get(cells->data, "editable", &editable, nullptr);
  g_list_free(cells);
  EXPECT_FALSE(editable);

  EXPECT_EQ(tk::SetColumnAlign(kList, 3, 1.0), 0);
  EXPECT_EQ(tk::MakeColumnEditable(kList, 7, 1), 0);
  EXPECT_EQ(tk::SetColumnAlign(999, 0, 1.0), 0);
}

// A module with its own calculation event and window passes them on.
TEST_F(CellEditing, OtherCalculationEvent) {
  tk::MakeColumnEditable(kList, 1, 1, tk::CellEditReturn{0, 13});
  GtkWidget* entry = StartEdit(2, 1);
  ASSERT_NE(entry, nullptr);
  gtk_entry_set_text(GTK_ENTRY(entry), "7,25");
  Key(entry, GDK_Return);
  testkit::Settle();
  EXPECT_EQ(gui::GetItemText(kList, 2, 1), "7.25");
  gui::FlushEvents();
  Key(GTK_WIDGET(View()), GDK_KP_Enter);
  std::vector<int> items;
  testkit::Drain([&](const gui::Event& e) {
    if (e.code == gui::MenuEvent) items.push_back(e.object);
    return true;
  });
  EXPECT_EQ(items, std::vector<int>{13});
}

// ---- spin field ----

TEST_F(EditingWindow, SpinValueReachesMirrorBeforeItsEvent) {
  gui::Label(120, 10, 60, 100, 20, "");
  static tk::SpinMirror mirror;
  mirror = tk::SpinMirror{};
  mirror.spin = tk::CreateSpinControl(-1, 10, 10, 70, 28, 6, 2, 9, 1, 1, 0);
  ASSERT_NE(mirror.spin, nullptr);
  g_signal_connect_data(mirror.spin, "value-changed", G_CALLBACK(tk::OnSpinValueChanged), &mirror, nullptr,
                        static_cast<GConnectFlags>(0));
  // Later controls go to the window again, not into the spin's container.
  const int after = gui::Button(-1, 200, 10, 80, 28, "x");
  EXPECT_EQ(gtk_widget_get_parent(gui::Widget(after)), gtk_widget_get_parent(gui::Widget(120)));
  testkit::Settle(50);

  std::vector<int> seen;  // mirror state when its ControlChange is handled
  auto loop = [&](const gui::Event& e) {
    if (e.code == gui::ControlEvent && e.window == 0 && e.object == 120 && e.subType == gui::ControlChange)
      seen.push_back(gui::GetState(120));
    return true;
  };
  // One step up, as a click on the up arrow does it (an X round trip with a synthesized click was lost now and then
  // under load, which the test cannot tell from a spin field that does not answer).
  gtk_spin_button_spin(GTK_SPIN_BUTTON(mirror.spin), GTK_SPIN_STEP_FORWARD, 1);
  ASSERT_EQ(gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(mirror.spin)), 7);
  testkit::Drain(loop);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(mirror.spin), 9);
  testkit::Drain(loop);
  EXPECT_EQ(seen, (std::vector<int>{7, 9}));
  gtk_spin_button_spin(GTK_SPIN_BUTTON(mirror.spin), GTK_SPIN_STEP_FORWARD, 1);  // at the top: nothing changes
  testkit::Drain(loop);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(gui::GetState(120), 9);

  // Another spin button's changes are not mirrored.
  GtkWidget* other = tk::CreateSpinControl(-1, 100, 100, 70, 28, 3, 0, 5, 1, 1, 0);
  g_signal_connect_data(other, "value-changed", G_CALLBACK(tk::OnSpinValueChanged), &mirror, nullptr,
                        static_cast<GConnectFlags>(0));
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(other), 4);
  testkit::Drain(loop);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(gui::GetState(120), 9);
}

// ---- numeric filter ----

class NumericFields : public EditingWindow {
 protected:
  static constexpr int kPattern = 4;
  void SetUp() override {
    ASSERT_TRUE(tk::CompileFilterPattern(kPattern, R"(^\d{1,8}$|^\d{1,8}\.\d{0,6}$|^$)"));
    EditingWindow::SetUp();
    for (int f : {1, 2, 3}) gui::TextField(f, 10, 10 + 40 * f, 150, 26, "");
    testkit::Settle(50);
  }
  static inline int changes = 0;  // changes of the fields handled so far
  // The module's loop: every change of a filtered field goes through the filter first.
  static bool Loop(const gui::Event& e) {
    if (e.code == gui::ControlEvent && e.subType == gui::ControlChange && e.object >= 1 && e.object <= 3) {
      ++changes;
      tk::NumericEntryFilter(e.object, kPattern);
    }
    return true;
  }
  // Pastes the text with ctrl+v into the focused field and waits until the field's change has been handled.
  static void Paste(int field, const char* text) {
    gui::SetClipboardText(text);
    const int seen = changes;
    Key(gui::Widget(field), GDK_v, GDK_CONTROL_MASK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (changes == seen && std::chrono::steady_clock::now() < deadline) {
      testkit::Settle(10);
      testkit::Drain(Loop);
    }
    ASSERT_GT(changes, seen) << "the paste never reached the field";
  }
  // Types into the field at its cursor; a field without focus gets it with the cursor at the end.
  static void Type(int field, const std::string& keys) {
    if (gui::GetActiveControl() != field) PlaceCursor(field, -1);
    for (char k : keys) {
      Key(gui::Widget(field), gdk_unicode_to_keyval(static_cast<guint32>(k)));
      testkit::Drain(Loop);
    }
  }
  static void PlaceCursor(int field, int pos) {
    gui::SetActiveControl(field);
    gtk_editable_set_position(GTK_EDITABLE(gui::Widget(field)), pos);
  }
  static int Cursor(int field) { return gtk_editable_get_position(GTK_EDITABLE(gui::Widget(field))); }
};

TEST_F(NumericFields, TypedCommaBecomesPoint) {
  Type(1, "12,5");
  EXPECT_EQ(gui::GetText(1), "12.5");
  EXPECT_EQ(Cursor(1), 4);
}

TEST_F(NumericFields, RefusedKeystrokesAreUndone) {
  const struct { const char* before; int cursor; const char* key; int cursorAfter; } cases[] = {
      {"12.5", 1, "a", 1},      // letter in the middle
      {"12.5", 4, "x", 4},      // letter at the end
      {"12345678", 8, "9", 8},  // ninth integer digit
      {"1.123456", 8, "7", 8},  // seventh decimal
      {"1.5", 3, ".", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + c.key);
    gui::SetText(1, c.before);
    PlaceCursor(1, c.cursor);
    Type(1, c.key);
    EXPECT_EQ(gui::GetText(1), c.before);
    EXPECT_EQ(Cursor(1), c.cursorAfter);
  }
}

// A refused keystroke or paste is undone quietly: text, cursor and selection stay as they were, the focus stays in
// the field, and the keys typed after it go on into the field.
TEST_F(NumericFields, RefusedChangeIsUndoneQuietly) {
  struct Case {
    const char* before;
    int bound, cursor;  // selection before the keys (bound == cursor: no selection)
    const char* keys;
    const char* paste;  // pasted with ctrl+v after the keys when not null
    const char* after;
    int boundAfter, cursorAfter;
  };
  const Case cases[] = {
      {"", 0, 0, "12a57", nullptr, "1257", 4, 4},            // the keys behind a refused one go on
      {"", 0, 0, "-7", nullptr, "7", 1, 1},                  // no sign in an unsigned field
      {"", 0, 0, "123456789", nullptr, "12345678", 8, 8},    // a ninth integer digit
      {"", 0, 0, "1e+15", nullptr, "115", 3, 3},
      {"12", 1, 1, "x5", nullptr, "152", 2, 2},              // the cursor stays where the letter was typed
      {"22", 0, 2, "-", nullptr, "22", 0, 2},                // select-all, refused key: old text still selected
      {"22", 2, 0, "k", nullptr, "22", 2, 0},                // selection made backwards stays backwards
      {"22", 0, 2, "-6", nullptr, "6", 1, 1},                // the next key replaces the selection
      {"15710", 0, 5, "-6", nullptr, "6", 1, 1},
      {"12.5", 1, 3, "x", nullptr, "12.5", 1, 3},            // part of the text selected
      {"", 0, 0, "1,5", nullptr, "1.5", 3, 3},
      {"47", 0, 2, "", "1k5", "47", 0, 2},                   // refused paste over the selection
      {"47", 2, 2, "", "1,5k", "47", 2, 2},
      {"47", 2, 2, "", "4k7\n", "47", 2, 2},
      {"47", 0, 2, "", "680 \n", "47", 0, 2},
      {"47", 1, 1, "", "160n\r\n", "47", 1, 1},
      {"47", 0, 2, "", "680\n", "680", 3, 3},                 // a pasted line keeps its number
      {"9", 0, 1, "", "33,25\n", "33.25", 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + c.keys + (c.paste ? c.paste : ""));
    gui::SetText(1, c.before);
    gui::SetActiveControl(1);
    gtk_editable_select_region(GTK_EDITABLE(gui::Widget(1)), c.bound, c.cursor);
    testkit::Dialogs().Clear();
    Type(1, c.keys);
    if (c.paste) Paste(1, c.paste);
    int cursor = -1, bound = -1;
    g_object_get(gui::Widget(1), "cursor-position", &cursor, "selection-bound", &bound, nullptr);
    EXPECT_EQ(gui::GetText(1), c.after);
    EXPECT_EQ(bound, c.boundAfter);
    EXPECT_EQ(cursor, c.cursorAfter);
    EXPECT_TRUE(testkit::Dialogs().seen.empty());
    EXPECT_EQ(gui::GetActiveControl(), 1);
  }
}

TEST_F(NumericFields, PastedLineKeepsTheNumber) {
  gui::SetActiveControl(1);
  Paste(1, "12.5\n");
  EXPECT_EQ(gui::GetText(1), "12.5");
  EXPECT_EQ(Cursor(1), 4);
}

TEST_F(NumericFields, LastValidTextIsKeptPerField) {
  Type(1, "7");
  gui::SetText(2, "4.7");
  PlaceCursor(2, 3);
  Type(2, "x");
  EXPECT_EQ(gui::GetText(2), "4.7");
  Type(3, "x");  // never accepted anything: stays empty
  EXPECT_EQ(gui::GetText(3), "");
  Type(1, "q");
  EXPECT_EQ(gui::GetText(1), "7");
  Type(2, "1");
  EXPECT_EQ(gui::GetText(2), "4.71");
}

// ---- clipboard column paste ----

class ColumnPasteTab : public EditingWindow {
 protected:
  void SetUp() override {
    EditingWindow::SetUp();
    gui::ListView(118, 10, 10, 250, 200, "Input", 120);
    gui::Button(115, 270, 10, 100, 28, "Convert");
    gui::Button(116, 270, 45, 100, 28, "Copy");
    gui::Label(119, 270, 80, 100, 20, "old status");
    gui::Label(120, 270, 110, 100, 20, "");
    gui::SetState(120, 6);
    gui::DisableControl(115, true);
    testkit::Settle(30);
  }
  static std::vector<std::string> Rows() {
    std::vector<std::string> r;
    for (int i = 0; i < gui::CountItems(118); ++i) r.push_back(gui::GetItemText(118, i));
    return r;
  }
};

TEST_F(ColumnPasteTab, PastesOneRowPerLine) {
  const std::string kCaption = "Temperatur sensors|";
  const std::string kTab = kCaption + "Only one-column data may be used. I'm trying to extract the 1st column.";
  const std::string kNoValue = kCaption + "It seems, no valid resistor values are stored in clipbord.";
  struct Case {
    const char* text;
    int decimals;
    std::vector<std::string> rows;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"100\r\n110\r\n120\r\n", 6, {"100.000000", "110.000000", "120.000000"}, {}},
      {"100\n", 3, {"100.000"}, {}},
      {"100\n110", 6, {"100.000000", "110.000000"}, {}},
      {"100\t5\n110\t6\n", 6, {"100.000000", "110.000000"}, {kTab}},
      {"abc\n", 6, {"0.000000"}, {kNoValue}},
      {"abc", 6, {"0.000000"}, {kNoValue}},
      {"0\t1\n", 1, {"0.0"}, {kTab, kNoValue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testkit::Dialogs().Clear();
    gui::SetState(120, c.decimals);
    gui::SetClipboardText(c.text);
    EXPECT_EQ(tk::PasteColumnFromClipboard(), 0);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(testkit::Dialogs().Messages(), c.messages);
    EXPECT_EQ(gui::CountColumns(118), 2);
    EXPECT_FALSE(gui::IsDisabled(115));
    EXPECT_TRUE(gui::IsDisabled(116));
    EXPECT_EQ(gui::GetText(119), "");
  }
  GtkTreeViewColumn* output = gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(118)), 1);
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(gtk_tree_view_column_get_title(output), "Output [T/U/(R)]");
  EXPECT_EQ(gtk_tree_view_column_get_fixed_width(output), 120);
}

// The old rows are cleared before the output column goes, so none of them is touched, and a new row's output
// cell starts empty.
TEST_F(ColumnPasteTab, OldRowsAreClearedUntouched) {
  gui::AddColumn(118, 1, "Output [T/U/(R)]", 120);
  for (int i = 0; i < 50; ++i) gui::AddItem(118, -1, "1\nold");
  GtkTreeModel* old = gtk_tree_view_get_model(GTK_TREE_VIEW(gui::Widget(118)));
  int changed = 0;
  g_signal_connect_swapped(old, "row-changed", G_CALLBACK(+[](int* n) { ++*n; }), &changed);
  gui::SetClipboardText("7\n8\n");
  tk::PasteColumnFromClipboard();
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"7.000000", "8.000000"}));
  EXPECT_EQ(gui::GetItemText(118, 1, 1), "");
}

TEST_F(ColumnPasteTab, EmptyClipboardChangesNothing) {
  gui::AddItem(118, -1, "5.000000");
  gui::AddColumn(118, 1, "Output [T/U/(R)]", 120);
  gui::DisableControl(115, false);
  gui::SetClipboardText("");
  tk::PasteColumnFromClipboard();
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Temperatur sensors|Clipboard is empty!"});
  EXPECT_EQ(Rows(), std::vector<std::string>{"5.000000"});
  EXPECT_EQ(gui::CountColumns(118), 2);
  EXPECT_FALSE(gui::IsDisabled(115));
  EXPECT_FALSE(gui::IsDisabled(116));
  EXPECT_EQ(gui::GetText(119), "old status");
}

// Another tab passes its own controls and caption.
TEST_F(ColumnPasteTab, OwnControls) {
  gui::ListView(30, 10, 220, 200, 60, "Values", 100);
  gui::Label(31, 270, 140, 60, 20, "");
  gui::SetState(31, 2);
  tk::ColumnPaste p;
  p.list = 30;
  p.decimals = 31;
  p.caption = "Bridge";
  gui::SetClipboardText("4.7\nx\n");
  tk::PasteColumnFromClipboard(p);
  EXPECT_EQ(gui::GetItemText(30, 0), "4.70");
  EXPECT_EQ(gui::GetItemText(30, 1), "0.00");
  EXPECT_EQ(gui::CountItems(118), 0);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{"Bridge|It seems, no valid resistor values are stored in clipbord."});
}

}  // namespace
