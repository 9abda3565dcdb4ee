/*
 * Builds the real window through BuildESeriesTable and reads it back through the gui layer and GTK
 * itself. The tests cover the layout and contents, the disabled selection, and how the window
 * answers resizing and closing.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "decadetable_window.h"
#include "gui.h"
#include "harness.h"
#include "tests/table_probe.h"

namespace {

using namespace decadetable;
using P = std::pair<std::string, std::string>;

// Gives each test a freshly built window and closes it afterwards.
class DecadeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildESeriesTable());
    testkit::Settle();
  }
  void TearDown() override {
    gui::CloseWindow(kMainWindow);
    testkit::Settle(10);
    // Drops the events still queued after closing, so that the next test does not receive them.
    gui::FlushEvents();
  }
};

TEST_F(DecadeWindow, TableAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Table E-Series");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 340);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 430);
  EXPECT_EQ(gui::ControlWidth(kTable), 330);
  EXPECT_EQ(gui::ControlHeight(kTable), 420);
  const char* titles[] = {"#", "E6", "E12", "E24", "E48", "E96", "E192"};
  // Stops on a wrong count, because the loop asks GTK for columns 0 to 6.
  ASSERT_EQ(gui::CountColumns(kTable), 7);
  for (int k = 0; k < 7; ++k) {
    GtkTreeViewColumn* col = gtk_tree_view_get_column(tableprobe::Tree(kTable), k);
    EXPECT_STREQ(gtk_tree_view_column_get_title(col), titles[k]);
    EXPECT_EQ(gtk_tree_view_column_get_fixed_width(col), k == 0 ? 40 : 42);
    EXPECT_DOUBLE_EQ(tableprobe::XAlign(kTable, k), 1.0);
  }
  ASSERT_EQ(gui::CountItems(kTable), 192);
  EXPECT_EQ(gui::GetItemText(kTable, 0, 0), "1.");
  EXPECT_EQ(gui::GetItemText(kTable, 185, 6), "9.20");
  EXPECT_EQ(gui::GetItemText(kTable, 191, 0), "192.");
  EXPECT_EQ(gui::GetItemText(kTable, 191, 6), "9.88");
  EXPECT_EQ(tableprobe::ToolTip(kTable),
            "Std.-Toleranz:\nE6= 20% \n E12= 10% \n E24= 5% \n E48= 2% \n E96= 1% \n E192= 0.5%");
  // Row 6 is just past the six values of E6, so column 1 has no colour of its own, while E12 and
  // E24 still have a value there.
  EXPECT_EQ(tableprobe::Painted(kTable, 6, 0), P("#FFFFE6", ""));
  EXPECT_EQ(tableprobe::Painted(kTable, 6, 1), P("", ""));
  EXPECT_EQ(tableprobe::Painted(kTable, 6, 2), P("#EBEBEB", ""));
  EXPECT_EQ(tableprobe::Painted(kTable, 6, 3), P("#FAFAFA", ""));
}

TEST_F(DecadeWindow, RowsCannotBeSelectedAndNoSearchOfItsOwn) {
  // The selection mode is GTK_SELECTION_NONE, so setting row 3 leaves nothing selected.
  gui::SetState(kTable, 3);
  EXPECT_EQ(gui::GetState(kTable), -1);
  // A new tree view supplies GTK's default compare function; equality shows that the table kept
  // it.
  EXPECT_EQ(gtk_tree_view_get_search_equal_func(tableprobe::Tree(kTable)),
            gtk_tree_view_get_search_equal_func(GTK_TREE_VIEW(gtk_tree_view_new())));
}

TEST_F(DecadeWindow, KeepsItsWidthAndFollowsTheHeight) {
  // The width goes back to 340 while the height is taken over, and the table stays 10 below it:
  // 700 - 10 = 690.
  testkit::ResizeWindow(kMainWindow, 500, 700);
  testkit::Settle(100);
  // The resize has to pass through HandleEvent before the sizes are read.
  ASSERT_TRUE(testkit::Drain(HandleEvent));
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 340);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 700);
  EXPECT_EQ(gui::ControlHeight(kTable), 690);
  EXPECT_EQ(gui::ControlWidth(kTable), 330);
  EXPECT_FALSE(testkit::Send(HandleEvent, gui::CloseEvent, kMainWindow, -1));
}

}  // namespace
