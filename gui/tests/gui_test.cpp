/*
 * Checks the gui library from its callers' side: controls are made and changed through gui::
 * calls, then the outcome is read back through the same calls, through GTK and Pango queries on
 * the widgets, or from drawn pixels. Tests on the fixture share window 0 with controls 1 to 7,
 * built anew for each test; those in the second namespace open windows of their own or only load
 * an image. User input is imitated by sent keys and clicks, and the events it raises are gathered
 * into a vector for comparison. Where events are judged, leftovers are flushed before the action,
 * since anything still queued would be taken for its result.
 */
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui.h"
#include "harness.h"

namespace {

// Empties the event queue into a vector, in the order of arrival. Nothing is filtered here, so
// focus or window events may be among the result: a test either picks out the codes it cares about
// or asserts that the vector is empty.
std::vector<gui::Event> Collect() {
  std::vector<gui::Event> got;
  testkit::Drain([&](const gui::Event& e) {
    got.push_back(e);
    return true;
  });
  return got;
}

// The starting state that the tests count on: list 5 has one column (index 0) and no rows, combo 4
// holds "a" and "b", and the option buttons 6 and 7, made one after the other, form one group.
// Tests add further controls under numbers from 8 up, because 1 to 7 are taken.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui::OpenWindow(0, 50, 50, 300, 200, "GuiTest", gui::kWindowNormal));
    field_ = gui::TextField(1, 10, 10, 120, 26, "start");
    gui::Button(2, 10, 50, 80, 30, "Go");
    gui::CheckBox(3, 10, 90, 80, 22, "Check");
    gui::ComboBox(4, 150, 10, 120, 26);
    gui::AddComboItem(4, -1, "a");
    gui::AddComboItem(4, -1, "b");
    gui::ListView(5, 150, 50, 140, 100, "Col", 100);
    gui::OptionButton(6, 10, 120, 60, 22, "A");
    gui::OptionButton(7, 70, 120, 60, 22, "B");
    // Settling comes before flushing: what opening the window raises has to arrive first, or it
    // would stay behind the flush and turn up in a test that expects no event.
    testkit::Settle(100);
    gui::FlushEvents();
  }
  void TearDown() override { gui::CloseWindow(0); }
  int field_ = -1;
};

// An event posted from inside a handler goes to the end of the queue. With 1 and 2 waiting, the
// handler of 1 records 1, posts 3 and goes on to record 10; then 2 runs, and 3 last. Running a
// posted event at once would give 1, 3, 10, 2 instead.
TEST_F(GuiTest, PostedEventsRunInOrderAfterTheCurrentHandler) {
  std::vector<int> order;
  gui::PostEvent(gui::MenuEvent, 0, 1);
  gui::PostEvent(gui::MenuEvent, 0, 2);
  testkit::Drain([&](const gui::Event& e) {
    order.push_back(e.object);
    if (e.object == 1) {
      gui::PostEvent(gui::MenuEvent, 0, 3);
      order.push_back(10);  // still inside the handler of 1
    }
    return true;
  });
  EXPECT_EQ(order, (std::vector<int>{1, 10, 2, 3}));
}

// Only the user's actions raise control events. Each kind of control is changed by code here, and
// the queue must still be empty before the new states are read back.
TEST_F(GuiTest, ProgrammaticChangesRaiseNoEvent) {
  gui::SetText(1, "changed by code");
  // Goes past gui::SetText, so the silence is also required of a change that the library did not
  // make itself.
  gtk_entry_set_text(GTK_ENTRY(gui::Widget(1)), "directly through GTK");
  gui::SetState(3, 1);
  gui::SetState(4, 1);
  gui::AddItem(5, -1, "row");
  gui::SetState(5, 0);
  gui::SetState(7, 1);
  // Emits the button's "clicked" signal with no mouse event behind it, which must not count as a
  // click by the user. The counterpart with a real click is ClicksFromTheUserAreReported.
  gtk_button_clicked(GTK_BUTTON(gui::Widget(2)));
  gui::SetActiveControl(1);
  EXPECT_TRUE(Collect().empty());
  EXPECT_EQ(gui::GetText(1), "directly through GTK");
  EXPECT_EQ(gui::GetState(3), 1);
  EXPECT_EQ(gui::GetState(4), 1);
  EXPECT_EQ(gui::GetText(4), "b");
  EXPECT_EQ(gui::GetState(5), 0);
  // Selecting 7 by code has to deselect 6, as both are in one group, and this too without an
  // event.
  EXPECT_EQ(gui::GetState(6), 0);
  EXPECT_EQ(gui::GetState(7), 1);
}

TEST_F(GuiTest, TypingRaisesChangeAndShortcutsSendMenuEvents) {
  // Registered for Return alone, without modifiers, yet it must answer keypad Enter as well: both
  // keys below are expected to send menu event 13.
  gui::AddShortcut(0, gui::kKeyReturn, 0, 13);
  gui::SetText(1, "");
  gui::SetActiveControl(1);
  testkit::Settle(50);
  // The text was cleared and the focus moved by the test itself; whatever that left in the queue
  // goes before the keys are sent.
  gui::FlushEvents();
  ASSERT_TRUE(gtk_test_widget_send_key(gui::Widget(1), '7', static_cast<GdkModifierType>(0)));
  ASSERT_TRUE(gtk_test_widget_send_key(gui::Widget(1), gui::kKeyReturn, static_cast<GdkModifierType>(0)));
  ASSERT_TRUE(gtk_test_widget_send_key(gui::Widget(1), gui::kKeyKeypadEnter, static_cast<GdkModifierType>(0)));
  testkit::Settle(50);
  auto got = Collect();
  std::vector<std::pair<int, int>> seen;
  // Keeps just the field's change events and the menu events, so that focus or window events in
  // between do not disturb the comparison.
  for (auto& e : got)
    if (e.code == gui::ControlEvent && e.subType == gui::ControlChange) seen.push_back({e.code, e.object});
    else if (e.code == gui::MenuEvent) seen.push_back({e.code, e.object});
  // The '7' changes field 1, and Return and keypad Enter give one menu event 13 each. The order
  // must be that of the keys.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{gui::ControlEvent, 1}, {gui::MenuEvent, 13},
                                                     {gui::MenuEvent, 13}}));
  EXPECT_EQ(gui::GetText(1), "7");

  // Removing Return removes keypad Enter too: both then reach the field.
  gui::RemoveShortcut(0, gui::kKeyReturn);
  // The keypad key was never registered by name, so its entry has to go together with that of
  // Return.
  EXPECT_FALSE(gui::HasShortcut(0, gui::kKeyKeypadEnter));
  ASSERT_TRUE(gtk_test_widget_send_key(gui::Widget(1), gui::kKeyKeypadEnter, static_cast<GdkModifierType>(0)));
  testkit::Settle(30);
  for (auto& e : Collect()) EXPECT_NE(e.code, gui::MenuEvent);
}

TEST_F(GuiTest, ClicksFromTheUserAreReported) {
  // Sends the click to the widget as mouse input, unlike gtk_button_clicked above, so this one has
  // to be reported.
  ASSERT_TRUE(testkit::Click(gui::Widget(2)));
  testkit::Settle(50);
  bool clicked = false;
  for (auto& e : Collect())
    if (e.code == gui::ControlEvent && e.object == 2 && e.subType == gui::ControlLeftClick) clicked = true;
  EXPECT_TRUE(clicked);
}

