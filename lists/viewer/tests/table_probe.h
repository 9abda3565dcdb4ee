// Test helpers for table windows: what a list view cell is painted with.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <utility>

#include "gui.h"

namespace tableprobe {

inline GtkTreeView* Tree(int control) { return GTK_TREE_VIEW(gui::Widget(control)); }

inline GObject* Renderer(int control, int column) {
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(gtk_tree_view_get_column(Tree(control), column)));
  GObject* r = cells ? G_OBJECT(cells->data) : nullptr;
  g_list_free(cells);
  return r;
}

// The colours the list view paints a cell with: {background, text} as "#RRGGBB", "" where the theme's.
inline std::pair<std::string, std::string> Painted(int control, int row, int column) {
  GtkTreeModel* model = gtk_tree_view_get_model(Tree(control));
  GtkTreeIter it;
  if (!gtk_tree_model_iter_nth_child(model, &it, nullptr, row)) return {"no row", "no row"};
  gtk_tree_view_column_cell_set_cell_data(gtk_tree_view_get_column(Tree(control), column), model, &it, FALSE, FALSE);
  gboolean backSet = FALSE, frontSet = FALSE;
  GdkColor* back = nullptr;
  GdkColor* front = nullptr;
  g_object_get(Renderer(control, column), "cell-background-set", &backSet, "foreground-set", &frontSet,
               "cell-background-gdk", &back, "foreground-gdk", &front, nullptr);
  auto hex = [](gboolean set, GdkColor* c) {
    if (!set || !c) return std::string();
    char buf[8];
    g_snprintf(buf, sizeof buf, "#%02X%02X%02X", c->red >> 8, c->green >> 8, c->blue >> 8);
    return std::string(buf);
  };
  auto result = std::make_pair(hex(backSet, back), hex(frontSet, front));
  if (back) gdk_color_free(back);
  if (front) gdk_color_free(front);
  return result;
}

inline double XAlign(int control, int column) {
  gfloat x = 0;
  g_object_get(Renderer(control, column), "xalign", &x, nullptr);
  return x;
}

// The tooltip of a list view, which sits on its scrolled frame.
inline std::string ToolTip(int control) {
  gchar* t = gtk_widget_get_tooltip_text(gtk_widget_get_parent(gui::Widget(control)));
  std::string s = t ? t : "";
  g_free(t);
  return s;
}

}  // namespace tableprobe
