// bandreader: resistor colour rings, SMD codes and E-series membership, both ways.
#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include "bandreader_window.h"
#include "errorreport.h"
#include "gui.h"
#include "valuetext_messages.h"

namespace {
// The folder of the program's own executable becomes the working directory, so "./" + a sibling names the file
// beside it.
void ChangeToProgramFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (!exe) return;
  gchar* dir = g_path_get_dirname(exe);
  if (chdir(dir) != 0) std::fprintf(stderr, "bandreader: cannot change to %s\n", dir);
  g_free(dir);
  g_free(exe);
}
}  // namespace

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "bandreader: cannot open the display\n");
    return 1;
  }
  ChangeToProgramFolder();
  if (gui::LoadImageResource(bandreader::kImageIcon, "/ohmix/bandreader/icon.png"))
    gui::SetDefaultWindowIcon(bandreader::kImageIcon);
  tk::InstallErrorReport(bandreader::kShortTitle);
  tk::InstallValueTextMessages();
  if (!bandreader::BuildColorCodeWindow()) return 1;
  while (bandreader::HandleEvent(gui::WaitEvent())) {}
  bandreader::EndSiblings();
  gui::Shutdown();
  return 0;
}