// GTK signals a toggle on both buttons when a selection moves within a group: the one left and the
// one entered. The program must hear of the entered one only, and of nothing when the selected
// button is clicked again.
TEST_F(GuiTest, SelectingAnOptionReportsOnlyThatOptionOnce) {
  gui::Label(8, 150, 160, 40, 22, "-");  // ends the group of 6 and 7
  gui::OptionButton(9, 200, 160, 40, 22, "X");
  gui::OptionButton(10, 240, 160, 40, 22, "Y");
  testkit::Settle(50);
  gui::FlushEvents();
  // The first button of a group is selected without being asked for; the expected states below
  // start from 6 and 9 being selected.
  ASSERT_EQ(gui::GetState(6), 1);
  // Returns the action instead of performing it, so that the clicks happen in the loop, one per
  // step. A failing ASSERT leaves only the inner lambda; the step then goes on and fails at its
  // comparisons.
  const auto click = [](int c) {
    return [c] { ASSERT_TRUE(testkit::Click(gui::Widget(c))); };
  };
  const auto key = [](int c, unsigned k) {
    return [c, k] { ASSERT_TRUE(gtk_test_widget_send_key(gui::Widget(c), k, static_cast<GdkModifierType>(0))); };
  };
  // One user action with the events and states it must lead to. The steps build on each other:
  // each starts from the selection the step before it left, so they cannot be reordered without
  // new expectations.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<int> reported;
    std::vector<int> selected;  // states of 6, 7, 9, 10 afterwards
  };
  // The states 0, 1, 1, 0 after the first step mean that B took over from A while X stayed
  // selected in the other group. The last step moves that other group to Y and leaves B alone.
  const Step steps[] = {
      {"click B", click(7), {7}, {0, 1, 1, 0}},
      {"click the selected B", click(7), {}, {0, 1, 1, 0}},
      {"click A", click(6), {6}, {1, 0, 1, 0}},
      {"arrow key from A to B", key(6, GDK_Down), {7}, {0, 1, 1, 0}},
      {"click Y in the other group", click(10), {10}, {0, 1, 0, 1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    testkit::Settle(50);
    std::vector<int> reported;
    for (const gui::Event& e : Collect()) {
      // Anything but a left click report is skipped, so a second click report for the deselected
      // button would still show up as an extra number.
      if (e.code != gui::ControlEvent || e.subType != gui::ControlLeftClick) continue;
      EXPECT_EQ(e.window, 0);
      reported.push_back(e.object);
    }
    EXPECT_EQ(reported, s.reported);
    EXPECT_EQ((std::vector<int>{gui::GetState(6), gui::GetState(7), gui::GetState(9), gui::GetState(10)}), s.selected);
  }
}

// Counts three ticks of a 20 ms timer, then makes sure that removing it stops them. The loop is
// bounded by 50 events, so a stream of other events cannot keep the test running for good.
TEST_F(GuiTest, TimersTick) {
  gui::AddTimer(0, 999, 20);
  int ticks = 0;
  // Other events (the window manager's focus and configure notes) may come between the ticks.
  for (int i = 0; i < 50 && ticks < 3; ++i) {
    gui::Event e = gui::WaitEvent(2000);
    if (e.code == gui::TimerEvent && e.object == 999 && e.window == 0) ++ticks;
    // Code 0 means that the wait of 2 s ran out without an event. The timer is then not running,
    // and waiting on would only delay the failure.
    if (e.code == 0) break;
  }
  gui::RemoveTimer(0, 999);
  EXPECT_EQ(ticks, 3);
  // A removed timer sends nothing more; other events may still come.
  gui::FlushEvents();
  // Ticks queued before the removal were dropped by the flush just above, so one that is found
  // from here on was sent later. 100 ms would hold five periods of 20 ms.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
    // Rounded up, so that a rest of 0.4 ms is passed as 1 and not as 0, which would make the loop
    // spin until the end.
    const int left = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count());
    const gui::Event e = gui::WaitEvent(left);
    EXPECT_FALSE(e.code == gui::TimerEvent && e.object == 999) << "tick after RemoveTimer";
  }
}

// The scripted answers are used up in the order of the calls: a button's label for a message box,
// the text to enter for an input box. Every dialog is also recorded in `seen`, with the buttons it
// offered.
TEST_F(GuiTest, DialogsAreAnsweredByScript) {
  testkit::Dialogs().answers = {"Yes", "No", "typed"};
  EXPECT_EQ(gui::MessageBox("Cap", "Question?", gui::kMessageYesNo), gui::kResultYes);
  EXPECT_EQ(gui::MessageBox("Cap", "Again?", gui::kMessageYesNo), gui::kResultNo);
  EXPECT_EQ(gui::InputBox("In", "Prompt", "default"), "typed");
  // The fourth dialog meets a list of three answers, all used by now; a box with nothing but OK
  // still has to end with kResultOk.
  EXPECT_EQ(gui::MessageBox("", "Note"), gui::kResultOk);
  const auto& seen = testkit::Dialogs().seen;
  // Counts all four dialogs, the input box included. Messages() below lists only the three message
  // boxes, as caption, bar and text, so an empty caption gives "|Note".
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(seen[3].buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"Cap|Question?", "Cap|Again?", "|Note"}));
}

TEST_F(GuiTest, ClipboardTextRoundTrip) {
  // Mixes CRLF, a lone LF, a tab and a character beyond ASCII: the text must come back byte for
  // byte, with no line end converted.
  const std::string text = "100\r\n4k7\tµ\n";
  gui::SetClipboardText(text);
  EXPECT_EQ(gui::GetClipboardText(), text);

  // A UTF-8 text holding bytes that are no UTF-8 arrives with those bytes replaced, not dropped with a warning.
  static const char kBytes[] = "ab\xff\xfe" "cd\n";
  // The cast is needed because GtkTargetEntry holds a non-const pointer. The bytes above are split
  // into two literals since 'c' and 'd' are hex digits and would otherwise be read as part of the
  // \xfe escape.
  static const GtkTargetEntry kUtf8 = {const_cast<gchar*>("UTF8_STRING"), 0, 0};
  // Offers the bytes through GTK itself, as another program would. The callback is a plain
  // function pointer, so it can capture nothing; kBytes is static to be reachable from it.
  ASSERT_TRUE(gtk_clipboard_set_with_data(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), &kUtf8, 1,
      [](GtkClipboard*, GtkSelectionData* d, guint, gpointer) {
        // The 8 says that the data come in units of 8 bits. The size leaves out the literal's
        // closing NUL, which would otherwise become part of the text.
        gtk_selection_data_set(d, gdk_atom_intern_static_string("UTF8_STRING"), 8,
                               reinterpret_cast<const guchar*>(kBytes), sizeof kBytes - 1);
      },
      nullptr, nullptr));
  // Two invalid bytes give two replacement characters, one for each, and the valid text around
  // them is kept.
  EXPECT_EQ(gui::GetClipboardText(), "ab\uFFFD\uFFFD" "cd\n");
}

