// The table column & line tool: window 3 holds a multi-column clipboard table (list 37) whose columns the user
// drags into another order, switches off and moves between table, clipboard and the converter's list; window 4
// holds the import and export settings.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "buttons.h"
#include "columnmill_filters_calc.h"
#include "columnmill_list_calc.h"
#include "columnmill_rows.h"
#include "columnmill_table_calc.h"
#include "columnmill_window.h"
#include "errorreport.h"
#include "numbertext.h"
#include "sibling.h"
#include "valuetext_messages.h"

namespace columnmill {

namespace {

using Table = std::vector<std::vector<std::string>>;

// Setting this colour as a cell renderer's foreground is what disables a column. No separate flag
// is kept: RendererEnabled reads the state back from the renderer, so a new table starts with
// every column enabled.
constexpr const char* kDisabledColour = "#D3D3D3";
// The column of the converter's output values in list 16.
constexpr int kListOutput = 1;

// The decimal separator the table's cells use, decided by the last import.
char tableDecimalSeparator = '.';
// The identities of the table's columns in data order, as decimal numbers joined by TAB.
std::string columnIds;
// Data index of the column whose header was right-clicked last; menu 9 acts on it.
int clickedColumn = 0;

// The order must match ColumnSeparatorItem: the combo's index goes straight into ColumnSeparator,
// and ColumnSeparatorItemOf returns an index into this list.
const char* const kColumnItems[] = {"Tab (9)", "; (59)", ", (44)", "Space (32)", "others..."};
// Must stay in step with LineSeparatorItem in the same way; moving an entry would make the combos
// select another separator than the one they show.
const char* const kLineItems[] = {"CRLF (13,10)", "LF (10)", "CR (13)", "others..."};
// These texts are read by SplitRows at export. "∞" stands first because ComboWithItems selects
// item 0, and it gives 0, that is one undivided block.
const char* const kSplitItems[] = {"∞", "10000", "25000", "50000", "75000", "100000"};

// Status bar 1 belongs to the table tool's window: field 0 takes the text, field 1 the progress in
// percent.
void TableStatus(const std::string& text) { gui::StatusBarText(1, 0, text, true); }
void TableProgress(int percent) { gui::StatusBarProgress(1, 1, percent, 0, 100); }

// After row `done` (1-based) of `total`: the progress at every fifth of the rows (every row below five), with the
// window drawn once.
void ReportProgress(std::size_t done, std::size_t total, const BusyPass& pass) {
  // With no rows the percentage below would divide by zero.
  if (total == 0) return;
  const std::size_t fifth = total / 5;
  // From five rows up, fifth is at least 1, so the modulo is defined. With 1000 rows this passes
  // at 200, 400 and so on; with 12 rows fifth is 2 and it passes six times.
  if (total >= 5 && done % fifth != 0) return;
  // Rounds up: row 1 of 3 gives (100 + 2) / 3 = 34, and the last row gives exactly 100.
  TableProgress(static_cast<int>((done * 100 + total - 1) / total));
  pass.Draw();
}

// The list is created by an import, so the tool window can be open without it. The functions that
// can be reached before an import test this first.
bool TableExists() { return gui::IsControl(kTable); }
// To be called only while the list exists; the result goes to GTK calls that need a real tree
// view.
GtkTreeView* TableView() { return GTK_TREE_VIEW(gui::Widget(kTable)); }

// The parts are views into the caller's text, which must outlive them. "a", TAB, TAB, "b" gives
// three parts, the middle one empty.
std::vector<std::string_view> SplitTabs(std::string_view text) {
  std::vector<std::string_view> parts;
  // No parts at all for an empty text, instead of one empty part, so that Order returns an empty
  // vector when there is no table.
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (std::size_t at = text.find('\t'); at != std::string_view::npos; at = text.find('\t', start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string JoinTabs(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += '\t';
    text += std::to_string(values[i]);
  }
  return text;
}

// For each display position, the data index shown there (mode 1), or for each data index its display position
// (mode 0). A column unknown to columnIds keeps its own position.
std::vector<int> Order(int mode) {
  // columnIds was recorded right after the import, before any drag, so a position in ids is a data
  // index and a position in shown is a display position. If columns A B C are dragged to C A B,
  // mode 1 gives 2, 0, 1 and mode 0 gives 1, 2, 0.
  const std::vector<std::string_view> ids = SplitTabs(columnIds);
  // Kept in a named variable because the views in shown point into it.
  const std::string current = ColumnIdString(kTable);
  const std::vector<std::string_view> shown = SplitTabs(current);
  std::vector<int> order;
  const auto& from = mode == 1 ? shown : ids;
  const auto& in = mode == 1 ? ids : shown;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const auto at = std::find(in.begin(), in.end(), from[i]);
    order.push_back(at == in.end() ? static_cast<int>(i) : static_cast<int>(at - in.begin()));
  }
  return order;
}

// The column object showing data index `column`.
GtkTreeViewColumn* ViewColumn(int column) {
  // Null for a missing table, a negative index or one past the last column. The column commands
  // below use this result as their check of the index.
  if (!TableExists() || column < 0) return nullptr;
  // GTK finds columns by display position, so the data index is translated first; using it
  // directly would pick the wrong column after a drag.
  const std::vector<int> positions = Order(0);
  if (static_cast<std::size_t>(column) >= positions.size()) return nullptr;
  return gtk_tree_view_get_column(TableView(), positions[column]);
}

// The first cell renderer of a column. A null column gives a null renderer, so the lookups can be
// nested without a check in between.
GtkCellRenderer* Renderer(GtkTreeViewColumn* c) {
  if (!c) return nullptr;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(c));
  GtkCellRenderer* r = cells ? GTK_CELL_RENDERER(cells->data) : nullptr;
  // GTK hands over the list but not the renderers in it, which stay with the column; so only the
  // list is freed.
  g_list_free(cells);
  return r;
}

// A disabled column shows its cells in kDisabledColour.
bool RendererEnabled(GtkCellRenderer* r) {
  // Stays FALSE for a null renderer, so a column that cannot be found counts as enabled.
  gboolean coloured = FALSE;
  if (r) g_object_get(r, "foreground-set", &coloured, nullptr);
  return !coloured;
}

// The inverse of ViewColumn: finds the header's display position, then the data index that
// Order(0) maps to it. With the positions 1, 2, 0 a click on the leftmost header (p = 0) gives
// data column 2.
int ClickedDataColumn(GtkTreeView* view, GtkTreeViewColumn* column) {
  GList* columns = gtk_tree_view_get_columns(view);
  const int p = g_list_index(columns, column);
  g_list_free(columns);
  const std::vector<int> positions = Order(0);
  const auto at = std::find(positions.begin(), positions.end(), p);
  return at == positions.end() ? p : static_cast<int>(at - positions.begin());
}

// A right press on a table header marks the header pressed and is kept from the table (whose own right click
// opens the row menu); the release opens the column menu. Left clicks go on to GTK, so headers still drag.
gboolean OnColumnHeaderButton(GtkWidget* button, GdkEventButton* event, gpointer column) {
  GtkTreeViewColumn* c = GTK_TREE_VIEW_COLUMN(column);
  GtkWidget* view = gtk_tree_view_column_get_tree_view(c);
  // Any other button, or a column of another list, is left to GTK. The column arrives as the user
  // data set in HookColumnHeaders.
  if (!TableExists() || view != gui::Widget(kTable) || event->button != 3) return FALSE;
  if (event->type == GDK_BUTTON_PRESS) {
    gtk_widget_set_state(button, GTK_STATE_ACTIVE);
    return TRUE;
  }
  if (event->type == GDK_BUTTON_RELEASE) {
    // The pressed look was set by hand on the press, so it has to be taken back by hand, and
    // before the menu opens.
    gtk_widget_set_state(button, GTK_STATE_NORMAL);
    ColumnHeaderMenu(ClickedDataColumn(GTK_TREE_VIEW(view), c));
  }
  return FALSE;
}

// The table starts 35 pixels below the top, so taking off 65 leaves 30 pixels free beneath it: a
// window 400 high gives a table 335 high.
int TableHeight() {
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(gui::WindowWidget(kTableWindow)), &width, &height);
  return height - 65;
}

// A new, empty list 37 with `columns` columns "Column 1" ...; each header carries a label, the widget the header
// hooks start from.
void CreateTable(int columns) {
  gui::UseControlList(kTableWindow);
  // A second import replaces the whole list instead of refilling it. Column count, drag order,
  // disabled colours and header handlers all start anew with it.
  if (TableExists()) gui::FreeControl(kTable);
  gui::ListView(kTable, 5, 35, gui::WindowWidth(kTableWindow) - 10, TableHeight(), "Column 1", 80,
                gui::kListGridLines | gui::kListMultiSelect, columns);
  // ListView has already made "Column 1", so adding starts at 2. The columns must be added in data
  // order, because ReadTable relies on that numbering.
  for (int c = 2; c <= columns; ++c) gui::AddColumn(kTable, -1, "Column " + std::to_string(c), 80);
  for (int c = 0; c < columns; ++c) {
    GtkTreeViewColumn* column = gtk_tree_view_get_column(TableView(), c);
    // This lets the user drag the columns, and it is the reason why display position and data
    // index have to be kept apart everywhere else.
    gtk_tree_view_column_set_reorderable(column, TRUE);
    // GTK returns no widget for a column that was not given one, and HookColumnHeaders would then
    // skip the header and leave it without its menu.
    GtkWidget* label = gtk_label_new(("Column " + std::to_string(c + 1)).c_str());
    gtk_widget_show(label);
    gtk_tree_view_column_set_widget(column, label);
  }
}

// The GUI layer numbers the table's columns in the order they were added (a drag moves only what is shown) and
// none is ever removed, so data index d is column d of the list. The wanted columns are read one after the other;
// the progress counts the cells read.
Table ReadTable(const std::vector<bool>& wanted, const BusyPass& pass) {
  // The flags in wanted are indexed by data column. Each row gets a cell for every column, and the
  // cells of unwanted ones stay empty, so the data indexes do not shift.
  const std::size_t total = static_cast<std::size_t>(gui::CountItems(kTable));
  Table rows(total, std::vector<std::string>(wanted.size()));
  // The end value of the progress: 1000 rows with 3 of 5 columns wanted make 3000 cells.
  const std::size_t cells = total * static_cast<std::size_t>(std::count(wanted.begin(), wanted.end(), true));
  std::size_t done = 0;
  for (std::size_t c = 0; c < wanted.size(); ++c) {
    if (!wanted[c]) continue;
    std::size_t r = 0;
    gui::ForEachColumnText(kTable, static_cast<int>(c), [&](std::string_view cell) {
      // Keeps a column from writing past the rows that were sized from the count above.
      if (r < total) rows[r++][c] = cell;
      ReportProgress(++done, cells, pass);
    });
  }
  return rows;
}

// Item 1 is the comma in the decimals list of InOutSettings; any other state counts as a point.
char ChosenDecimal() { return gui::GetState(kExportDecimalCombo) == 1 ? ',' : '.'; }

// Turns a typed number into an int by cutting the fraction, 5.9 to 5. Infinities, NaN and values
// beyond a billion either way become 0, because converting a double that does not fit an int is
// undefined.
int ClampedCount(double n) { return std::isfinite(n) && n >= -1e9 && n <= 1e9 ? static_cast<int>(n) : 0; }

void AskAndReduce(int mode, const char* prompt, const char* answer) {
  // A text that ReadNumberText cannot read ends the command without a message or a change. The
  // limits of the distance itself are tested in LineReduction.
  const std::string text = gui::InputBox(kShortTitle, prompt, answer);
  if (const std::optional<double> n = tk::ReadNumberText(text)) LineReduction(kTable, mode, ClampedCount(*n));
}

void ComboWithItems(int id, int x, int y, int w, int h, std::span<const char* const> items, unsigned flags = 0) {
  gui::ComboBox(id, x, y, w, h, flags);
  for (const char* item : items) gui::AddComboItem(id, -1, item);
  // The first item of each list is therefore the default, such as Tab, CRLF, the point and "∞".
  gui::SetState(id, 0);
}

}  // namespace

