// bridgecalc: the Wheatstone bridge with series resistors, solved both ways, and its list converter.
#include <cstdio>

#include "bridgecalc_window.h"
#include "errorreport.h"
#include "gui.h"
#include "valuetext_messages.h"

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "bridgecalc: cannot open the display\n");
    return 1;
  }
  if (gui::LoadImageResource(bridgecalc::kImageIcon, "/ohmix/bridgecalc/icon.png"))
    gui::SetDefaultWindowIcon(bridgecalc::kImageIcon);
  tk::InstallErrorReport(bridgecalc::kTitle);
  tk::InstallValueTextMessages();
  if (!bridgecalc::BuildBridgeWindow()) return 1;
  while (bridgecalc::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
