// The main window of duojoin and its event handling.
#pragma once

#include "gui.h"

namespace duojoin {

// Control numbers of the main window.
enum Control {
  kAboutPicture = 0,
  kOptionR = 1, kOptionC = 2, kOptionL = 3,
  kLabelPart1 = 7, kLabelPart2 = 8, kLabelPart3 = 9, kLabelResult = 10,
  kFieldPart1 = 11, kFieldPart2 = 12, kFieldPart3 = 13, kFieldTotal = 14,
  kClearPart1 = 15, kClearPart2 = 16, kClearPart3 = 17, kClearTotal = 18,
  kLetterPart1 = 19, kLetterPart3 = 21, kLetterTotal = 22,  // the part type letter of each row
  kShare1 = 23, kShare2 = 24,
  kConnection = 26,
  kCloseButton = 27,
  kCalculateButton = 29,
  kAboutFirstControl = 31,
  kAboutOkay = kAboutFirstControl + 4,
};
inline constexpr int kMainWindow = 0;
inline constexpr int kAboutWindow = 1;
inline constexpr int kCalculateItem = 13;

// Gives every part type its start slot (start-up, and tests between cases).
void ResetSlots();
// Builds window 0; false when it cannot be opened.
bool BuildMainWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

void SolveSeriesParallel();
void SwitchPartType(int type);

}  // namespace duojoin
