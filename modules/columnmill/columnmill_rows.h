// GTK helpers the converter and the table tool share: long passes over a list view's rows with its drawing held.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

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

// The rows of a list view, walked by iterator while the view is detached from its store.
class DetachedRows {
 public:
  explicit DetachedRows(int list)
      : list_(list), model_(gtk_tree_view_get_model(GTK_TREE_VIEW(gui::Widget(list)))) {
    gui::BeginUpdate(list_);
  }
  ~DetachedRows() {
    g_free(cell_);
    gui::EndUpdate(list_);
  }
  DetachedRows(const DetachedRows&) = delete;
  DetachedRows& operator=(const DetachedRows&) = delete;

  GtkListStore* store() const { return GTK_LIST_STORE(model_); }
  template <class F>
  void ForEach(F f) const {
    GtkTreeIter it;
    for (bool ok = gtk_tree_model_get_iter_first(model_, &it); ok; ok = gtk_tree_model_iter_next(model_, &it)) f(it);
  }
  // The cell text, valid until the next call.
  std::string_view Cell(GtkTreeIter& it, int column) {
    g_free(cell_);
    cell_ = nullptr;
    gtk_tree_model_get(model_, &it, column, &cell_, -1);
    return cell_ ? std::string_view(cell_) : std::string_view();
  }

 private:
  int list_;
  GtkTreeModel* model_;
  gchar* cell_ = nullptr;
};

}  // namespace columnmill
