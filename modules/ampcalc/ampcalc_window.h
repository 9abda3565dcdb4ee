// The windows of ampcalc: main window 0 with the tabs "Mixed", "Summing Amp" and "Low-Z-Inverter", About window 1.
#pragma once

#include "gui.h"

namespace ampcalc {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };

enum Control {
  kAboutPicture = 2, kTabPanel = 3,
  // Mixed
  kMixedPicture = 4, kMixedUMinus = 5, kMixedUPlus = 6, kMixedURef = 7, kMixedOutput = 8, kMixedR1 = 9,
  kMixedRs = 10, kMixedRd = 11, kMixedRf = 12,
  // Summing Amp
  kSummingPicture = 13, kInputList = 14, kSummingR2 = 15, kSummingOutput = 16,
  // Low-Z-Inverter
  kLowZPicture = 17, kLowZOutput = 19, kLowZGainLabel = 20, kLowZGain = 21, kLowZR1 = 22, kLowZR2 = 23,
  kLowZRa = 24, kLowZRb = 25, kLowZRc = 26,
  kCalculateButton = 27, kSaveButton = 28, kCloseButton = 29,
  kAboutFirst = 31,
};

enum Tab { kTabMixed = 0, kTabSumming = 1, kTabLowZ = 2 };
enum MenuItem { kItemDeleteLine = 2, kItemAddLine = 3, kItemCalculate = 13 };
enum Image { kImageMixed = 1, kImageSumming = 2, kImageLowZ = 3, kImageAbout = 4, kImageIcon = 5 };

inline constexpr const char* kMainTitle = "OP Calculation";
inline constexpr const char* kShortTitle = "OP Calculations";

bool BuildOpAmpWindow();
void CreateLinePopupMenus();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void AddInputLine();
void CalcMixedAmplifier();
void CalcSummingAmplifier();
void CalcLowZInverter();

}  // namespace ampcalc
