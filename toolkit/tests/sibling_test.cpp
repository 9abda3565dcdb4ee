// Sibling programs under the window manager: process lookup by name, start-or-raise, ending the own copy.
// Stub programs stand in for the siblings; their names carry this test's process id, so programs of the same
// name elsewhere on the machine cannot answer for them.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver.h"
#include "gui.h"
#include "sibling.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Alive(pid_t pid) { return kill(pid, 0) == 0; }

// Waits until the process has ended (gone, or ended and not yet reaped); false after 10 s.
bool Ends(pid_t pid) {
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const std::string s = ReadFile(stat);
    if (s.empty() || s.find(") Z ") != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    e2e::Sleep(10);
  }
}

unsigned long ActiveWindow() { return std::strtoul(e2e::Run({"xdotool", "getactivewindow"}).c_str(), nullptr, 10); }

// Waits until the window is the active one.
bool BecomesActive(unsigned long window) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ActiveWindow() != window) {
    if (std::chrono::steady_clock::now() > end) return false;
    e2e::Sleep(50);
  }
  return true;
}

// A folder in which the stub is linked under sibling names; the test works with it as its working directory.
class SiblingPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sibling-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    chmod(dir_.c_str(), 0755);
    oldCwd_ = g_get_current_dir();
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    oldPath_ = g_getenv("PATH");
    tag_ = std::to_string(100000 + getpid() % 100000).substr(1);
  }
  void TearDown() override {
    g_setenv("PATH", oldPath_.c_str(), TRUE);
    EXPECT_EQ(chdir(oldCwd_), 0);
    g_free(oldCwd_);
    for (const auto& f : made_) unlink(f.c_str());
    rmdir(dir_.c_str());
  }

  // A sibling program whose executable "./<name>X64" is the stub (or `target`); its window is "Stub <name>X64".
  tk::SiblingProgram Program(const std::string& stem, const std::string& target = STUB_PATH) {
    const std::string name = stem + tag_;
    Link(target, name + tk::kArchSuffix);
    return {name, "Stub " + name + tk::kArchSuffix};
  }
  void Link(const std::string& target, const std::string& file) {
    EXPECT_EQ(symlink(target.c_str(), file.c_str()), 0);
    made_.push_back(dir_ + "/" + file);
  }
  // PATH holding only links to the named tools.
  void OnlyTools(std::initializer_list<const char*> tools) {
    const std::string bin = dir_ + "/bin";
    mkdir(bin.c_str(), 0755);
    for (const char* t : tools) {
      gchar* path = g_find_program_in_path(t);
      ASSERT_NE(path, nullptr) << t;
      Link(path, std::string("bin/") + t);
      g_free(path);
    }
    made_.push_back(bin);  // removed after the links
    g_setenv("PATH", bin.c_str(), TRUE);
  }
  void RestorePath() { g_setenv("PATH", oldPath_.c_str(), TRUE); }

  std::string dir_;
  gchar* oldCwd_ = nullptr;
  std::string oldPath_;
  std::string tag_;
  std::vector<std::string> made_;
};

TEST_F(SiblingPrograms, FirstClickStartsSecondRaisesAClosedSiblingIsStartedAgain) {
  // 14 characters, like "decadetableX64" and "combifinderX64".
  tk::Sibling s{Program("decade")};
  ASSERT_EQ((s.program.name + tk::kArchSuffix).size(), 14u);
  const tk::SiblingProgram other = Program("oth");
  e2e::App otherApp;
  ASSERT_TRUE(otherApp.Start(dir_ + "/" + other.name + tk::kArchSuffix));

  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kStarted);
  const pid_t first = s.child;
  ASSERT_GT(first, 0);
  EXPECT_EQ(getpgid(first), first);
  const unsigned long window = e2e::WaitWindow(s.program.title);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(tk::GetPidByName(s.program.name + tk::kArchSuffix), first);

  const unsigned long otherId = e2e::WaitWindow(other.title);
  ASSERT_NE(otherId, 0u);
  e2e::Activate(otherId);
  ASSERT_TRUE(BecomesActive(otherId));

  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kRaised);
  EXPECT_EQ(s.child, first);
  EXPECT_EQ(s.pid, first);
  EXPECT_TRUE(BecomesActive(window));
  EXPECT_EQ(e2e::Run({"pgrep", "-c", "-x", s.program.name + tk::kArchSuffix}), "1\n");

  // The user closes the sibling: the next click starts a new copy.
  e2e::Close(window);
  ASSERT_TRUE(e2e::WaitWindowGone(s.program.title));
  ASSERT_TRUE(Ends(first)) << "the closed sibling still runs after 10 s";
  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kStarted);
  EXPECT_NE(s.child, 0);
  EXPECT_NE(e2e::WaitWindow(s.program.title), 0u);

  // Closing the starter ends its own copy.
  const pid_t second = s.child;
  tk::EndSibling(s);
  EXPECT_EQ(s.child, 0);
  EXPECT_FALSE(Alive(second));
  EXPECT_TRUE(e2e::WaitWindowGone(s.program.title));
}

TEST_F(SiblingPrograms, SiblingStartedElsewhereIsRaisedButNeverEnded) {
  tk::Sibling s{Program("tbl")};
  e2e::App launcherStarted;
  ASSERT_TRUE(launcherStarted.Start(dir_ + "/" + s.program.name + tk::kArchSuffix));
  ASSERT_NE(e2e::WaitWindow(s.program.title), 0u);

  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kRaised);
  EXPECT_EQ(s.child, 0);
  EXPECT_EQ(s.pid, launcherStarted.pid());
  tk::EndSibling(s);
  EXPECT_TRUE(launcherStarted.Running());
}

