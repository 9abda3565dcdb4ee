// The window of lettertable: window 0 with the Greek letter table.
#pragma once

#include "gui.h"

namespace lettertable {

enum { kMainWindow = 0, kTable = 0, kFontTable = 1, kImageIcon = 0 };
inline constexpr const char* kMainTitle = "Table Greek";

// Font 1: the desktop font one point larger than the desktop's size.
void LoadTableFont();
// Builds window 0 and fills the table.
bool BuildGreekTable();
// One event; false when the program ends.
bool HandleEvent(const gui::Event& e);

// Puts the letters of the row on the clipboard and shows the desktop notice when notify-send is installed.
void CopyLetters(int row);

}  // namespace lettertable
