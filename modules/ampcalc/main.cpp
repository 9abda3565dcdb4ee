// ampcalc: op-amp circuits: mixed amplifier, summing amplifier and low-impedance inverter.
#include <cstdio>

#include "ampcalc_window.h"
#include "errorreport.h"
#include "gui.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  // Comes before gui::Init, so this mode finishes without needing a display.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "ampcalc: cannot open the display\n");
    return 1;
  }
  if (gui::LoadImageResource(ampcalc::kImageIcon, "/ohmix/ampcalc/icon.png"))
    gui::SetDefaultWindowIcon(ampcalc::kImageIcon);
  tk::InstallErrorReport(ampcalc::kShortTitle);
  tk::InstallValueTextMessages();
  if (!ampcalc::BuildOpAmpWindow()) return 1;
  ampcalc::CreateLinePopupMenus();
  // The loop ends when the main window is closed by its close event or the Close button; closing
  // the About window returns true and keeps it running.
  while (ampcalc::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
