#include "driver.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness.h"

namespace e2e {

namespace {
// Windows are found, activated and closed through the window manager.
[[maybe_unused]] const bool kUsesWindowManager = testkit::RequireWindowManager();

std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> v;
  for (auto& a : args) v.push_back(a.data());
  v.push_back(nullptr);
  return v;
}

std::string Id(unsigned long w) { return std::to_string(w); }

std::string HexId(unsigned long w) {
  std::ostringstream s;
  s << "0x" << std::hex << w;
  return s.str();
}
}  // namespace

App::~App() {
  Kill();
  if (log_ >= 0) close(log_);
}

namespace {

// The command that starts a program in a process view of its own (unshare and its options, up to the init), or
// why there is none.
struct ViewCommand {
  std::vector<std::string> prefix;
  std::string problem;
};

const ViewCommand& View() {
  static const ViewCommand view = [] {
    ViewCommand v;
    gchar* found = g_find_program_in_path("unshare");
    if (!found) {
      v.problem = "unshare (util-linux) is not installed";
      return v;
    }
    const std::string unshare = found;
    g_free(found);
    // Root can make the namespaces at once; others (and root without the capability) in a user namespace of
    // their own.
    std::vector<std::vector<std::string>> tries;
    if (geteuid() == 0) tries.push_back({});
    tries.push_back({"--user", "--map-root-user"});
    for (const auto& user : tries) {
      std::vector<std::string> prefix{unshare};
      prefix.insert(prefix.end(), user.begin(), user.end());
      for (const char* o : {"--pid", "--fork", "--mount-proc", "--kill-child", "--", E2E_VIEW_INIT})
        prefix.push_back(o);
      std::vector<std::string> probe = prefix;
      probe.push_back("--probe");
      auto argv = Argv(probe);
      gchar* err = nullptr;
      gint status = -1;
      const bool ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr,
                                    nullptr, &err, &status, nullptr);
      if (ran && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        g_free(err);
        v.prefix = prefix;
        v.problem.clear();
        return v;
      }
      std::string command;
      for (const auto& a : probe) command += (command.empty() ? "" : " ") + a;
      v.problem = "\"" + command + "\" failed" + (err && *err ? ": " + std::string(g_strstrip(err)) : "");
      g_free(err);
    }
    return v;
  }();
  return view;
}

// A descriptor at 10 or above, close-on-exec, in place of `fd`: clear of the numbers it is handed on as.
int Lifted(int fd) {
  const int lifted = fcntl(fd, F_DUPFD_CLOEXEC, 10);
  close(fd);
  return lifted;
}

}  // namespace

std::string ProcessViewProblem() { return View().problem; }

bool App::Start(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
  return Spawn(all, cwd, false);
}

bool App::StartIsolated(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd) {
  if (!View().problem.empty()) return false;
  std::vector<std::string> all = View().prefix;
  all.push_back(exe);
  all.insert(all.end(), args.begin(), args.end());
  return Spawn(all, cwd, true);
}

