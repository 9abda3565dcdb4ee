// The E-series table: E6 to E192 side by side, one value per row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace decadetable {

// The series of the columns 1 to 6.
inline constexpr int kColumnSeries[] = {6, 12, 24, 48, 96, 192};
inline constexpr int kRows = 192;

// The cells of row `row` (0 = the first): "1.", then the E6 to E192 values as the standard writes them ("1.0" to
// E24, "1.00" from E48 on); empty where a series has ended.
std::vector<std::string> TableRow(int row);

// Background of a cell: #FFFFE6 in the number column; where a value stands #FAFAFA for E6, E24 and E96 and
// #EBEBEB for E12, E48 and E192; -1 (the theme's) for empty cells.
int64_t CellBackground(int row, int column);

// The tooltip: the standard tolerance of each series on its own line.
std::string ToleranceText();

}  // namespace decadetable
