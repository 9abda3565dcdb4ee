// combifinder: two or three E-series resistors in series or parallel for a wanted value.
#include <cstdio>
#include <string>

#include "combifinder_calc.h"
#include "combifinder_window.h"
#include "errorreport.h"
#include "gui.h"
#include "sibling.h"

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  // The wanted value handed over by a starter, taken before GTK reads its own options.
  const std::string handedOver = argc > 1 ? combifinder::StartValue(argv[1]) : "";
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "combifinder: cannot open the display\n");
    return 1;
  }
  if (!tk::ChangeToProgramFolder()) std::fprintf(stderr, "combifinder: cannot change to the program folder\n");
  if (gui::LoadImageResource(combifinder::kImageIcon, "/ohmix/combifinder/icon.png"))
    gui::SetDefaultWindowIcon(combifinder::kImageIcon);
  tk::InstallErrorReport(combifinder::kShortTitle);
  if (!combifinder::BuildCombinationWindow(handedOver.empty() ? combifinder::kDefaultValue : handedOver)) return 1;
  while (combifinder::HandleEvent(gui::WaitEvent())) {}
  tk::EndSibling(combifinder::ESeriesTable());
  gui::Shutdown();
  return 0;
}