bool App::Spawn(const std::vector<std::string>& command, const std::string& cwd, bool isolated) {
  if (isolated_) Kill();  // the process view of the program before
  std::vector<std::string> all = command;
  auto argv = Argv(all);
  CheckLog();
  if (log_ >= 0) close(log_);
  log_ = -1;
  partial_.clear();
  // Standard error goes to an unnamed file (appended to, so the program and its children never overwrite each
  // other); the test reads it through its own descriptor.
  gchar* path = nullptr;
  const int errFd = g_file_open_tmp("ohmix-e2e-XXXXXX", &path, nullptr);
  if (errFd >= 0) {
    fcntl(errFd, F_SETFL, fcntl(errFd, F_GETFL) | O_APPEND);
    log_ = open(path, O_RDONLY | O_CLOEXEC);
    unlink(path);
  }
  g_free(path);
  // A process view's init gets the hold on descriptor 3 and the report on 4.
  int hold[2] = {-1, -1}, report[2] = {-1, -1};
  if (isolated) {
    if (pipe(hold) != 0 || pipe(report) != 0) {
      for (int fd : {hold[0], hold[1], report[0], report[1], errFd})
        if (fd >= 0) close(fd);
      return false;
    }
    bool lifted = true;
    for (int* fd : {&hold[0], &hold[1], &report[0], &report[1]}) lifted = (*fd = Lifted(*fd)) >= 0 && lifted;
    if (!lifted) {
      for (int fd : {hold[0], hold[1], report[0], report[1], errFd})
        if (fd >= 0) close(fd);
      return false;
    }
  }
  const int sources[] = {hold[0], report[1]}, targets[] = {3, 4};
  GPid pid = 0;
  GError* err = nullptr;
  const bool ok = g_spawn_async_with_pipes_and_fds(
      cwd.empty() ? nullptr : cwd.c_str(), argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, -1, -1,
      log_ >= 0 ? errFd : -1, isolated ? sources : nullptr, isolated ? targets : nullptr, isolated ? 2 : 0, &pid,
      nullptr, nullptr, nullptr, &err);
  if (errFd >= 0) close(errFd);
  for (int fd : {hold[0], report[1]})
    if (fd >= 0) close(fd);
  if (!ok) {
    for (int fd : {hold[1], report[0]})
      if (fd >= 0) close(fd);
    if (err) g_error_free(err);
    return false;
  }
  if (isolated) fcntl(report[0], F_SETFL, fcntl(report[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  status_ = -1;
  isolated_ = isolated;
  hold_ = hold[1];
  report_ = report[0];
  ended_ = false;
  return true;
}

void App::CheckLog() {
  if (log_ < 0) return;
  char buffer[4096];
  ssize_t n;
  while ((n = read(log_, buffer, sizeof buffer)) > 0) {
    fwrite(buffer, 1, static_cast<size_t>(n), stderr);
    partial_.append(buffer, static_cast<size_t>(n));
  }
  size_t start = 0;
  for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = partial_.substr(start, end - start);
    // GLib writes "(program:pid): Domain-CRITICAL **: time: message" (and "WARNING **").
    if (line.find("CRITICAL **") != std::string::npos || line.find("WARNING **") != std::string::npos)
      ADD_FAILURE() << "the started program reported: " << line;
  }
  partial_.erase(0, start);
}

bool App::Running() {
  if (isolated_) {
    if (ended_) return false;
    int status = 0;
    const ssize_t n = report_ >= 0 ? read(report_, &status, sizeof status) : 0;
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    ended_ = true;
    if (report_ >= 0) close(report_);
    report_ = -1;
    if (n == static_cast<ssize_t>(sizeof status)) {
      status_ = status;
    } else if (pid_ > 0) {  // the init ended without a report, the namespace with it
      waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
    return false;
  }
  if (pid_ <= 0) return false;
  int status;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status;
    pid_ = -1;
    return false;
  }
  return true;
}

int App::WaitExit(int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Running()) {
    if (std::chrono::steady_clock::now() > end) return -1;
    Sleep(20);
  }
  CheckLog();
  return status_;
}

void App::Kill() {
  if (isolated_) {
    // Released, the init returns; the kernel ends every process of the namespace before the init has ended, and
    // unshare ends with it.
    if (hold_ >= 0) close(hold_);
    hold_ = -1;
    if (pid_ > 0) {
      int status;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
          ADD_FAILURE() << "the process view did not end when released; killed";
          kill(pid_, SIGKILL);  // --kill-child: the init and its namespace go with it
          waitpid(pid_, &status, 0);
          break;
        }
        Sleep(5);
      }
      pid_ = -1;
    }
    Running();  // takes the status the init reported before it ended
    if (status_ == -1) status_ = SIGKILL;  // ended by the namespace's end, as by kill
    isolated_ = false;
    CheckLog();
    return;
  }
  if (pid_ > 0 && Running()) {
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
    status_ = status;
  }
  pid_ = -1;
  CheckLog();
}

std::string Run(const std::vector<std::string>& argv, int* exitStatus) {
  std::vector<std::string> copy = argv;
  auto v = Argv(copy);
  gchar* out = nullptr;
  gint status = -1;
  GError* err = nullptr;
  const bool ok = g_spawn_sync(nullptr, v.data(), nullptr, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                               nullptr, nullptr, &out, nullptr, &status, &err);
  if (err) g_error_free(err);
  if (exitStatus) *exitStatus = ok ? status : -1;
  std::string r = out ? out : "";
  g_free(out);
  return r;
}

