// The windows of coilwind: the coil calculator (0), the core, former and wire tables (1 to 3), the wire
// calculation (4) and the About window (5).
#pragma once

#include "gui.h"

namespace coilwind {

enum WindowNumber {
  kMainWindow = 0, kCoreWindow = 1, kFormerWindow = 2, kWireWindow = 3, kWireCalcWindow = 4, kAboutWindow = 5,
};

enum Control {
  kFieldL = 0, kFieldAL = 1, kFieldN = 2, kClearL = 3, kClearAL = 4, kCoreList = 5, kClearN = 6,
  kFieldArea = 7, kClearArea = 8, kFormerList = 9, kFieldWire = 10, kClearWire = 11, kWireList = 12,
  kFieldNmax = 13, kFieldFill = 14, kRoundTurns = 15, kAboutPicture = 16, kCoilFrame = 17, kWindingFrame = 18,
  kWireCalcButton = 19, kCalculateButton = 20, kSaveButton = 21, kCloseButton = 22,
  // Core table
  kCoreTable = 23, kCoreFindName = 24, kCoreFindAL = 25, kCoreNameButton = 26, kCoreALButton = 27,
  // Former table
  kFormerTable = 28, kFormerFindName = 29, kFormerFindArea = 30, kFormerNameButton = 31, kFormerAreaButton = 32,
  // Wire table
  kWireTable = 33, kGroup1 = 34, kGroup2 = 35,
  // Wire calculation
  kWirePicture = 36, kFormerTabs = 37, kInnerDiameter = 38, kOuterDiameter = 39, kInnerWidth = 40,
  kInnerLength = 41, kOuterWidth = 42, kOuterLength = 43, kMeanTurn = 44, kWireLength = 45, kOhmPerMetre = 46,
  kTurns = 47, kResistance = 48, kWireTableButton = 49, kWireCloseButton = 50, kWireSaveButton = 51,
  kWireCalculateButton = 52,
  kAboutFirst = 54, kAboutOkay = 58,
};

enum MenuItem { kItemCalculate = 13 };
enum Image {
  kImageIcon = 0, kImageAbout = 1, kImageClear = 2, kImageList = 3, kImageRound = 4, kImageRoundFormer = 5,
  kImageRectFormer = 6,
};
enum Font { kFontBold = 1 };

inline constexpr const char* kMainTitle = "Core Inductor Calculation";
inline constexpr const char* kShortTitle = "KS";

// Loads font 1, the desktop font in bold.
void LoadBoldFont();
bool BuildCoilWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void CalculateCoil();
void BuildWireCalcWindow();
void WireLengthRound();
void WireLengthRectangular();

bool BuildCoreListWindow();
bool BuildFormerListWindow();
// Opens the wire table; a double click puts the chosen wire into `target` (kFieldWire or kOhmPerMetre).
bool BuildWireListWindow(int target);
void FilterCoreByName();
void FilterCoreByAL();
void FilterFormerByName();
void FilterFormerByArea();

}  // namespace coilwind
