/*
 * Builds the window with the E-series table and hands its events to the shared table handler. The
 * texts, tints and tooltip come from the calc functions, row by row and cell by cell.
 */
#include "decadetable_window.h"

#include <gtk/gtk.h>

#include "decadetable_calc.h"
#include "listview.h"
#include "viewer_window.h"

namespace decadetable {

bool BuildESeriesTable() {
  if (!lists::OpenTableWindow(340, 430, kMainTitle, 340, 300, 340)) return false;
  gui::ListView(kTable, 5, 5, 330, 420, "#", 40, gui::kListGridLines);
  // Follows kColumnSeries, the order in which TableRow fills its cells.
  for (const int n : kColumnSeries) gui::AddColumn(kTable, -1, "E" + std::to_string(n), 42);
  gui::BeginUpdate(kTable);
  for (int row = 0; row < kRows; ++row) lists::AddRow(kTable, TableRow(row));
  gui::EndUpdate(kTable);
  lists::ColourCells(kTable, [](int row, int column) { return lists::CellColour{-1, CellBackground(row, column)}; });
  // Counts the columns, so it has to run after they are all added; 1.0 aligns right.
  for (int k = 0; k < gui::CountColumns(kTable); ++k) tk::SetColumnAlign(kTable, k, 1.0);
  gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(gui::Widget(kTable))), GTK_SELECTION_NONE);
  gui::SetToolTip(kTable, ToleranceText());
  return true;
}

bool HandleEvent(const gui::Event& e) { return lists::HandleTableEvent(e, kTable, 10); }

}  // namespace decadetable
