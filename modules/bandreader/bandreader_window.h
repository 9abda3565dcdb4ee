// The colour-code window 0 and the About window 1.
#pragma once

#include <string>

#include "bandreader_calc.h"
#include "gui.h"

namespace bandreader {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };

enum Control {
  kColourTable = 0, kRingCount = 1, kRingsButton = 2, kFieldValue = 3, kLabelSmd = 4, kFieldUnit = 5,
  kLabelTolerance = 6, kLabelUpper = 7, kLabelLower = 8, kLabelSeries = 9, kTableButton = 10,
  kRing1 = 11, kRing2 = 12, kRing3 = 13, kRing4 = 14, kRing5 = 15, kBodyPicture = 16, kSmdPicture = 17,
  kAboutPicture = 18, kAboutFirst = 20, kAboutOkay = 24,
};

enum MenuItem { kItemCalculate = 13 };
enum Image { kImageIcon = 0, kImageAbout = 1, kImageBody = 2, kImageSmd = 3, kImageRing1 = 11 };
inline constexpr int kFontSmd = 1;

inline constexpr const char* kTitle = "Resistor color-codes";
inline constexpr const char* kShortTitle = "Color-Codes";

// Builds window 0 showing 4.7 kΩ 1 %; false when it cannot be opened.
bool BuildColorCodeWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);
// Ends the E-series table this program started, if it still runs.
void EndSiblings();

// The shown code.
const RingState& Rings();
void ValueToRings();
void SetRingFromCellShown(int row, int column);

}  // namespace bandreader
