// The windows of combifinder: main window 0 and About window 2.
#pragma once

#include <string>

#include "gui.h"
#include "sibling.h"

namespace combifinder {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 2 };

enum Control {
  kAboutPicture = 0,
  kFieldRequired = 1, kComboScheme = 2, kComboSeries = 3, kTableButton = 4, kComboNumber = 5,
  kList = 6, kFieldCombined = 7, kFieldPercent = 8, kFieldOhms = 9,
  kCloseButton = 11, kSaveButton = 12, kCalculateButton = 13,
  kAboutFirst = 15, kAboutOkay = 19,
  kLabelRequired = 20, kLabelRequiredUnit, kLabelScheme, kLabelNumber, kLabelSeries, kLabelCombined,
  kLabelCombinedUnit, kLabelOhms, kLabelPercent,
};

enum MenuItem { kItemCalculate = 13 };
enum Image { kImageIcon = 0, kImageAbout = 1 };

inline constexpr const char* kMainTitle = "E-Series-Combination";
inline constexpr const char* kShortTitle = "E-Series Combination";
inline constexpr const char* kDefaultValue = "7900";

// The E-series table this program starts or raises; ended with the program when it started it.
tk::Sibling& ESeriesTable();

// Builds window 0; `requiredValue` is the start text of the "Required Value" field.
bool BuildCombinationWindow(const std::string& requiredValue = kDefaultValue);
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void SearchCombinations();
void EvaluateSelectedCombination();

}  // namespace combifinder
