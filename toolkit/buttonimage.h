// An image on a push button, beside its label.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace tk {

// Gives button `control` the image widget and places it (0 left, 1 right, 2 top, 3 bottom); the label is kept.
// Returns 0, or -1 when the control is not a button (the image is then not used).
int SetButtonImage(int control, GtkWidget* image, int position);

}  // namespace tk
