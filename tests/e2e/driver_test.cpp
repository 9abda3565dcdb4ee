#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <glib/gstdio.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"

// After GoogleTest, whose names Xlib's macros (None, Bool) would clash with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A process of its own that shows two lasting windows, one named by _NET_WM_NAME in UTF-8 and one by a Latin-1
// WM_NAME alone, then makes windows come and go. Its windows sit in the screen's bottom right corner and never
// take the focus. Stop() (or the end of the object) ends it, its windows all taken on by the window manager.
class WindowChurn {
 public:
  WindowChurn() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[1]);
      Run(fds[0]);
    }
    close(fds[0]);
    stop_ = fds[1];
  }
  ~WindowChurn() { Stop(); }
  bool Started() const { return pid_ > 0; }
  // Exit status of the process, -1 when it did not start.
  int Stop() {
    if (stop_ >= 0) close(stop_);
    stop_ = -1;
    if (pid_ > 0) waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
  }

 private:
  [[noreturn]] static void Run(int stop);
  pid_t pid_ = -1;
  int stop_ = -1;
  int status_ = -1;
};

void WindowChurn::Run(int stop) {
  fcntl(stop, F_SETFL, O_NONBLOCK);
  char c;
  const auto stopped = [&] { return read(stop, &c, 1) >= 0; };  // EOF once the test closed its end
  Display* d = XOpenDisplay(nullptr);
  if (!d) _exit(1);
  const Atom userTime = XInternAtom(d, "_NET_WM_USER_TIME", False);
  auto make = [&] {
    const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 1240, 980, 20, 20, 0, 0, 0);
    XSizeHints size{};
    size.flags = USPosition | PPosition;
    size.x = 1240;
    size.y = 980;
    XSetWMNormalHints(d, w, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(d, w, &hints);
    const long never = 0;
    XChangeProperty(d, w, userTime, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&never), 1);
    return w;
  };
  const ::Window utf8 = make();
  const char* name = "\u03A9 probe";
  XChangeProperty(d, utf8, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(name), static_cast<int>(std::strlen(name)));
  XMapWindow(d, utf8);
  const ::Window latin1 = make();
  XStoreName(d, latin1, "Pr\xFC" "fer");
  XMapWindow(d, latin1);
  XSync(d, False);
  // A few windows at a time, the oldest replaced by a new one as soon as the window manager has taken the new one
  // on (it sets WM_STATE): one destroyed halfway through its managing, the manager may list for good.
  const Atom wmState = XInternAtom(d, "WM_STATE", False);
  auto managed = [&](::Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, w, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type == wmState;
  };
  ::Window ring[4] = {};
  for (unsigned i = 0; !stopped(); ++i) {
    ::Window& w = ring[i % 4];
    if (w) XDestroyWindow(d, w);
    w = make();
    XStoreName(d, w, "passing");
    XMapWindow(d, w);
    XSync(d, False);
    while (!managed(w) && !stopped()) usleep(500);
  }
  XCloseDisplay(d);
  _exit(0);
}

}  // namespace

TEST(Driver, TypesReadsAndClosesARealProgram) {
  e2e::App app;
  ASSERT_TRUE(app.Start(ECHO_APP));
  const unsigned long w = e2e::WaitWindow("E2E Echo");
  ASSERT_NE(w, 0u);
  EXPECT_EQ(e2e::ReadField(w, 60, 20), "start");
  e2e::SetField(w, 60, 20, "4k7");
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(w, 60, 20), "[4k7]");
  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(e2e::WaitWindowGone("E2E Echo", 2000));
}

// A GTK or GLib critical or warning fails the test, whether this program reports it or a program it started.
TEST(Driver, CriticalsAndWarningsFailTheTest) {
  EXPECT_NONFATAL_FAILURE(g_critical("assertion 'probe' failed"), "-CRITICAL: assertion 'probe' failed");
  EXPECT_NONFATAL_FAILURE(g_warning("probe warning"), "-WARNING: probe warning");
  EXPECT_NONFATAL_FAILURE(
      {
        e2e::App app;
        ASSERT_TRUE(app.Start("/bin/sh", {"-c", "echo '(probe:1): Gtk-CRITICAL **: 12:00:00.000: probe' >&2"}));
        app.WaitExit(5000);
      },
      "Gtk-CRITICAL **: 12:00:00.000: probe");
  if (e2e::ProcessViewProblem().empty())
    EXPECT_NONFATAL_FAILURE(
        {
          e2e::App app;
          ASSERT_TRUE(
              app.StartIsolated("/bin/sh", {"-c", "echo '(probe:1): Gtk-WARNING **: 12:00:00.000: inside' >&2"}));
          app.WaitExit(5000);
        },
        "Gtk-WARNING **: 12:00:00.000: inside");
  e2e::App quiet;
  ASSERT_TRUE(quiet.Start("/bin/sh", {"-c", "echo '(probe:1): Gtk-Message: 12:00:00.000: only a message' >&2"}));
  EXPECT_EQ(quiet.WaitExit(5000), 0);
}

