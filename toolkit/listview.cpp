/*
 * Lets the user edit list cells in place and hands the Return key back and forth between the cell
 * editor and the calculation. MakeColumnEditable stores a CellEditReturn on the column's text
 * renderer and connects the handlers. OnCellEditingStarted saves the column in the control's data
 * value and removes the shortcut; OnCellEdited uses that column to store the text, and both it and
 * OnCellEditingCanceled bind the shortcut again.
 */
#include "listview.h"

#include <gtk/gtk.h>

#include <charconv>

#include "gui.h"

namespace tk {

namespace {

constexpr const char* kReturnKey = "ohmix-cell-edit-return";

GtkTreeView* TreeView(int control) {
  GtkWidget* w = gui::Widget(control);
  return w && GTK_IS_TREE_VIEW(w) ? GTK_TREE_VIEW(w) : nullptr;
}

// Returns a copy, or the default values when the renderer carries no settings.
CellEditReturn ReturnOf(gpointer renderer) {
  auto* r = static_cast<const CellEditReturn*>(g_object_get_data(G_OBJECT(renderer), kReturnKey));
  return r ? *r : CellEditReturn{};
}

void BindReturn(gpointer renderer) {
  const CellEditReturn r = ReturnOf(renderer);
  gui::AddShortcut(r.window, gui::kKeyReturn, 0, r.calcEvent);
}

}  // namespace

// "1,5\n" becomes "1.5"; line feeds inside the text stay.
std::string EditedCellText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

int SetColumnAlign(int control, int column, double xalign) {
  GtkTreeView* tv = TreeView(control);
  if (!tv || column < 0) return 0;
  GtkTreeViewColumn* col = gtk_tree_view_get_column(tv, column);
  if (!col) return 0;
  gtk_tree_view_column_set_alignment(col, 0.5f);
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  for (GList* l = cells; l; l = l->next) g_object_set(l->data, "xalign", static_cast<gfloat>(xalign), nullptr);
  // The caller owns the list but not the renderers in it, so only the list is freed.
  g_list_free(cells);
  gtk_widget_queue_draw(GTK_WIDGET(tv));
  return 0;
}

int MakeColumnEditable(int control, int column, int editable, const CellEditReturn& ret) {
  GtkTreeView* tv = TreeView(control);
  if (!tv || column < 0) return 0;
  GtkTreeViewColumn* col = gtk_tree_view_get_column(tv, column);
  if (!col) return 0;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  GtkCellRenderer* renderer = nullptr;
  for (GList* l = cells; l && !renderer; l = l->next)
    if (GTK_IS_CELL_RENDERER_TEXT(l->data)) renderer = GTK_CELL_RENDERER(l->data);
  g_list_free(cells);
  // -1 means that no edit has started; OnCellEdited writes nothing while it stands.
  gui::SetData(control, -1);
  if (!renderer) return 0;
  // Must be read before the new settings are stored, since their presence marks the handlers as
  // connected. A repeated call then only replaces the settings and does not make the handlers run
  // twice per edit.
  const bool connected = g_object_get_data(G_OBJECT(renderer), kReturnKey) != nullptr;
  g_object_set_data_full(G_OBJECT(renderer), kReturnKey, new CellEditReturn(ret),
                         [](gpointer p) { delete static_cast<CellEditReturn*>(p); });
  if (!connected) {
    gpointer data = GINT_TO_POINTER(control);
    g_signal_connect_data(renderer, "editing-started", G_CALLBACK(OnCellEditingStarted), data, nullptr,
                          static_cast<GConnectFlags>(0));
    g_signal_connect_data(renderer, "edited", G_CALLBACK(OnCellEdited), data, nullptr,
                          static_cast<GConnectFlags>(0));
    g_signal_connect_data(renderer, "editing-canceled", G_CALLBACK(OnCellEditingCanceled), data, nullptr,
                          static_cast<GConnectFlags>(0));
  }
  // Passing 0 leaves the property as it is; it does not switch editing off.
  if (editable != 0) g_object_set(renderer, "editable", TRUE, nullptr);
  return 0;
}

void OnCellEditingStarted(GtkCellRenderer* renderer, GtkCellEditable*, const gchar*, gpointer data) {
  const int control = GPOINTER_TO_INT(data);
  int column = -1;
  if (GtkTreeView* tv = TreeView(control)) {
    GtkTreePath* path = nullptr;
    GtkTreeViewColumn* focus = nullptr;
    gtk_tree_view_get_cursor(tv, &path, &focus);
    if (path) {
      GList* columns = gtk_tree_view_get_columns(tv);
      // A focus column that is not in the list gives -1, and the edit is then not stored.
      column = g_list_index(columns, focus);
      gtk_tree_path_free(path);
      g_list_free(columns);
    }
  }
  // While the shortcut exists Return would run the calculation; without it the key can finish the
  // edit.
  gui::RemoveShortcut(ReturnOf(renderer).window, gui::kKeyReturn, 0);
  gui::SetData(control, column);
}

void OnCellEdited(GtkCellRendererText* renderer, const gchar* path, const gchar* newText, gpointer data) {
  const int control = GPOINTER_TO_INT(data);
  // The signal names only the row, so the column comes from the value saved when editing started.
  const long column = gui::GetData(control);
  if (column >= 0 && path && newText) {
    const std::string_view p(path);
    int row = -1;
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), row);
    // The whole path must be one number: "4" is row 4, while a nested path such as "4:0" is
    // ignored.
    if (ec == std::errc() && end == p.data() + p.size() && row >= 0)
      gui::SetItemText(control, row, static_cast<int>(column), EditedCellText(newText));
  }
  // Stands outside the checks so that Return comes back even when nothing was stored.
  BindReturn(renderer);
}

void OnCellEditingCanceled(GtkCellRenderer* renderer, gpointer) { BindReturn(renderer); }

}  // namespace tk
