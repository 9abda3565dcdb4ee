/*
 * Puts an image widget on an existing push button, returning -1 before anything changes when the
 * control is missing or no button.
 */
#include "buttonimage.h"

#include <gtk/gtk.h>

#include "gui.h"

namespace tk {

int SetButtonImage(int control, GtkWidget* image, int position) {
  GtkWidget* w = gui::Widget(control);
  if (!w || !GTK_IS_BUTTON(w)) return -1;
  gtk_button_set_image(GTK_BUTTON(w), image);
  gtk_button_set_image_position(GTK_BUTTON(w), static_cast<GtkPositionType>(position));
  return 0;
}

}  // namespace tk
