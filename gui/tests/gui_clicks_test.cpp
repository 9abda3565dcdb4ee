// Real mouse clicks through the X server (xdotool): a right click on a list keeps the selection it lands on, and a
// popup menu opened from a click stays open however short the click, while the program handles its events the way
// every program does, one WaitEvent at a time.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"

namespace {

constexpr int kWin = 0, kList = 1, kSingleList = 2, kPicture = 3, kIconButton = 4, kImage = 5, kPlainButton = 6;
constexpr int kMenu = 1, kFirstItem = 11, kSecondItem = 12;

void Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> all{"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  gint status = -1;
  ASSERT_TRUE(g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                           &status, nullptr));
  ASSERT_EQ(status, 0);
}

bool ButtonDown(int button) {
  GdkModifierType mask = static_cast<GdkModifierType>(0);
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, nullptr, nullptr, &mask);
  return mask & (GDK_BUTTON1_MASK << (button - 1));
}

// Waits until the X server has handled the release of `button`; its events are then queued for this program
// (nothing of them is handled yet).
void WaitButtonUp(int button) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ButtonDown(button)) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << "button " << button << " stays down";
    g_usleep(2000);
  }
}

std::string Num(int v) { return std::to_string(v); }

// Press and release back to back, as a touchpad tap or `xdotool click` sends them.
void QuickClick(int x, int y, int button) {
  Xdotool({"mousemove", Num(x), Num(y), "click", Num(button)});
  WaitButtonUp(button);
}

// Runs the program loop until an event matching `want` comes (it is returned) or 5 s pass (code 0).
template <class Pred>
gui::Event WaitFor(Pred want) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    const gui::Event e = gui::WaitEvent(100);
    if (e.code != 0 && want(e)) return e;
  }
  return gui::Event{};
}

gui::Event WaitForClick(int control, int subType) {
  return WaitFor([&](const gui::Event& e) {
    return e.code == gui::ControlEvent && e.object == control && e.subType == subType;
  });
}

GtkWidget* OpenMenu() {
  GtkWidget* g = gtk_grab_get_current();
  return g && GTK_IS_MENU(g) && gtk_widget_get_mapped(g) ? g : nullptr;
}

// Root coordinates of the centre of a widget, or of row `row` of a list view.
void Centre(GtkWidget* w, int* x, int* y) {
  gdk_window_get_origin(gtk_widget_get_window(w), x, y);
  GtkAllocation a;
  gtk_widget_get_allocation(w, &a);
  if (!gtk_widget_get_has_window(w)) { *x += a.x; *y += a.y; }
  *x += a.width / 2;
  *y += a.height / 2;
}

void RowCentre(int list, int row, int* x, int* y) {
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(list));
  GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
  GdkRectangle r;
  gtk_tree_view_get_background_area(tv, path, nullptr, &r);
  gtk_tree_path_free(path);
  gdk_window_get_origin(gtk_tree_view_get_bin_window(tv), x, y);
  *x += 30;
  *y += r.y + r.height / 2;
}

// Root coordinates of the centre of the open menu's n-th item.
void ItemCentre(GtkWidget* menu, int n, int* x, int* y) {
  GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
  GtkWidget* item = GTK_WIDGET(g_list_nth_data(items, n));
  g_list_free(items);
  Centre(item, x, y);
}

std::set<int> Selected(int list) {
  std::set<int> rows;
  GList* paths = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(GTK_TREE_VIEW(gui::Widget(list))),
                                                      nullptr);
  for (GList* p = paths; p; p = p->next) {
    rows.insert(gtk_tree_path_get_indices(static_cast<GtkTreePath*>(p->data))[0]);
    gtk_tree_path_free(static_cast<GtkTreePath*>(p->data));
  }
  g_list_free(paths);
  return rows;
}

void Select(int list, std::set<int> rows) {
  GtkTreeSelection* s = gtk_tree_view_get_selection(GTK_TREE_VIEW(gui::Widget(list)));
  gtk_tree_selection_unselect_all(s);
  for (int r : rows) {
    GtkTreePath* path = gtk_tree_path_new_from_indices(r, -1);
    gtk_tree_selection_select_path(s, path);
    gtk_tree_path_free(path);
  }
}

class Clicks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui::OpenWindow(kWin, 40, 40, 420, 260, "Clicks", gui::kWindowNormal));
    gui::ListView(kList, 10, 10, 180, 150, "Rows", 150, gui::kListMultiSelect);
    gui::ListView(kSingleList, 200, 10, 100, 150, "One", 80);
    for (int r = 0; r < 5; ++r) {
      gui::AddItem(kList, -1, "row " + std::to_string(r));
      gui::AddItem(kSingleList, -1, "one " + std::to_string(r));
    }
    ASSERT_TRUE(gui::CreateImage(kImage, 16, 16, 0x3366CC));
    gui::ImageControl(kPicture, 310, 10, 100, 60, kImage);
    gui::ImageButton(kIconButton, 310, 80, 28, 28, kImage);
    gui::ReportRightClicks(kIconButton);
    gui::ImageButton(kPlainButton, 350, 80, 28, 28, kImage);
    ASSERT_TRUE(gui::CreatePopupMenu(kMenu));
    gui::AddMenuItem(kMenu, kFirstItem, "First");
    gui::AddMenuItem(kMenu, kSecondItem, "Second");
    // Mapped, placed and drawn before the pointer goes there.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!gtk_widget_get_mapped(gui::Widget(kIconButton)) && std::chrono::steady_clock::now() < end)
      testkit::Settle(20);
    testkit::Settle(50);
    gui::FlushEvents();
  }
  void TearDown() override {
    if (GtkWidget* m = OpenMenu()) gtk_menu_popdown(GTK_MENU(m));
    gui::CloseWindow(kWin);
    gui::ProcessPending();
  }
};

