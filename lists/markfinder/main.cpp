// markfinder: finds SMD marking codes by code, device or leaded equivalent.
#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "markfinder_window.h"
#include "viewer_window.h"

int main(int argc, char** argv) {
  // Comes before gui::Init, so a run that ends here returns 0 even where Init would fail.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "markfinder: cannot open the display\n");
    return 1;
  }
  lists::ChangeToProgramFolder();
  tk::InstallErrorReport(markfinder::kShortTitle);
  lists::SetProgramIcon("markfinder", markfinder::kImageIcon);
  if (!markfinder::BuildMarkingCodeWindow()) return 1;
  // HandleEvent returns false when the main window is closed; that ends the loop and lets Shutdown
  // run.
  while (markfinder::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
