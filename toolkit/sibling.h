// Sibling programs of the suite: find a running program by name, look up a desktop tool, start a sibling or
// raise its window, and end the sibling this program started.
#pragma once

#include <sys/types.h>

#include <string>

namespace tk {

// Makes the folder of the program's own executable the working directory, so that "./" + a sibling's
// executable names the file beside it. Returns false when it cannot.
bool ChangeToProgramFolder();

// Appended to a program's name to form its executable's file name.
inline constexpr const char* kArchSuffix = "X64";

// Process id of a running program of the own user whose command name is `name` (as the kernel keeps it: at
// most 15 characters), or 0. Asks `ps`; ended programs not yet reaped do not count. 0 when `ps` cannot be run.
int GetPidByName(const std::string& name);

// The path of the desktop tool `name` on PATH followed by "\r"; empty when it is not installed.
std::string WhichProgram(const std::string& name);

// Number of columns of a list view control.
int CountColumns(int list);

// A sibling program: its name (the executable is "./" + name + kArchSuffix) and the exact title of its main
// window.
struct SiblingProgram {
  std::string name;
  std::string title;
};
inline const SiblingProgram kESeriesTable{"decadetable", "Table E-Series"};
inline const SiblingProgram kCombinationFinder{"combifinder", "E-Series-Combination"};

// The sibling state of a program. `child` is only ever a child of this program that is not yet reaped, so a
// signal sent to it cannot reach an unrelated process.
struct Sibling {
  SiblingProgram program;
  pid_t child = 0;  // the copy this program started, 0 none
  int pid = 0;      // the last result of GetPidByName
};

enum class SiblingAction { kNone, kStarted, kRaised };

// Start-or-raise, for every click of the offering button: forgets the own copy when it has ended; starts
// "./" + name + kArchSuffix (with `argument` as its one argument when not empty) when no program of that name
// runs for this user and no own copy runs; otherwise raises the running program's window by its exact title
// with wmctrl, when wmctrl is installed. Nothing is shown when a step fails.
SiblingAction StartOrRaise(Sibling& sibling, const std::string& argument = "");

// At the program's end: ends the own copy with SIGKILL if it still runs and reaps it. A sibling found only
// through `ps` is never touched.
void EndSibling(Sibling& sibling);

}  // namespace tk