void TableToolWindow() {
  // An open tool is left as it is, so a second call does not lose its table.
  if (gui::IsWindow(kTableWindow)) return;
  OHMIX_LINE();
  if (!gui::OpenWindow(kTableWindow, -1, -1, 800, 400, kTableTitle,
                       gui::kWindowNormal | gui::kWindowMaximize | gui::kWindowSizable | gui::kWindowCentered))
    return;
  // The last button ends at 320 + 100 = 420, so the smallest width of 425 still shows the whole
  // row of buttons.
  gui::SetWindowSizeLimits(kTableWindow, 425, 150, -1, -1);
  const struct {
    int id, x;
    const char *text, *tip;
  } buttons[] = {
      {kImportButton, 5, "Import",
       "Paste a 'multi'-column data/value list from text editor or table calculation for basic manipulations"},
      {kSettingsButton, 110, "Settings", "Basic list / table settings for import / export"},
      {kLineReduceButton, 215, "Line reduce", "Opens popup for periodic data reduction (removing lines)"},
      {kExportButton, 320, "Export", "Copy/export 'active' column in the visible order and 'settings' to clipboard"},
  };
  for (const auto& b : buttons) {
    gui::Button(b.id, b.x, 5, 100, 26, b.text);
    gtk_button_set_focus_on_click(GTK_BUTTON(gui::Widget(b.id)), FALSE);
    gui::SetToolTip(b.id, b.tip);
  }
  // Nothing can be exported yet; ImportTableText enables the button once a table is there.
  gui::DisableControl(kExportButton, true);
  gui::CreateStatusBar(1, kTableWindow);
  gui::AddStatusBarField(1, 200);
  gui::AddStatusBarField(1, 200);
  TableStatus("   ");
  TableProgress(0);
  // These three values live as long as the program, not the window. They are reset so that a
  // reopened tool does not start with the column identities of a list that is gone.
  tableDecimalSeparator = '.';
  columnIds.clear();
  clickedColumn = 0;
}

