// A clipboard table through the table tool's import (detected or given separators), its export back to text, and
// the first column through the moving filters and statistics.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "columnmill_filters_calc.h"
#include "columnmill_table_calc.h"
#include "numbertext.h"

// Fuzzes the path from clipboard text to table and back out. Three leading bytes choose
// separators, flags, filter and amounts, and the rest is the text. Once parsing succeeds, the
// table must be non-empty and rectangular, which the later steps rely on when they index rows.
// Export and column statistics then run with their results dropped, so they fail only by crashing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t mode = data[0], column = data[1], line = data[2];
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  const auto columnSeparator = columnmill::ColumnSeparator(column % 5, std::to_string(column));
  const auto lineSeparator = columnmill::LineSeparator(line % 4, std::to_string(line));
  if (!columnSeparator || !lineSeparator) return 0;
  columnmill::SplitRows(text);
  const auto table = columnmill::ParseTable(text, mode & 1, *columnSeparator, *lineSeparator);
  if (!table) return 0;
  if (table->rows.empty() || table->columns == 0) abort();
  for (const auto& row : table->rows)
    if (row.size() != table->columns) abort();

  std::vector<int> order(table->columns);
  // Filling through the reverse iterators makes the order descend: three columns give 2, 1, 0, so
  // export can't lean on the natural order.
  std::iota(order.rbegin(), order.rend(), 0);
  std::vector<bool> enabled(table->columns, true);
  // With bit 1 of mode clear, a one-column table reaches the export with no column enabled.
  enabled[0] = mode & 2;
  columnmill::ExportTableBlocks(table->rows, order, enabled,
                                {*columnSeparator, *lineSeparator, table->decimal, mode & 4 ? ',' : '.', mode % 7u});
  columnmill::ExportColumnText(table->rows, 0, true, *lineSeparator, table->decimal, '.');

  std::vector<double> x;
  std::vector<std::string> cells;
  for (const auto& row : table->rows) {
    x.push_back(vt::ReadNumber(row[0]));
    cells.push_back(row[0]);
  }
  std::vector<double> y;
  // Filter 4 gets the fixed 0.3; the others get 0.5 to 20 in half steps, so a line byte of 45
  // gives 0.5 + 5 / 2 = 3.
  columnmill::MovingFilter(x, (mode >> 3) % 9, (mode >> 3) % 9 == 4 ? 0.3 : 0.5 + (line % 40) / 2.0, y);
  columnmill::MeanGeometric(x);
  columnmill::MedianValue(x);
  columnmill::ModalValue(x);
  columnmill::SampleVariance(x);
  // The cast makes bytes from 128 up negative: 255 becomes -1.
  columnmill::ReductionKeeps(x.size(), mode % 5, static_cast<int8_t>(column));
  columnmill::FillZeros(cells);
  return 0;
}
