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

void FitCaption(int control, int reserved) {
  GtkWidget* w = gui::Widget(control);
  GtkWidget* label = w && GTK_IS_BIN(w) ? gui::CaptionLabel(w) : nullptr;
  if (label) gui::FitLabelText(label, gui::ControlWidth(control) - reserved);
}

}  // namespace tk