void InOutSettings() {
  // The window is created invisible and only shown or hidden later. Import and export read its
  // controls even if the user never opens it, so it must be created together with the tool window,
  // and after it, since it takes that window as its parent.
  if (!gui::OpenWindow(kTableSettings, -1, -1, 520, 390, "In / out settings",
                       gui::kWindowTitleBar | gui::kWindowCloseBox | gui::kWindowCentered | gui::kWindowInvisible,
                       kTableWindow))
    return;
  gui::Frame(-1, 5, 10, 510, 150, "Clipboard copy settings (import) ...");
  gui::CheckBox(kAutodetectCheck, 135, 37, 200, 24, "Autodetect on paste");
  // On by default, so the separator combos of the import part have no effect until the user clears
  // this box.
  gui::SetState(kAutodetectCheck, 1);
  gui::SetToolTip(kAutodetectCheck,
                  "Trying to autodetect input formate (separators) on paste/import. Output is set just the same.");
  gui::Label(-1, 10, 71, 145, 22, "Column separator", gui::kAlignRight);
  ComboWithItems(kImportColumnCombo, 160, 67, 120, 28, kColumnItems);
  gui::SetToolTip(kImportColumnCombo, "Used column separator for paste data. If not included choose 'others' and the "
                                      "Ascii no to the entry at the right.");
  gui::Label(-1, 285, 71, 40, 22, "Ascii", gui::kAlignRight);
  gui::TextField(kImportColumnCode, 330, 68, 40, 26, "");
  gui::Label(-1, 10, 101, 145, 22, "Line separator", gui::kAlignRight);
  ComboWithItems(kImportLineCombo, 160, 97, 120, 28, kLineItems);
  gui::SetToolTip(kImportLineCombo,
                  "Used line separator. If not included choose 'others' and the Ascii no to the entry at the right.");
  gui::Label(-1, 285, 101, 40, 22, "Ascii");
  gui::TextField(kImportLineCode, 330, 98, 40, 26, "");
  gui::Button(kReimportButton, 385, 68, 120, 86, "Re-Import");
  gui::DisableControl(kReimportButton, true);
  gui::SetToolTip(kReimportButton, "Re-import with new settings. Still not active.");
  gui::CheckBox(kHeadlineCheck, 135, 128, 180, 26, "1. line is headline");
  gui::DisableControl(kHeadlineCheck, true);

  gui::Frame(-1, 5, 170, 510, 180, "Clipboard paste settings (export) ...");
  gui::Label(-1, 10, 201, 145, 22, "Column separator");
  ComboWithItems(kExportColumnCombo, 160, 197, 120, 28, kColumnItems);
  gui::SetToolTip(kExportColumnCombo, "Used column separator for copy data. If not included choose 'others' and the "
                                      "Ascii no to the entry at the right.");
  gui::Label(-1, 285, 201, 40, 22, "Ascii");
  gui::TextField(kExportColumnCode, 330, 198, 40, 26, "");
  gui::Label(-1, 10, 231, 145, 22, "Line separator");
  ComboWithItems(kExportLineCombo, 160, 227, 120, 28, kLineItems);
  gui::SetToolTip(kExportLineCombo, "Used line separator for copy data. If not included choose 'others' and the "
                                    "Ascii no to the entry at the right.");
  gui::Label(-1, 285, 231, 40, 22, "Ascii");
  gui::TextField(kExportLineCode, 330, 228, 40, 26, "");
  gui::Label(-1, 10, 261, 145, 22, "Decimal separator");
  // The order matters: ChosenDecimal takes item 1 for the comma, and ImportTableText selects item
  // 1 when the table uses one.
  const char* const decimals[] = {".", ","};
  ComboWithItems(kExportDecimalCombo, 160, 257, 80, 28, decimals);
  gui::SetToolTip(kExportDecimalCombo, "Used decimal separator for copy data (',' or '.').");
  gui::CheckBox(kSkipHeadlineCheck, 135, 287, 180, 26, "Skip headline");
  gui::DisableControl(kSkipHeadlineCheck, true);
  gui::Label(-1, 10, 321, 145, 22, "Split output to lines");
  // Editable, so a row count that is not listed can be typed; SplitRows judges the text at export
  // time.
  ComboWithItems(kSplitCombo, 160, 317, 120, 28, kSplitItems, gui::kComboEditable);
  gui::SetToolTip(kSplitCombo, "For large amounts of data you can split to output to blocks with 'n' lines a paste "
                               "the result step by step in the partner application.");
  tk::StockButton(kSettingsClose, 410, 355, 105, 34, "gtk-close");
}

