/*
 * Builds the table window, fills it from the module's data file and runs the program's event loop.
 * OpenListWindow selects the module and creates the controls, LoadListData reads the records, and
 * FillListTable puts them into the list view and works out their colours. These steps share the
 * globals below, so OpenListWindow has to come first; without a module, loading and filling do
 * nothing. GTK asks for cell colours later, while drawing, through the callback that ColourCells
 * installs.
 */
#include "viewer_window.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>

#include "errorreport.h"
#include "listsearch.h"
#include "listview.h"
#include "sibling.h"

namespace lists {

namespace {

// Points to the caller's module without owning it, so the module must live as long as the window
// is in use.
const ListModule* g_module = nullptr;
std::vector<ListRecord> g_records;
// Entry i belongs to row i of the list view, so rows and colours must be rebuilt together and in
// the same order.
std::vector<std::vector<CellColour>> g_colours;

// One per column, allocated by ColourCells and deleted by GTK when the column drops its cell data
// function.
struct CellColouring {
  CellColourFn colour;
  int column;
};

// Fills the digits from the right, so 0x00007F gives "#00007F". The -1 that stands for no colour
// must be sorted out by the caller.
std::string Hex(int64_t rgb) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s = "#000000";
  for (int i = 0; i < 6; ++i) s[6 - i] = digits[(rgb >> (4 * i)) & 0xF];
  return s;
}

// GTK calls this before it renders a cell. One renderer serves all rows of a column, so a colour
// that is not wanted has to be switched off explicitly, or the one from the previously drawn row
// would remain.
void PaintCell(GtkTreeViewColumn*, GtkCellRenderer* renderer, GtkTreeModel* model, GtkTreeIter* iter,
               gpointer data) {
  const auto* c = static_cast<const CellColouring*>(data);
  GtkTreePath* path = gtk_tree_model_get_path(model, iter);
  const int row = path ? gtk_tree_path_get_indices(path)[0] : -1;
  if (path) gtk_tree_path_free(path);
  const CellColour colour = row >= 0 ? c->colour(row, c->column) : CellColour{};
  if (colour.back >= 0) g_object_set(renderer, "cell-background", Hex(colour.back).c_str(), nullptr);
  else g_object_set(renderer, "cell-background-set", FALSE, nullptr);
  if (colour.front >= 0) g_object_set(renderer, "foreground", Hex(colour.front).c_str(), nullptr);
  else g_object_set(renderer, "foreground-set", FALSE, nullptr);
}

}  // namespace

// Covers only the columns that exist at the time of the call, so it must run after the last column
// was added.
void ColourCells(int control, CellColourFn colour) {
  GtkWidget* w = gui::Widget(control);
  if (!w || !GTK_IS_TREE_VIEW(w)) return;
  const int columns = gui::CountColumns(control);
  for (int k = 0; k < columns; ++k) {
    GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(w), k);
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
    if (cells) {
      auto* data = new CellColouring{colour, k};
      gtk_tree_view_column_set_cell_data_func(col, GTK_CELL_RENDERER(cells->data), PaintCell, data,
                                              [](gpointer p) { delete static_cast<CellColouring*>(p); });
    }
    // The list itself belongs to the caller, but the renderers in it still belong to the column.
    g_list_free(cells);
  }
}

// The line feed separates cells, so a cell must not contain one. Empty cells keep their place:
// "a", "" and "b" become "a\n\nb".
void AddRow(int control, const std::vector<std::string>& cells) {
  std::string joined;
  for (size_t k = 0; k < cells.size(); ++k) {
    if (k) joined.push_back('\n');
    joined.append(cells[k]);
  }
  gui::AddItem(control, -1, joined);
}

bool OpenTableWindow(int width, int height, const std::string& title, int minWidth, int minHeight, int maxWidth) {
  if (!gui::OpenWindow(kListWindow, -1, -1, width, height, title, gui::kWindowNormal | gui::kWindowSizable))
    return false;
  gui::SetWindowSizeLimits(kListWindow, minWidth, minHeight, maxWidth, -1);
  return true;
}

