// Type-ahead search in list views: a row matches when the typed key occurs anywhere in its cell.
#pragma once

#include <string_view>

typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkTreeIter GtkTreeIter;

namespace tk {

// Whether key occurs anywhere in text, letters below U+0100 compared without case (A-Z and the Latin-1
// capitals fold to their small letters; other characters compare as they are). An empty key or an empty text
// never matches. Bytes that are not valid UTF-8 compare as themselves.
bool ContainsFolded(std::string_view text, std::string_view key);

// The search-equal function of a list view for gtk_tree_view_set_search_equal_func; the user data is the
// control number of the list view. Returns 0 when the row's cell in the search column contains the key.
int ListSearchEqual(GtkTreeModel* model, int column, const char* key, GtkTreeIter* iter, void* control);

// Makes column 0 the search column of the list view and installs ListSearchEqual.
void InstallListSearch(int control);

}  // namespace tk
