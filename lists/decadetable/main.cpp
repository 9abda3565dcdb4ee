// decadetable: the E-series of preferred values E6 to E192 side by side.
#include <cstdio>

#include "decadetable_window.h"
#include "gui.h"
#include "viewer_window.h"

int main(int argc, char** argv) {
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "decadetable: cannot open the display\n");
    return 1;
  }
  lists::SetProgramIcon("decadetable", decadetable::kImageIcon);
  if (!decadetable::BuildESeriesTable()) return 1;
  while (decadetable::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
