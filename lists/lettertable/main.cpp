// lettertable: the Greek alphabet; a double click copies a row's letters.
#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "lettertable_window.h"
#include "viewer_window.h"

int main(int argc, char** argv) {
  // Comes before gui::Init, so a start in report mode ends without building the table.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "lettertable: cannot open the display\n");
    return 1;
  }
  // BuildGreekTable assigns this font to the table, so it has to be loaded first.
  lettertable::LoadTableFont();
  lists::ChangeToProgramFolder();
  tk::InstallErrorReport(lettertable::kMainTitle);
  lists::SetProgramIcon("lettertable", lettertable::kImageIcon);
  if (!lettertable::BuildGreekTable()) return 1;
  // Handles one event per turn until HandleEvent returns false.
  while (lettertable::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
