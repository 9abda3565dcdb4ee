// The launcher window built in-process over a temporary program folder whose modules are stub programs.
#include <dirent.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "harness.h"
#include "launcher_window.h"

namespace {

namespace fs = std::filesystem;
using launcher::LauncherEntry;

// Signal 0 delivers nothing and just checks that the process exists. A zombie still exists for
// this check, so the result is true only once the child has also been reaped.
bool Gone(pid_t pid) { return kill(pid, 0) == -1 && errno == ESRCH; }

// Children of this test program that have ended but were not reaped.
int ZombieChildren() {
  int n = 0;
  DIR* d = opendir("/proc");
  while (dirent* e = readdir(d)) {
    std::ifstream f(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    // Entries of /proc that are no processes, or processes that ended meanwhile, give no line and
    // are skipped.
    if (!std::getline(f, line)) continue;
    // The command name stands in parentheses and may itself hold blanks or ")", so the fields are
    // counted from the last ")".
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    // Skips ") ", which leaves the state letter and then the parent id as the next two fields.
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    long ppid = 0;
    rest >> state >> ppid;
    if (ppid == getpid() && state == 'Z') ++n;
  }
  closedir(d);
  return n;
}

// Waits until the child has ended but is not yet reaped; false after 20 s.
bool EndsUnreaped(pid_t pid) {
  // Looks at /proc and never calls waitpid, so the ended child stays a zombie and the code under
  // test still has it to reap. A process that is already gone gives an empty line, and the wait
  // then runs to its time limit and returns false.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(f, line);
    const size_t close = line.rfind(')');
    if (close != std::string::npos && line.compare(close, 4, ") Z ") == 0) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    g_usleep(10000);
  }
}

void WriteFile(const fs::path& p, const std::string& text, mode_t mode = 0644) {
  // The temporary stream is closed at the end of this statement, so the text is on file before the
  // mode is set. chmod sets the mode exactly, whatever the umask; scripts that must run pass 0755.
  std::ofstream(p, std::ios::binary) << text;
  chmod(p.c_str(), mode);
}

// Each test gets a folder of its own. The launcher's entries, the working directory and PATH
// belong to the whole process, though, so TearDown has to put them back for the next test.
class LauncherWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    gchar* dir = g_dir_make_tmp("launcher win XXXXXX", nullptr);
    ASSERT_NE(dir, nullptr);
    folder_ = dir;
    g_free(dir);
    fs::create_directories(folder_ / "Modules" / "Pics");
    for (const char* name : {"stublongX64", "stubshortX64", "lister1X64"})
      fs::create_symlink(STUB_PATH, folder_ / "Modules" / name);
    // Two names that exist but cannot be started: a regular file without the x flag and a
    // directory. They part the check for the button's disabled look from the check at the start.
    WriteFile(folder_ / "Modules" / "noexecX64", "not a program\n");
    fs::create_directory(folder_ / "Modules" / "dirX64");
    savedCwd_ = fs::current_path();
    const char* path = getenv("PATH");
    savedPath_ = path ? path : "";
  }

  void TearDown() override {
    // The programs are stopped first, so that a test that failed halfway leaves no stub running
    // while its folder is removed.
    launcher::StopAllModules();
    launcher::StopAllLists();
    gui::CloseWindow(launcher::kAboutWindow);
    gui::CloseWindow(0);
    testkit::Settle(10);
    // Build moved into the folder, so the working directory is put back before that folder is
    // deleted; otherwise the next SetUp would ask for a current path that no longer exists.
    fs::current_path(savedCwd_);
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(folder_);
  }

  // Writes the list files (nullopt: file missing) and builds the window over the folder.
  void Build(std::optional<std::string> modules, std::optional<std::string> lists) {
    // An empty string is not the same as nullopt: it writes an empty file, which gives no entries
    // and no message about a missing file.
    if (modules) WriteFile(folder_ / "Ohmix-Modules.ini", *modules);
    if (lists) WriteFile(folder_ / "Ohmix-Lists.ini", *lists);
    launcher::SetProgramFolder(folder_.string());
    // The entries hold paths such as "Modules/stublongX64", so the working directory must be the
    // folder before the buttons are built and clicked.
    fs::current_path(folder_);
    launcher::BuildLauncherWindow();
    launcher::CreateLauncherPopupMenu();
    testkit::Settle();
  }

  bool Send(int code, int window, int object, int subType = 0) {
    return testkit::Send(launcher::HandleEvent, code, window, object, subType);
  }

  // A click on an entry button: GTK flips the toggle, then the event arrives.
  void Click(const LauncherEntry& e) {
    // Event and state are produced directly, not through GTK's input handling, so this also
    // reaches the handler for a button that is disabled.
    gui::SetState(e.button, !gui::GetState(e.button));
    Send(gui::ControlEvent, 0, e.button, gui::ControlLeftClick);
  }

  void Poll() { Send(gui::TimerEvent, 0, launcher::kPollTimer); }

  // The reference shows the live entry: its pid turns to -1 when the program is stopped or reaped.
  // Tests that need the id afterwards copy it first. An index out of range throws instead of
  // reading past the end.
  const LauncherEntry& Module(size_t i) { return launcher::ModuleEntries().at(i); }
  const LauncherEntry& List(size_t i) { return launcher::ListEntries().at(i); }

  fs::path folder_, savedCwd_;
  std::string savedPath_;
};