void HandleSettingsEvent(const gui::Event& e) {
  // Hidden instead of closed, because the settings are kept nowhere but in the controls
  // themselves.
  if (e.code == gui::CloseEvent || (e.code == gui::ControlEvent && e.object == kSettingsClose))
    gui::HideWindow(kTableSettings, true);
}

void HandleTableEvent(const gui::Event& e) {
  if (e.code == gui::CloseEvent) {
    // The settings window goes first, since it was opened with the table window as its parent.
    gui::CloseWindow(kTableSettings);
    gui::CloseWindow(kTableWindow);
    return;
  }
  if (e.code == gui::SizeEvent) {
    // Before the first import there is no list to fit to the new size.
    if (TableExists()) gui::ResizeControl(kTable, -1, -1, gui::WindowWidth(kTableWindow) - 10, TableHeight());
    return;
  }
  if (e.code == gui::ControlEvent) {
    switch (e.object) {
      case kImportButton: ImportTable(); break;
      case kExportButton: ExportTable(); break;
      case kSettingsButton: gui::HideWindow(kTableSettings, false); break;
      case kLineReduceButton:
        if (TableExists()) gui::ShowPopupMenu(kLineReduceMenu, kTableWindow);
        break;
      case kTable:
        // The row menu acts on the selected rows, so it opens only when at least one row is
        // selected.
        if (e.subType == gui::ControlRightClick &&
            gtk_tree_selection_count_selected_rows(gtk_tree_view_get_selection(TableView())) > 0)
          gui::ShowPopupMenu(kListMenu, kTableWindow);
        break;
      default: break;
    }
    return;
  }
  // All menu commands below change or read the table, so without one there is nothing to do.
  if (e.code != gui::MenuEvent || !TableExists()) return;
  switch (e.object) {
    // "Remove odd lines" counts rows from 0: it keeps the rows 1, 3, 5 ... counted from 1.
    case kItemRemoveOdd: LineReduction(kTable, kKeepOdd, 0); break;
    case kItemRemoveEven: LineReduction(kTable, kKeepEven, 0); break;
    case kItemKeepNth: AskAndReduce(kKeepEveryNth, "Keep each ? line:", "5"); break;
    case kItemRemoveNth: AskAndReduce(kRemoveEveryNth, "Remove each ? line:", "3"); break;
    case kItemRemoveSelectedLines:
    case kItemRemoveSelected: RemoveSelectedItems(kTable); break;
    // The column commands work on clickedColumn, which ColumnHeaderMenu stored just before it
    // opened the menu.
    case kItemToggleColumn: ToggleColumnEnabled(clickedColumn); break;
    case kItemCopyColumn: ExportColumnToClipboard(clickedColumn); break;
    case kItemPasteColumn: ImportClipboardToColumn(clickedColumn); break;
    case kItemColumnToList: TransferToListIn(clickedColumn); break;
    case kItemColumnFromList: TransferFromListOut(clickedColumn); break;
    case kItemFillColumn: FillZeros(clickedColumn); break;
    // A negative index stands for all columns.
    case kItemFillAll: FillZeros(-1); break;
    default: break;
  }
}

