// The windows of markfinder: main window 0 and About window 1.
#pragma once

#include <string>

#include "gui.h"

namespace markfinder {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };
enum Control {
  kFieldCode = 0, kFieldDevice = 1, kFieldLeaded = 2,
  kSearchCode = 3, kSearchDevice = 4, kSearchLeaded = 5,
  kList = 6, kAboutPicture = 7, kAboutFirst = 9, kAboutOkay = 13,
};
enum MenuItem { kItemSearch = 13 };
enum Image { kImageIcon = 0, kImageAbout = 1 };

inline constexpr const char* kMainTitle = "SMD Code-Finder";
inline constexpr const char* kShortTitle = "Table SMD-Code";

bool BuildMarkingCodeWindow();
// One event; false when the program ends.
bool HandleEvent(const gui::Event& e);
// Lists the lines of "<folder>/Data/SMDCodes.txt" that match the search field of the kind.
void SmdCodeSearch(int kind, const std::string& folder = ".");

}  // namespace markfinder
