// A numeric spin field built from a container control and a GTK spin button, mirrored into a control.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef void* gpointer;

namespace tk {

// The module's spin button and the control that mirrors its value (the control's state holds the value).
struct SpinMirror {
  GtkWidget* spin = nullptr;
  int window = 0;
  int control = 120;
};

// A container control (id or -1 for an automatic number) holding a numeric spin button of its size.
// Later controls go to the window again. Returns the spin button.
GtkWidget* CreateSpinControl(int id, int x, int y, int width, int height, double value, double lower, double upper,
                             double step, double page, int digits);

// GTK "value-changed" handler; the user data is the module's SpinMirror. For the mirrored spin button it
// stores the value in the mirror control and posts a ControlChange for it; other widgets are ignored.
void OnSpinValueChanged(GtkWidget* widget, gpointer mirror);

}  // namespace tk