void ImportTable() {
  const std::string text = gui::GetClipboardText();
  if (text.empty()) {
    gui::MessageBox(kTableCaption, kClipboardEmpty);
    return;
  }
  ImportTableText(text);
}

void ImportTableText(const std::string& text) {
  OHMIX_LINE();
  const bool autodetect = gui::GetState(kAutodetectCheck) == 1;
  // These values only make the optionals readable when autodetection is on; ParseTable then finds
  // the separators itself.
  std::optional<std::string> column = "\t", line = "\r\n";
  if (!autodetect) {
    column = ColumnSeparator(gui::GetState(kImportColumnCombo), gui::GetText(kImportColumnCode));
    line = LineSeparator(gui::GetState(kImportLineCombo), gui::GetText(kImportLineCode));
    // Empty when "others..." is chosen with a code outside 1 to 127. The import stops here with
    // the old table untouched.
    if (!column || !line) {
      gui::MessageBox(kTableCaption, kSeparatorCodeMessage);
      return;
    }
  }
  // Parsed before CreateTable runs, so a text without a line separator leaves the current table
  // and its column order in place.
  const std::optional<ImportedTable> table = ParseTable(text, autodetect, *column, *line);
  if (!table) {
    gui::MessageBox(kTableCaption, kNoLineSeparator);
    return;
  }
  // Columns beyond kMaxTableColumns get no list column; the user is told at the end, once the
  // import is finished.
  const int columns = static_cast<int>(std::min<std::size_t>(table->columns, kMaxTableColumns));
  {
    // The enclosing block ends the busy pass before the settings change and a message box may
    // open.
    BusyPass pass(kTableWindow, true);
    TableProgress(20);
    TableStatus("Import Clipboard");
    CreateTable(columns);
    // The rows go in by fifths (each row below five), with the progress drawn after each.
    const std::span<const std::vector<std::string>> rows(table->rows);
    const std::size_t total = rows.size();
    // At least 1, so the loop below moves on. 1003 rows give a step of 200: five blocks of 200 and
    // a last one of 3.
    const std::size_t step = total < 5 ? 1 : total / 5;
    gui::BeginUpdate(kTable);
    gui::ReserveItems(kTable, static_cast<int>(total));
    for (std::size_t done = 0; done < total;) {
      const std::size_t n = std::min(step, total - done);
      gui::AddRows(kTable, rows.subspan(done, n));
      done += n;
      ReportProgress(done, total, pass);
    }
    gui::EndUpdate(kTable);
    TableProgress(0);
  }
  // The line separator found is copied to both combos only if it is CR LF or LF; for any other one
  // they keep what the user chose.
  if (const int item = LineSeparatorItemOf(table->lineSeparator); item == kLineCrLf || item == kLineLf) {
    gui::SetState(kImportLineCombo, item);
    gui::SetState(kExportLineCombo, item);
  }
  // A separator that the combo does not name gives -1 and leaves both column combos alone.
  if (const int item = ColumnSeparatorItemOf(table->columnSeparator); item >= 0) {
    gui::SetState(kImportColumnCombo, item);
    gui::SetState(kExportColumnCombo, item);
  }
  gui::SetState(kExportDecimalCombo, table->decimal == ',' ? 1 : 0);
  // The cells stay as they were written, so the export has to know which decimal character to look
  // for in them.
  tableDecimalSeparator = table->decimal;
  TableStatus("Import done, " + std::to_string(gui::CountItems(kTable)) + " lines");
  gui::DisableControl(kExportButton, false);
  // Must be recorded now, while the display order still equals the data order. After a drag the
  // positions in this text would no longer be data indexes.
  columnIds = ColumnIdString(kTable);
  // Each import makes new header buttons, so the handlers have to be connected again.
  HookColumnHeaders(kTable);
  if (table->columns > static_cast<std::size_t>(columns))
    gui::MessageBox(kTableCaption, "The table has " + std::to_string(table->columns) + " columns: only the first " +
                                       std::to_string(columns) + " are imported.");
}

