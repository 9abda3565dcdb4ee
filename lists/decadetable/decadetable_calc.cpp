/*
 * Works out the texts and tints of the E-series table without touching the GUI. TableRow and
 * CellBackground take the length of a series from the same eseries::Texts, so text and tint end at
 * the same row.
 */
#include "decadetable_calc.h"

#include "eseries.h"

namespace decadetable {

std::vector<std::string> TableRow(int row) {
  std::vector<std::string> cells;
  if (row < 0 || row >= kRows) return cells;
  cells.push_back(std::to_string(row + 1) + ".");
  for (const int n : kColumnSeries) {
    const auto texts = eseries::Texts(n);
    // Pads an ended series with "", so a valid row has 7 cells: row 6 is empty under E6, which
    // ends at row 5.
    cells.emplace_back(static_cast<size_t>(row) < texts.size() ? std::string(texts[static_cast<size_t>(row)]) : "");
  }
  return cells;
}

int64_t CellBackground(int row, int column) {
  if (row < 0 || row >= kRows || column < 0 || column > 6) return -1;
  if (column == 0) return 0xFFFFE6;
  // Column 0 has returned above, so column - 1 is a valid index here.
  if (static_cast<size_t>(row) >= eseries::Texts(kColumnSeries[column - 1]).size()) return -1;
  return column % 2 == 1 ? 0xFAFAFA : 0xEBEBEB;
}

std::string ToleranceText() {
  std::string s = "Std.-Toleranz:|E6= 20% | E12= 10% | E24= 5% | E48= 2% | E96= 1% | E192= 0.5%";
  for (char& c : s)
    if (c == '|') c = '\n';
  return s;
}

}  // namespace decadetable
