// dividercalc: the voltage divider of four resistors, tap voltages and resistors both ways.
#include <cstdio>

#include "dividercalc_window.h"
#include "errorreport.h"
#include "gui.h"
#include "sibling.h"
#include "valuetext_messages.h"

// The exit code is 1 when the display or the window cannot be opened, and 0 after a normal end.
int main(int argc, char** argv) {
  // A start in error report mode ends here, before gui::Init, so it needs no display.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "dividercalc: cannot open the display\n");
    return 1;
  }
  tk::ChangeToProgramFolder();
  if (gui::LoadImageResource(dividercalc::kImageIcon, "/ohmix/dividercalc/icon.png"))
    gui::SetDefaultWindowIcon(dividercalc::kImageIcon);
  tk::InstallErrorReport(dividercalc::kTitle);
  tk::InstallValueTextMessages();
  if (!dividercalc::BuildDividerWindow()) return 1;
  while (dividercalc::HandleEvent(gui::WaitEvent())) {}
  // The finder is ended while the GUI is still up.
  dividercalc::EndSiblings();
  gui::Shutdown();
  return 0;
}
