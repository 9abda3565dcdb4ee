// The windows of tankcalc: main window 0 and About window 1.
#pragma once

#include "gui.h"

namespace tankcalc {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };

enum Control {
  kAboutPicture = 0,
  kEditReactance = 1, kEditFirst = 2, kEditSecond = 3,
  kModeCoil = 4, kModeCapacitor = 5, kModeFrequency = 6,
  kFieldX = 7, kFieldA = 8, kFieldB = 9, kFieldResult = 10,
  kUnitX = 11, kUnitA = 12, kUnitB = 13, kUnitResult = 14, kResultName = 15,
  kEditFrame = 16, kModeFrame = 17,
  kCalculateButton = 18, kSaveButton = 19, kCloseButton = 20,
  kAboutFirst = 22, kAboutOkay = 26,
};

enum MenuItem { kItemCalculate = 13 };
enum Image { kImageIcon = 0, kImageAbout = 1 };
enum Font { kFontBold = 1 };

inline constexpr const char* kMainTitle = "RLC Calculation";
inline constexpr const char* kShortTitle = "RCL";

// Loads font 1, the desktop font in bold.
void LoadBoldFont();
bool BuildMainWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void CalcReactanceResonance();
void SetResonanceMode(int option);
void SetComputedField(int option);

}  // namespace tankcalc