void ExportTable() {
  if (!TableExists()) return;
  const std::optional<std::string> column =
      ColumnSeparator(gui::GetState(kExportColumnCombo), gui::GetText(kExportColumnCode));
  const std::optional<std::string> line = LineSeparator(gui::GetState(kExportLineCombo), gui::GetText(kExportLineCode));
  // All settings are checked before the status and the clipboard change, so a refused export
  // leaves both as they were.
  if (!column || !line) {
    gui::MessageBox(kTableCaption, kSeparatorCodeMessage);
    return;
  }
  const std::optional<std::size_t> split = SplitRows(gui::GetText(kSplitCombo));
  if (!split) {
    gui::MessageBox("", vt::kInvalidCharactersMessage);
    return;
  }
  TableExport settings{*column, *line, tableDecimalSeparator, ChosenDecimal(), *split};
  const std::vector<int> order = Order(1);
  // Indexed by data column, while the loop below walks the display positions. With the order 2, 0,
  // 1 a grey leftmost column clears enabled[2].
  std::vector<bool> enabled(order.size());
  for (std::size_t p = 0; p < order.size(); ++p) {
    const auto column = static_cast<std::size_t>(order[p]);
    if (column < enabled.size())
      enabled[column] = RendererEnabled(Renderer(gtk_tree_view_get_column(TableView(), static_cast<int>(p))));
  }
  TableProgress(20);
  TableStatus("Export Clipboard");
  std::vector<std::string> blocks;
  {
    BusyPass pass(kTableWindow, false);
    pass.Draw();
    // Disabled columns are not read from the list, which saves time with large tables; their empty
    // cells do not reach the output.
    blocks = ExportTableBlocks(ReadTable(enabled, pass), order, enabled, settings);
  }
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    gui::SetClipboardText(blocks[b]);
    // The next block replaces this one in the clipboard, so the message gives the user time to
    // paste first. Without a split there is one block and no message.
    if (settings.split > 0) gui::MessageBox(kTableCaption, b + 1 < blocks.size() ? kSplitNextMessage : kSplitLastMessage);
  }
  TableProgress(0);
  TableStatus("Export done");
  // A comma for both would make "4,7" look like two cells. The text has been copied by then; this
  // only warns.
  if (*column == std::string(1, settings.decimal)) gui::MessageBox(kTableCaption, kSameSeparatorsWarning);
}