TEST_F(LauncherWindow, ButtonsFromTheListFiles) {
  // An icon for the first module only.
  GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 28, 28);
  gdk_pixbuf_fill(p, 0x3366ccff);
  ASSERT_TRUE(gdk_pixbuf_save(p, (folder_ / "Modules/Pics/stublong.png").c_str(), "png", nullptr, nullptr));
  g_object_unref(p);

  // Nine lines give six entries. "one TAB tab" has too few TABs, the blank line has none and
  // "../stublong" has an unsafe name. LF, CR LF and a lone CR all end a line here, and the last
  // line counts without an end mark although its three fields are empty.
  Build("stublong\tLong\tRuns long\n"
        "one\ttab\n"
        "\n"
        "stubshort\tShort\tEnds soon\r\n"
        "ghost\tGhost\tnot installed\r"
        "noexec\tNoExec\tno x flag\n"
        "dir\tDir\ta directory\n"
        "../stublong\tEscape\tleaves the folder\n"
        "\t\t",
        "lister1\tA list with a long label\tList tip");
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
  const auto& m = launcher::ModuleEntries();
  ASSERT_EQ(m.size(), 6u);
  const char* labels[] = {"Long", "Short", "Ghost", "NoExec", "Dir", ""};
  const char* exes[] = {"Modules/stublongX64", "Modules/stubshortX64", "Modules/ghostX64",
                        "Modules/noexecX64", "Modules/dirX64", "Modules/X64"};
  // Disabled are the missing file, the directory and the empty name, for which no "X64" exists.
  // The file without the x flag stays enabled, since the button reflects existence alone; its
  // failure shows on the click.
  const bool disabled[] = {false, false, true, false, true, true};
  for (size_t i = 0; i < m.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m[i].label, labels[i]);
    EXPECT_EQ(m[i].exe, exes[i]);
    EXPECT_EQ(gui::IsDisabled(m[i].button), disabled[i]);
    EXPECT_EQ(gui::ControlX(m[i].button), 2);
    // The third button, i = 2, is at 5 + 130 = 135, which leaves a gap of 5 below the 60 high
    // button before it.
    EXPECT_EQ(gui::ControlY(m[i].button), 5 + 65 * static_cast<int>(i));
    EXPECT_EQ(gui::ControlWidth(m[i].button), 120);
    EXPECT_EQ(gui::ControlHeight(m[i].button), 60);
    EXPECT_EQ(gui::GetState(m[i].button), 0);
    EXPECT_EQ(m[i].running, 0);
    EXPECT_EQ(m[i].pid, -1);
  }
  // Six entries need 5 + 390 = 395, whether their buttons are enabled or not.
  EXPECT_EQ(gui::ScrollAreaInnerHeight(launcher::kModuleArea), 5 + 65 * 6);
  EXPECT_EQ(gui::ScrollAreaInnerWidth(launcher::kModuleArea), 128);
  gchar* tip = gtk_widget_get_tooltip_text(gui::Widget(m[1].button));
  EXPECT_STREQ(tip, "Ends soon");
  g_free(tip);

  GtkButton* withIcon = GTK_BUTTON(gui::Widget(m[0].button));
  EXPECT_NE(gtk_button_get_image(withIcon), nullptr);
  EXPECT_EQ(gtk_button_get_image_position(withIcon), GTK_POS_TOP);
  EXPECT_STREQ(gtk_button_get_label(withIcon), "Long");
  // The second module has no picture in Modules/Pics, and its button simply goes without an image.
  EXPECT_EQ(gtk_button_get_image(GTK_BUTTON(gui::Widget(m[1].button))), nullptr);

  ASSERT_EQ(launcher::ListEntries().size(), 1u);
  const LauncherEntry& l = List(0);
  EXPECT_EQ(l.exe, "Modules/lister1X64");
  EXPECT_FALSE(gui::IsDisabled(l.button));
  GtkLabel* label = GTK_LABEL(gtk_bin_get_child(GTK_BIN(gui::Widget(l.button))));
  EXPECT_EQ(gtk_label_get_justify(label), GTK_JUSTIFY_CENTER);
  EXPECT_TRUE(gtk_label_get_line_wrap(label));
  EXPECT_EQ(gtk_label_get_width_chars(label), 16);

  EXPECT_FALSE(gui::IsHidden(launcher::kModuleArea));
  EXPECT_TRUE(gui::IsHidden(launcher::kListArea));
  EXPECT_TRUE(gui::IsControl(launcher::kLogo));
  EXPECT_TRUE(gui::IsControl(launcher::kPageSwitch));
  EXPECT_EQ(gui::GetWindowTitle(0), "Ohmix");
  EXPECT_TRUE(gui::HasShortcut(0, gui::kKeyF1));
}

