// tankcalc: reactance of an LC pair and its resonance.
#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "tankcalc_window.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  // Comes before the display is opened; a run that this mode takes over ends here without a main
  // window.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "tankcalc: cannot open the display\n");
    return 1;
  }
  // Has to precede BuildMainWindow, whose frames use this font.
  tankcalc::LoadBoldFont();
  if (gui::LoadImageResource(tankcalc::kImageIcon, "/ohmix/tankcalc/icon.png"))
    gui::SetDefaultWindowIcon(tankcalc::kImageIcon);
  tk::InstallErrorReport(tankcalc::kShortTitle);
  tk::InstallValueTextMessages();
  if (!tankcalc::BuildMainWindow()) return 1;
  // Runs until HandleEvent returns false, on closing the main window.
  while (tankcalc::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