TEST_F(GuiTest, OffScreenImagesDrawPixels) {
  ASSERT_TRUE(gui::CreateImage(50, 40, 30, 0xFFFFFF));
  {
    // The block ends the drawing before the pixels are read and the image is put into a control.
    gui::Drawing d(50);
    ASSERT_TRUE(d.ok());
    d.Box(0, 0, 10, 10, 0xFF0000);
    d.Line(0, 20, 39, 20, 0x0000FF);
    // Limits drawing to x 20 to 39 and y 0 to 9. The green box asks for x 0 to 39 but may fill
    // only the right half, so (5, 5) stays red, (15, 5) stays white and (30, 5) turns green.
    d.Clip(20, 0, 20, 10);
    d.Box(0, 0, 40, 10, 0x00FF00);
  }
  EXPECT_EQ(gui::ImagePixel(50, 5, 5), 0xFF0000u);
  EXPECT_EQ(gui::ImagePixel(50, 30, 20), 0x0000FFu);
  EXPECT_EQ(gui::ImagePixel(50, 30, 5), 0x00FF00u);
  EXPECT_EQ(gui::ImagePixel(50, 15, 5), 0xFFFFFFu);  // clipped away
  EXPECT_EQ(gui::ImagePixel(50, 5, 25), 0xFFFFFFu);
  const int img = gui::ImageControl(8, 10, 150, 40, 30, 50);
  EXPECT_EQ(img, 8);
  gui::FreeImage(50);
}

// A drawing measures and draws one text in one layout: each text and font is measured as its own.
TEST_F(GuiTest, DrawingMeasuresEachTextInItsFont) {
  ASSERT_TRUE(gui::CreateImage(51, 200, 40, 0xFFFFFF));
  ASSERT_EQ(gui::LoadFont(60, "Monospace", 8), 60);
  ASSERT_EQ(gui::LoadFont(61, "Monospace", 16), 61);
  gui::Drawing d(51);
  // The same text is measured before it is drawn, right after, and again after a longer text and
  // another font. All three widths must agree: a layout left at "WWWW" or at font 61 would show up
  // as a different number.
  const int narrow = d.TextWidth("WW", 60);
  d.Text(0, 0, "WW", 0x000000, -1, 60);
  EXPECT_EQ(d.TextWidth("WW", 60), narrow);
  EXPECT_GT(d.TextWidth("WWWW", 60), narrow);
  EXPECT_GT(d.TextWidth("WW", 61), narrow);
  EXPECT_GT(d.TextHeight("WW", 61), d.TextHeight("WW", 60));
  EXPECT_EQ(d.TextWidth("WW", 60), narrow);
}

// Fills a list inside an update, then checks that the cells can be read, written and emptied. A
// line feed in an item's text moves on to the next column, so "999\nx" puts "999" in column 0 and
// "x" in column 1.
TEST_F(GuiTest, ListViewRowsColumnsAndDetachedFill) {
  gui::AddColumn(5, 1, "Out", 60);
  EXPECT_EQ(gui::CountColumns(5), 2);
  gui::BeginUpdate(5);
  for (int i = 0; i < 1000; ++i) gui::AddItem(5, -1, std::to_string(i) + "\nx");
  gui::EndUpdate(5);
  EXPECT_EQ(gui::CountItems(5), 1000);
  EXPECT_EQ(gui::GetItemText(5, 999, 0), "999");
  EXPECT_EQ(gui::GetItemText(5, 999, 1), "x");
  gui::SetItemText(5, 3, 1, "y");
  EXPECT_EQ(gui::GetItemText(5, 3, 1), "y");
  // The new column takes the place of the removed one, whose cells held "x" and, in row 3, "y".
  // None of the old texts may show through.
  gui::RemoveColumn(5, 1);
  gui::AddColumn(5, 1, "New", 60);
  EXPECT_EQ(gui::GetItemText(5, 3, 1), "");  // a reused column starts empty
  EXPECT_EQ(gui::GetItemText(5, 5000, 0), "");
  gui::ClearItems(5);
  EXPECT_EQ(gui::CountItems(5), 0);
}

TEST_F(GuiTest, WholeColumnsReadWrittenAndAppended) {
  using Texts = std::vector<std::string>;
  gui::AddColumn(5, 1, "Out", 60);
  // The three ways to append in bulk follow: strings, views, and whole rows. Each starts after the
  // rows already there, which gives a to f in column 0.
  gui::AddItems(5, Texts{"a", "b"});
  const std::string_view joined = "c|d";  // views that do not end the text
  gui::AddItems(5, std::vector<std::string_view>{joined.substr(0, 1), joined.substr(2)});
  // The first row has a text more than the list has columns, which is dropped; the second has one
  // too few, and its missing cell stays empty.
  gui::AddRows(5, std::vector<Texts>{{"e", "E", "dropped"}, {"f"}});
  EXPECT_EQ(gui::GetColumnTexts(5, 0), (Texts{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(gui::GetColumnTexts(5, 1), (Texts{"", "", "", "", "E", ""}));

  gui::SetColumnTexts(5, 1, Texts{"1", "2", "3"});  // the rows after the third keep their text
  EXPECT_EQ(gui::GetColumnTexts(5, 1), (Texts{"1", "2", "3", "", "E", ""}));
  // Eight texts for six rows: the last two must neither add rows nor fail.
  gui::SetColumnTexts(5, 0, Texts(8, "x"));  // texts past the last row are dropped
  EXPECT_EQ(gui::CountItems(5), 6);
  EXPECT_EQ(gui::GetItemText(5, 5, 0), "x");

  Texts seen;
  gui::ForEachColumnText(5, 1, [&](std::string_view t) { seen.emplace_back(t); });
  EXPECT_EQ(seen, gui::GetColumnTexts(5, 1));
  // A column or control that is no list column gives nothing and takes nothing.
  EXPECT_TRUE(gui::GetColumnTexts(5, 2).empty());
  // Control 1 is a text field. Reading a column from it gives an empty vector, and the AddItems
  // further down must leave it alone.
  EXPECT_TRUE(gui::GetColumnTexts(1, 0).empty());
  gui::SetColumnTexts(5, 2, Texts{"y"});
  gui::AddItems(1, Texts{"y"});
  EXPECT_EQ(gui::CountItems(5), 6);
  EXPECT_TRUE(Collect().empty());  // no event from any of it
}

// While an update is open, the view has no model, and that is what these checks look at. The bulk
// calls must not attach the model again while an update of the caller is still open.
TEST_F(GuiTest, WholeColumnPassesKeepAnOuterUpdateAndClearedListsTakeNewRows) {
  GtkTreeView* view = GTK_TREE_VIEW(gui::Widget(5));
  gui::AddItems(5, std::vector<std::string>{"1", "2", "3"});
  ASSERT_NE(gtk_tree_view_get_model(view), nullptr);  // attached again, with the rows
  // Asks the model that the view holds, not the library, so rows that never reached the view would
  // be noticed.
  EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(view), nullptr), 3);

  // Two bulk calls are made within this update, one writing and one appending. The view stays
  // without a model until EndUpdate, and then sees all four rows at once.
  gui::BeginUpdate(5);
  gui::SetColumnTexts(5, 0, std::vector<std::string>{"a", "b", "c"});
  gui::AddItems(5, std::vector<std::string>{"d"});
  EXPECT_EQ(gtk_tree_view_get_model(view), nullptr);  // the outer update keeps it detached
  gui::EndUpdate(5);
  ASSERT_NE(gtk_tree_view_get_model(view), nullptr);
  EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(view), nullptr), 4);
  EXPECT_EQ(gui::GetColumnTexts(5, 0), (std::vector<std::string>{"a", "b", "c", "d"}));

  // Clearing a list with a selected row, attached or inside an update, leaves an empty list that takes new rows.
  GtkTreePath* second = gtk_tree_path_new_from_indices(1, -1);
  // A selected row makes clearing harder: the selection refers to a row that is about to go.
  gtk_tree_selection_select_path(gtk_tree_view_get_selection(view), second);
  gtk_tree_path_free(second);
  gui::ClearItems(5);
  EXPECT_EQ(gui::CountItems(5), 0);
  EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(view), nullptr), 0);
  gui::AddItems(5, std::vector<std::string>{"e", "f"});
  // The same within an update: e and f are cleared and g added while the view sees nothing, so it
  // must end up with exactly one row.
  gui::BeginUpdate(5);
  gui::ClearItems(5);
  gui::AddItem(5, -1, "g");
  gui::EndUpdate(5);
  EXPECT_EQ(gui::GetColumnTexts(5, 0), std::vector<std::string>{"g"});
  EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(view), nullptr), 1);
  EXPECT_TRUE(Collect().empty());
}