TEST_F(LauncherWindow, TenEntriesFillTheScrollArea) {
  std::string ini;
  for (int i = 0; i < 10; ++i) ini += "m" + std::to_string(i) + "\tM" + std::to_string(i) + "\tT\n";
  Build(ini, "");
  ASSERT_EQ(launcher::ModuleEntries().size(), 10u);
  // 5 + 65 * 10 = 655. The last button starts at 5 + 65 * 9 = 590 and ends at 650, so the same
  // margin of 5 remains below it. None of these programs exists, which does not change the layout.
  EXPECT_EQ(gui::ScrollAreaInnerHeight(launcher::kModuleArea), 655);
  EXPECT_EQ(gui::ControlY(Module(9).button), 590);
}

TEST_F(LauncherWindow, MissingListFilesAreReportedModulesFirst) {
  // Both files are missing, yet each is reported on its own and the window is still built with
  // both areas.
  Build(std::nullopt, std::nullopt);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            (std::vector<std::string>{"Ohmix Starter|Ohmix-Modules.ini in Ohmix-directory is missing!",
                                      "Ohmix Starter|Ohmix-Lists.ini in Ohmix-directory is missing!"}));
  EXPECT_TRUE(gui::IsWindow(0));
  EXPECT_TRUE(gui::IsControl(launcher::kModuleArea));
  EXPECT_TRUE(gui::IsControl(launcher::kListArea));
}

