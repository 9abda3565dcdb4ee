// The windows of columnmill: main window 0 (the list converter) and the output-format window 1.
#pragma once

#include <string>

#include "gui.h"

namespace columnmill {

enum WindowNumber { kMainWindow = 0, kFormatWindow = 1, kAboutWindow = 2, kTableWindow = 3, kTableSettings = 4 };

enum Control {
  kFormatButton = 0, kAboutPicture = 1, kTypeCombo = 2, kFirstOperationCombo = 3, kTableButton = 10,
  kParamName = 11, kParamA = 12, kParamBName = 13, kParamB = 14, kInfoLabel = 15, kList = 16,
  kStatisticsLabel = 17, kResultAName = 18, kResultA = 19, kResultBName = 20, kResultB = 21, kButtonPanel = 22,
  kPasteButton = 23, kConvertButton = 24, kMoveButton = 25, kCopyButton = 26, kDecimalToggle = 27,
  kCloseButton = 28, kDecimalsCombo = 29, kTrimCheck = 30, kScientificCheck = 31, kFormatClose = 32,
  kAboutFirst = 54,
};

enum MenuItem {
  kLineReduceMenu = 0, kListMenu = 6, kItemModifyList = 7, kItemRemoveSelected = 8, kColumnMenu = 9,
  kItemConvert = 13,
};
enum Image { kImageIcon = 0, kImageAbout = 1, kImageFormat = 2, kImageArrow = 3, kImageChoose = 4 };

inline constexpr const char* kMainTitle = "Clipboard list converter";
inline constexpr const char* kShortTitle = "ZuzaDurazazav";

// Clipboard kept by the desktop's clipboard manager after the end, the popup menus, and the output settings at
// their start values.
void PrepareConverter();
bool BuildConverterWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void UpdateParamHint();
int ImportList(int unused = 0);
// The import of a clipboard text that has been read.
void ImportText(const std::string& text);
void ExportList();
void MoveOutToIn();
void RemoveSelectedItems(int list);
// Removes rows of the list by a periodic rule (mode 1..4, see ReductionKeeps); n > 200 is refused with a message.
void LineReduction(int list, int mode, int n);
void CalcEngine();
void OutputFormatWindow();
void SetBusyCursor(int window, int cursorKind);
void ResetCursor(int window);

int OutputDecimals();
bool TrimZeros();

}  // namespace columnmill