// The column objects' addresses serve as identities: they stay with a column while it is dragged,
// and a new table has its own. They are listed from left to right as shown now.
std::string ColumnIdString(int list) {
  if (list != kTable || !TableExists()) return "";
  std::string ids;
  for (int p = 0; GtkTreeViewColumn* c = gtk_tree_view_get_column(TableView(), p); ++p) {
    if (p > 0) ids += '\t';
    ids += std::to_string(reinterpret_cast<std::uintptr_t>(c));
  }
  return ids;
}

// Order as a text, for example the numbers 2, 0 and 1 joined by TAB.
std::string ColumnOrder(int list, int mode) {
  if (list != kTable || !TableExists()) return "";
  return JoinTabs(Order(mode));
}

// Connects the right-click handler to each header button. To be called once per new table: a
// second call would connect the release handler twice and open the menu twice.
void HookColumnHeaders(int list) {
  if (list != kTable || !TableExists()) return;
  gtk_tree_view_set_headers_clickable(TableView(), TRUE);
  for (int p = 0; GtkTreeViewColumn* c = gtk_tree_view_get_column(TableView(), p); ++p) {
    GtkWidget* w = gtk_tree_view_column_get_widget(c);
    while (w && !GTK_IS_BUTTON(w)) w = gtk_widget_get_parent(w);
    // The climb from the label found no button above it, so there is nothing to connect to.
    if (!w) continue;
    g_signal_connect(w, "button-press-event", G_CALLBACK(OnColumnHeaderButton), c);
    g_signal_connect(w, "button-release-event", G_CALLBACK(OnColumnHeaderButton), c);
  }
}

void ColumnHeaderMenu(int dataColumn) {
  if (!TableExists()) return;
  // Stored because the user's choice arrives later, as a menu event that names the item but not
  // the column.
  clickedColumn = dataColumn;
  gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(TableView()));
  gui::ShowPopupMenu(kColumnMenu, kTableWindow);
}

// True for an index without a column as well, so test ViewColumn first where that matters.
bool IsColumnEnabled(int column) { return RendererEnabled(Renderer(ViewColumn(column))); }

void ToggleColumnEnabled(int column) {
  GtkCellRenderer* r = Renderer(ViewColumn(column));
  if (!r) return;
  if (RendererEnabled(r)) {
    // In GTK, setting the foreground also switches "foreground-set" on, the property that
    // RendererEnabled reads.
    g_object_set(r, "foreground", kDisabledColour, nullptr);
  } else {
    g_object_set(r, "foreground-set", FALSE, nullptr);
  }
  // A changed renderer property does not repaint the list by itself.
  gtk_widget_queue_draw(gui::Widget(kTable));
}

