/*
 * Checks the toolkit against real GTK windows and a real faulting program. The fixture's tests
 * open a main window, add the About window or buttons, and let the harness send events through
 * AboutLoop before looking at the widgets. The report is tested twice: in this process, through
 * the dialogs the harness records, and in a forked probe whose report window is found and closed
 * with wmctrl. That last test needs a running window manager.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "about.h"
#include "buttons.h"
#include "errorreport.h"
#include "gui.h"
#include "harness.h"

namespace {

// An event loop with only the About handling.
bool AboutLoop(const gui::Event& e) {
  // The handler must claim exactly the events of window 1, whether or not they close it. This is
  // checked for each event a test sends through the loop.
  EXPECT_EQ(tk::HandleAboutEvent(e, 1, 22), e.window == 1);
  return true;
}

// Counts by title among the visible toplevels, so a second About window shows up even if both were
// opened under the same number.
int CountAboutWindows() {
  int n = 0;
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next) {
    GtkWindow* w = GTK_WINDOW(l->data);
    if (gtk_widget_get_visible(GTK_WIDGET(w)) && gtk_window_get_title(w) &&
        std::string(gtk_window_get_title(w)) == "About")
      ++n;
  }
  // Frees only the list; the windows belong to GTK.
  g_list_free(tops);
  return n;
}

class ToolkitWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui::OpenWindow(0, -1, -1, 400, 200, "Main", gui::kWindowNormal));
    // Its text is compared after the About window has come and gone, to show that the main
    // window's controls are left alone.
    gui::TextField(1, 10, 10, 100, 26, "keep me");
  }
  void TearDown() override {
    // Closes an About window that a failed test left open, so that the next test starts without
    // it.
    gui::CloseWindow(1);
    gui::CloseWindow(0);
  }
};

TEST_F(ToolkitWindow, AboutWindowOpensOnceAndClosesByOkayOrCloseBox) {
  tk::AboutContent c;
  c.firstControl = 22;
  c.markup = tk::AboutMarkup("DIVA", "Berechnungen zu Spannung, Strom, Widerstand u. Leistung.");
  tk::AboutWindow(c);
  // The second call comes while the window is open and must not add another.
  tk::AboutWindow(c);
  testkit::Settle(50);
  EXPECT_EQ(CountAboutWindows(), 1);
  // The button's number is firstControl + 4, here 22 + 4 = 26. Number 23 stays unused.
  EXPECT_EQ(gui::GetText(26), "Okay");
  EXPECT_FALSE(gui::IsControl(23));
  EXPECT_EQ(gui::GetText(22), "Ohmix-Modul: DIVA\n\nBerechnungen zu Spannung, Strom, Widerstand u. Leistung.");
  GtkLabel* label = GTK_LABEL(gui::Widget(22));
  EXPECT_EQ(gtk_label_get_width_chars(label), 60);
  EXPECT_TRUE(gtk_label_get_line_wrap(label));
  EXPECT_EQ(gui::ControlY(26), 160);
  EXPECT_EQ(gui::GetActiveControl(), 26);

  testkit::Send(AboutLoop, gui::ControlEvent, 0, 26, gui::ControlLeftClick);  // not the About window's
  EXPECT_TRUE(gui::IsWindow(1));
  testkit::Send(AboutLoop, gui::ControlEvent, 1, 26, gui::ControlLeftClick);
  EXPECT_FALSE(gui::IsWindow(1));
  tk::AboutWindow(c);
  testkit::Send(AboutLoop, gui::CloseEvent, 1, -1);
  EXPECT_FALSE(gui::IsWindow(1));
  // "Okay" is the default button: Return closes the window.
  tk::AboutWindow(c);
  testkit::Settle(30);
  EXPECT_TRUE(gtk_widget_has_default(gui::Widget(26)));
  ASSERT_TRUE(gtk_test_widget_send_key(gui::Widget(26), gui::kKeyReturn, static_cast<GdkModifierType>(0)));
  // The key press only queues the button's event; the window closes once the loop has handled it.
  testkit::Drain(AboutLoop);
  EXPECT_FALSE(gui::IsWindow(1));
  EXPECT_EQ(gui::GetText(1), "keep me");
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(ToolkitWindow, LongAboutTextsFitTheirBox) {
  tk::AboutContent c;
  c.firstControl = 54;
  c.window = 5;
  c.markup = tk::AboutMarkup("RCL Parallel-Seriell", "Berechnungen zum Wickeln von Spulen mit Kern. Mit Kern-, "
                                                     "Körper-, Drahttabellen, Widerstands- u. Längen-Berechnung.");
  tk::AboutWindow(c);
  testkit::Settle(50);
  int w, h;
  // Measured after Settle, when the label has its real width and the text is wrapped. The limits
  // below are the room the text may take, 270 by 90 pixels.
  pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(gui::Widget(54))), &w, &h);
  EXPECT_LE(h, 90);
  EXPECT_LE(w, 270);
  gui::CloseWindow(5);
}

TEST_F(ToolkitWindow, StockButtonsAndImageLabels) {
  EXPECT_EQ(tk::StockButton(19, 10, 50, 100, 36, "gtk-close"), 19);
  // With -1 the toolkit picks a free number and returns it; a given number is returned unchanged.
  const int automatic = tk::StockButton(-1, 120, 50, 100, 36, "gtk-save");
  EXPECT_GE(automatic, 0);
  EXPECT_NE(automatic, 19);
  EXPECT_TRUE(gtk_button_get_use_stock(GTK_BUTTON(gui::Widget(19))));
  // The text read back is the stock id, not the label shown to the user.
  EXPECT_EQ(gui::GetText(19), "gtk-close");

  gui::Button(18, 10, 100, 160, 36, "");
  GtkWidget* image = gtk_image_new_from_stock("gtk-dialog-question", GTK_ICON_SIZE_BUTTON);
  tk::SetButtonImageLabel(18, image, "Calculate", 0);
  EXPECT_EQ(gtk_button_get_image(GTK_BUTTON(gui::Widget(18))), image);
  EXPECT_EQ(gui::GetText(18), "Calculate");
  EXPECT_EQ(gtk_button_get_image_position(GTK_BUTTON(gui::Widget(18))), GTK_POS_LEFT);
  EXPECT_FALSE(tk::GetSystemFontName().empty());
  EXPECT_GT(tk::GetSystemFontSize(), 0);
}

TEST(ErrorReportMode, ShowsTheReportPassedOnTheCommandLine) {
  // After the mode switch come caption, signal number and source line. The message is not passed
  // but found from the signal, 11. The count of 5 leaves out the closing null.
  const char* argv[] = {"probe", "--ohmix-error-report", "DIVA-Error", "11", "42", nullptr};
  EXPECT_TRUE(tk::RunErrorReportMode(5, const_cast<char**>(argv)));
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"DIVA-Error|A program error was detected:\n\nError Message:   "
                                      "Segmentation violation\nError Code:      11\nSourcecode line: 42\n"}));
  const char* plain[] = {"probe", nullptr};
  // Without the switch the function must return false, so that the program goes on with its normal
  // start.
  EXPECT_FALSE(tk::RunErrorReportMode(1, const_cast<char**>(plain)));
}

// The error report process test lists and closes windows through the window manager.
[[maybe_unused]] const bool kUsesWindowManager = testkit::RequireWindowManager();

bool WindowShown(const std::string& title) {
  // The pipe's status is that of grep, so the result is true only if a listed line ends in the
  // title. Without wmctrl it is false.
  std::string cmd = "wmctrl -l 2>/dev/null | grep -q ' " + title + "$'";
  return std::system(cmd.c_str()) == 0;
}

// Waits for the child for up to `seconds`; returns its wait status or -1.
int WaitChild(pid_t pid, int seconds) {
  // Twenty polls of 50 ms make one second. WNOHANG keeps waitpid from blocking past the limit.
  for (int i = 0; i < seconds * 20; ++i) {
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

TEST(ErrorReportProcess, FaultShowsReportThenExitsWithSignalStatus) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl(PROBE_PATH, PROBE_PATH, "segv", nullptr);
    // Reached only if execl fails. _exit keeps the forked copy from running on as a second test
    // program.
    _exit(127);
  }
  bool shown = false;
  // Waits up to 10 s, 200 polls of 50 ms.
  for (int i = 0; i < 200 && !shown; ++i) {
    shown = WindowShown("Probe-Error");
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(shown);
  kill(pid, SIGSEGV);  // a second fault while the report shows must not hang
  // Here -1 is the good result: after one second the probe has neither ended nor been killed by
  // the second signal.
  EXPECT_EQ(WaitChild(pid, 1), -1) << "the program waits for the report";
  // Closing the report window is what lets the waiting probe go on and exit.
  ASSERT_EQ(std::system("wmctrl -c Probe-Error"), 0);
  const int status = WaitChild(pid, 10);
  // Keeps a hung probe from outliving the test. A status of -1 does not count as a normal exit, so
  // the next check then fails.
  if (status == -1) kill(pid, SIGKILL);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 139);
}

}  // namespace