bool OpenListWindow(const ListModule& m) {
  g_module = &m;
  g_records.clear();
  g_colours.clear();
  if (!OpenTableWindow(m.width, m.height, m.title, m.minWidth, m.minHeight, m.maxWidth)) return false;
  if (m.caption) gui::Label(0, 5, 10, 390, 22, m.caption, gui::kAlignLeft | gui::kLabelWrap);
  const int list = m.listControl;
  // The list view is created with its first column, so a module needs at least one, and the loop
  // below starts at 1.
  gui::ListView(list, m.listX, m.listY, m.listWidth, m.listHeight, m.columns[0].title, m.columns[0].width,
                gui::kListGridLines);
  for (size_t k = 1; k < m.columns.size(); ++k)
    gui::AddColumn(list, static_cast<int>(k), m.columns[k].title, m.columns[k].width);
  for (size_t k = 0; k < m.columns.size(); ++k) tk::SetColumnAlign(list, static_cast<int>(k), m.columns[k].xalign);
  tk::InstallListSearch(list);
  ColourCells(list, [](int row, int column) {
    // FillListTable adds a row before storing its colours, so a row may be asked for that has no
    // entry yet; it gets the theme's colours.
    if (row < 0 || static_cast<size_t>(row) >= g_colours.size()) return CellColour{};
    const auto& c = g_colours[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < c.size() ? c[static_cast<size_t>(column)] : CellColour{};
  });
  return true;
}

// A failed read leaves g_records as it was, which right after OpenListWindow means empty. The
// table is filled in either case.
void LoadListData(const std::string& folder) {
  if (!g_module) return;
  LoadResult r = LoadListFile(*g_module, folder);
  if (r.status != LoadStatus::Ok) {
    gui::MessageBox(g_module->title, "Datenverzeichnis wurde nicht gefunden!");
  } else {
    g_records = std::move(r.records);
  }
  FillListTable();
}

void FillListTable() {
  if (!g_module) return;
  const int list = g_module->listControl;
  gui::BeginUpdate(list);
  gui::ClearItems(list);
  g_colours.clear();
  g_colours.reserve(g_records.size());
  for (const ListRecord& r : g_records) {
    AddRow(list, r);
    g_colours.push_back(RowColours(*g_module, r));
  }
  gui::EndUpdate(list);
  // A value wider than its column is drawn smaller where that shows it whole.
  gui::FitColumnTexts(list);
}

const std::vector<ListRecord>& Records() { return g_records; }

// A width of -1 leaves the list's width alone. The position is passed as -1 as well, since only
// the size follows the window.
bool HandleTableEvent(const gui::Event& e, int list, int heightMargin, int widthMargin) {
  if (e.window != kListWindow) return true;
  if (e.code == gui::CloseEvent) return false;
  if (e.code == gui::SizeEvent) {
    const int w = widthMargin >= 0 ? gui::WindowWidth(kListWindow) - widthMargin : -1;
    gui::ResizeControl(list, -1, -1, w, gui::WindowHeight(kListWindow) - heightMargin);
  }
  return true;
}

bool HandleEvent(const gui::Event& e) {
  if (!g_module) return e.code != gui::CloseEvent || e.window != kListWindow;
  return HandleTableEvent(e, g_module->listControl, g_module->bottomMargin, g_module->widthFollowsWindow ? 10 : -1);
}

// A failure is only printed; the program goes on and looks for Data below the folder it was
// started in.
void ChangeToProgramFolder() {
  if (!tk::ChangeToProgramFolder()) std::perror("chdir");
}

void SetProgramIcon(const std::string& name, int image) {
  if (gui::LoadImageResource(image, "/ohmix/" + name + "/icon.png")) gui::SetDefaultWindowIcon(image);
}

// The order matters: the folder change must come before LoadListData, whose default folder is ".",
// and the window must exist before it is filled. Missing data does not end the program, but a
// window that cannot be opened does, with status 1.
int ListModuleMain(const ListModule& m, int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "%s: cannot open the display\n", m.name);
    return 1;
  }
  ChangeToProgramFolder();
  tk::InstallErrorReport(m.title);
  SetProgramIcon(m.name);
  if (!OpenListWindow(m)) return 1;
  LoadListData();
  while (HandleEvent(gui::WaitEvent())) {}
  gui::Shutdown();
  return 0;
}

}  // namespace lists
