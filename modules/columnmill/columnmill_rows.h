// GTK helpers the converter and the table tool share: long passes with the window's drawing held.
#pragma once

#include <gtk/gtk.h>

#include "gui.h"

namespace columnmill {

void SetBusyCursor(int window, int cursorKind);
void ResetCursor(int window);

inline constexpr int kWatchCursor = 150;

inline GdkWindow* GdkWindowOf(int window) {
  GtkWidget* w = gui::WindowWidget(window);
  return w ? gtk_widget_get_window(w) : nullptr;
}

// Drawing of a window frozen for a long pass, with the busy cursor shown first.
class BusyPass {
 public:
  BusyPass(int window, bool active) : window_(window), active_(active) {
    if (!active_) return;
    SetBusyCursor(window_, kWatchCursor);
    gui::ProcessPending();
    if (GdkWindow* g = GdkWindowOf(window_)) gdk_window_freeze_updates(g);
  }
  ~BusyPass() {
    if (!active_) return;
    if (GdkWindow* g = GdkWindowOf(window_)) gdk_window_thaw_updates(g);
    ResetCursor(window_);
  }
  BusyPass(const BusyPass&) = delete;
  BusyPass& operator=(const BusyPass&) = delete;

  // Draws the window once in the middle of the pass.
  void Draw() const {
    GdkWindow* g = GdkWindowOf(window_);
    if (!g) return;
    if (active_) gdk_window_thaw_updates(g);
    gdk_window_process_updates(g, TRUE);
    if (active_) gdk_window_freeze_updates(g);
  }

 private:
  int window_;
  bool active_;
};

}  // namespace columnmill