// The list's rows as its view sees them through the tree model.
std::vector<std::string> ViewRows(int list, int column) {
  // The model is null while an update is open; the loop then does not run and the result is empty,
  // just as for a list without rows.
  GtkTreeModel* m = gtk_tree_view_get_model(GTK_TREE_VIEW(gui::Widget(list)));
  std::vector<std::string> rows;
  GtkTreeIter it;
  for (bool ok = m && gtk_tree_model_get_iter_first(m, &it); ok; ok = gtk_tree_model_iter_next(m, &it)) {
    gchar* s = nullptr;
    // gtk_tree_model_get hands out a copy of the text, which has to be freed here. A null text
    // counts as an empty one.
    gtk_tree_model_get(m, &it, column, &s, -1);
    rows.emplace_back(s ? s : "");
    g_free(s);
  }
  return rows;
}

int SelectedRow(int list) { return gui::GetState(list); }

TEST_F(GuiTest, RowChangesReachTheShownListAndKeepItsSelection) {
  using Texts = std::vector<std::string>;
  gui::AddColumn(5, 1, "Out", 60);
  gui::AddItems(5, Texts{"a", "b", "c", "d"});
  // Inserted at 1, the rows read a, x, b, c, d; removing row 3 then takes out c. Reading them
  // through the view's model proves that both changes reached a list that is being shown.
  gui::AddItem(5, 1, "x\nX");  // in the middle, with a text in the second column
  gui::RemoveItem(5, 3);
  EXPECT_EQ(ViewRows(5, 0), (Texts{"a", "x", "b", "d"}));
  EXPECT_EQ(ViewRows(5, 1), (Texts{"", "X", "", ""}));
  GtkTreeModel* m = gtk_tree_view_get_model(GTK_TREE_VIEW(gui::Widget(5)));
  GtkTreeIter it;
  // With a null parent this asks for a top-level row. Row 3 is the last of four, so it must exist,
  // give back its own index as a path and have no successor, while row 4 must be refused.
  ASSERT_TRUE(gtk_tree_model_iter_nth_child(m, &it, nullptr, 3));
  GtkTreePath* path = gtk_tree_model_get_path(m, &it);
  EXPECT_EQ(gtk_tree_path_get_indices(path)[0], 3);
  gtk_tree_path_free(path);
  EXPECT_FALSE(gtk_tree_model_iter_next(m, &it));
  EXPECT_FALSE(gtk_tree_model_iter_nth_child(m, &it, nullptr, 4));

  // Writing a whole column or a cell keeps the rows, their selection and the view's model.
  gui::SetState(5, 2);
  gui::SetColumnTexts(5, 1, Texts{"1", "2", "3", "4"});
  gui::SetItemText(5, 0, 0, "A");
  EXPECT_EQ(SelectedRow(5), 2);
  // The very same model as before: a column was written in place, without detaching the view,
  // which would have cost it the selection.
  EXPECT_EQ(gtk_tree_view_get_model(GTK_TREE_VIEW(gui::Widget(5))), m);
  EXPECT_EQ(ViewRows(5, 1), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(gui::ColumnTexts(5, 0), (Texts{"A", "x", "b", "d"}));

  // Rows kept by a mask; rows past its end stay.
  gui::KeepItems(5, {false, true, false});
  EXPECT_EQ(ViewRows(5, 0), (Texts{"x", "d"}));
  EXPECT_EQ(ViewRows(5, 1), (Texts{"2", "4"}));
  // Four entries for the two rows left: the surplus ones must be ignored.
  gui::KeepItems(5, {false, false, false, false});
  EXPECT_EQ(gui::CountItems(5), 0);
  gui::AddItems(5, Texts{"n"});
  EXPECT_EQ(ViewRows(5, 1), Texts{""});  // a new row's other cells start empty
  EXPECT_TRUE(Collect().empty());
}

// Random row and column changes, attached and detached, against a plain table of the same texts.
TEST_F(GuiTest, RowsFollowAPlainTableThroughMixedChanges) {
  using Texts = std::vector<std::string>;
  gui::AddColumn(5, 1, "b", 30);
  gui::AddColumn(5, 2, "c", 30);
  // Held by column, so a cell is table[column][row]. Each change below is made to the list and to
  // this table, and the three columns must always stay equally long.
  std::vector<Texts> table(3);  // columns
  auto rows = [&] { return table[0].size(); };
  // A fixed seed makes every run take the same steps, so a failure at a given step can be
  // repeated.
  unsigned seed = 7;
  // A number from 0 to n - 1, or 0 when n is 0. The unsigned product wraps by design, and the
  // upper bits are taken because the low bits of such a generator repeat after short periods.
  auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return n ? (seed >> 16) % n : 0u;
  };
  for (int step = 0; step < 400; ++step) {
    // Every fifth text is empty, so that empty cells get written as well as left over.
    const std::string t = step % 5 == 0 ? "" : std::to_string(step);
    const unsigned column = next(3);
    switch (next(8)) {
      case 0: {
        // One more than the number of rows, so that the position behind the last row comes up too.
        // The two line feeds in the item leave column 1 empty and put the text into column 2.
        const unsigned at = next(static_cast<unsigned>(rows()) + 1);
        gui::AddItem(5, static_cast<int>(at), t + "\n\n" + t);
        table[0].insert(table[0].begin() + at, t);
        table[1].insert(table[1].begin() + at, "");
        table[2].insert(table[2].begin() + at, t);
        break;
      }
      case 1:
        if (rows()) {
          const unsigned at = next(static_cast<unsigned>(rows()));
          gui::RemoveItem(5, static_cast<int>(at));
          for (Texts& c : table) c.erase(c.begin() + at);
        }
        break;
      case 2:
        if (rows()) {
          const unsigned at = next(static_cast<unsigned>(rows()));
          gui::SetItemText(5, static_cast<int>(at), static_cast<int>(column), t);
          table[column][at] = t;
        }
        break;
      case 3: {
        // Between no text and one more than there are rows: too few must leave the remaining cells
        // alone, and the surplus one must be dropped.
        Texts texts(next(static_cast<unsigned>(rows()) + 2), t);
        for (std::size_t i = 0; i < texts.size() && i < rows(); ++i) table[column][i] = texts[i];
        // Moved from only after the table has taken its copy; the other way round the table would
        // read an emptied vector. The same order holds for AddItems below.
        gui::SetColumnTexts(5, static_cast<int>(column), std::move(texts));
        break;
      }
      case 4: {
        Texts texts(next(4), t);
        for (const std::string& x : texts) {
          table[0].push_back(x);
          table[1].emplace_back();
          table[2].emplace_back();
        }
        gui::AddItems(5, std::move(texts));
        break;
      }
      case 5: {
        // The mask may be shorter than the list, down to no entry at all; the rows past its end
        // are kept in the table by the same rule.
        std::vector<bool> keep(next(static_cast<unsigned>(rows()) + 1));
        for (std::size_t i = 0; i < keep.size(); ++i) keep[i] = next(3) != 0;
        gui::KeepItems(5, keep);
        for (Texts& c : table) {
          Texts kept;
          for (std::size_t i = 0; i < c.size(); ++i)
            if (i >= keep.size() || keep[i]) kept.push_back(c[i]);
          c = kept;
        }
        break;
      }
      case 6:
        // Given as rows but stored by column: the rows (t, t) and ("", "", t) add t and "" to the
        // first two columns, and "" and t to the third.
        gui::AddRows(5, std::vector<Texts>{{t, t}, {"", "", t}});
        table[0].insert(table[0].end(), {t, ""});
        table[1].insert(table[1].end(), {t, ""});
        table[2].insert(table[2].end(), {"", t});
        break;
      default:
        // Begins and ends are drawn at random and need not pair up. Updates thus nest, EndUpdate
        // also comes with none open, and the other changes meet the list both attached and
        // detached.
        if (next(2)) gui::BeginUpdate(5);
        else gui::EndUpdate(5);
    }
    // Compared after every step, with the step's number in the message, so that the change that
    // broke the list is known.
    for (int c = 0; c < 3; ++c) ASSERT_EQ(gui::GetColumnTexts(5, c), table[static_cast<std::size_t>(c)]) << step;
  }
  while (gtk_tree_view_get_model(GTK_TREE_VIEW(gui::Widget(5))) == nullptr) gui::EndUpdate(5);
  // The loop above closes updates until the view has its model again. Without that, ViewRows would
  // find no model and return nothing to compare.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(ViewRows(5, c), table[static_cast<std::size_t>(c)]);
}

