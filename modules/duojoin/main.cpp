// duojoin: series and parallel combination of two resistors, capacitors or coils.
#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include "duojoin_window.h"
#include "errorreport.h"
#include "gui.h"
#include "sibling.h"
#include "valuetext_messages.h"


int main(int argc, char** argv) {
  // A call in error report mode ends here with status 0, before the display is opened.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "duojoin: cannot open the display\n");
    return 1;
  }
  duojoin::ResetSlots();
  // A failed folder change is only reported and a missing icon is passed over; just the display
  // and the main window are needed to go on.
  if (!tk::ChangeToProgramFolder()) std::fprintf(stderr, "duojoin: cannot change to the program folder\n");
  if (gui::LoadImageResource(0, "/ohmix/duojoin/icon.png")) gui::SetDefaultWindowIcon(0);
  tk::InstallErrorReport("RCL Parallel-Seriell");
  tk::InstallValueTextMessages();
  if (!duojoin::BuildMainWindow()) return 1;
  // HandleEvent returning false is the regular way out and leads to status 0.
  while (duojoin::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
