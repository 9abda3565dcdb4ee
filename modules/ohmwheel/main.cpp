// ohmwheel: Ohm's law and power law calculator.
#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "ohmwheel_window.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "ohmwheel: cannot open the display\n");
    return 1;
  }
  // A missing icon is not fatal: the default window icon is then left unset.
  if (gui::LoadImageResource(ohmwheel::kImageIcon, "/ohmix/ohmwheel/icon.png"))
    gui::SetDefaultWindowIcon(ohmwheel::kImageIcon);
  tk::InstallErrorReport(ohmwheel::kShortTitle);
  tk::InstallValueTextMessages();
  if (!ohmwheel::BuildMainWindow()) return 1;
  // The loop ends when HandleEvent returns false, which the main window's close box and its Close
  // button bring about; Shutdown then runs.
  while (ohmwheel::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
