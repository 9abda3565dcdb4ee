// The type-ahead search function that list views call.
#include "listsearch.h"

#include <gtk/gtk.h>

#include "gui.h"

namespace tk {

// GTK expects 0 for a match, so the result starts at 1 and a row without a path counts as no
// match. A null key is searched as an empty one, which never matches.
int ListSearchEqual(GtkTreeModel* model, int column, const char* key, GtkTreeIter* iter, void* control) {
  int result = 1;
  GtkTreePath* path = gtk_tree_model_get_path(model, iter);
  if (!path) return result;
  const int row = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  const std::string cell = gui::GetItemText(GPOINTER_TO_INT(control), row, column);
  if (ContainsFolded(cell, key ? key : "")) result = 0;
  return result;
}

void InstallListSearch(int control) {
  GtkWidget* w = gui::Widget(control);
  if (!w || !GTK_IS_TREE_VIEW(w)) return;
  gtk_tree_view_set_search_column(GTK_TREE_VIEW(w), 0);
  // The control number itself travels in the pointer, so there is nothing to free.
  gtk_tree_view_set_search_equal_func(GTK_TREE_VIEW(w), ListSearchEqual, GINT_TO_POINTER(control), nullptr);
}

}  // namespace tk