TEST_F(SiblingPrograms, WithoutWmctrlTheStartWorksAndTheRaiseFailsQuietly) {
  tk::Sibling s{Program("tbl")};
  OnlyTools({"ps"});
  EXPECT_EQ(tk::WhichProgram("wmctrl"), "");
  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kStarted);
  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kNone);
  RestorePath();
  EXPECT_NE(e2e::WaitWindow(s.program.title), 0u);
  EXPECT_EQ(e2e::Run({"pgrep", "-c", "-x", s.program.name + tk::kArchSuffix}), "1\n");
  tk::EndSibling(s);
}

TEST_F(SiblingPrograms, WithoutPsOnlyTheOwnCopyPreventsASecondStart) {
  tk::Sibling s{Program("tbl")};
  OnlyTools({});
  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kStarted);
  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kNone);
  EXPECT_EQ(s.pid, 0);
  RestorePath();
  EXPECT_NE(e2e::WaitWindow(s.program.title), 0u);
  tk::EndSibling(s);
}

TEST_F(SiblingPrograms, TheHandedOverValueIsOneArgument) {
  tk::Sibling s{Program("cmb")};
  const std::string value = "4k7 -x \"a b\"; rm -rf ~";
  ASSERT_EQ(tk::StartOrRaise(s, value), tk::SiblingAction::kStarted);
  // The command line is read once the program runs (its window is there), not while it is still being started.
  ASSERT_NE(e2e::WaitWindow(s.program.title), 0u);
  const std::string expected = "./" + s.program.name + tk::kArchSuffix + '\0' + value + '\0';
  EXPECT_EQ(ReadFile("/proc/" + std::to_string(s.child) + "/cmdline"), expected);
  tk::EndSibling(s);
  ASSERT_TRUE(e2e::WaitWindowGone(s.program.title));

  // No value: no argument at all.
  ASSERT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kStarted);
  ASSERT_NE(e2e::WaitWindow(s.program.title), 0u);
  EXPECT_EQ(ReadFile("/proc/" + std::to_string(s.child) + "/cmdline"), "./" + s.program.name + "X64" + '\0');
  tk::EndSibling(s);
}

TEST_F(SiblingPrograms, AMissingExecutableStartsNothing) {
  tk::Sibling s{{"absent" + tag_, "Absent"}};
  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kNone);
  EXPECT_EQ(s.child, 0);
  // Not executable.
  const std::string file = s.program.name + tk::kArchSuffix;
  std::ofstream(file) << "text";
  made_.push_back(dir_ + "/" + file);
  EXPECT_EQ(tk::StartOrRaise(s), tk::SiblingAction::kNone);
}

TEST_F(SiblingPrograms, LookupSeesOnlyLiveProgramsOfTheOwnUser) {
  // An ended child not yet reaped.
  const std::string zombie = Program("zmb", "/bin/true").name + tk::kArchSuffix;
  e2e::App ended;
  ASSERT_TRUE(ended.Start(dir_ + "/" + zombie));
  const std::string stat = "/proc/" + std::to_string(ended.pid()) + "/stat";
  for (int i = 0; i < 100 && ReadFile(stat).find(") Z ") == std::string::npos; ++i) e2e::Sleep(20);
  ASSERT_NE(ReadFile(stat).find(") Z "), std::string::npos);
  EXPECT_EQ(tk::GetPidByName(zombie), 0);

  // Names that are no single command name.
  EXPECT_EQ(tk::GetPidByName(""), 0);
  EXPECT_EQ(tk::GetPidByName(zombie + ",init"), 0);
  EXPECT_EQ(tk::GetPidByName("\"a b\" -e"), 0);

  if (geteuid() != 0) GTEST_SKIP() << "another user's program needs root to start";
  const std::string foreign = Program("fgn", "/bin/sleep").name + tk::kArchSuffix;
  const std::string path = dir_ + "/" + foreign;
  gchar* argv[] = {const_cast<gchar*>(path.c_str()), const_cast<gchar*>("30"), nullptr};
  GPid pid = 0;
  ASSERT_TRUE(g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                            [](gpointer) {
                              if (setgid(65534) != 0 || setuid(65534) != 0) _exit(127);
                            },
                            nullptr, &pid, nullptr));
  e2e::Sleep(100);
  ASSERT_TRUE(Alive(pid));
  EXPECT_EQ(tk::GetPidByName(foreign), 0);
  kill(pid, SIGKILL);
  g_spawn_close_pid(pid);
  waitpid(pid, nullptr, 0);
}

TEST(SiblingTools, WhichProgramGivesThePathFollowedByCr) {
  gchar* sh = g_find_program_in_path("sh");
  ASSERT_NE(sh, nullptr);
  EXPECT_EQ(tk::WhichProgram("sh"), std::string(sh) + "\r");
  g_free(sh);
  EXPECT_EQ(tk::WhichProgram("no-such-tool-here"), "");
  EXPECT_EQ(tk::WhichProgram(""), "");
}

TEST(SiblingTools, CountColumnsOfListViews) {
  ASSERT_TRUE(gui::OpenWindow(0, -1, -1, 300, 200, "Columns", gui::kWindowNormal));
  gui::ListView(1, 0, 0, 300, 90, "One", 100);
  gui::ListView(2, 0, 100, 300, 90, "A", 60);
  for (int c = 1; c < 4; ++c) gui::AddColumn(2, c, "B", 60);
  gui::Label(3, 0, 0, 10, 10, "no list");
  EXPECT_EQ(tk::CountColumns(1), 1);
  EXPECT_EQ(tk::CountColumns(2), 4);
  EXPECT_EQ(tk::CountColumns(3), 0);
  gui::CloseWindow(0);
}

}  // namespace