// The dots of the lines between columns are drawn wherever the list is scrolled to, and only where rows are.
TEST_F(GuiTest, GridLinesBetweenColumnsAreDrawnAlongTheShownRows) {
  ASSERT_TRUE(gui::OpenWindow(1, 400, 50, 140, 220, "Grid", gui::kWindowNormal));
  const int list = gui::ListView(31, 10, 10, 120, 200, "a", 50, gui::kListGridLines);
  gui::AddColumn(list, 1, "b", 50);
  std::vector<std::string> rows(5000, "1");
  gui::AddItems(list, std::move(rows));
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(list));
  GtkTreePath* middle = gtk_tree_path_new_from_indices(2500, -1);
  // Puts row 2500 of 5000 in the middle of the view, far from the top, where lines drawn only for
  // the first rows would be missing.
  gtk_tree_view_scroll_to_cell(tv, middle, nullptr, TRUE, 0.5f, 0.0f);
  gtk_tree_path_free(middle);
  testkit::Settle(100);
  GdkWindow* bin = gtk_tree_view_get_bin_window(tv);
  // Invalidated and redrawn at once, so that the pixels read below come from a finished drawing of
  // the scrolled list.
  gdk_window_invalidate_rect(bin, nullptr, FALSE);
  gdk_window_process_updates(bin, TRUE);
  int w = 0, h = 0;
  gdk_drawable_get_size(bin, &w, &h);
  ASSERT_GT(h, 4);
  // Reads a single pixel back from the window. Dark means that red, green and blue add up to less
  // than 300, an average below 100 each.
  auto dark = [&](int x, int y) {
    GdkPixbuf* p = gdk_pixbuf_get_from_drawable(nullptr, bin, nullptr, x, y, 0, 0, 1, 1);
    const guchar* px = gdk_pixbuf_get_pixels(p);
    const bool d = px[0] + px[1] + px[2] < 3 * 100;
    g_object_unref(p);
    return d;
  };
  int dots = 0;
  // The first column is 50 wide, so x = 49 is its last pixel. Along a dotted line one pixel of
  // each vertical pair is dark and the other is not; a missing or a solid line gives no such
  // difference.
  for (int y = 0; y + 1 < h; y += 2) dots += dark(49, y) != dark(49, y + 1) ? 1 : 0;
  // For a height of 180 there are 90 pairs, and 87 of them must differ, which leaves a few for
  // places where the pattern is interrupted.
  EXPECT_GE(dots, (h - 1) / 2 - 2);  // dotted over the whole shown height
  EXPECT_FALSE(dark(30, h / 2 + 1) && dark(30, h / 2 + 2));  // no line inside a column
  gui::CloseWindow(1);
}

TEST_F(GuiTest, WideListViewsHoldTheColumnsAskedFor) {
  // The last argument, 40, is the number of columns to make room for; the list starts with one of
  // them. The loop asks for 40 more, so the last request is one too many.
  const int wide = gui::ListView(30, 10, 150, 100, 40, "c1", 20, 0, 40);
  for (int c = 2; c <= 41; ++c) gui::AddColumn(wide, -1, "c" + std::to_string(c), 20);
  EXPECT_EQ(gui::CountColumns(wide), 40);  // the 41st finds no room
  // 39 line feeds skip 39 columns and put the text into the 40th, index 39, the last one there is.
  gui::AddItem(wide, -1, std::string(39, '\n') + "last");
  EXPECT_EQ(gui::GetItemText(wide, 0, 39), "last");
}

TEST_F(GuiTest, HeaderTitlesTooWideForTheirColumnAreDrawnSmaller) {
  gui::AddColumn(5, 1, "A rather long title", 40);
  GtkTreeView* view = GTK_TREE_VIEW(gui::Widget(5));
  auto titleSize = [&](int column) {
    // The title's label is the child of the column's alignment, a field of the GTK struct; there
    // the font in use can be read.
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(gtk_tree_view_get_column(view, column)->alignment));
    return pango_font_description_get_size(gtk_widget_get_style(label)->font_desc);
  };
  EXPECT_LT(titleSize(1), titleSize(0));
  // Set through GTK and not through the library, so the fitting has to follow the title itself.
  // The short title must return to the same size as the header that was never shrunk.
  gtk_tree_view_column_set_title(gtk_tree_view_get_column(view, 1), "ok");
  EXPECT_EQ(titleSize(1), titleSize(0));
}

