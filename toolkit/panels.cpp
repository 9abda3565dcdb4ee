#include "panels.h"

#include <gtk/gtk.h>

#include "gui.h"

namespace tk {

int ColouredContainer(int id, int x, int y, int w, int h, uint32_t rgb) {
  const int n = gui::Container(id, x, y, w, h);
  GtkWidget* fixed = n >= 0 ? gui::Widget(n) : nullptr;
  if (!fixed || !GTK_IS_FIXED(fixed)) return n;
  // A window of its own is what the background is painted on; it can only be given before realisation.
  gtk_widget_hide(fixed);
  if (gtk_widget_get_realized(fixed)) gtk_widget_unrealize(fixed);
  gtk_fixed_set_has_window(GTK_FIXED(fixed), TRUE);
  gui::SetControlColor(n, gui::kColorBack, rgb);
  gtk_widget_show(fixed);
  return n;
}

namespace {
// The caption label of a button: its child, or inside an image-and-text box.
GtkWidget* FindLabel(GtkWidget* w) {
  if (GTK_IS_LABEL(w)) return w;
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  GtkWidget* found = nullptr;
  for (GList* k = children; k && !found; k = k->next) found = FindLabel(GTK_WIDGET(k->data));
  g_list_free(children);
  return found;
}
}  // namespace

void FitCaption(int control, int reserved) {
  GtkWidget* w = gui::Widget(control);
  GtkWidget* label = w && GTK_IS_BIN(w) ? FindLabel(w) : nullptr;
  if (label) gui::FitLabelText(label, gui::ControlWidth(control) - reserved);
}

}  // namespace tk
