#include <cstdio>

#include "gui.h"
#include "sibling.h"
#include "tubecalc_window.h"

int main(int argc, char** argv) {
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "tubecalc: cannot open the display\n");
    return 1;
  }
  tk::ChangeToProgramFolder();
  tubecalc::LoadResources();
  // The calculator windows are built when they are first opened.
  if (!tubecalc::BuildWindows(false)) return 1;
  while (tubecalc::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
