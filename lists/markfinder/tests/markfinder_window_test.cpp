/*
 * Drives the main window inside the test process: events go to HandleEvent, and the results are
 * read back from the list control and the recorded messages. The fixture gives each test a
 * temporary folder with its own small code table and makes it the working directory, because the
 * searches started by events look under the current folder. Tests may therefore change or delete
 * the table freely, and TearDown restores the old directory.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "markfinder_window.h"
#include "tests/temp_folder.h"

namespace {

using namespace markfinder;

// Title and text of the message box joined by a bar, the form in which the recorded messages are
// compared.
const std::string kMissing = "markfinder|Datenverzeichnis wurde nicht gefunden!";

class MarkWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a null buffer getcwd allocates the result itself, hence the free after copying it.
    char* cwd = getcwd(nullptr, 0);
    cwd_ = cwd;
    free(cwd);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    mkdir("Data", 0755);
    // Two rows share the code 2F, so a search by code can be seen to return more than one row.
    Write("1A\tBC846A\tNXP\tSOT-23\tBC546A\n2F\tBC850B\tNXP\tSOT-23\tBC550B\n"
          "1AM\tMMBT3904\tON\tSOT-23\t2N3904\n2F\tMMBT2907A\tON\tSOT-23\t2N2907A\n");
    ASSERT_TRUE(BuildMarkingCodeWindow());
    testkit::Settle();
  }
  // Windows a test left open are closed and their pending events flushed, so that nothing carries
  // over into the next test.
  void TearDown() override {
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
    // The folder is deleted when dir_ is destroyed, after TearDown, so the process must have left
    // it by then.
    ASSERT_EQ(chdir(cwd_.c_str()), 0);
  }
  // Replaces the whole file. The stream is a temporary and closes at the end of the statement, so
  // the text is written before a search reads it.
  static void Write(const std::string& text) { std::ofstream("Data/SMDCodes.txt", std::ios::binary) << text; }
  // Expects HandleEvent to return true, so the close of the main window cannot be sent through
  // here.
  static void Send(int code, int object) { ASSERT_TRUE(testkit::Send(HandleEvent, code, kMainWindow, object)); }
  static std::vector<std::string> Codes() {
    std::vector<std::string> c;
    // Code and device are joined, because the code alone would not tell the two 2F rows apart.
    for (int r = 0; r < gui::CountItems(kList); ++r) c.push_back(gui::GetItemText(kList, r, 0) + " " + gui::GetItemText(kList, r, 1));
    return c;
  }
  tableprobe::TempFolder dir_;
  std::string cwd_;
};

TEST_F(MarkWindow, WindowAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "SMD Code-Finder");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 600);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 320);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gui::WindowWidget(kMainWindow))));
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  struct Placed { int c, x, y, w, h; };
  for (const Placed p : {Placed{kFieldCode, 102, 5, 50, 26}, Placed{kSearchCode, 152, 3, 28, 28},
                         Placed{kFieldDevice, 257, 5, 80, 26}, Placed{kSearchDevice, 337, 3, 28, 28},
                         Placed{kFieldLeaded, 442, 5, 80, 26}, Placed{kSearchLeaded, 522, 3, 28, 28},
                         Placed{kList, 5, 35, 590, 280}, Placed{kAboutPicture, 556, 5, 48, 24}}) {
    EXPECT_EQ(gui::ControlX(p.c), p.x) << p.c;
    EXPECT_EQ(gui::ControlY(p.c), p.y) << p.c;
    EXPECT_EQ(gui::ControlWidth(p.c), p.w) << p.c;
    EXPECT_EQ(gui::ControlHeight(p.c), p.h) << p.c;
  }
  for (int b : {kSearchCode, kSearchDevice, kSearchLeaded}) {
    GtkButton* button = GTK_BUTTON(gui::Widget(b));
    EXPECT_EQ(gtk_button_get_relief(button), GTK_RELIEF_NONE);
    EXPECT_FALSE(gtk_button_get_focus_on_click(button));
    GtkWidget* image = gtk_button_get_image(button);
    ASSERT_TRUE(image && GTK_IS_IMAGE(image));
    gchar* stock = nullptr;
    // The stock name still belongs to the image and must not be freed.
    gtk_image_get_stock(GTK_IMAGE(image), &stock, nullptr);
    EXPECT_STREQ(stock, "gtk-find");
    EXPECT_EQ(gui::GetText(b), "");
  }
  const std::pair<const char*, int> columns[] = {
      {"Code", 50}, {"Device", 120}, {"Manu.", 45}, {"Package", 70}, {"Leaded Equivalent/Data", 250}};
  ASSERT_EQ(gui::CountColumns(kList), 5);
  for (int k = 0; k < 5; ++k) {
    GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(kList)), k);
    EXPECT_STREQ(gtk_tree_view_column_get_title(col), columns[k].first);
    EXPECT_EQ(gtk_tree_view_column_get_fixed_width(col), columns[k].second);
  }
}

TEST_F(MarkWindow, SearchButtonsAndReturnByFocus) {
  // All three fields are filled with different keys, so a search that read the wrong field would
  // show other rows.
  gui::SetText(kFieldCode, "1a");
  gui::SetText(kFieldDevice, "mmbt");
  gui::SetText(kFieldLeaded, "55");
  Send(gui::ControlEvent, kSearchCode);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"1A BC846A", "1AM MMBT3904"}));
  EXPECT_EQ(gui::GetItemText(kList, 1, 4), "2N3904");
  Send(gui::ControlEvent, kSearchLeaded);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"2F BC850B"}));
  // Return searches by the focused field, whatever was clicked last.
  gui::SetActiveControl(kFieldDevice);
  Send(gui::MenuEvent, kItemSearch);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"1AM MMBT3904", "2F MMBT2907A"}));
  // The list belongs to no kind of search, so Return starts none and the rows of the device search
  // stay.
  gui::SetActiveControl(kList);
  Send(gui::MenuEvent, kItemSearch);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"1AM MMBT3904", "2F MMBT2907A"}));
  gui::SetText(kFieldCode, "zz");
  gui::SetActiveControl(kFieldCode);
  Send(gui::MenuEvent, kItemSearch);
  EXPECT_TRUE(Codes().empty());
  // An empty key finds no rows instead of all of them, and brings no message because the table
  // itself was loaded.
  gui::SetText(kFieldCode, "");
  Send(gui::ControlEvent, kSearchCode);
  EXPECT_TRUE(Codes().empty());
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
}

TEST_F(MarkWindow, FileIsReadAgainAtEverySearch) {
  gui::SetText(kFieldCode, "z9");
  Send(gui::ControlEvent, kSearchCode);
  EXPECT_TRUE(Codes().empty());
  // The line is appended while the window stays open, so the same search can find it only by
  // reading the file again. Its two fields are enough, since the reader fills up the rest.
  std::ofstream("Data/SMDCodes.txt", std::ios::app) << "Z9\tNEW1\n";
  Send(gui::ControlEvent, kSearchCode);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"Z9 NEW1"}));
}

TEST_F(MarkWindow, MissingFileOrFolder) {
  gui::SetText(kFieldCode, "2f");
  Send(gui::ControlEvent, kSearchCode);
  ASSERT_EQ(Codes().size(), 2u);
  // No Data folder: the message, and the rows stay.
  unlink("Data/SMDCodes.txt");
  // rmdir removes only an empty folder, so the file had to go first.
  rmdir("Data");
  Send(gui::ControlEvent, kSearchCode);
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kMissing});
  EXPECT_EQ(Codes().size(), 2u);
  // A Data folder without the file is reported alike; nothing is created.
  testkit::Dialogs().Clear();
  mkdir("Data", 0755);
  Send(gui::ControlEvent, kSearchCode);
  // The earlier message was cleared, so this one must come from the second search.
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kMissing});
  EXPECT_EQ(Codes().size(), 2u);
  EXPECT_NE(access("Data/SMDCodes.txt", F_OK), 0);
}

TEST_F(MarkWindow, PictureOpensAbout) {
  Send(gui::ControlEvent, kAboutPicture);
  ASSERT_TRUE(gui::IsWindow(kAboutWindow));
  EXPECT_NE(gui::GetText(kAboutFirst).find("Table SMD-Code"), std::string::npos);
  // Send is tied to the main window, so the event for the About window is sent directly.
  ASSERT_TRUE(testkit::Send(HandleEvent, gui::ControlEvent, kAboutWindow, kAboutOkay));
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  // This is the one event for which HandleEvent returns false, the value that ends the loop in
  // main.
  EXPECT_FALSE(testkit::Send(HandleEvent, gui::CloseEvent, kMainWindow, -1));
}

}  // namespace