namespace {

// The driver's own display connection: it watches the root window for ping answers, apart from GDK's.
Display* Connection() {
  static Display* d = [] {
    Display* c = XOpenDisplay(nullptr);
    if (c) XSelectInput(c, DefaultRootWindow(c), SubstructureNotifyMask);
    return c;
  }();
  return d;
}

// While alive, X errors on the driver's connection (a window gone between listing and asking) are counted, not
// fatal; errors on other connections (GDK's) still go to the handler that was installed before.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* d) : display_(d) {
    XSync(display_, False);
    current_ = this;
    previous_ = XSetErrorHandler(Handle);
  }
  ~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
    current_ = nullptr;
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  // Whether an error came since the trap was set; waits for the server's answers to every request so far.
  bool Failed() {
    XSync(display_, False);
    return errors_ > 0;
  }

 private:
  static int Handle(Display* d, XErrorEvent* e) {
    if (current_ && d == current_->display_) {
      ++current_->errors_;
      return 0;
    }
    return current_ && current_->previous_ ? current_->previous_(d, e) : 0;
  }
  static inline ErrorTrap* current_ = nullptr;
  Display* display_;
  XErrorHandler previous_ = nullptr;
  int errors_ = 0;
};

struct Listed {
  unsigned long id;
  std::string title;
};

// A window's text property as UTF-8: UTF8_STRING as it is, STRING and COMPOUND_TEXT converted. False when the
// property is missing or the window is gone.
bool TextProperty(Display* d, ::Window w, Atom property, std::string* text) {
  ErrorTrap trap(d);
  XTextProperty p{};
  const bool got = XGetTextProperty(d, w, &p, property) != 0;
  if (trap.Failed() || !got) {
    if (p.value) XFree(p.value);
    return false;
  }
  // A title ends at its first NUL.
  text->clear();
  if (p.encoding == XInternAtom(d, "UTF8_STRING", False) && p.format == 8) {
    text->assign(reinterpret_cast<const char*>(p.value), p.nitems);
    if (const auto nul = text->find('\0'); nul != std::string::npos) text->erase(nul);
  } else {
    char** list = nullptr;
    int count = 0;
    if (p.nitems > 0 && Xutf8TextPropertyToTextList(d, &p, &list, &count) >= Success && list) {
      if (count > 0) text->assign(list[0]);
      XFreeStringList(list);
    }
  }
  if (p.value) XFree(p.value);
  return !trap.Failed();
}

// The windows the window manager manages (the root's _NET_CLIENT_LIST) with their titles, read through the
// driver's own connection. The manager may go on listing a window that ended, for a moment or for good: such a
// window is left out, and the others are listed all the same.
std::vector<Listed> ListWindows() {
  std::vector<Listed> r;
  Display* d = Connection();
  if (!d) return r;
  std::vector<::Window> clients;
  {
    ErrorTrap trap(d);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), 0, 65536, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && data) {
      const auto* ids = reinterpret_cast<const ::Window*>(data);
      clients.assign(ids, ids + count);
    }
    if (data) XFree(data);
  }
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  for (::Window w : clients) {
    std::string title;
    if (TextProperty(d, w, netName, &title) && !title.empty()) {
      r.push_back({w, title});
      continue;
    }
    // No _NET_WM_NAME: WM_NAME, else listed without a title. Gone: left out.
    if (TextProperty(d, w, XA_WM_NAME, &title)) {
      r.push_back({w, title});
      continue;
    }
    ErrorTrap trap(d);
    XWindowAttributes a;
    const Status alive = XGetWindowAttributes(d, w, &a);
    if (!trap.Failed() && alive) r.push_back({w, ""});
  }
  return r;
}

// Waits until no listed window matches; false when one still does after timeoutMs.
template <class Match>
bool WaitNoWindow(Match match, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    bool found = false;
    for (const Listed& w : ListWindows()) found = found || match(w);
    if (!found) return true;
    Sleep(50);
  } while (std::chrono::steady_clock::now() < end);
  return false;
}
}  // namespace

std::vector<std::string> WindowTitles() {
  std::vector<std::string> r;
  for (auto& w : ListWindows()) r.push_back(w.title);
  return r;
}

