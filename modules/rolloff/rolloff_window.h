// The windows of rolloff: main window 0 with the passive, active and allpass tabs, and About window 1.
#pragma once

#include "gui.h"

namespace rolloff {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };

enum Control {
  kAboutPicture = 0,
  kTabPanel = 1,
  kPassType = 2, kPassParts = 3,
  kSolveImpedance = 4, kFieldR = 5, kUnitR = 6,
  kSolveReactive = 7, kFieldX = 8, kUnitX = 9,
  kSolveFrequency = 10, kFieldF = 11, kUnitF = 12,
  kDiagram = 13, kRangeLow = 14, kRangeHigh = 15,
  kActiveType = 16, kActiveOrder = 17, kCharacter = 18,
  kActiveR = 19, kActiveC = 20, kActiveF = 21, kStageList = 22, kActiveSchematic = 23,
  kStatusLine = 24,
  kDirection = 25, kAllpassR = 26, kAllpassC = 27, kAllpassF = 28, kPhase = 29, kDelay = 30, kPhaseBar = 31,
  kOptionR = 32, kOptionC = 33, kOptionPhase = 34, kAllpassSchematic = 35,
  kCloseButton = 36, kSaveButton = 37, kCalculateButton = 38,
  kAboutFirst = 40,
  kFirstLabel = 50,  // labels without a number of their own
};

enum Tab { kTabPassive = 0, kTabActive = 1, kTabAllpass = 2 };

enum MenuItem { kItemExportImage = 1, kItemExportValues = 2, kItemCalculate = 13 };
enum Menu { kDiagramMenu = 0 };

enum Image {
  kImageAbout = 1,
  kImageLowEven = 2, kImageHighEven = 3, kImageLowOdd = 4, kImageHighOdd = 5,
  kImageReceded = 6, kImagePreceded = 7,
  kImageDiagram = 8,
  kImageCR = 9, kImageLR = 10,
  kImagePassLow = 11, kImagePassHigh = 12, kImageActiveLow = 13, kImageActiveHigh = 14,
  kImageIcon = 15,
};
enum Font { kFontDiagram = 2 };

inline constexpr const char* kMainTitle = "Active Filter Calculation";
inline constexpr const char* kShortTitle = "(Active) Filter";

// Font 2 and popup menu 0.
void LoadResources();
// The main window with every tab filled; allTabs false fills the starting (active) tab only and each other one
// when it is first shown (BuildTab).
bool BuildFilterWindow(bool allTabs = true);
// Fills a tab's page once, before the notebook first shows it.
void BuildTab(int tab);
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void CalcPassiveFilter();
void SetPassiveOutputField();
void DrawPassiveResponse();
void CopyResponseValues();
void CalcActiveFilterStages();
void UpdateFilterType();
void CalcAllpass();
void FollowPhaseTrackBar();

}  // namespace rolloff