void ExportColumnToClipboard(int column) {
  if (!ViewColumn(column)) return;
  const std::optional<std::string> line = LineSeparator(gui::GetState(kExportLineCombo), gui::GetText(kExportLineCode));
  if (!line) {
    gui::MessageBox(kTableCaption, kSeparatorCodeMessage);
    return;
  }
  TableProgress(20);
  TableStatus("Export column to clipboard");
  const bool enabled = IsColumnEnabled(column);
  std::string text;
  {
    BusyPass pass(kTableWindow, false);
    pass.Draw();
    // One flag per data column with just this one set, so that ReadTable reads a single column.
    // For a disabled column none is set, and ExportColumnText writes empty cells.
    std::vector<bool> wanted(static_cast<std::size_t>(gui::CountColumns(kTable)));
    wanted[static_cast<std::size_t>(column)] = enabled;
    text = ExportColumnText(ReadTable(wanted, pass), static_cast<std::size_t>(column), enabled, *line,
                            tableDecimalSeparator, ChosenDecimal());
  }
  gui::SetClipboardText(text);
  TableProgress(0);
  TableStatus("Export done");
}

void ImportClipboardToColumn(int column) {
  if (!ViewColumn(column)) return;
  const std::string text = gui::GetClipboardText();
  if (text.empty()) {
    gui::MessageBox(kTableCaption, kClipboardEmpty);
    return;
  }
  TableStatus("Import Clipboard to column");
  // Uses the decimal separator of the converter's import, not that of the table, to tell whether a
  // comma is a decimal mark.
  const ImportedLines imported = SplitListLines(text, ImportDecimalSeparator() == ",");
  BusyPass pass(kTableWindow, true);
  // Rows without a line keep their text.
  const std::size_t n = std::min(imported.lines.size(), static_cast<std::size_t>(gui::CountItems(kTable)));
  // With 3 lines and 10 rows the first 3 rows are written; with 12 lines and 10 rows the last 2
  // lines are dropped.
  gui::SetColumnTexts(kTable, column, std::vector<std::string>(imported.lines.begin(), imported.lines.begin() + n));
}

void TransferToListIn(int column) {
  TableStatus("Transfer to list in");
  if (ViewColumn(column) && gui::CountItems(kTable) > 0) {
    // Both buttons are off while the list is rebuilt; Copy stays off, since there are no results
    // yet.
    gui::DisableControl(kConvertButton, true);
    gui::DisableControl(kCopyButton, true);
    const std::vector<std::string> cells = gui::GetColumnTexts(kTable, column);
    gui::ClearItems(kList);
    // The old output column goes and an empty one is added, so no earlier results stand beside the
    // new input values.
    if (tk::CountColumns(kList) > 1) gui::RemoveColumn(kList, 1);
    gui::AddColumn(kList, 1, "Output", 120);
    std::vector<std::string> listCells;
    listCells.reserve(cells.size());
    for (const std::string& cell : cells) listCells.push_back(ListCell(cell));
    gui::AddItems(kList, listCells);
  }
  gui::DisableControl(kConvertButton, false);
  TableStatus("Transfer done");
  // ListCell has turned decimal commas into points, so the toggle is set to the point to match.
  gui::SetState(kDecimalToggle, 1);
}

void TransferFromListOut(int column) {
  TableStatus("Transfer from list out");
  bool transferred = false;
  // Without a second column the converter's list has no output to take.
  if (ViewColumn(column) && gui::CountItems(kTable) > 0 && tk::CountColumns(kList) > 1) {
    std::vector<std::string> cells = gui::GetColumnTexts(kTable, column);
    transferred = MergeListOutput(cells, gui::GetColumnTexts(kList, kListOutput));
    // The table column is written back only if at least one output cell held something.
    if (transferred) gui::SetColumnTexts(kTable, column, std::move(cells));
  }
  TableStatus(transferred ? "Transfer done" : kNoListOutputStatus);
}

// Works on one data column, or on all of them when the index is negative. The filling is done by
// the overload that takes a column's cells.
void FillZeros(int column) {
  if (!TableExists()) return;
  const int first = column < 0 ? 0 : column;
  const int last = column < 0 ? gui::CountColumns(kTable) - 1 : column;
  // Covers a table without columns, where last is -1, and an index beyond the last column.
  if (first > last || last >= gui::CountColumns(kTable)) return;
  for (int c = first; c <= last; ++c) {
    std::vector<std::string> cells = gui::GetColumnTexts(kTable, c);
    FillZeros(cells);
    gui::SetColumnTexts(kTable, c, std::move(cells));
  }
}

}  // namespace columnmill