TEST_F(GuiTest, ComboItemsTooWideForTheBoxAreDrawnSmaller) {
  auto itemSize = [](int c) {
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(gui::Widget(c)));
    gboolean set = FALSE;
    int size = 0;
    // A size counts only while "size-set" is on; 0 is returned for items that are drawn at the
    // box's own font.
    g_object_get(cells->data, "size-set", &set, "size", &size, nullptr);
    g_list_free(cells);
    return set ? size : 0;
  };
  EXPECT_EQ(itemSize(4), 0);  // "a" and "b" fit
  gui::ComboBox(40, 10, 150, 150, 28);
  gui::AddComboItem(40, -1, "short");
  gui::AddComboItem(40, -1, "a much longer item");
  const int shrunk = itemSize(40);
  EXPECT_GT(shrunk, 0);
  // Shrinking stops at 7 points, here in Pango units, however long the item is.
  EXPECT_GE(shrunk, 7 * PANGO_SCALE);
  // The shrunk size must be lifted once the long item is gone, not kept for the short one.
  gui::SetComboItems(40, {"x"});
  EXPECT_EQ(itemSize(40), 0);
}

TEST_F(GuiTest, ComboItemsReplacedAtOnce) {
  gui::SetState(4, 1);
  gui::SetComboItems(4, {"x", "y", "z"});
  EXPECT_EQ(gui::CountComboItems(4), 3);
  // The item selected before no longer exists, so nothing is selected, even though an item with
  // the same index is there again.
  EXPECT_EQ(gui::GetState(4), -1);
  gui::AddComboItem(4, -1, "w");
  EXPECT_EQ(gui::GetComboItemText(4, 3), "w");
  gui::SetState(4, 2);
  EXPECT_EQ(gui::GetText(4), "z");
  EXPECT_TRUE(Collect().empty());
  gui::ClearComboItems(4);
  EXPECT_EQ(gui::CountComboItems(4), 0);
}

TEST_F(GuiTest, DisabledMenuItemsAndControlsAddedToAnEarlierWindow) {
  ASSERT_TRUE(gui::CreatePopupMenu(3));
  gui::AddMenuItem(3, 0, "zero");
  gui::AddMenuBar(3);
  gui::AddMenuItem(3, 7, "seven");
  gui::DisableMenuItem(3, 7, true);
  gui::ShowPopupMenu(3, 0);
  testkit::Settle(20);
  // An open popup menu holds GTK's grab, which is how the test gets at its widget.
  GtkWidget* menu = gtk_grab_get_current();
  ASSERT_TRUE(menu && GTK_IS_MENU(menu));
  std::vector<bool> sensitive;
  GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* p = items; p; p = p->next) sensitive.push_back(gtk_widget_get_sensitive(GTK_WIDGET(p->data)));
  g_list_free(items);
  gtk_menu_popdown(GTK_MENU(menu));
  // The separator is a child of the menu as well, so there are three entries: "zero", the bar and
  // the disabled "seven". Item number 0 must work like any other.
  EXPECT_EQ(sensitive, (std::vector<bool>{true, true, false}));

  ASSERT_TRUE(gui::OpenWindow(1, 400, 50, 100, 100, "Second", gui::kWindowNormal));
  // New controls go to the window opened last, which is now 1. This call turns back to window 0,
  // and the label must get the same parent as button 2.
  gui::UseControlList(0);
  const int late = gui::Label(-1, 200, 160, 50, 20, "late");
  EXPECT_EQ(gtk_widget_get_parent(gui::Widget(late)), gtk_widget_get_parent(gui::Widget(2)));
  gui::CloseWindow(1);
}

TEST_F(GuiTest, LabelTextTooWideForItsBoxIsDrawnSmaller) {
  // Reads the size from the style in force, so it shows what the label is drawn with, whether
  // fitted or not.
  auto fontSize = [](int c) { return pango_font_description_get_size(gtk_widget_get_style(gui::Widget(c))->font_desc); };
  gui::Label(20, 10, 180, 300, 22, "fits");
  const int base = fontSize(20);
  gui::Label(21, 10, 200, 100, 22, "=Amplitude ratio");
  int w, h;
  pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(gui::Widget(21))), &w, &h);
  EXPECT_LE(w, 100);
  EXPECT_LT(fontSize(21), base);
  gui::SetText(21, "ok");
  EXPECT_EQ(fontSize(21), base);
}

// A fitted text is drawn at a half-point size whose layout fits the box: the largest such size (found here by laying
// the text out at every size from the label's own down) or half a point below it, never smaller.
TEST_F(GuiTest, FittedTextTakesTheLargestSizeThatFitsOrHalfAPointLess) {
  const int label = gui::Label(20, 10, 180, 300, 22, "");
  GtkWidget* w = gui::Widget(label);
  // The style may not be worked out yet for a new widget; this makes sure that the font read next
  // is the label's real one.
  gtk_widget_ensure_style(w);
  // A copy, because the fitting in the loop changes the label's style, while each round has to
  // start from the original font.
  PangoFontDescription* base = pango_font_description_copy(gtk_widget_get_style(w)->font_desc);
  const int top = pango_font_description_get_size(base);
  for (const char* text : {"=Amplitude ratio", "Ri(dyn.)[Ohm]", "-987.654321µ", "WWWWWWWWWW", "i"}) {
    for (int width = 4; width <= 160; width += 3) {
      SCOPED_TRACE(std::string(text) + " in " + std::to_string(width) + " px");
      gtk_label_set_text(GTK_LABEL(w), text);
      gui::FitLabelText(w, width, -1, 7, base);
      PangoLayout* layout = gtk_widget_create_pango_layout(w, text);
      PangoFontDescription* desc = pango_font_description_copy(base);
      // The answer if no size above the floor fits. The loop goes down from the label's own size
      // in half points, so the first size that fits is the largest.
      int want = 7 * PANGO_SCALE;
      for (int size = top; size > 7 * PANGO_SCALE; size -= PANGO_SCALE / 2) {
        pango_font_description_set_size(desc, size);
        pango_layout_set_font_description(layout, desc);
        int tw, th;
        pango_layout_get_pixel_size(layout, &tw, &th);
        if (tw <= width) {
          want = size;
          break;
        }
      }
      const int got = pango_font_description_get_size(gtk_widget_get_style(w)->font_desc);
      EXPECT_LE(got, want);
      // If 9 points is the largest size that fits, 8.5 and 9 are both accepted; if only the floor
      // remains, exactly 7 is.
      EXPECT_GE(got, std::max(want - PANGO_SCALE / 2, 7 * PANGO_SCALE));
      pango_font_description_set_size(desc, got);
      pango_layout_set_font_description(layout, desc);
      int tw, th;
      pango_layout_get_pixel_size(layout, &tw, &th);
      // At 7 points the text may still be wider than the box, as nothing smaller is allowed, so
      // the width is checked only above that.
      if (got > 7 * PANGO_SCALE) {
        EXPECT_LE(tw, width);
      }
      pango_font_description_free(desc);
      g_object_unref(layout);
    }
  }
  pango_font_description_free(base);
}

