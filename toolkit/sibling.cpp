#include "sibling.h"

#include <glib.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <vector>

#include "gui.h"

namespace tk {

namespace {

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name) {
  if (name.empty()) return "";
  gchar* path = g_find_program_in_path(name.c_str());
  if (!path) return "";
  std::string found = path;
  g_free(path);
  return found;
}

// Runs the program and returns its standard output; empty when it cannot be started.
std::string RunForOutput(std::vector<std::string> args) {
  std::vector<gchar*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gchar* out = nullptr;
  GError* error = nullptr;
  const gboolean ok = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDERR_TO_DEV_NULL, nullptr, nullptr,
                                   &out, nullptr, nullptr, &error);
  if (error) g_error_free(error);
  std::string text = ok && out ? out : "";
  g_free(out);
  return text;
}

// The next blank-separated field of a line, advancing `line` past it.
std::string_view NextField(std::string_view& line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  const size_t end = line.find_first_of(" \t", start);
  const std::string_view field = line.substr(start, end == std::string_view::npos ? end : end - start);
  line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
  return field;
}

bool ReadInt(std::string_view text, long& value) {
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Reaps the child when it has ended: true while it still runs.
bool ChildRunning(pid_t pid) {
  if (pid <= 0) return false;
  int status = 0;
  pid_t r;
  do r = waitpid(pid, &status, WNOHANG);
  while (r < 0 && errno == EINTR);
  return r == 0;
}

// A sibling gets a process group of its own: closing this program ends it together with any process it started
// in its group (its error report), and a stop of this program's group by the launcher leaves it running.
void OwnProcessGroup(gpointer) { setpgid(0, 0); }

pid_t StartSibling(const std::string& path, const std::string& argument) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) return 0;
  std::string exe = path;
  std::string arg = argument;
  gchar* argv[3] = {exe.data(), arg.empty() ? nullptr : arg.data(), nullptr};
  GPid child = 0;
  GError* error = nullptr;
  const gboolean ok = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, OwnProcessGroup, nullptr,
                                    &child, &error);
  if (error) g_error_free(error);
  if (!ok) return 0;
  setpgid(child, child);  // also from this side, so the group exists before any signal is sent to it
  return child;
}

// wmctrl raises the window with exactly this title to the current desktop and focuses it. Without a kept
// handle: GLib reaps the intermediate process at once.
bool RaiseWindow(const std::string& title) {
  const std::string wmctrl = FindProgram("wmctrl");
  if (wmctrl.empty()) return false;
  std::string exe = wmctrl, exact = "-F", raise = "-R", name = title;
  gchar* argv[] = {exe.data(), exact.data(), raise.data(), name.data(), nullptr};
  GError* error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
  const gboolean ok = g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, nullptr, &error);
  if (error) g_error_free(error);
  return ok;
}

}  // namespace

bool ChangeToProgramFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (!exe) return false;
  gchar* dir = g_path_get_dirname(exe);
  const bool ok = chdir(dir) == 0;
  g_free(dir);
  g_free(exe);
  return ok;
}

int GetPidByName(const std::string& name) {
  // ps takes a comma-separated list after -C; a name holding one would select other programs.
  if (name.empty() || name.find(',') != std::string::npos) return 0;
  const std::string ps = FindProgram("ps");
  if (ps.empty()) return 0;
  const std::string out = RunForOutput({ps, "-C", name, "-o", "pid=", "-o", "euid=", "-o", "stat="});
  const long self = static_cast<long>(geteuid());
  std::string_view rest = out;
  while (!rest.empty()) {
    const size_t eol = rest.find('\n');
    std::string_view line = rest.substr(0, eol);
    rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
    long pid = 0, uid = -1;
    if (!ReadInt(NextField(line), pid) || !ReadInt(NextField(line), uid)) continue;
    const std::string_view state = NextField(line);
    if (pid > 0 && uid == self && !state.starts_with('Z')) return static_cast<int>(pid);
  }
  return 0;
}

std::string WhichProgram(const std::string& name) {
  const std::string path = FindProgram(name);
  return path.empty() ? "" : path + "\r";
}

int CountColumns(int list) {
  GtkWidget* widget = gui::Widget(list);
  if (!widget || !GTK_IS_TREE_VIEW(widget)) return 0;
  GList* columns = gtk_tree_view_get_columns(GTK_TREE_VIEW(widget));
  const int n = static_cast<int>(g_list_length(columns));
  g_list_free(columns);
  return n;
}

SiblingAction StartOrRaise(Sibling& sibling, const std::string& argument) {
  if (sibling.child != 0 && !ChildRunning(sibling.child)) sibling.child = 0;
  const std::string executable = sibling.program.name + kArchSuffix;
  sibling.pid = GetPidByName(executable);
  if (sibling.child == 0 && sibling.pid == 0) {
    sibling.child = StartSibling("./" + executable, argument);
    return sibling.child != 0 ? SiblingAction::kStarted : SiblingAction::kNone;
  }
  if (sibling.pid != 0 && RaiseWindow(sibling.program.title)) return SiblingAction::kRaised;
  return SiblingAction::kNone;
}

void EndSibling(Sibling& sibling) {
  if (sibling.child != 0 && ChildRunning(sibling.child)) {
    if (kill(-sibling.child, SIGKILL) != 0) kill(sibling.child, SIGKILL);
    int status = 0;
    while (waitpid(sibling.child, &status, 0) < 0 && errno == EINTR) {}
  }
  sibling.child = 0;
}

}  // namespace tk
