// rolloff: passive and active filters and the first-order allpass.
#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "rolloff_window.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "rolloff: cannot open the display\n");
    return 1;
  }
  rolloff::LoadResources();
  // A failed load is no error here: the program goes on without the default icon.
  if (gui::LoadImageResource(rolloff::kImageIcon, "/ohmix/rolloff/icon.png"))
    gui::SetDefaultWindowIcon(rolloff::kImageIcon);
  tk::InstallErrorReport(rolloff::kShortTitle);
  tk::InstallValueTextMessages();
  if (!rolloff::BuildFilterWindow(false)) return 1;
  // HandleEvent returns false for the close button or a close event of the main window, which ends
  // the loop.
  while (rolloff::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
