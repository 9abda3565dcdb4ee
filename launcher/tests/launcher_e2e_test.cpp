// The real launcher started from another working directory over a program folder (with a blank in its path)
// whose modules are stub programs, and ohmwheel when it is built.
#include <dirent.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "driver.h"

namespace {

namespace fs = std::filesystem;

struct Proc {
  pid_t pid;
  char state;
};

// Children of `parent` by command name.
std::multimap<std::string, Proc> Children(pid_t parent) {
  std::multimap<std::string, Proc> r;
  DIR* d = opendir("/proc");
  while (dirent* e = readdir(d)) {
    std::ifstream f(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(f, line)) continue;
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    long ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent) r.emplace(line.substr(open + 1, close - open - 1), Proc{atoi(e->d_name), state});
  }
  closedir(d);
  return r;
}

bool Gone(pid_t pid) { return kill(pid, 0) == -1 && errno == ESRCH; }

// How long a process may take to start or end on a loaded machine; waits end as soon as the state is reached.
constexpr int kPatience = 20000;

// Waits until `pred` holds, up to ms milliseconds.
template <class Pred>
bool WaitFor(Pred pred, int ms) {
  for (int t = 0; t < ms; t += 50) {
    if (pred()) return true;
    e2e::Sleep(50);
  }
  return pred();
}

// A child process of the launcher with this command name that runs (not a zombie); 0 when none.
pid_t RunningChild(pid_t launcher, const std::string& name) {
  const auto children = Children(launcher);
  for (auto [it, end] = children.equal_range(name); it != end; ++it)
    if (it->second.state != 'Z') return it->second.pid;
  return 0;
}

int Zombies(pid_t launcher) {
  int n = 0;
  for (const auto& [name, p] : Children(launcher)) n += p.state == 'Z';
  return n;
}

// The stop question: a second window titled "Ohmix" besides the launcher window `win`; 0 when none appears.
unsigned long WaitQuestion(unsigned long win) {
  unsigned long question = 0;
  WaitFor([&] {
    std::istringstream ids(e2e::Run({"xdotool", "search", "--name", "^Ohmix$"}));
    for (unsigned long id; ids >> id;)
      if (id != win) question = id;
    return question != 0;
  }, 5000);
  return question;
}

// The signals blocked by the process, as a bit set (bit n-1 for signal n); all bits set when unreadable.
unsigned long long BlockedSignals(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind("SigBlk:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return ~0ULL;
}

// The pixels of one button, taken from a screenshot of the launcher window.
std::string ButtonPixels(unsigned long window, int index, const std::string& png) {
  e2e::Run({"xdotool", "mousemove", "1200", "1000"});
  e2e::WaitIdle(window);  // the button has left its hover look
  if (!e2e::Screenshot(window, png)) return "";
  GdkPixbuf* p = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
  if (!p) return "";
  std::string r;
  const int n = gdk_pixbuf_get_n_channels(p), stride = gdk_pixbuf_get_rowstride(p);
  const guchar* px = gdk_pixbuf_get_pixels(p);
  for (int y = 42 + 65 * index; y < 102 + 65 * index; ++y)
    for (int x = 6; x < 126; ++x)
      r.append(reinterpret_cast<const char*>(px + y * stride + x * n), 3);
  g_object_unref(p);
  return r;
}

class LauncherE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gchar* dir = g_dir_make_tmp("launcher e2e XXXXXX", nullptr);
    ASSERT_NE(dir, nullptr);
    folder_ = dir;
    g_free(dir);
    fs::create_directories(folder_ / "Modules" / "Pics");
    fs::copy_file(LAUNCHER_PATH, folder_ / "launcher");
    std::string modules = "stublong\tLong\tRuns until stopped\nstubshort\tShort\tEnds by itself\n";
    for (const char* name : {"stublongX64", "stubshortX64", "listerX64"})
      fs::create_symlink(STUB_PATH, folder_ / "Modules" / name);
    const fs::path ohmwheel = fs::path(MODULES_DIR) / "ohmwheelX64";
    haveOhmwheel_ = fs::exists(ohmwheel);
    if (haveOhmwheel_) {
      fs::create_symlink(ohmwheel, folder_ / "Modules" / "ohmwheelX64");
      modules += "ohmwheel\tOhm's Law\tU, I, R, P\n";
      const fs::path icon = fs::path(MODULES_DIR) / "Pics" / "ohmwheel.png";
      if (fs::exists(icon)) fs::copy_file(icon, folder_ / "Modules" / "Pics" / "ohmwheel.png");
    }
    std::ofstream(folder_ / "Ohmix-Modules.ini") << modules;
    std::ofstream(folder_ / "Ohmix-Lists.ini") << "lister\tA table program\tList\n";
  }

  void TearDown() override {
    // After a failure nothing may stay behind (a stub would hold the test's output open).
    if (app_.pid() > 0)
      for (const auto& [name, p] : Children(app_.pid())) kill(p.pid, SIGKILL);
    if (HasFailure())
      for (pid_t p : strays_) kill(p, SIGKILL);
    app_.Kill();
    fs::remove_all(folder_);
  }

  // Starts the launcher from "/" and waits for its window; 0 when it does not appear.
  unsigned long StartLauncher() {
    setenv("LANGUAGE", "en", 1);  // the question's buttons read "Yes" and "No" whatever the test's locale
    const bool started = app_.Start((folder_ / "launcher").string(), {}, "/");
    unsetenv("LANGUAGE");
    return started ? e2e::WaitWindow("Ohmix") : 0;
  }

  // Clicks the first module button and returns the started program, which the test kills should it fail.
  pid_t StartFirstModule(unsigned long win, const std::string& exe) {
    e2e::ClickAt(win, 66, 72);
    WaitFor([&] { return RunningChild(app_.pid(), exe) != 0; }, kPatience);
    const pid_t pid = RunningChild(app_.pid(), exe);
    if (pid > 0) strays_.push_back(pid);
    return pid;
  }

  fs::path folder_;
  std::vector<pid_t> strays_;  // programs that may outlive the launcher
  bool haveOhmwheel_ = false;
  e2e::App app_;
};

