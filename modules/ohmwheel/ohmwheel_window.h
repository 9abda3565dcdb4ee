// The windows of ohmwheel: main window 0, About window 1, formula wheel 2.
#pragma once

#include "gui.h"

namespace ohmwheel {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1, kWheelWindow = 2 };

// Texts are read and set by control number without naming a window, so the numbers have to be
// unique across all three windows.
enum Control {
  kAboutPicture = 0,
  kFieldU = 1, kFieldUp = 2, kFieldUpp = 3,
  kFieldI = 4, kFieldIp = 5, kFieldIpp = 6,
  kFieldR = 7, kFieldP = 8,
  kClearU = 9, kClearI = 10, kClearR = 11, kClearP = 12,
  kFieldCapacity = 13, kFieldFrequency = 14, kTakeOver = 15, kLabelFarad = 16,
  kWheelButton = 17, kCalculateButton = 18, kCloseButton = 19,
  kWheelPicture = 20,
  // The About window numbers its controls from kAboutFirst, and its Okay button is expected at 26;
  // keep 22 to 26 free of other controls.
  kAboutFirst = 22, kAboutOkay = 26,
};

// These are compared with menu events, so 13 may also be a control number.
enum MenuItem { kItemCalculate = 13, kItemEscape = 27 };

enum Image { kImageIcon = 0, kImageAbout = 1, kImageClear = 2, kImageWheel = 3, kImageTakeOver = 4 };

inline constexpr const char* kMainTitle = "Ohm's law / P-U-I-R calculations";
inline constexpr const char* kWheelTitle = "Ohm's law / P-U-I-R wheel";
inline constexpr const char* kShortTitle = "DIVA";

bool BuildMainWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void CalcOhmsLaw();
void TakeCapacitorImpedance();
void OpenFormulaWheel();

}  // namespace ohmwheel
