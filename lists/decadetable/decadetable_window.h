// The window of decadetable: window 0 with the E-series table.
#pragma once

#include "gui.h"

namespace decadetable {

enum { kMainWindow = 0, kTable = 0, kImageIcon = 0 };
inline constexpr const char* kMainTitle = "Table E-Series";

// Builds window 0 and the whole table.
bool BuildESeriesTable();
// One event; false when the program ends.
bool HandleEvent(const gui::Event& e);

}  // namespace decadetable
