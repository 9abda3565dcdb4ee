// columnmill: converts one-column value lists from the clipboard row by row.
#include <cstdio>

#include "columnmill_window.h"
#include "errorreport.h"
#include "gui.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  // Runs before gui::Init, so the error report mode ends with code 0 without opening the display.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "columnmill: cannot open the display\n");
    return 1;
  }
  columnmill::PrepareConverter();
  if (gui::LoadImageResource(columnmill::kImageIcon, "/ohmix/columnmill/icon.png"))
    gui::SetDefaultWindowIcon(columnmill::kImageIcon);
  tk::InstallErrorReport(columnmill::kShortTitle);
  tk::InstallValueTextMessages();
  if (!columnmill::BuildConverterWindow()) return 1;
  // The body is empty because HandleEvent does the work; its first false ends the loop.
  while (columnmill::HandleEvent(gui::WaitEvent())) {}
  gui::StatusBarText(0, 0, "Wait! Memory is freed.", true);
  // The event loop has ended, so pending events are processed here to let the status text appear
  // before Shutdown.
  gui::ProcessPending();
  gui::Shutdown();
  return 0;
}
