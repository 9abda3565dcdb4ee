// Keys pressed in the window tests of tempsensor as the user presses them.
#pragma once

#include <gtk/gtk.h>

#include "gui.h"
#include "harness.h"

namespace tempsensor {

// The key goes through GDK into the window, so it reaches the focused widget or the window's shortcuts.
inline void PressKey(int window, unsigned keyval) {
  GtkWidget* w = gui::WindowWidget(window);
  GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
  ev->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(w)));
  ev->key.keyval = keyval;
  ev->key.time = GDK_CURRENT_TIME;
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  if (gdk_keymap_get_entries_for_keyval(nullptr, keyval, &keys, &n) && n > 0) ev->key.hardware_keycode = keys[0].keycode;
  g_free(keys);
  gdk_event_put(ev);
  gdk_event_free(ev);
  testkit::Settle(20);
}

}  // namespace tempsensor
