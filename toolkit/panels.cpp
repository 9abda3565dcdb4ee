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
  GtkWidget* label = w && GTK_IS_BIN(w) ? gtk_bin_get_child(GTK_BIN(w)) : nullptr;
  if (!label || !GTK_IS_LABEL(label)) return;
  gtk_widget_ensure_style(label);
  PangoFontDescription* desc = pango_font_description_copy(gtk_widget_get_style(label)->font_desc);
  PangoLayout* layout = gtk_widget_create_pango_layout(label, gtk_label_get_text(GTK_LABEL(label)));
  const int room = gui::ControlWidth(control) - reserved;
  int size = pango_font_description_get_size(desc);
  for (; size > 7 * PANGO_SCALE; size -= PANGO_SCALE / 2) {
    pango_font_description_set_size(desc, size);
    pango_layout_set_font_description(layout, desc);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    if (width <= room) break;
  }
  gtk_widget_modify_font(label, desc);
  g_object_unref(layout);
  pango_font_description_free(desc);
}

}  // namespace tk
