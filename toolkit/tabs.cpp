/*
 * Adds empty tabs first and builds a page's controls later, when the notebook switches to it or
 * the program calls Fill.
 */
#include "tabs.h"

#include <gtk/gtk.h>

#include "gui.h"

namespace tk {

namespace {
// The notebook's switch-page runs before the page is shown.
void OnSwitchPage(GtkNotebook*, gpointer, guint page, gpointer tabs) {
  static_cast<LazyTabs*>(tabs)->Fill(static_cast<int>(page));
}
}  // namespace

void LazyTabs::AddTabs(int panel) {
  panel_ = panel;
  done_.assign(pages_.size(), false);
  for (const TabPage& page : pages_) {
    gui::AddTab(panel, page.title);
    gui::CloseControlList();
  }
  // The handler keeps `this`, so the object must neither move nor die while the panel can still
  // switch pages.
  g_signal_connect(gui::Widget(panel), "switch-page", G_CALLBACK(OnSwitchPage), this);
}

void LazyTabs::Fill(int tab) {
  if (tab < 0 || static_cast<std::size_t>(tab) >= done_.size() || done_[static_cast<std::size_t>(tab)] ||
      !gui::IsControl(panel_))
    return;
  // Marked before building, so a nested Fill of the same tab returns at once.
  done_[static_cast<std::size_t>(tab)] = true;
  gui::OpenControlList(panel_, tab);
  pages_[static_cast<std::size_t>(tab)].build();
  gui::CloseControlList();
  if (filled_) filled_(tab);
}

}  // namespace tk
