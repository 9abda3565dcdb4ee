// duojoin: series and parallel combination of two resistors, capacitors or coils.
#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include "duojoin_window.h"
#include "errorreport.h"
#include "gui.h"
#include "valuetext_messages.h"

namespace {
// The folder of the program's own executable becomes the working directory.
void ChangeToProgramFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (!exe) return;
  gchar* dir = g_path_get_dirname(exe);
  if (chdir(dir) != 0) std::fprintf(stderr, "duojoin: cannot change to %s\n", dir);
  g_free(dir);
  g_free(exe);
}
}  // namespace

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "duojoin: cannot open the display\n");
    return 1;
  }
  duojoin::ResetSlots();
  ChangeToProgramFolder();
  if (gui::LoadImageResource(0, "/ohmix/duojoin/icon.png")) gui::SetDefaultWindowIcon(0);
  tk::InstallErrorReport("RCL Parallel-Seriell");
  tk::InstallValueTextMessages();
  if (!duojoin::BuildMainWindow()) return 1;
  while (duojoin::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