TEST_F(LauncherWindow, StartAskStopAndRestart) {
  Build("stublong\tLong\tt\n", "");
  Click(Module(0));
  // Copied, because the entry loses this id when the program is stopped, and the checks below
  // still need it.
  const pid_t first = Module(0).pid;
  ASSERT_GT(first, 0);
  EXPECT_EQ(Module(0).running, 1);
  EXPECT_EQ(gui::GetState(Module(0).button), 1);
  EXPECT_EQ(kill(first, 0), 0);
  // Polling a running program must leave its button pressed.
  Poll();
  EXPECT_EQ(gui::GetState(Module(0).button), 1);

  // No: the program keeps running; the released button is pressed again by the next poll.
  testkit::Dialogs().answers = {"No"};
  Click(Module(0));
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Ohmix|Stop Module Long ?"});
  EXPECT_EQ(testkit::Dialogs().seen.back().buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(Module(0).pid, first);
  // The click itself released the button, and answering No does not press it again; until the next
  // poll the look and the running program disagree.
  EXPECT_EQ(gui::GetState(Module(0).button), 0);
  Poll();
  EXPECT_EQ(gui::GetState(Module(0).button), 1);
  EXPECT_EQ(kill(first, 0), 0);

  // Yes: killed and reaped, nothing left behind.
  testkit::Dialogs().answers = {"Yes"};
  Click(Module(0));
  EXPECT_TRUE(Gone(first));
  EXPECT_EQ(Module(0).pid, -1);
  EXPECT_EQ(Module(0).running, 0);
  EXPECT_EQ(gui::GetState(Module(0).button), 0);
  EXPECT_EQ(ZombieChildren(), 0);

  // A new click starts a new process.
  testkit::Dialogs().Clear();
  Click(Module(0));
  EXPECT_GT(Module(0).pid, 0);
  EXPECT_EQ(Module(0).running, 1);
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(LauncherWindow, ProgramEndingByItselfIsReapedAndReleased) {
  Build("stubshort\tShort\tt\n", "");
  Click(Module(0));
  const pid_t pid = Module(0).pid;
  ASSERT_GT(pid, 0);
  // Without this wait the single poll below could come while the stub still runs and would rightly
  // change nothing. Here the child is certain to be a zombie when the poll looks at it.
  ASSERT_TRUE(EndsUnreaped(pid)) << "the stub still runs after 20 s";
  Poll();
  EXPECT_EQ(Module(0).pid, -1);
  EXPECT_EQ(Module(0).running, 0);
  EXPECT_EQ(gui::GetState(Module(0).button), 0);
  EXPECT_TRUE(Gone(pid));
  EXPECT_EQ(ZombieChildren(), 0);
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(LauncherWindow, ProgramThatCannotStart) {
  Build("noexec\tNoExec\tt\n", "noexec\tList\tt\n");
  // Both lists name the same file, so the message must be the same from either page. The page is
  // switched first because clicks are routed to the page that is shown.
  for (bool lists : {false, true}) {
    SCOPED_TRACE(lists);
    testkit::Dialogs().Clear();
    gui::SetState(launcher::kPageSwitch, lists);
    Send(gui::ControlEvent, 0, launcher::kPageSwitch, gui::ControlLeftClick);
    const LauncherEntry& e = lists ? List(0) : Module(0);
    Click(e);
    EXPECT_EQ(testkit::Dialogs().Messages(),
              std::vector<std::string>{
                  "Ohmix:|Modul: 'Modules/noexecX64' doesn't start!\nCheck existence and executable-flag."});
    EXPECT_EQ(gui::GetState(e.button), 0);
    EXPECT_EQ(e.running, 0);
    EXPECT_EQ(e.pid, -1);
  }
  EXPECT_EQ(ZombieChildren(), 0);
}

// Names and labels from the list files are quoted in messages by a short head only.
TEST_F(LauncherWindow, LongNamesAndLabelsAreQuotedShort) {
  const std::string name(5000, 'n'), label(5000, 'L');
  Build(name + "\tLong\tt\nstublong\t" + label + "\tt\n", "");
  // With 5000 characters the file name is beyond what Linux file systems allow, so no such program
  // can exist and the start must fail.
  Click(Module(0));
  // "Modules/" has 8 characters and 32 of the name follow, so 40 stand before the ellipsis, as
  // many as the label keeps in the stop question below.
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{"Ohmix:|Modul: 'Modules/" + std::string(32, 'n') +
                                     "…' doesn't start!\nCheck existence and executable-flag."});
  testkit::Dialogs().Clear();
  Click(Module(1));
  ASSERT_GT(Module(1).pid, 0);
  testkit::Dialogs().answers = {"Yes"};
  Click(Module(1));
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{"Ohmix|Stop Module " + std::string(40, 'L') + "… ?"});
  EXPECT_EQ(Module(1).pid, -1);
}

TEST_F(LauncherWindow, PageSwitchRoutesClicksToTheShownPage) {
  Build("stublong\tLong\tt\n", "lister1\tLister\tt\n");
  gui::SetState(launcher::kPageSwitch, 1);
  Send(gui::ControlEvent, 0, launcher::kPageSwitch, gui::ControlLeftClick);
  EXPECT_TRUE(gui::IsHidden(launcher::kModuleArea));
  EXPECT_FALSE(gui::IsHidden(launcher::kListArea));

  Click(List(0));
  ASSERT_GT(List(0).pid, 0);
  // Both pages have an entry at index 0; the click on the list entry must not start the module.
  EXPECT_EQ(Module(0).pid, -1);
  testkit::Dialogs().answers = {"Yes"};
  Click(List(0));
  // The question for a list entry goes without the word "Module".
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Ohmix|Stop Lister ?"});
  EXPECT_EQ(List(0).pid, -1);

  gui::SetState(launcher::kPageSwitch, 0);
  Send(gui::ControlEvent, 0, launcher::kPageSwitch, gui::ControlLeftClick);
  EXPECT_FALSE(gui::IsHidden(launcher::kModuleArea));
  EXPECT_TRUE(gui::IsHidden(launcher::kListArea));
}

TEST_F(LauncherWindow, StopAllEndsEveryStartedProgram) {
  Build("stublong\tA\tt\nstubshort\tB\tt\n", "lister1\tL\tt\n");
  Click(Module(0));
  Click(Module(1));
  gui::SetState(launcher::kPageSwitch, 1);
  Send(gui::ControlEvent, 0, launcher::kPageSwitch, gui::ControlLeftClick);
  Click(List(0));
  // Taken before the stop, which resets the ids in the entries.
  const pid_t pids[] = {Module(0).pid, Module(1).pid, List(0).pid};
  for (pid_t p : pids) ASSERT_GT(p, 0);
  gui::Delay(1300);  // the short one has ended by itself, unpolled
  // False ends the event loop and does no more than that; the caller then stops the programs, as
  // main does with the same two calls.
  EXPECT_FALSE(Send(gui::CloseEvent, 0, -1));
  // No poll has run since the short program ended, so its entry still holds the id of a zombie.
  // Stopping all must reap that one too, not just kill those that run.
  launcher::StopAllModules();
  launcher::StopAllLists();
  for (pid_t p : pids) EXPECT_TRUE(Gone(p)) << p;
  EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(LauncherWindow, ManualOpensWithTheDesktopOpener) {
  Build("", "");
  // Missing manual.
  Send(gui::MenuEvent, 0, launcher::kMenuManual);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{
                "Ohmix Starter|'Ohmix.pdf' wurde im Programm-\nHauptverzeichnis nicht gefunden!"});

  // A stand-in opener on PATH records its arguments; the folder name holds a blank.
  testkit::Dialogs().Clear();
  WriteFile(folder_ / "Ohmix.pdf", "%PDF-1.4\n");
  fs::create_directory(folder_ / "bin");
  const fs::path log = folder_ / "opener.log";
  // Each call appends two lines, the number of arguments and the first argument. A count of 1
  // proves that the blank in the path did not split it. The log's own path is quoted in the script
  // for the same reason.
  WriteFile(folder_ / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" + log.string() + "'\n",
            0755);
  // PATH holds this one folder, so a desktop opener installed on the machine cannot be found. The
  // script does not depend on PATH: /bin/sh is named in full and printf is built into the shell.
  setenv("PATH", (folder_ / "bin").c_str(), 1);
  // The opener runs on its own after the menu event returns, so its log is read again up to 200
  // times with 10 ms between. On a timeout the text so far is returned, and the comparison then
  // shows what is missing.
  auto waitLog = [&](size_t lines) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
      std::ifstream f(log);
      std::stringstream s;
      s << f.rdbuf();
      text = s.str();
      if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
      gui::Delay(10);
    }
    return text;
  };
  const std::string once = "1\n" + (folder_ / "Ohmix.pdf").string() + "\n";
  Send(gui::MenuEvent, 0, launcher::kMenuManual);
  EXPECT_EQ(waitLog(2), once);
  // "Help... F1" goes the same way; "back =>" does nothing.
  Send(gui::MenuEvent, 0, launcher::kMenuHelp);
  Send(gui::MenuEvent, 0, launcher::kMenuBack);
  // Four lines are two starts in all: one from the manual item and one from help, with nothing
  // added by the back item.
  EXPECT_EQ(waitLog(4), once + once);
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
  gui::Delay(200);  // the child watch reaps the openers
  EXPECT_EQ(ZombieChildren(), 0);

  // gnome-open stands in when xdg-open is missing; with neither nothing happens.
  fs::rename(folder_ / "bin" / "xdg-open", folder_ / "bin" / "gnome-open");
  Send(gui::MenuEvent, 0, launcher::kMenuManual);
  EXPECT_EQ(waitLog(6), once + once + once);
  fs::remove(folder_ / "bin" / "gnome-open");
  // The manual exists but no opener is left; this case stays silent, unlike the missing manual
  // above.
  Send(gui::MenuEvent, 0, launcher::kMenuManual);
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(LauncherWindow, AboutWindowOpensOnceAndCloses) {
  Build("", "");
  Send(gui::ControlEvent, 0, launcher::kLogo, gui::ControlLeftClick);
  // The second click finds the window open. One Okay below is enough to close it, so no second
  // window was stacked on the first.
  Send(gui::ControlEvent, 0, launcher::kLogo, gui::ControlLeftClick);
  ASSERT_TRUE(gui::IsWindow(launcher::kAboutWindow));
  EXPECT_EQ(gui::GetWindowTitle(launcher::kAboutWindow), "About");
  GtkLabel* label = GTK_LABEL(gui::Widget(launcher::kAboutFirst));
  EXPECT_EQ(gtk_label_get_width_chars(label), 40);
  EXPECT_STREQ(gtk_label_get_text(label),
               "Ohmix Starter\n\nZentraler Starter für Module des Elektronik-\nApp-Paketes Ohmix");
  EXPECT_EQ(gui::GetText(launcher::kAboutOkay), "Okay");
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(gui::WindowWidget(launcher::kAboutWindow))), nullptr);
  // True keeps the loop running: closing this window does not end the launcher, whereas a close
  // event for window 0 does.
  EXPECT_TRUE(Send(gui::ControlEvent, launcher::kAboutWindow, launcher::kAboutOkay, gui::ControlLeftClick));
  EXPECT_FALSE(gui::IsWindow(launcher::kAboutWindow));
  Send(gui::ControlEvent, 0, launcher::kLogo, gui::ControlLeftClick);
  EXPECT_TRUE(Send(gui::CloseEvent, launcher::kAboutWindow, -1));
  EXPECT_FALSE(gui::IsWindow(launcher::kAboutWindow));
  EXPECT_TRUE(gui::IsWindow(0));
}

TEST_F(LauncherWindow, ResizingKeepsTheWidthAndStretchesBothPages) {
  Build("stublong\tLong\tt\n", "");
  testkit::ResizeWindow(0, 300, 400);
  // The new size arrives some time after the request, so this waits up to 50 rounds of 20 ms.
  // Draining then hands the queued events to the launcher, which adjusts its areas.
  for (int i = 0; i < 50 && gui::WindowHeight(0) != 400; ++i) testkit::Settle(20);
  testkit::Drain(launcher::HandleEvent);
  // The requested width of 300 is not taken over, while the height of 400 is.
  EXPECT_EQ(gui::WindowWidth(0), 153);
  EXPECT_EQ(gui::WindowHeight(0), 400);
  // From 400 the area loses 35 above and 5 below, which gives 360. The hidden list area must
  // follow too, or it would have the old height when the page is switched.
  EXPECT_EQ(gui::ControlHeight(launcher::kModuleArea), 360);
  EXPECT_EQ(gui::ControlHeight(launcher::kListArea), 360);
  EXPECT_EQ(gui::ControlY(launcher::kModuleArea), 35);
  EXPECT_EQ(gui::ControlWidth(launcher::kListArea), 149);
}

}  // namespace
