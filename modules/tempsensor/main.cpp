// tempsensor: thermistors, platinum sensors, thermocouples, polynomials, list and unit conversion.
#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include "errorreport.h"
#include "gui.h"
#include "sibling.h"
#include "tempsensor_window.h"


int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "tempsensor: cannot open the display\n");
    return 1;
  }
  tempsensor::Settings();
  if (!tk::ChangeToProgramFolder()) std::fprintf(stderr, "tempsensor: cannot change to the program folder\n");
  if (!tempsensor::PrepareSensorModule()) return 1;
  if (gui::LoadImageResource(tempsensor::kImageIcon, "/ohmix/tempsensor/icon.png"))
    gui::SetDefaultWindowIcon(tempsensor::kImageIcon);
  tk::InstallErrorReport(tempsensor::kShortTitle);
  // The other tabs are filled when they are first shown.
  if (!tempsensor::BuildSensorWindow(false)) return 1;
  tempsensor::CreatePopupMenus();
  while (tempsensor::HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}
