// coilwind: coil winding on cores and formers, with core, former and wire tables.
#include <cstdio>

#include "coilwind_window.h"
#include "errorreport.h"
#include "gui.h"
#include "valuetext_messages.h"
#include "viewer_window.h"

int main(int argc, char** argv) {
  // A run that RunErrorReportMode takes over ends here with exit code 0, before gui::Init, so it
  // doesn't depend on a display.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "coilwind: cannot open the display\n");
    return 1;
  }
  lists::ChangeToProgramFolder();
  coilwind::LoadBoldFont();
  // An icon that fails to load isn't fatal. The default is set before BuildCoilWindow so that it
  // is in place when the first window is made.
  if (gui::LoadImageResource(coilwind::kImageIcon, "/ohmix/coilwind/icon.png"))
    gui::SetDefaultWindowIcon(coilwind::kImageIcon);
  tk::InstallErrorReport(coilwind::kShortTitle);
  tk::InstallValueTextMessages();
  if (!coilwind::BuildCoilWindow()) return 1;
  while (coilwind::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