namespace {

// Window attributes, false when the window is gone.
bool Attributes(Display* d, unsigned long window, XWindowAttributes* a) {
  ErrorTrap trap(d);
  const Status ok = XGetWindowAttributes(d, window, a);
  return !trap.Failed() && ok != 0;
}

bool AnswersPing(Display* d, unsigned long window) {
  Atom* protocols = nullptr;
  int count = 0;
  bool ping = false;
  ErrorTrap trap(d);
  if (XGetWMProtocols(d, window, &protocols, &count)) {
    const Atom want = XInternAtom(d, "_NET_WM_PING", False);
    for (int i = 0; i < count; ++i) ping = ping || protocols[i] == want;
    XFree(protocols);
  }
  return ping && !trap.Failed();
}

}  // namespace

bool WaitIdle(unsigned long window, int timeoutMs) {
  Display* d = Connection();
  if (!d) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  XWindowAttributes a;
  if (!Attributes(d, window, &a)) return false;
  if (!AnswersPing(d, window)) return true;
  static long serial = 0;
  const long stamp = ++serial;
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(ping);
  e.xclient.data.l[1] = stamp;
  e.xclient.data.l[2] = static_cast<long>(window);
  {
    ErrorTrap trap(d);
    XSendEvent(d, window, False, NoEventMask, &e);
  }
  int polls = 0;
  while (std::chrono::steady_clock::now() < end) {
    while (XPending(d)) {
      XEvent got;
      XNextEvent(d, &got);
      if (got.type == ClientMessage && got.xclient.message_type == protocols &&
          static_cast<Atom>(got.xclient.data.l[0]) == ping && got.xclient.data.l[1] == stamp &&
          static_cast<unsigned long>(got.xclient.data.l[2]) == window)
        return true;
    }
    if (++polls % 50 == 0 && !Attributes(d, window, &a)) return false;  // the program ended
    Sleep(2);
  }
  return false;
}

bool WaitReady(unsigned long window, int timeoutMs) {
  Display* d = Connection();
  if (!d) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  XWindowAttributes a;
  while (true) {
    if (!Attributes(d, window, &a)) return false;
    if (a.map_state == IsViewable) break;
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(5);
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return WaitIdle(window, static_cast<int>(std::max<long>(left.count(), 1)));
}

unsigned long ActiveWindow() {
  Display* d = Connection();
  if (!d) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long w = 0;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    w = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return w;
}

unsigned long FindWindow(const std::string& title) {
  for (auto& w : ListWindows())
    if (w.title == title) return w.id;
  return 0;
}

unsigned long WaitWindow(const std::string& title, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    for (auto& w : ListWindows())
      if (w.title == title) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        WaitReady(w.id, static_cast<int>(std::max<long>(left.count(), 1000)));
        return w.id;
      }
    Sleep(50);
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

bool WaitWindowGone(unsigned long window, int timeoutMs) {
  return WaitNoWindow([&](const Listed& w) { return w.id == window; }, timeoutMs);
}

namespace {

// The pid a program sees as its own (its pid in the innermost PID namespace, what it writes as _NET_WM_PID) of the
// process `root` and every process below it. In a process view every process of the namespace is below its init,
// also one whose parent ended.
std::vector<long> OwnPids(pid_t root) {
  struct Proc {
    long pid, parent, own;
  };
  std::vector<Proc> procs;
  if (DIR* dir = opendir("/proc")) {
    while (const dirent* e = readdir(dir)) {
      long pid = 0;
      const char* name = e->d_name;
      if (std::from_chars(name, name + std::strlen(name), pid).ec != std::errc() || pid <= 0) continue;
      gchar* text = nullptr;
      if (!g_file_get_contents(("/proc/" + std::string(name) + "/status").c_str(), &text, nullptr, nullptr))
        continue;  // ended meanwhile
      Proc p{pid, -1, pid};
      std::istringstream lines(text);
      g_free(text);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "PPid:") fields >> p.parent;
        if (key == "NSpid:")
          for (long id; fields >> id;) p.own = id;  // the last is the innermost
      }
      procs.push_back(p);
    }
    closedir(dir);
  }
  std::vector<long> tree{root}, own;
  for (size_t i = 0; i < tree.size(); ++i)
    for (const Proc& p : procs) {
      if (p.pid == tree[i]) own.push_back(p.own);
      if (p.parent == tree[i]) tree.push_back(p.pid);
    }
  return own;
}