TEST_F(LauncherE2E, StartPollStopAndClose) {
  const unsigned long win = StartLauncher();
  ASSERT_NE(win, 0u);
  const pid_t launcher = app_.pid();
  const std::string shots = std::string(SHOT_DIR) + "/launcher_e2e_";
  const std::string released = ButtonPixels(win, 1, shots + "start.png");
  ASSERT_FALSE(released.empty());

  // Started from "/", the buttons still find their programs.
  e2e::ClickAt(win, 66, 72);
  ASSERT_TRUE(WaitFor([&] { return RunningChild(launcher, "stublongX64") != 0; }, kPatience));
  const pid_t longPid = RunningChild(launcher, "stublongX64");

  // A program that ends by itself: reaped, and its button released by the poll.
  e2e::ClickAt(win, 66, 137);
  ASSERT_TRUE(WaitFor([&] { return RunningChild(launcher, "stubshortX64") != 0; }, kPatience));
  const pid_t shortPid = RunningChild(launcher, "stubshortX64");
  EXPECT_NE(ButtonPixels(win, 1, shots + "running.png"), released);
  EXPECT_TRUE(WaitFor([&] { return Gone(shortPid); }, kPatience));
  EXPECT_TRUE(WaitFor([&] { return ButtonPixels(win, 1, shots + "ended.png") == released; }, kPatience));
  EXPECT_EQ(Zombies(launcher), 0);

  if (haveOhmwheel_) {
    e2e::ClickAt(win, 66, 202);
    EXPECT_TRUE(WaitFor([&] { return RunningChild(launcher, "ohmwheelX64") != 0; }, kPatience));
  }

  // Stop question answered with Yes: the program is gone, not left as a zombie.
  e2e::ClickAt(win, 66, 72);
  const unsigned long question = WaitQuestion(win);
  ASSERT_NE(question, 0u);
  e2e::Screenshot(question, shots + "question.png");
  e2e::Activate(question);
  e2e::Key("alt+y");
  EXPECT_TRUE(WaitFor([&] { return Gone(longPid); }, kPatience));
  EXPECT_EQ(RunningChild(launcher, "stublongX64"), 0);
  EXPECT_EQ(Zombies(launcher), 0);

  // Start again, then a table program from the lists page, and close the launcher with both running.
  e2e::ClickAt(win, 66, 72);
  ASSERT_TRUE(WaitFor([&] { return RunningChild(launcher, "stublongX64") != 0; }, kPatience));
  e2e::ClickAt(win, 135, 17);
  e2e::WaitIdle(win);  // the lists page is shown before its first button is clicked
  e2e::ClickAt(win, 66, 72);
  ASSERT_TRUE(WaitFor([&] { return RunningChild(launcher, "listerX64") != 0; }, kPatience));
  e2e::Run({"xdotool", "mousemove", "1200", "1000"});
  e2e::WaitIdle(win);
  e2e::Screenshot(win, shots + "lists.png");
  std::vector<pid_t> started;
  for (const auto& [name, p] : Children(launcher)) started.push_back(p.pid);
  ASSERT_GE(started.size(), haveOhmwheel_ ? 3u : 2u);

  e2e::Close(win);
  const int status = app_.WaitExit(10000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (pid_t p : started) EXPECT_TRUE(WaitFor([&] { return Gone(p); }, kPatience)) << p;
}

struct TerminationCase {
  int signal;
  bool duringQuestion;  // sent while the stop question is open
};

class LauncherTermination : public LauncherE2E, public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(LauncherTermination, StopsItsModulesAndExits) {
  const unsigned long win = StartLauncher();
  ASSERT_NE(win, 0u);
  const pid_t module = StartFirstModule(win, "stublongX64");
  ASSERT_GT(module, 0);
  if (GetParam().duringQuestion) {
    e2e::ClickAt(win, 66, 72);
    ASSERT_NE(WaitQuestion(win), 0u);
  }
  kill(app_.pid(), GetParam().signal);
  const int status = app_.WaitExit(10000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(WaitFor([&] { return Gone(module); }, kPatience));
}

INSTANTIATE_TEST_SUITE_P(, LauncherTermination,
                         ::testing::Values(TerminationCase{SIGTERM, false}, TerminationCase{SIGHUP, false},
                                           TerminationCase{SIGINT, false}, TerminationCase{SIGTERM, true}),
                         [](const auto& info) {
                           return std::string(sigabbrev_np(info.param.signal)) +
                                  (info.param.duringQuestion ? "_DuringQuestion" : "");
                         });

TEST_F(LauncherE2E, StoppingACrashedModuleEndsItsReport) {
  fs::create_symlink(STUB_PATH, folder_ / "Modules" / "stubcrashX64");
  std::ofstream(folder_ / "Ohmix-Modules.ini") << "stubcrash\tCrash\tFaults at once\n";
  const unsigned long win = StartLauncher();
  ASSERT_NE(win, 0u);
  const pid_t module = StartFirstModule(win, "stubcrashX64");
  ASSERT_GT(module, 0);
  const unsigned long reportWin = e2e::WaitWindow("Stub-Error");
  ASSERT_NE(reportWin, 0u);
  const auto reports = Children(module);
  ASSERT_EQ(reports.size(), 1u);
  const pid_t report = reports.begin()->second.pid;
  strays_.push_back(report);

  // The report starts with no fault signal blocked.
  const unsigned long long blocked = BlockedSignals(report);
  for (int s : {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS})
    EXPECT_EQ(blocked >> (s - 1) & 1, 0u) << sigabbrev_np(s);

  // The module still runs, waiting for its report; stopping it ends both. Both windows open centred: the report
  // is moved off the launcher's buttons first.
  e2e::Run({"xdotool", "windowmove", "--sync", std::to_string(reportWin), "0", "0"});
  e2e::ClickAt(win, 66, 72);
  const unsigned long question = WaitQuestion(win);
  ASSERT_NE(question, 0u);
  e2e::Activate(question);
  e2e::Key("alt+y");
  EXPECT_TRUE(WaitFor([&] { return Gone(module); }, kPatience));
  EXPECT_TRUE(WaitFor([&] { return Gone(report); }, kPatience));
  EXPECT_TRUE(e2e::WaitWindowGone("Stub-Error", 3000));
  EXPECT_EQ(Zombies(app_.pid()), 0);
  e2e::Close(win);
  EXPECT_NE(app_.WaitExit(10000), -1);
}

TEST_F(LauncherE2E, FatalFaultLeavesModulesRunning) {
  const unsigned long win = StartLauncher();
  ASSERT_NE(win, 0u);
  const pid_t module = StartFirstModule(win, "stublongX64");
  ASSERT_GT(module, 0);
  kill(app_.pid(), SIGSEGV);
  const unsigned long report = e2e::WaitWindow("Ohmix Starter-Error");
  ASSERT_NE(report, 0u);
  e2e::Close(report);
  const int status = app_.WaitExit(10000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGSEGV) << status;
  e2e::Sleep(200);
  EXPECT_EQ(kill(module, 0), 0) << "the module's open work must not be lost";
  kill(module, SIGKILL);
}

}  // namespace