// Every change of a label's font lays it out anew: a text that fits leaves the style alone.
TEST_F(GuiTest, TextThatFitsLeavesTheLabelsFontAlone) {
  int restyled = 0;
  // The plus turns the lambda into a plain function pointer, which G_CALLBACK needs for its cast.
  auto count = +[](GtkWidget*, GtkStyle*, gpointer n) { ++*static_cast<int*>(n); };
  const int label = gui::Label(20, 10, 180, 300, 22, "fits");
  // No font was ever set on the label. A fitting that set the label's own font again would look
  // the same but fail here.
  EXPECT_EQ(gtk_widget_get_modifier_style(gui::Widget(label))->font_desc, nullptr);
  g_signal_connect(gui::Widget(label), "style-set", G_CALLBACK(count), &restyled);
  gui::SetText(label, "fits as well");
  EXPECT_EQ(restyled, 0);
  gui::SetText(label, std::string(80, 'W'));
  EXPECT_EQ(restyled, 1);
  gui::SetText(label, "fits");
  gui::SetText(label, "fits again");
  // One restyle for shrinking and one for going back to the own font; the second text that fits
  // must add none.
  EXPECT_EQ(restyled, 2);

  gui::AddColumn(5, 1, "ok", 60);
  GtkTreeViewColumn* column = gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(5)), 1);
  GtkWidget* title = gtk_bin_get_child(GTK_BIN(column->alignment));
  int titleRestyled = 0;
  g_signal_connect(title, "style-set", G_CALLBACK(count), &titleRestyled);
  gtk_tree_view_column_set_title(column, "ok too");
  EXPECT_EQ(titleRestyled, 0);
  gtk_tree_view_column_set_title(column, "A rather long title");
  gtk_tree_view_column_set_title(column, "ok");
  EXPECT_EQ(titleRestyled, 2);  // drawn smaller, then at its own font again
}

// Labels of a column take one common size; where all of them fit at their own font none is restyled, and fields
// alike share one fitted size while a field of another font is fitted for its own.
TEST_F(GuiTest, ColumnsAndFieldsAreRestyledOnlyWhereTextDoesNotFit) {
  int restyled = 0;
  auto count = +[](GtkWidget*, GtkStyle*, gpointer n) { ++*static_cast<int*>(n); };
  for (int k = 0; k < 3; ++k) {
    gui::Label(30 + k, 10, 10 + 22 * k, 60, 20, "R" + std::to_string(k));
    g_signal_connect(gui::Widget(30 + k), "style-set", G_CALLBACK(count), &restyled);
  }
  gui::FitWindowText(0);
  EXPECT_EQ(restyled, 0);
  // Even setting the same size again would leave a font description behind, so this proves that
  // the labels were not touched.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(gtk_widget_get_modifier_style(gui::Widget(30 + k))->font_desc, nullptr);

  auto points = [](int c) { return pango_font_description_get_size(gtk_widget_get_style(gui::Widget(c))->font_desc); };
  const int base = points(30);
  // Only the middle label gets a text that is too wide, but after FitWindowText its two neighbours
  // in the column must have taken its size.
  gui::SetText(31, std::string(20, 'W'));
  gui::FitWindowText(0);
  EXPECT_LT(points(31), base);
  EXPECT_EQ(points(30), points(31));
  EXPECT_EQ(points(32), points(31));

  const std::string longest = "-888.888888m";
  for (int field : {40, 41, 42}) gui::TextField(field, 100, 10 + 30 * (field - 40), 90, 26, "");
  gui::LoadFont(62, "Monospace", 10);  // wider digits than the fields' own font
  gui::SetControlFont(42, 62);
  for (int field : {40, 41, 42}) gui::FitFieldText(field, longest);
  EXPECT_LT(points(40), points(1));
  // Fields 40 and 41 are alike and must come out the same. Field 42 has a wider font, so a size
  // taken over from them could be too large for it; its width is therefore checked on its own
  // below.
  EXPECT_EQ(points(41), points(40));
  for (int field : {40, 42}) {
    PangoLayout* layout = gtk_widget_create_pango_layout(gui::Widget(field), longest.c_str());
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    // Either the text fits the room inside the field or the size has reached the floor of 7
    // points.
    EXPECT_TRUE(w <= gui::FieldTextRoom(gui::Widget(field), 90) || points(field) == 7 * PANGO_SCALE) << field;
  }
}

// A number the program writes into a field is shown whole: drawn smaller where it would scroll, with fewer decimals
// (rounded) or an exponent where it is too wide even at 7 points, and at the field's own font again when it fits.
TEST_F(GuiTest, WrittenNumbersAreShownWholeInTheirField) {
  auto points = [](int c) { return pango_font_description_get_size(gtk_widget_get_style(gui::Widget(c))->font_desc); };
  // Lays out the text the field now holds in the font it now has, so a smaller font and a
  // shortened number both count.
  auto shownWidth = [](int c) {
    PangoLayout* layout = gtk_widget_create_pango_layout(gui::Widget(c), gui::GetText(c).c_str());
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return w;
  };
  const int field = gui::TextField(40, 10, 10, 80, 26, "1.000");
  const int base = points(field);
  const struct {
    const char* written;
    double value;       // what the shown text reads as
    double tolerance;   // relative
  } cases[] = {
      {"12345.678", 12345.678, 0},                       // smaller font, every digit
      {"123456789.987654", 123456789.987654, 1e-10},     // fewer decimals, rounded
      {"-23561944901923.449", -23561944901923.449, 1e-6},   // fewer digits
      {"-300000000000.000", -3e11, 1e-12},                // no decimals left: an exponent
      {"99999999999999.96", 1e14, 1e-12},                 // rounding carries into a new digit
  };
  for (const auto& c : cases) {
    // The field may hold another text than the one written: GetText gives the number as shown, and
    // that is what is measured and read back.
    gui::SetText(field, c.written);
    SCOPED_TRACE(std::string(c.written) + " shown as " + gui::GetText(field));
    EXPECT_LE(shownWidth(field), gui::FieldTextRoom(gui::Widget(field), 80));
    const std::string shown = gui::GetText(field);
    double read = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), read);  // "." whatever the locale
    // The tolerance is relative to the value: 0 demands every digit, while 1e-10 of
    // 123456789.987654 allows an error of about 0.012.
    EXPECT_NEAR(read, c.value, std::fabs(c.value) * c.tolerance);
  }
  EXPECT_LT(points(field), base);
  gui::SetText(field, "4.7");
  EXPECT_EQ(points(field), base);
  EXPECT_EQ(gui::GetText(field), "4.7");
  // A text that is no number must not be shortened. It may run out of the field, but the cursor
  // stays at 0 so that its beginning is in view.
  gui::SetText(field, "not a number, and much too long for the field");
  EXPECT_EQ(gui::GetText(field), "not a number, and much too long for the field");
  EXPECT_EQ(gtk_editable_get_position(GTK_EDITABLE(gui::Widget(field))), 0);
}

TEST_F(GuiTest, AutomaticNumbersAndControlLists) {
  const int area = gui::ScrollArea(-1, 10, 150, 100, 40, 80, 5, 65);
  // Numbers given out for -1 start at 10000, away from the small ones that programs choose
  // themselves.
  ASSERT_GE(area, 10000);
  // Made while the scroll area's control list is open, so it goes into the area; CloseControlList
  // then ends that.
  const int inside = gui::ToggleButton(-1, 2, 5, 60, 30, "In");
  gui::CloseControlList();
  EXPECT_NE(inside, area);
  // The -1 leaves the inner width as it was: it must still be 80 while the height goes from 65 to
  // 70.
  gui::SetScrollAreaInner(area, -1, 70);
  EXPECT_EQ(gui::ScrollAreaInnerHeight(area), 70);
  EXPECT_EQ(gui::ScrollAreaInnerWidth(area), 80);
  // After CloseControlList new controls go to the window again.
  const int after = gui::Label(-1, 200, 160, 50, 20, "x");
  EXPECT_EQ(gtk_widget_get_parent(gui::Widget(after)), gtk_widget_get_parent(gui::Widget(2)));
}

