// The voltage divider window 0 and the About window 1.
#pragma once

#include "gui.h"

namespace dividercalc {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };

enum Control {
  kAboutPicture = 2, kChainBox = 3, kSchematic = 4,
  kFieldUin = 5, kFieldU1 = 6, kFieldU2 = 7, kFieldU3 = 8, kFieldUgnd = 9,
  kFieldR1 = 10, kFieldR2 = 11, kFieldR3 = 12, kFieldR4 = 13,
  kFieldCurrent = 14, kFieldTotal = 15, kClearU2 = 16,
  kSpecialMode = 17, kDirection = 18, kGivenTotal = 19, kLabelTotal = 20, kFieldGivenTotal = 21, kLockPot = 22,
  kPotMenuButton = 23, kCombinationButton = 25, kCalculateButton = 26, kSaveButton = 27, kCloseButton = 28,
  kAboutFirst = 30, kAboutOkay = 34,
};

enum MenuItem { kItemCalculate = 3328, kItemPower = 4672 };
inline constexpr int kPotMenu = 0;  // items 1 to 37

enum Image { kImageIcon = 0, kImageAbout = 1, kImageSchematic = 2, kImageClear = 3 };

// Directions of combo box 18.
enum Direction { kCalcVoltages = 0, kCalcResistors = 1 };

inline constexpr const char* kTitle = "Voltage divider";
inline constexpr const char* kResistorPattern = R"(^\d{1,8}$|^\d{1,8}\.\d{0,6}$|^$)";

// Builds window 0 and the potentiometer menu; false when the window cannot be opened.
bool BuildDividerWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);
// Ends the combination finder this program started, if it still runs.
void EndSiblings();

void CalcDividerVoltages();
void CalcDividerResistors();
void UpdateDividerTotals();
void UpdateDividerMode();
void ApplyPotValue(int item);
void LaunchCombinationFinder();
// The text handed to the combination finder: the focused text field's value as a plain number when above 0.
std::string CombinationArgument();

}  // namespace dividercalc
