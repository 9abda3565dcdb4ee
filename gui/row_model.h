// The rows behind a list view: a list-only GtkTreeModel over columns of texts. A whole column is read or written
// as a vector, and rows are appended or removed in bulk, without a signal per row when no view follows the model.
// Private to gui/.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gui::detail {

struct RowModel;

RowModel* NewRowModel(int columns);
// The text as drawn: valid UTF-8 kept as it is, invalid bytes each replaced by U+FFFD.
std::string ShownText(std::string_view text);
// A character that ends a line: CR, LF, VT, FF, NEL, U+2028 or U+2029.
inline bool IsLineEnd(gunichar ch) {
  return ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f' || ch == 0x85 || ch == 0x2028 || ch == 0x2029;
}
// The text as valid UTF-8 (bytes that are no UTF-8 replaced by U+FFFD) with every line end, CRLF as one, written as
// `end`.
std::string WithLineEnds(std::string_view text, std::string_view end);
// A list cell's text as drawn: as ShownText, and every line end (CR, LF, CRLF, VT, FF, NEL, U+2028, U+2029) shown as
// one "⏎", so that the row stays one line of the list's font tall.
std::string OneLineText(std::string_view text);
inline GtkTreeModel* AsTreeModel(RowModel* m) { return reinterpret_cast<GtkTreeModel*>(m); }

int RowCount(const RowModel* m);
// The text of a cell; empty outside the rows or columns.
std::string_view CellText(const RowModel* m, int row, int column);
// Calls each with every text of a column, in row order.
void ForEachCell(const RowModel* m, int column, const std::function<void(std::string_view)>& each);

// One row at position (clamped to the rows) with texts for the given model columns; the others stay empty.
// Returns the row.
int InsertRow(RowModel* m, int position, const std::vector<int>& columns, const std::vector<std::string>& texts);
void RemoveRow(RowModel* m, int row);
// Keeps row i where keep[i] (rows past keep's end stay).
void KeepRows(RowModel* m, const std::vector<bool>& keep);
void SetCell(RowModel* m, int row, int column, std::string text);

// Writes texts into the first rows of a column (as many as both have). Raises no row-changed: the caller redraws a
// view that shows the model.
void SetColumn(RowModel* m, int column, std::vector<std::string> texts);
// Empties every cell of a column, with no signal.
void ClearColumn(RowModel* m, int column);
// The cells of a column, one per row; valid until the model next changes.
const std::vector<std::string>& ColumnCells(RowModel* m, int column);
// Appends one row per text, the text in the given column.
void AppendColumn(RowModel* m, int column, std::vector<std::string>&& texts);
// Appending count rows: each column returned (one per entry of columns, nullptr where the model has no such column)
// takes the new rows' texts by push_back, then FinishAppend ends the rows (cells not given stay empty).
std::vector<std::vector<std::string>*> BeginAppend(RowModel* m, const std::vector<int>& columns, std::size_t count);
void FinishAppend(RowModel* m, std::size_t count);
// Room for rows to come in the given columns, so that appending them in parts moves no cell.
void ReserveRows(RowModel* m, const std::vector<int>& columns, std::size_t rows);

}  // namespace gui::detail
