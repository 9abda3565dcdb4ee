/*
 * Runs the Greek table window for real, from its layout to the clipboard. The fixture points PATH
 * at a temporary folder where needed, so that a script in place of notify-send can record the
 * notice, or none is found at all. Double clicks are sent through HandleEvent, as in the main
 * loop.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "lettertable_window.h"
#include "listsearch.h"
#include "tests/table_probe.h"
#include "tests/temp_folder.h"

namespace {

using namespace lettertable;

// Keeps the original PATH and puts it back after each test, because the variable belongs to the
// whole process and would otherwise leak into the next test.
class GreekWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // Copied into a string, since a later setenv may invalidate the pointer from getenv.
    path_ = path ? path : "";
    LoadTableFont();
    ASSERT_TRUE(BuildGreekTable());
    testkit::Settle();
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    gui::CloseWindow(kMainWindow);
    testkit::Settle(10);
    gui::FlushEvents();
  }
  // A notify-send on PATH that writes its arguments, one per line, beside itself.
  void FakeNotifySend() {
    const std::string script = dir_.path() + "/notify-send";
    // The script writes to args.tmp and then renames it, so args.txt appears only once it is
    // complete and NoticeArgs cannot read half of it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                             "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n";
    // The script must be executable to be started through PATH.
    chmod(script.c_str(), 0755);
    // The temporary folder comes first, so the script wins over an installed notify-send; the
    // system folders stay because it needs dirname and mv.
    setenv("PATH", (dir_.path() + ":/usr/bin:/bin").c_str(), 1);
  }
  std::string NoticeArgs() {
    // The notice runs in a process nobody waits for, so this polls for its file for up to 100 * 20
    // ms, about two seconds. If it never appears, the result is empty and the comparison fails.
    for (int i = 0; i < 100 && access((dir_.path() + "/args.txt").c_str(), F_OK) != 0; ++i) gui::Delay(20);
    std::ifstream f(dir_.path() + "/args.txt");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static void DoubleClick(int row) {
    // The event carries no row; HandleEvent reads the selected one, so it has to be set first.
    gui::SetState(kTable, row);
    ASSERT_TRUE(testkit::Send(HandleEvent, gui::ControlEvent, kMainWindow, kTable, gui::ControlLeftDoubleClick));
  }
  tableprobe::TempFolder dir_;
  std::string path_;
};

TEST_F(GreekWindow, TableAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Table Greek");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 275);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 300);
  EXPECT_EQ(gui::ControlX(kTable), 5);
  EXPECT_EQ(gui::ControlWidth(kTable), 265);
  EXPECT_EQ(gui::ControlHeight(kTable), 290);
  const std::pair<const char*, int> columns[] = {{"Benennung", 90}, {"Big", 50}, {"Small", 50}, {"Script", 50}};
  ASSERT_EQ(gui::CountColumns(kTable), 4);
  for (int k = 0; k < 4; ++k) {
    GtkTreeViewColumn* col = gtk_tree_view_get_column(tableprobe::Tree(kTable), k);
    EXPECT_STREQ(gtk_tree_view_column_get_title(col), columns[k].first);
    EXPECT_EQ(gtk_tree_view_column_get_fixed_width(col), columns[k].second);
    EXPECT_DOUBLE_EQ(tableprobe::XAlign(kTable, k), 0.5);
  }
  ASSERT_EQ(gui::CountItems(kTable), 24);
  EXPECT_EQ(gui::GetItemText(kTable, 17, 0), "Sigma");
  EXPECT_EQ(gui::GetItemText(kTable, 17, 3), "ς");
  EXPECT_EQ(gui::GetItemText(kTable, 0, 3), "");
  EXPECT_EQ(tableprobe::ToolTip(kTable), "Doubleclick take both characters in clipboard.");
  // Only the name column has a background; the letter columns keep the theme's colours.
  EXPECT_EQ(tableprobe::Painted(kTable, 5, 0), std::make_pair(std::string("#E1F0FF"), std::string()));
  EXPECT_EQ(tableprobe::Painted(kTable, 5, 1), std::make_pair(std::string(), std::string()));
}

TEST_F(GreekWindow, TypeAheadFindsTheFirstNameContainingTheKey) {
  EXPECT_EQ(gtk_tree_view_get_search_equal_func(tableprobe::Tree(kTable)), &tk::ListSearchEqual);
  GtkTreeModel* model = gtk_tree_view_get_model(tableprobe::Tree(kTable));
  auto first = [&](const char* key) {
    GtkTreeIter it;
    int row = 0;
    // Walks the rows from the top as the type-ahead does. A GTK search function returns FALSE,
    // that is 0, for a match.
    for (bool ok = gtk_tree_model_get_iter_first(model, &it); ok; ok = gtk_tree_model_iter_next(model, &it), ++row)
      if (tk::ListSearchEqual(model, 0, key, &it, GINT_TO_POINTER(kTable)) == 0) return gui::GetItemText(kTable, row, 0);
    return std::string();
  };
  // A substring search: "ps" and "psi" first meet Epsilon; Psi is the next match (Down in the search entry).
  EXPECT_EQ(first("ps"), "Epsilon");
  EXPECT_EQ(first("psi"), "Epsilon");
  EXPECT_EQ(first("chi"), "Chi");
  EXPECT_EQ(first("ta"), "Beta");
  // Upper case finds the mixed-case name, so case does not count; Omikron does not contain "ome".
  EXPECT_EQ(first("OME"), "Omega");
  EXPECT_EQ(first("q"), "");
}

TEST_F(GreekWindow, DoubleClickCopiesLettersWithNotice) {
  // Has to come before the double click, because ShowNotice looks the program up in PATH at each
  // copy.
  FakeNotifySend();
  DoubleClick(17);
  EXPECT_EQ(gui::GetClipboardText(), "Σσς");
  // "$@" leaves out the script's own name, so the record starts with the second element of
  // NoticeArguments.
  EXPECT_EQ(NoticeArgs(), "Application: lettertable\nAll Characters are taken to clipboard.\n"
                          "--icon=dialog-information\n--urgency=normal\n--expire-time=5000\n");
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
}

TEST_F(GreekWindow, WithoutNotifySendLettersAreStillCopied) {
  // PATH holds just the temporary folder, which has no notify-send in this test.
  setenv("PATH", dir_.path().c_str(), 1);
  DoubleClick(0);
  EXPECT_EQ(gui::GetClipboardText(), "Αα");
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
  // A double click with no row selected copies nothing.
  gui::SetClipboardText("kept");
  // The text set beforehand would be gone if CopyLetters wrote an empty string.
  DoubleClick(-1);
  EXPECT_EQ(gui::GetClipboardText(), "kept");
}

TEST_F(GreekWindow, KeepsItsWidthAndFollowsTheHeight) {
  // A height of 150 is below the minimum of 200 that BuildGreekTable passes, so the window stops
  // at 200 and the table at 200 - 10 = 190.
  testkit::ResizeWindow(kMainWindow, 400, 150);
  testkit::Settle(100);
  ASSERT_TRUE(testkit::Drain(HandleEvent));
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 275);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 200);
  EXPECT_EQ(gui::ControlHeight(kTable), 190);
  // HandleEvent answers the close event with false, which ends the main loop.
  EXPECT_FALSE(testkit::Send(HandleEvent, gui::CloseEvent, kMainWindow, -1));
}

}  // namespace
