#include "process.h"

#include <glib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace launcher {

int FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) ? 1 : 0;
}

namespace {
// Runs in the child between fork and exec.
void OwnProcessGroup(gpointer) { setpgid(0, 0); }

bool Spawn(const std::string& exe, const std::string& arg, GSpawnFlags flags, GSpawnChildSetupFunc setup,
           pid_t* pid) {
  gchar* argv[3] = {const_cast<gchar*>(exe.c_str()), arg.empty() ? nullptr : const_cast<gchar*>(arg.c_str()),
                    nullptr};
  GPid child = 0;
  GError* error = nullptr;
  const gboolean ok = g_spawn_async(nullptr, argv, nullptr, flags, setup, nullptr, &child, &error);
  if (error) g_error_free(error);
  if (!ok) return false;
  *pid = child;
  return true;
}

void OnOpenerExit(GPid pid, gint, gpointer) { g_spawn_close_pid(pid); }
}  // namespace

pid_t StartProgram(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0)
    return -1;
  pid_t pid = -1;
  // A path without "/" would otherwise name a program on PATH.
  const std::string exe = path.find('/') == std::string::npos ? "./" + path : path;
  if (!Spawn(exe, "", G_SPAWN_DO_NOT_REAP_CHILD, OwnProcessGroup, &pid)) return -1;
  setpgid(pid, pid);  // also from this side, so the group exists whichever runs first
  return pid;
}

bool ChildRunning(pid_t pid) {
  if (pid <= 0) return false;
  int status = 0;
  pid_t r;
  do r = waitpid(pid, &status, WNOHANG);
  while (r < 0 && errno == EINTR);
  return r == 0;
}

bool KillChild(pid_t pid) {
  if (!ChildRunning(pid)) return false;
  // The unreaped leader keeps the group id from being reused.
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);  // in case the program left its group
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return true;
}

bool OpenWithDesktop(const std::string& file) {
  for (const char* opener : {"xdg-open", "gnome-open"}) {
    gchar* exe = g_find_program_in_path(opener);
    if (!exe) continue;
    pid_t pid = -1;
    const bool ok = Spawn(exe, file, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, &pid);
    g_free(exe);
    if (ok) {
      g_child_watch_add(pid, OnOpenerExit, nullptr);
      return true;
    }
  }
  return false;
}

}  // namespace launcher
