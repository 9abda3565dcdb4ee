/*
 * Sets up the display, font, images, error report and message texts, builds the window and then
 * passes events to HandleEvent until it returns false.
 */
#include <cstdio>

#include "buttons.h"
#include "errorreport.h"
#include "gui.h"
#include "levelcalc_window.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  // Tested before gui::Init, so this mode ends the program without opening the display here.
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "levelcalc: cannot open the display\n");
    return 1;
  }
  tk::LoadDesktopBoldFont(levelcalc::kFontTitle);
  if (gui::LoadImageResource(levelcalc::kImageIcon, "/ohmix/levelcalc/icon.png")) {
    gui::SetDefaultWindowIcon(levelcalc::kImageIcon);
  }
  tk::InstallErrorReport("dB");
  tk::InstallValueTextMessages();
  gui::LoadImageResource(levelcalc::kImageAbout, "/ohmix/levelcalc/about.png");
  gui::LoadImageResource(levelcalc::kImageClear, "/ohmix/levelcalc/clear.png");
  if (!levelcalc::BuildMainWindow()) return 1;
  while (levelcalc::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
