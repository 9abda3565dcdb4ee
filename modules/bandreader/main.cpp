// bandreader: resistor colour rings, SMD codes and E-series membership, both ways.
#include <cstdio>

#include "bandreader_window.h"
#include "errorreport.h"
#include "gui.h"
#include "sibling.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  // Comes before the display is opened, so this mode ends the program without any window.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "bandreader: cannot open the display\n");
    return 1;
  }
  tk::ChangeToProgramFolder();
  // The default icon is set before the window is built, and only if the picture loaded.
  if (gui::LoadImageResource(bandreader::kImageIcon, "/ohmix/bandreader/icon.png"))
    gui::SetDefaultWindowIcon(bandreader::kImageIcon);
  tk::InstallErrorReport(bandreader::kShortTitle);
  tk::InstallValueTextMessages();
  if (!bandreader::BuildColorCodeWindow()) return 1;
  // Runs until the main window's close event makes HandleEvent return false.
  while (bandreader::HandleEvent(gui::WaitEvent())) {}
  bandreader::EndSiblings();
  gui::Shutdown();
  return 0;
}
