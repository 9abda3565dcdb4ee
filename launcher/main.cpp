/*
 * Prepares display, signals, folder and window in that order, then handles events until
 * HandleEvent returns false; the started programs are stopped after the loop, before the GUI shuts
 * down.
 */
#include <unistd.h>

#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "launcher_window.h"

int main(int argc, char** argv) {
  // A run in report mode ends here, before the display is opened.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "launcher: cannot open the display\n");
    return 1;
  }
  launcher::CloseOnTerminationSignals();
  // Has to come before chdir, which reads this folder back.
  launcher::SetProgramFolder(launcher::ExecutableFolder());
  // The module paths are relative: work from the program folder wherever the launcher was started.
  if (chdir(launcher::ProgramFolder().c_str()) != 0)
    std::fprintf(stderr, "launcher: cannot change to %s\n", launcher::ProgramFolder().c_str());
  if (gui::LoadImageResource(3, "/ohmix/launcher/icon.png")) gui::SetDefaultWindowIcon(3);
  tk::InstallErrorReport("Ohmix Starter");
  launcher::BuildLauncherWindow();
  launcher::CreateLauncherPopupMenu();
  while (launcher::HandleEvent(gui::WaitEvent())) {}
  launcher::StopAllModules();
  launcher::StopAllLists();
  gui::RemoveTimer(0, launcher::kPollTimer);
  gui::Shutdown();
  return 0;
}
