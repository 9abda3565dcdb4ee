/*
 * Puts a spin button into a container control and passes its changes on through a second control,
 * whose state carries the value.
 */
#include "spin.h"

#include <gtk/gtk.h>

#include "gui.h"

namespace tk {

GtkWidget* CreateSpinControl(int id, int x, int y, int width, int height, double value, double lower, double upper,
                             double step, double page, int digits) {
  const int container = gui::Container(id, x, y, width, height, 0);
  if (container < 0) return nullptr;
  // The page size is 0 because GTK caps the value at upper minus page size; otherwise the upper
  // limit could not be reached.
  GtkObject* adjustment = gtk_adjustment_new(value, lower, upper, step, page, 0);
  GtkWidget* spin = gtk_spin_button_new(GTK_ADJUSTMENT(adjustment), 1.0, digits < 0 ? 0 : digits);
  gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(spin), TRUE);
  gtk_widget_set_size_request(spin, width, height);
  gtk_container_add(GTK_CONTAINER(gui::Widget(container)), spin);
  gtk_widget_show(spin);
  gui::CloseControlList();
  return spin;
}

void OnSpinValueChanged(GtkWidget* widget, gpointer data) {
  const auto* m = static_cast<const SpinMirror*>(data);
  if (!m || !widget || widget != m->spin) return;
  // Rounds to the nearest integer, so with decimals shown 2.6 is mirrored as 3.
  const int value = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(widget));
  gui::PostEvent(gui::ControlEvent, m->window, m->control, gui::ControlChange);
  gui::SetState(m->control, value);
}

}  // namespace tk