// A program in a process view of its own sees only itself and what it starts; its wait status comes back while a
// process it left behind still runs, held until the view is killed.
TEST(Driver, StartsAProgramInAProcessViewOfItsOwn) {
  if (const std::string problem = e2e::ProcessViewProblem(); !problem.empty())
    GTEST_SKIP() << "no process view on this machine: " << problem;
  const std::string dir = testing::TempDir() + "e2e_view_" + std::to_string(getpid());
  ASSERT_EQ(g_mkdir_with_parents(dir.c_str(), 0700), 0);
  const std::string listing = dir + "/ps", fifo = dir + "/left";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Reads end-of-file once no process holds the fifo open for writing any more.
  const int left = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(left, 0);
  {
    e2e::App app;
    // The process left behind says so on the fifo once the program has ended, then stays.
    ASSERT_TRUE(app.StartIsolated(
        "/bin/sh", {"-c",
                    "ps -e -o comm= >\"$0\"; exec >\"$1\"; program=$$;"
                    "(while kill -0 $program 2>/dev/null; do sleep 0.05; done; echo left; exec sleep 600) & exit 3",
                    listing, fifo}));
    const int status = app.WaitExit(10000);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 3);
    gchar* text = nullptr;
    ASSERT_TRUE(g_file_get_contents(listing.c_str(), &text, nullptr, nullptr));
    std::vector<std::string> seen;
    std::istringstream lines(text);
    g_free(text);
    for (std::string line; std::getline(lines, line);) seen.push_back(line);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"e2e_view_init", "ps", "sh"}));
    pollfd ready{left, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the process left behind said nothing";
    char said[16] = {};
    EXPECT_STREQ(read(left, said, sizeof said - 1) > 0 ? said : "", "left\n") << "it ended with the program";
    app.Kill();
    char c;
    EXPECT_EQ(read(left, &c, 1), 0) << "the process left behind outlived Kill";
  }
  close(left);
  unlink(fifo.c_str());
  unlink(listing.c_str());
  g_rmdir(dir.c_str());
}

// Windows of the same title are told apart by the program that shows them, in a process view or not; a window's
// end is seen while another of the title stays.
TEST(Driver, FindsTheWindowsOfItsOwnProgram) {
  e2e::App plain, isolated;
  ASSERT_TRUE(plain.Start(ECHO_APP));
  const unsigned long first = plain.WaitWindow("E2E Echo");
  ASSERT_NE(first, 0u);
  const bool view = e2e::ProcessViewProblem().empty();
  ASSERT_TRUE(view ? isolated.StartIsolated(ECHO_APP) : isolated.Start(ECHO_APP));
  const unsigned long second = isolated.WaitWindow("E2E Echo");
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(plain.Windows("E2E Echo"), std::vector<unsigned long>{first});
  EXPECT_EQ(isolated.Windows("E2E Echo"), std::vector<unsigned long>{second});
  EXPECT_FALSE(plain.Owns(second));
  EXPECT_TRUE(isolated.Owns(second));
  e2e::Close(second);
  EXPECT_TRUE(e2e::WaitWindowGone(second, 5000));
  EXPECT_EQ(e2e::FindWindow("E2E Echo"), first);
  const int status = isolated.WaitExit(5000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  e2e::Close(first);
  EXPECT_TRUE(e2e::WaitWindowGone(first, 5000));
  EXPECT_NE(plain.WaitExit(5000), -1);
  if (!view) GTEST_SKIP() << "no process view on this machine: " << e2e::ProcessViewProblem();
}

// Windows that end while the window manager lists them are left out; the others are all found every time, their
// titles read from UTF-8 and Latin-1 names alike.
TEST(Driver, FindsWindowsWhileOthersComeAndGo) {
  e2e::App app;
  ASSERT_TRUE(app.Start(ECHO_APP));
  const unsigned long echo = e2e::WaitWindow("E2E Echo");
  ASSERT_NE(echo, 0u);
  WindowChurn churn;
  ASSERT_TRUE(churn.Started());
  EXPECT_NE(e2e::WaitWindow("\u03A9 probe"), 0u);
  EXPECT_NE(e2e::WaitWindow("Pr\u00FC" "fer"), 0u);
  int missed = 0, passingSeen = 0;
  for (int i = 0; i < 200; ++i) {
    const auto titles = e2e::WindowTitles();
    missed += std::count(titles.begin(), titles.end(), "E2E Echo") != 1;
    passingSeen += std::count(titles.begin(), titles.end(), "passing") > 0;
  }
  EXPECT_EQ(missed, 0);
  EXPECT_GT(passingSeen, 0);  // windows did come and go while the list was read
  const int status = churn.Stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(e2e::WaitWindowGone("\u03A9 probe"));
  EXPECT_EQ(e2e::FindWindow("E2E Echo"), echo);
  e2e::Close(echo);
  EXPECT_NE(app.WaitExit(5000), -1);
}

// A window the window manager still lists after it ended is left out; the others are still found.
TEST(Driver, SkipsAnEndedWindowStillListed) {
  e2e::App app;
  ASSERT_TRUE(app.Start(ECHO_APP));
  const unsigned long echo = e2e::WaitWindow("E2E Echo");
  ASSERT_NE(echo, 0u);
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const ::Window ended = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(d, ended);
  const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(d, DefaultRootWindow(d), clientList, 0, 65536, False, XA_WINDOW, &type, &format,
                               &count, &after, &data),
            Success);
  const auto* ids = reinterpret_cast<const ::Window*>(data);
  std::vector<::Window> listed(ids, ids + count), stale = listed;
  XFree(data);
  stale.insert(stale.begin(), ended);
  auto setList = [&](const std::vector<::Window>& l) {
    XChangeProperty(d, DefaultRootWindow(d), clientList, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(l.data()), static_cast<int>(l.size()));
    XSync(d, False);
  };
  setList(stale);
  EXPECT_EQ(e2e::FindWindow("E2E Echo"), echo);
  EXPECT_EQ(e2e::WindowTitles().size(), listed.size());
  setList(listed);
  XCloseDisplay(d);
  e2e::Close(echo);
  EXPECT_NE(app.WaitExit(5000), -1);
}