TEST_F(Clicks, RightClickKeepsTheSelectionItLandsOnAndElseSelectsItsRowAlone) {
  struct Case {
    int list;
    std::set<int> before;
    int row;
    std::set<int> after;
  } cases[] = {
      {kList, {0, 1, 2}, 1, {0, 1, 2}},  // on a selected row: the whole selection stays
      {kList, {0, 1, 2}, 4, {4}},        // on an unselected row: that row alone
      {kList, {}, 3, {3}},
      {kSingleList, {2}, 2, {2}},
      {kSingleList, {2}, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("list " + std::to_string(c.list) + ", right click on row " + std::to_string(c.row));
    Select(c.list, c.before);
    gui::FlushEvents();
    int x, y;
    RowCentre(c.list, c.row, &x, &y);
    QuickClick(x, y, 3);
    EXPECT_EQ(WaitForClick(c.list, gui::ControlRightClick).code, gui::ControlEvent);
    EXPECT_EQ(Selected(c.list), c.after);
    EXPECT_EQ(gui::GetActiveControl(), c.list);
  }
}

// Each control opens the menu from the event it raises, after GTK handled the press (for a button, its release).
TEST_F(Clicks, AMenuOpenedByAClickOfAnyLengthStaysOpenAndTakesTheNextClick) {
  enum Length { kQuick, kHeld, kHeldAndHandledAfterTheRelease };
  struct Case {
    const char* what;
    int control;
    int button;
    int subType;
    std::vector<Length> lengths;
  } cases[] = {
      {"list, right click", kList, 3, gui::ControlRightClick, {kQuick, kHeld, kHeldAndHandledAfterTheRelease}},
      {"picture, right click", kPicture, 3, gui::ControlRightClick, {kQuick, kHeld, kHeldAndHandledAfterTheRelease}},
      // A button reports its click on the release.
      {"image button, left click", kIconButton, 1, gui::ControlLeftClick, {kQuick, kHeldAndHandledAfterTheRelease}},
      // Asked for, a button reports the press of a right click as a picture does.
      {"image button, right click", kIconButton, 3, gui::ControlRightClick,
       {kQuick, kHeld, kHeldAndHandledAfterTheRelease}},
  };
  for (const Case& c : cases) {
    for (Length length : c.lengths) {
      SCOPED_TRACE(std::string(c.what) + ", length " + std::to_string(length));
      gui::FlushEvents();
      int x, y;
      if (c.control == kList) RowCentre(kList, 1, &x, &y);
      else Centre(gui::Widget(c.control), &x, &y);
      const std::string button = Num(c.button);
      if (length == kQuick) {
        QuickClick(x, y, c.button);
      } else {
        Xdotool({"mousemove", Num(x), Num(y), "mousedown", button});
        // A slow program: the user has let go long before it gets to the press.
        if (length == kHeldAndHandledAfterTheRelease) Xdotool({"sleep", "0.6", "mouseup", button});
      }
      ASSERT_EQ(WaitForClick(c.control, c.subType).code, gui::ControlEvent);
      gui::ShowPopupMenu(kMenu, kWin);
      if (length == kHeld) Xdotool({"sleep", "0.05", "mouseup", button});
      WaitButtonUp(c.button);
      gui::ProcessPending();
      GtkWidget* menu = OpenMenu();
      ASSERT_NE(menu, nullptr) << "the release closed the menu";
      // The open menu answers a click on its second item.
      ItemCentre(menu, 1, &x, &y);
      QuickClick(x, y, 1);
      EXPECT_EQ(WaitFor([](const gui::Event& e) { return e.code == gui::MenuEvent; }).object, kSecondItem);
      gui::ProcessPending();
      EXPECT_EQ(OpenMenu(), nullptr);
    }
  }
}

// A button not asked to report right clicks raises nothing for one, so handlers that take any click of it keep
// meaning the left one.
TEST_F(Clicks, AButtonReportsNoRightClickUnlessAsked) {
  int x, y;
  Centre(gui::Widget(kPlainButton), &x, &y);
  QuickClick(x, y, 3);
  QuickClick(x, y, 1);
  const gui::Event first = WaitFor([](const gui::Event& e) { return e.code == gui::ControlEvent; });
  EXPECT_EQ(first.object, kPlainButton);
  EXPECT_EQ(first.subType, gui::ControlLeftClick);
}

// Held down, moved onto an item and let go there: the item is chosen, as in every GTK menu.
TEST_F(Clicks, PressMoveReleaseChoosesTheItem) {
  int x, y;
  RowCentre(kList, 2, &x, &y);
  Xdotool({"mousemove", Num(x), Num(y), "mousedown", "3"});
  ASSERT_EQ(WaitForClick(kList, gui::ControlRightClick).code, gui::ControlEvent);
  gui::ShowPopupMenu(kMenu, kWin);
  gui::ProcessPending();
  GtkWidget* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ItemCentre(menu, 0, &x, &y);
  // Two moves, as a hand makes many: a menu opened without a press of its own waits for a motion before it
  // follows the pointer.
  Xdotool({"mousemove", Num(x - 4), Num(y), "mousemove", Num(x), Num(y), "sleep", "0.6", "mouseup", "3"});
  WaitButtonUp(3);
  EXPECT_EQ(WaitFor([](const gui::Event& e) { return e.code == gui::MenuEvent; }).object, kFirstItem);
}

}  // namespace
