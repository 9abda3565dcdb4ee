// Child processes of the launcher. Every child is reaped on the main thread, so a process id held here always
// belongs to our own child (running or a zombie) and a signal can never reach an unrelated process.
#pragma once

#include <sys/types.h>

#include <string>

namespace launcher {

// Starts the executable at `path` (taken as a path, relative to the working directory) with no arguments, as the
// leader of a process group of its own. Returns its process id, or -1 when the file is not an executable regular
// file or the start fails.
pid_t StartProgram(const std::string& path);

// Reaps the child when it has ended. True while it still runs; false once ended (the id is then released).
bool ChildRunning(pid_t pid);

// Ends a child that still runs, and every process of its group (its error report, programs it started), with
// SIGKILL and reaps it. Returns true when a signal was sent.
bool KillChild(pid_t pid);

// Opens a file with "xdg-open", falling back to "gnome-open", both looked up on PATH; the path is one argument.
// The opener is reaped by a child watch. Returns false when neither starts.
bool OpenWithDesktop(const std::string& file);

// 1 when the size of the file can be read and it is not a directory, else 0.
int FileExists(const std::string& path);

}  // namespace launcher
