// The tube tools' windows: start window 0, bias calculator 1, power tube list 2, preamp calculator 3, frequency
// response 4, preamp tube list 5 and About 6.
#pragma once

#include <string>

#include "gui.h"

namespace tubecalc {

// Pictures and fonts the program loads.
inline constexpr int kImageIcon = 0;
inline constexpr int kImageDiagram = 1;
inline constexpr int kImageBanner = 2;
inline constexpr int kImageClose = 3;
inline constexpr int kImageAnode = 4;
inline constexpr int kImageCathode = 5;
inline constexpr int kImageStart = 6;
inline constexpr int kFontArrows = 4;
inline constexpr int kFontBold = 5;
inline constexpr int kFontHeading = 7;
inline constexpr int kFontMono = 8;

// Loads fonts, pictures and filter patterns; call once after gui::Init.
void LoadResources();
// Builds every window as at start-up (window 0 shown, the others hidden) and reads the tube files from
// "Data/" below the working directory. Returns false when the start window cannot be opened.
// allWindows false leaves the preamp (3) and bias (1) windows to BuildCalculatorWindow when they are first opened.
bool BuildWindows(bool allWindows = true);
// Builds the preamp (3) or bias (1) window, hidden, with its tube combo filled, unless it is built already.
void BuildCalculatorWindow(int win);
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

inline constexpr const char* kPreampFile = "Data/PreTubeData.csv";
inline constexpr const char* kPowerFile = "Data/PwrTubeData.csv";

}  // namespace tubecalc
