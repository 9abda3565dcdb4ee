// tempsensor: thermistors, platinum sensors, thermocouples, polynomials, list and unit conversion.
#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "tempsensor_window.h"

namespace {
// The folder of the program's own executable becomes the working directory.
void ChangeToProgramFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (!exe) return;
  gchar* dir = g_path_get_dirname(exe);
  if (chdir(dir) != 0) std::fprintf(stderr, "tempsensor: cannot change to %s\n", dir);
  g_free(dir);
  g_free(exe);
}
}  // namespace

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "tempsensor: cannot open the display\n");
    return 1;
  }
  tempsensor::Settings();
  ChangeToProgramFolder();
  if (!tempsensor::PrepareSensorModule()) return 1;
  if (gui::LoadImageResource(tempsensor::kImageIcon, "/ohmix/tempsensor/icon.png"))
    gui::SetDefaultWindowIcon(tempsensor::kImageIcon);
  tk::InstallErrorReport(tempsensor::kShortTitle);
  if (!tempsensor::BuildSensorWindow()) return 1;
  tempsensor::CreatePopupMenus();
  while (tempsensor::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
