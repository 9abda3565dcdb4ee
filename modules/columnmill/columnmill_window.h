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
  kImportButton = 33, kSettingsButton = 34, kLineReduceButton = 35, kExportButton = 36, kTable = 37,
  kAutodetectCheck = 38, kImportColumnCombo = 39, kImportColumnCode = 40, kImportLineCombo = 41,
  kImportLineCode = 42, kReimportButton = 43, kHeadlineCheck = 44, kExportColumnCombo = 45, kExportColumnCode = 46,
  kExportLineCombo = 47, kExportLineCode = 48, kExportDecimalCombo = 49, kSkipHeadlineCheck = 50, kSplitCombo = 51,
  kSettingsClose = 52, kAboutFirst = 54,
};

enum MenuItem {
  kLineReduceMenu = 0, kListMenu = 6, kItemModifyList = 7, kItemRemoveSelected = 8, kColumnMenu = 9,
  kItemConvert = 13,
  // Line reduce menu 0 and column menu 9 of the table tool.
  kItemRemoveOdd = 1, kItemRemoveEven = 2, kItemKeepNth = 3, kItemRemoveNth = 4, kItemRemoveSelectedLines = 5,
  kItemToggleColumn = 10, kItemCopyColumn = 11, kItemPasteColumn = 12, kItemColumnToList = 13,
  kItemColumnFromList = 14, kItemFillColumn = 16, kItemFillAll = 17,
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
// The decimal separator of the last list import ("", "," or ".").
const std::string& ImportDecimalSeparator();

// ---- Table column & line tool: window 3 with the table (list 37), window 4 with its import/export settings ----

inline constexpr const char* kTableTitle = "Table column&line tool";
// More columns are not imported: a list view with thousands of columns would stall the desktop.
inline constexpr int kMaxTableColumns = 256;

void TableToolWindow();
void InOutSettings();
void HandleTableEvent(const gui::Event& e);
void HandleSettingsEvent(const gui::Event& e);
void ImportTable();
// Imports a clipboard text that has been read.
void ImportTableText(const std::string& text);
void ExportTable();
// The identities of the table's columns in display order, joined by TAB ("" for any other list).
std::string ColumnIdString(int list);
// Mode 0: for each data index, its display position; mode 1: for each display position, its data index.
std::string ColumnOrder(int list, int mode);
void HookColumnHeaders(int list);
// What a right click on the header of the column with this data index does: remembers it and shows menu 9.
void ColumnHeaderMenu(int dataColumn);
bool IsColumnEnabled(int column);
void ToggleColumnEnabled(int column);
void ExportColumnToClipboard(int column);
void ImportClipboardToColumn(int column);
void TransferToListIn(int column);
void TransferFromListOut(int column);
// Fills "0" and empty cells of a column (-1: of every column) with the value above.
void FillZeros(int column);

}  // namespace columnmill