TEST_F(GuiTest, StatusBarSitsBelowTheClientArea) {
  const int before = gui::WindowHeight(0);
  ASSERT_TRUE(gui::CreateStatusBar(0, 0));
  gui::AddStatusBarField(0, 120);
  gui::AddStatusBarField(0, 100);
  gui::StatusBarText(0, 0, "Import Clipboard", true);
  gui::StatusBarProgress(0, 1, 50, 0, 100);
  testkit::Settle(50);
  EXPECT_EQ(gui::GetStatusBarText(0, 0), "Import Clipboard");
  // The bar must not take room from the controls: the client height stays the same, and the window
  // itself grows to hold the bar.
  EXPECT_EQ(gui::WindowHeight(0), before);
  int w, h;
  gtk_window_get_size(GTK_WINDOW(gui::WindowWidget(0)), &w, &h);
  EXPECT_GT(h, before);
}

// A status text wider than its field is drawn smaller until it fits the room the field gives it; a shorter text
// afterwards is drawn at the label's own font again.
TEST_F(GuiTest, StatusTextTooWideForItsFieldIsDrawnSmaller) {
  ASSERT_TRUE(gui::CreateStatusBar(0, 0));
  gui::AddStatusBarField(0, 200);
  gui::AddStatusBarField(0, 70);
  testkit::Settle(30);
  // Within each field a text that is too long comes before a short one, so the second case also
  // shows that the shrinking is undone.
  const struct { int field; const char* text; bool smaller; } cases[] = {
      {0, "Reduction to 50000 lines done", true}, {0, "Export done", false},
      {1, "Transfer done", true},                 {1, "ok", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    gui::StatusBarText(0, c.field, c.text, true);
    testkit::Settle(30);
    // The label holding the text: the one whose text was just set.
    GtkWidget* label = nullptr;
    std::vector<GtkWidget*> stack{gui::WindowWidget(0)};
    // Walks the window's widgets with a stack instead of recursion and stops at the first label
    // that holds the text.
    while (!stack.empty() && !label) {
      GtkWidget* w = stack.back();
      stack.pop_back();
      if (GTK_IS_LABEL(w) && gtk_label_get_text(GTK_LABEL(w)) == std::string(c.text)) label = w;
      if (GTK_IS_CONTAINER(w)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* l = children; l; l = l->next) stack.push_back(GTK_WIDGET(l->data));
        g_list_free(children);
      }
    }
    ASSERT_NE(label, nullptr);
    // The label's parent has the width of the whole field and keeps the unfitted font, so it
    // serves as the measure for both the width and the size.
    GtkWidget* frame = gtk_widget_get_parent(label);
    int w, h;
    pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(label)), &w, &h);
    GtkAllocation room;
    gtk_widget_get_allocation(label, &room);
    EXPECT_LE(w, room.width);
    EXPECT_EQ(frame->allocation.width, c.field == 0 ? 200 : 70);
    auto size = [](GtkWidget* x) { return pango_font_description_get_size(gtk_widget_get_style(x)->font_desc); };
    EXPECT_EQ(size(label) < size(frame), c.smaller);
  }
}

}  // namespace

namespace {

// A window opened visible maps only when the program handles events, with its controls already in place, so a
// click on it reaches the control it lands on.
TEST(WindowShow, VisibleWindowMapsWithItsControlsPlaced) {
  ASSERT_TRUE(gui::OpenWindow(20, 40, 40, 200, 120, "Deferred", gui::kWindowNormal));
  gui::Button(21, 30, 40, 90, 32, "Go");
  GtkWidget* window = gui::WindowWidget(20);
  EXPECT_FALSE(gtk_widget_get_visible(window));
  // Values that no allocation would have, so if the handler never ran, the comparisons below fail.
  GtkAllocation atMap{-1, -1, -1, -1};
  // Reads the button's place at the moment the window maps; reading it afterwards could not tell
  // whether it had been placed in time.
  auto onMap = +[](GtkWidget*, gpointer out) { gtk_widget_get_allocation(gui::Widget(21), static_cast<GtkAllocation*>(out)); };
  g_signal_connect(window, "map", G_CALLBACK(onMap), &atMap);
  gui::ProcessPending();
  EXPECT_TRUE(gtk_widget_get_visible(window));
  EXPECT_EQ(atMap.x, 30);
  EXPECT_EQ(atMap.y, 40);
  EXPECT_EQ(atMap.width, 90);
  EXPECT_EQ(atMap.height, 32);
  gui::CloseWindow(20);

  // Hidden again before the program handles events: never shown.
  ASSERT_TRUE(gui::OpenWindow(20, 40, 40, 200, 120, "Deferred", gui::kWindowNormal));
  // Comes before any event is handled, so the pending showing of the window has to be called off,
  // not merely undone later.
  gui::HideWindow(20, true);
  gui::ProcessPending();
  EXPECT_FALSE(gtk_widget_get_visible(gui::WindowWidget(20)));
  gui::CloseWindow(20);
}

// A sizable window is made at its size: it never maps at another size to be resized by the window manager later.
TEST(WindowShow, SizableWindowIsMadeAtItsSize) {
  ASSERT_TRUE(gui::OpenWindow(20, 40, 40, 520, 300, "Sizable", gui::kWindowNormal | gui::kWindowSizable));
  // The window behind the widget must exist straight after OpenWindow, with no event handled in
  // between, and already have its full size.
  GdkWindow* made = gtk_widget_get_window(gui::WindowWidget(20));
  ASSERT_NE(made, nullptr);
  int width = 0, height = 0;
  gdk_window_get_geometry(made, nullptr, nullptr, &width, &height, nullptr);
  EXPECT_EQ(width, 520);
  EXPECT_EQ(height, 300);
  gui::CloseWindow(20);
}

TEST(Pictures, CompiledInSvgDecodesWithItsColours) {
  ASSERT_TRUE(gui::LoadImageResource(60, "/ohmix/test/probe.png"));
  EXPECT_EQ(gui::ImageWidth(60), 16);
  EXPECT_EQ(gui::ImageHeight(60), 16);
  // One pixel near the left edge and one near the right, with different colours: swapped colour
  // channels or a mirrored image would be noticed.
  EXPECT_EQ(gui::ImagePixel(60, 2, 8), 0xD81B1Bu);
  EXPECT_EQ(gui::ImagePixel(60, 13, 8), 0x1B5FD8u);
  // A resource that does not exist is reported by the return value and must not leave an image
  // behind under the number asked for.
  EXPECT_FALSE(gui::LoadImageResource(61, "/ohmix/test/missing.png"));
  EXPECT_FALSE(gui::IsImage(61));
  gui::FreeImage(60);
}

}  // namespace
