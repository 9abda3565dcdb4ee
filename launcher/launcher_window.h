// The launcher window: logo, page switch, one toggle button per entry of the two list files; starts, polls and
// stops the programs and opens the manual.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "gui.h"

namespace launcher {

struct LauncherEntry {
  pid_t pid = -1;    // the started program, -1 when none
  int running = 0;
  std::string exe;   // "Modules/" + name + "X64", relative to the working directory
  int button = -1;
  std::string label;
  std::string tooltip;
};

// Control and item numbers of window 0.
enum {
  kLogo = 0, kPageSwitch = 1, kModuleArea = 2, kListArea = 3,
  kMenuHelp = 1, kMenuBack = 2, kMenuManual = 4, kPollTimer = 999,
  kAboutWindow = 1, kAboutFirst = 6, kAboutOkay = 10,
};

// The folder of the running executable, ending in "/".
std::string ExecutableFolder();
// The folder the list files, icons and manual are read from (ends in "/").
void SetProgramFolder(const std::string& folder);
const std::string& ProgramFolder();

// Opens window 0 and fills it from the list files; the entry collections start empty.
void BuildLauncherWindow();
void CreateLauncherPopupMenu();
// SIGTERM, SIGHUP and SIGINT act like closing window 0 (handled in the event loop, not in a signal handler).
void CloseOnTerminationSignals();
// One event of the launcher's loop; false when the launcher ends.
bool HandleEvent(const gui::Event& e);

void ToggleModule(int control);
void ToggleList(int control);
void PollModules();
void PollLists();
void StopAllModules();
void StopAllLists();
void OpenManual();
void LauncherAboutWindow();

const std::vector<LauncherEntry>& ModuleEntries();
const std::vector<LauncherEntry>& ListEntries();

}  // namespace launcher
