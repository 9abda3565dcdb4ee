// List views whose cells the user edits in place, and column alignment.
#pragma once

#include <string>
#include <string_view>

typedef struct _GtkCellRenderer GtkCellRenderer;
typedef struct _GtkCellRendererText GtkCellRendererText;
typedef struct _GtkCellEditable GtkCellEditable;
typedef char gchar;
typedef void* gpointer;

namespace tk {

// Where Return runs the module's calculation: the window whose shortcut a cell edit suspends, and its MenuEvent.
struct CellEditReturn {
  int window = 0;
  int calcEvent = 126;
};

// Aligns the cells of a column (xalign 0 left .. 1 right) and centres its header; returns 0.
int SetColumnAlign(int control, int column, double xalign);

// Connects the edit handlers to the column's text renderer and, with editable != 0, lets the user edit its cells.
// The control's data value becomes -1; it holds the column of the last started edit. Returns 0.
int MakeColumnEditable(int control, int column, int editable, const CellEditReturn& ret = {});

// GTK "editing-started": remembers the edited column and takes Return away from the calculation.
void OnCellEditingStarted(GtkCellRenderer* renderer, GtkCellEditable* editable, const gchar* path,
                          gpointer control);
// GTK "edited": writes the text back (EditedCellText) and gives Return back to the calculation.
void OnCellEdited(GtkCellRendererText* renderer, const gchar* path, const gchar* newText, gpointer control);
// GTK "editing-canceled" (Escape): gives Return back to the calculation.
void OnCellEditingCanceled(GtkCellRenderer* renderer, gpointer control);

// The text an edit stores: every "," becomes ".", trailing line feeds are removed.
std::string EditedCellText(std::string_view text);

}  // namespace tk
