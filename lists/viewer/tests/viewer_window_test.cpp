/*
 * Drives the table window of every module through real GTK widgets and reads back what they show.
 * The tests mostly follow one path: Write puts a data file into the fixture's temporary folder,
 * Open builds the window, LoadListData fills it, and the list view is then queried for texts,
 * colours and sizes. The window code keeps its module and records in globals and uses one window
 * number, so a window has to be closed before the next module is opened.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "listsearch.h"
#include "tests/table_probe.h"
#include "tests/temp_folder.h"
#include "viewer_window.h"

namespace {

using namespace lists;

using tableprobe::Painted;
using tableprobe::Tree;

class ListWindow : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so a window left open cannot leak into the next test, which
  // uses the same window number. Events still pending are flushed for the same reason.
  void TearDown() override {
    gui::CloseWindow(kListWindow);
    testkit::Settle(10);
    gui::FlushEvents();
  }
  // The bytes have to be in the module's own encoding, as LoadListData converts them by
  // m.encoding.
  void Write(const ListModule& m, const std::string& bytes) { dir_.WriteData(m.dataFile, bytes); }
  // A failed ASSERT_TRUE here leaves only this helper; the calling test carries on with its next
  // statement.
  void Open(const ListModule& m) {
    ASSERT_TRUE(OpenListWindow(m));
    testkit::Settle();
  }
  tableprobe::TempFolder dir_;
};

TEST_F(ListWindow, EachModuleAsLaidOut) {
  for (const ListModule* m : {&kFootprints, &kRedoxTable, &kDielectrics, &kSeebeckTable, &kStrandTable}) {
    SCOPED_TRACE(m->name);
    Open(*m);
    EXPECT_EQ(gui::GetWindowTitle(kListWindow), m->title);
    EXPECT_EQ(gui::WindowWidth(kListWindow), m->width);
    EXPECT_EQ(gui::WindowHeight(kListWindow), m->height);
    const int list = m->listControl;
    EXPECT_EQ(gui::ControlX(list), m->listX);
    EXPECT_EQ(gui::ControlY(list), m->listY);
    EXPECT_EQ(gui::ControlWidth(list), m->listWidth);
    EXPECT_EQ(gui::ControlHeight(list), m->listHeight);
    // The strand table has no caption and uses number 0 for its list view, so the label checks
    // hold only for modules with a caption.
    if (m->caption) {
      EXPECT_EQ(gui::GetText(0), m->caption);
      EXPECT_EQ(gui::ControlX(0), 5);
      EXPECT_EQ(gui::ControlY(0), 10);
    }
    // Fatal on a mismatch, because the loop below indexes m->columns by the list view's own column
    // count.
    ASSERT_EQ(gui::CountColumns(list), static_cast<int>(m->columns.size()));
    for (int k = 0; k < gui::CountColumns(list); ++k) {
      GtkTreeViewColumn* col = gtk_tree_view_get_column(Tree(list), k);
      EXPECT_STREQ(gtk_tree_view_column_get_title(col), m->columns[k].title);
      EXPECT_EQ(gtk_tree_view_column_get_fixed_width(col), m->columns[k].width);
      EXPECT_DOUBLE_EQ(tableprobe::XAlign(list, k), m->columns[k].xalign) << k;
    }
    EXPECT_NE(gtk_tree_view_get_grid_lines(Tree(list)), GTK_TREE_VIEW_GRID_LINES_NONE);  // rows and columns ruled
    EXPECT_EQ(gtk_tree_view_get_search_column(Tree(list)), 0);
    EXPECT_EQ(gtk_tree_view_get_search_equal_func(Tree(list)), &tk::ListSearchEqual);
    gui::CloseWindow(kListWindow);
  }
}

// One header line is skipped, which leaves four records: "1206", a row of tabs only, an empty line
// and "0603". The last line has seven fields for six columns, so "more" is dropped.
TEST_F(ListWindow, RowsShowTheFileAsWrittenWithTheirColours) {
  Write(kFootprints, "Code\tmm\n1206\t\t3.2\n\t\t\t\n\n0603\t1608\t1.6\t0.8\t0.1\t75\tmore\n");
  Open(kFootprints);
  LoadListData(dir_.path());
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
  ASSERT_EQ(gui::CountItems(1), 4);
  EXPECT_EQ(gui::GetItemText(1, 0, 0), "1206");
  EXPECT_EQ(gui::GetItemText(1, 0, 1), "");
  EXPECT_EQ(gui::GetItemText(1, 0, 2), "3.2");
  EXPECT_EQ(gui::GetItemText(1, 3, 5), "75");
  // A row with an inch code shades column 0; one without (also an empty row) shades column 1.
  EXPECT_EQ(Painted(1, 0, 0), std::make_pair(std::string("#F0F0F0"), std::string()));
  // Painted gives the background first and the text colour second; an empty string means that the
  // theme's colour is kept.
  EXPECT_EQ(Painted(1, 0, 1), std::make_pair(std::string(), std::string("#7F7F7F")));
  EXPECT_EQ(Painted(1, 2, 0), std::make_pair(std::string(), std::string("#7F7F7F")));
  EXPECT_EQ(Painted(1, 2, 1), std::make_pair(std::string("#F0F0F0"), std::string()));
  EXPECT_EQ(Painted(1, 0, 2), std::make_pair(std::string(), std::string()));
}

// The module compares two fields: "Wasserstoff" with "Proton" is the reference row, while
// "Wasserstoff" with "H⁺" matches only the first field and keeps the ordinary colours.
TEST_F(ListWindow, ReferenceRowStandsOut) {
  Write(kRedoxTable, "Zink\tZink-Ion Zn²⁺\t-0.76\nWasserstoff\tProton\t0.00\nWasserstoff\tH⁺\t0.00\n");
  Open(kRedoxTable);
  LoadListData(dir_.path());
  ASSERT_EQ(gui::CountItems(1), 3);
  EXPECT_EQ(gui::GetItemText(1, 0, 1), "Zink-Ion Zn²⁺");
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(Painted(1, 0, 0), P("#00007F", "#FFFFFF"));
  EXPECT_EQ(Painted(1, 1, 0), P("#000055", "#FFFFFF"));
  EXPECT_EQ(Painted(1, 1, 2), P("#EBEBEB", ""));
  EXPECT_EQ(Painted(1, 2, 0), P("#00007F", "#FFFFFF"));
  EXPECT_EQ(Painted(1, 2, 1), P("", ""));
}

// The order of the cases matters: the first two leave an empty Data folder behind, which rmdir can
// remove for the third. The same message is expected whether the folder or only the file is
// absent.
TEST_F(ListWindow, MissingDataGivesMessageAndEmptyTable) {
  struct Case { const ListModule* m; bool dataFolder; std::vector<std::string> messages; };
  const Case cases[] = {
      {&kFootprints, true, {"SMD size list|Datenverzeichnis wurde nicht gefunden!"}},
      {&kStrandTable, true, {"Table AWG|Datenverzeichnis wurde nicht gefunden!"}},
      {&kStrandTable, false, {"Table AWG|Datenverzeichnis wurde nicht gefunden!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m->name);
    if (c.dataFolder) mkdir(dir_.data().c_str(), 0755);
    else rmdir(dir_.data().c_str());
    testkit::Dialogs().Clear();
    Open(*c.m);
    LoadListData(dir_.path());
    EXPECT_EQ(testkit::Dialogs().Messages(), c.messages);
    EXPECT_EQ(gui::CountItems(c.m->listControl), 0);
    // Loading must not create the file it failed to find.
    EXPECT_NE(access((dir_.data() + "/" + c.m->dataFile).c_str(), F_OK), 0);
    gui::CloseWindow(kListWindow);
  }
}

// With two header lines, "AWG" and the empty line after it give no rows. The second load reuses
// the open window and has to replace its contents.
TEST_F(ListWindow, StrandTableStartsAtItsThirdLine) {
  Write(kStrandTable, "AWG\n\n");
  Open(kStrandTable);
  LoadListData(dir_.path());
  EXPECT_EQ(gui::CountItems(0), 0);
  // The literal is split because a hex escape takes in every hex digit that follows, so "18" would
  // become part of it. The Latin-1 byte D7 is the multiplication sign expected below.
  Write(kStrandTable, "AWG\n\n10\t7\xD7" "18\n");
  LoadListData(dir_.path());
  ASSERT_EQ(gui::CountItems(0), 1);
  EXPECT_EQ(gui::GetItemText(0, 0, 1), "7×18");
}

TEST_F(ListWindow, TypeAheadFindsSubstringWithoutCase) {
  Write(kDielectrics, "Vakuum\t1\nKupferlack\t3\nPolyethylen\t2.3\nCU-Folie\t-\n");
  Open(kDielectrics);
  LoadListData(dir_.path());
  GtkTreeModel* model = gtk_tree_view_get_model(Tree(1));
  // Returns the rows that match a key. As GTK expects of a search function, ListSearchEqual
  // returns 0 for a match, hence the comparison with 0.
  auto matches = [&](const char* key) {
    std::vector<int> rows;
    GtkTreeIter it;
    int row = 0;
    for (bool ok = gtk_tree_model_get_iter_first(model, &it); ok; ok = gtk_tree_model_iter_next(model, &it), ++row)
      if (tk::ListSearchEqual(model, 0, key, &it, GINT_TO_POINTER(1)) == 0) rows.push_back(row);
    return rows;
  };
  EXPECT_EQ(matches("cu"), std::vector<int>({3}));
  EXPECT_EQ(matches("UP"), std::vector<int>({1}));
  EXPECT_EQ(matches("e"), std::vector<int>({1, 2, 3}));
  EXPECT_EQ(matches(""), std::vector<int>());
}

// Each case gives the requested size, the window size after the limits, and the list size. For
// example, 300x150 for the redox table is raised to 400x200, and its list becomes 400 - 10 = 390
// by 200 - 40 = 160. The footprints list keeps its width of 630 because only its height follows
// the window.
TEST_F(ListWindow, ResizingFollowsWindowWithinLimits) {
  struct Case { const ListModule* m; int w, h; int winW, winH; int listW, listH; };
  const Case cases[] = {
      {&kFootprints, 900, 500, 640, 500, 630, 460},
      {&kRedoxTable, 300, 150, 400, 200, 390, 160},
      {&kRedoxTable, 480, 700, 480, 700, 470, 660},
      {&kStrandTable, 720, 250, 720, 300, 710, 290},
      {&kStrandTable, 700, 640, 720, 640, 710, 630},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.m->name) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    Open(*c.m);
    testkit::ResizeWindow(kListWindow, c.w, c.h);
    testkit::Settle(100);
    // The list view is resized by HandleEvent, not by the window itself, so the size events must
    // be handled before the sizes are compared.
    ASSERT_TRUE(testkit::Drain(HandleEvent));
    EXPECT_EQ(gui::WindowWidth(kListWindow), c.winW);
    EXPECT_EQ(gui::WindowHeight(kListWindow), c.winH);
    EXPECT_EQ(gui::ControlWidth(c.m->listControl), c.listW);
    EXPECT_EQ(gui::ControlHeight(c.m->listControl), c.listH);
    gui::CloseWindow(kListWindow);
  }
}

// Only a CloseEvent for kListWindow returns false; the same event for window 1 is ignored.
TEST_F(ListWindow, ClicksAreIgnoredAndCloseEnds) {
  Open(kSeebeckTable);
  EXPECT_TRUE(testkit::Send(HandleEvent, gui::ControlEvent, kListWindow, 1, gui::ControlLeftDoubleClick));
  EXPECT_TRUE(testkit::Send(HandleEvent, gui::CloseEvent, 1, -1));
  EXPECT_FALSE(testkit::Send(HandleEvent, gui::CloseEvent, kListWindow, -1));
}

}  // namespace
