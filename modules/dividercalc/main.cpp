// dividercalc: the voltage divider of four resistors, tap voltages and resistors both ways.
#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include "dividercalc_window.h"
#include "errorreport.h"
#include "gui.h"
#include "sibling.h"
#include "valuetext_messages.h"

namespace {
// The folder of the program's own executable becomes the working directory, so "./" + a sibling names the file
// beside it.
void ChangeToProgramFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (!exe) return;
  gchar* dir = g_path_get_dirname(exe);
  if (chdir(dir) != 0) std::fprintf(stderr, "dividercalc: cannot change to %s\n", dir);
  g_free(dir);
  g_free(exe);
}
}  // namespace

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "dividercalc: cannot open the display\n");
    return 1;
  }
  ChangeToProgramFolder();
  if (gui::LoadImageResource(dividercalc::kImageIcon, "/ohmix/dividercalc/icon.png"))
    gui::SetDefaultWindowIcon(dividercalc::kImageIcon);
  tk::InstallErrorReport(dividercalc::kTitle);
  tk::InstallValueTextMessages();
  if (!dividercalc::BuildDividerWindow()) return 1;
  while (dividercalc::HandleEvent(gui::WaitEvent())) {}
  dividercalc::EndSiblings();
  gui::Shutdown();
  return 0;
}