// The window's _NET_WM_PID, -1 when it has none or is gone.
long WindowPid(Display* d, unsigned long window) {
  ErrorTrap trap(d);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return trap.Failed() ? -1 : pid;
}

}  // namespace

bool App::Owns(unsigned long window) {
  Display* d = Connection();
  const long pid = d && pid_ > 0 ? WindowPid(d, window) : -1;
  if (pid <= 0) return false;
  const auto own = OwnPids(pid_);
  return std::find(own.begin(), own.end(), pid) != own.end();
}

std::vector<unsigned long> App::Windows(const std::string& title) {
  std::vector<unsigned long> r;
  Display* d = Connection();
  if (!d || pid_ <= 0) return r;
  std::vector<long> own;
  bool looked = false;
  for (auto& w : ListWindows()) {
    if (w.title != title) continue;
    if (!looked) own = OwnPids(pid_);  // only once a window has the title
    looked = true;
    if (const long pid = WindowPid(d, w.id); pid > 0 && std::find(own.begin(), own.end(), pid) != own.end())
      r.push_back(w.id);
  }
  return r;
}

unsigned long App::WaitWindow(const std::string& title, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (const auto ws = Windows(title); !ws.empty()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      WaitReady(ws.front(), static_cast<int>(std::max<long>(left.count(), 1000)));
      return ws.front();
    }
    Sleep(50);
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

bool WaitWindowGone(const std::string& title, int timeoutMs) {
  return WaitNoWindow([&](const Listed& w) { return w.title == title; }, timeoutMs);
}

void Activate(unsigned long window) {
  Run({"xdotool", "windowactivate", "--sync", Id(window)});
  WaitIdle(window);
}

void ClickAt(unsigned long window, int x, int y, int button) {
  Run({"xdotool", "mousemove", "--window", Id(window), std::to_string(x), std::to_string(y)});
  Run({"xdotool", "click", std::to_string(button)});
  WaitIdle(window);
}

void Key(const std::string& keys) {
  Run({"xdotool", "key", "--clearmodifiers", keys});
  if (const unsigned long w = ActiveWindow()) WaitIdle(w);
}

void Type(const std::string& text) {
  Run({"xdotool", "type", "--delay", "20", "--", text});  // "--": a text may start with "-"
  if (const unsigned long w = ActiveWindow()) WaitIdle(w);
}

void SetField(unsigned long window, int x, int y, const std::string& text) {
  Activate(window);
  ClickAt(window, x, y);
  Key("ctrl+a");
  Key("BackSpace");
  if (!text.empty()) Type(text);
}

std::string ReadField(unsigned long window, int x, int y) {
  Activate(window);
  ClickAt(window, x, y);
  // The copy is the program's once it has handled the keys; an empty field copies nothing, so the clipboard's
  // time stamp tells a new copy from the text left by the one before.
  const std::string before = Run({"xclip", "-o", "-selection", "clipboard", "-t", "TIMESTAMP"});
  Key("ctrl+a");
  Key("ctrl+c");
  WaitIdle(window);
  if (Run({"xclip", "-o", "-selection", "clipboard", "-t", "TIMESTAMP"}) == before) return "";
  return Run({"xclip", "-o", "-selection", "clipboard"});
}

void Close(unsigned long window) { Run({"wmctrl", "-i", "-c", HexId(window)}); }

bool Screenshot(unsigned long window, const std::string& path) {
  int status = -1;
  Run({"import", "-window", Id(window), path}, &status);
  return status == 0;
}

std::string Pixels(unsigned long window, int x, int y, int width, int height) {
  Display* d = Connection();
  if (!d || width <= 0 || height <= 0) return "";
  ErrorTrap trap(d);
  XImage* image = XGetImage(d, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
  if (trap.Failed() || !image) {
    if (image) XDestroyImage(image);
    return "";
  }
  std::string rgb;
  rgb.reserve(static_cast<size_t>(width * height * 3));
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const unsigned long p = XGetPixel(image, col, row);
      for (unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
        int shift = 0;
        while (mask && !(mask & 1)) { mask >>= 1; ++shift; }
        rgb.push_back(static_cast<char>(((p >> shift) & mask) * 255 / (mask ? mask : 1)));
      }
    }
  XDestroyImage(image);
  return rgb;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace e2e
