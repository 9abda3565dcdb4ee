#include "driver.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <thread>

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

bool App::Start(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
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
  GPid pid = 0;
  GError* err = nullptr;
  const bool ok = g_spawn_async_with_fds(cwd.empty() ? nullptr : cwd.c_str(), argv.data(), nullptr,
                                         G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, -1, -1,
                                         log_ >= 0 ? errFd : -1, &err);
  if (errFd >= 0) close(errFd);
  if (!ok) {
    if (err) g_error_free(err);
    return false;
  }
  pid_ = pid;
  status_ = -1;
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
struct Listed {
  unsigned long id;
  std::string title;
};

std::vector<Listed> ListWindows() {
  std::vector<Listed> r;
  std::istringstream in(Run({"wmctrl", "-l"}));
  std::string line;
  while (std::getline(in, line)) {
    // "0x01200003  0 host Title with blanks"
    std::istringstream ls(line);
    std::string id, desk, host;
    if (!(ls >> id >> desk >> host)) continue;
    std::string title;
    std::getline(ls, title);
    if (!title.empty() && title[0] == ' ') title.erase(0, 1);
    r.push_back({std::stoul(id, nullptr, 16), title});
  }
  return r;
}
}  // namespace

std::vector<std::string> WindowTitles() {
  std::vector<std::string> r;
  for (auto& w : ListWindows()) r.push_back(w.title);
  return r;
}

unsigned long WaitWindow(const std::string& title, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    for (auto& w : ListWindows())
      if (w.title == title) {
        Sleep(150);  // let it draw
        return w.id;
      }
    Sleep(50);
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

bool WaitWindowGone(const std::string& title, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    bool found = false;
    for (auto& w : ListWindows()) found = found || w.title == title;
    if (!found) return true;
    Sleep(50);
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

void Activate(unsigned long window) {
  Run({"xdotool", "windowactivate", "--sync", Id(window)});
  Sleep(50);
}

void ClickAt(unsigned long window, int x, int y, int button) {
  Run({"xdotool", "mousemove", "--window", Id(window), std::to_string(x), std::to_string(y)});
  Run({"xdotool", "click", std::to_string(button)});
  Sleep(60);
}

void Key(const std::string& keys) {
  Run({"xdotool", "key", "--clearmodifiers", keys});
  Sleep(60);
}

void Type(const std::string& text) {
  Run({"xdotool", "type", "--delay", "20", text});
  Sleep(60);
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
  Key("ctrl+a");
  Key("ctrl+c");
  Sleep(100);
  return Run({"xclip", "-o", "-selection", "clipboard"});
}

void Close(unsigned long window) { Run({"wmctrl", "-i", "-c", HexId(window)}); }

bool Screenshot(unsigned long window, const std::string& path) {
  int status = -1;
  Run({"import", "-window", Id(window), path}, &status);
  return status == 0;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace e2e
