// The Wheatstone bridge window 0 with its list panel, and the About window 1.
#pragma once

#include "gui.h"

namespace bridgecalc {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };

enum Control {
  kAboutPicture = 2, kBridgeBox = 3, kSchematic = 4,
  kFieldUbPlus = 5, kFieldUbMinus = 6, kFieldRv1 = 7, kFieldRv2 = 8,
  kFieldR1 = 9, kFieldR2 = 10, kFieldR3 = 11, kFieldR4 = 12,
  kVarR2 = 13, kVarR3 = 14,
  kLabelMax = 15, kLabelMin = 16, kTrackBar = 17, kSetMax = 18, kSetMin = 19,
  kDirection = 20, kFieldV = 21, kFieldX = 22, kFieldXV = 23,
  kFieldVp = 24, kFieldVn = 25, kFieldUbPlusAt = 26, kFieldUbMinusAt = 27, kFieldCurrent = 28, kFieldTotal = 29,
  kListToggle = 30, kCalculateButton = 31, kSaveButton = 32, kCloseButton = 33,
  kListPanel = 34, kPanelClose = 35, kList = 36,
  kPasteButton = 37, kListCalcButton = 38, kCopyButton = 39, kThreeStepsButton = 40,
  kAboutFirst = 42, kAboutOkay = 46,
};

enum MenuItem { kItemCalculate = 3328, kItemPower = 4672 };

enum Image { kImageIcon = 0, kImageAbout = 1, kImageSchematic = 2, kImageEdit = 3, kImageArrow = 4, kImageClose = 5 };

// Directions of combo box 20.
enum Direction { kCalcU = 0, kCalcR = 1 };

inline constexpr const char* kTitle = "Wheatstone bridge";
inline constexpr int kNarrowWidth = 540, kWideWidth = 1015, kHeight = 370;
// Input pattern 0 of the resistor fields.
inline constexpr const char* kResistorPattern = R"(^\d{1,8}$|^\d{1,8}\.\d{0,6}$|^$)";

// Builds window 0; false when it cannot be opened. Compiles the resistor pattern.
bool BuildBridgeWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

// Mode 0 works on the fields, mode 1 on the rows of the list.
void CalcBridgeVoltages(int listMode);
void SolveBridgeResistors(int listMode);
void ApplyTrackBarValue();
void ShowFocusedResistorPower(int control);
void PasteValueList();
void CopyResultList();

}  // namespace bridgecalc
