#include "harness.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace testkit {

namespace {
bool g_needsWindowManager = false;

// The window a WINDOW property names, or None.
::Window WindowProperty(Display* d, ::Window w, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window result = None;
  if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    result = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return result;
}
}  // namespace

bool RequireWindowManager() { return g_needsWindowManager = true; }

bool WindowManagerRequired() { return g_needsWindowManager; }

bool WindowManagerRunning() {
  Display* d = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const ::Window wm = WindowProperty(d, DefaultRootWindow(d), check);
  if (wm == None) return false;
  // A window manager that ended leaves the root property behind; its check window is then gone.
  gdk_error_trap_push();
  const ::Window self = WindowProperty(d, wm, check);
  XSync(d, False);
  const bool gone = gdk_error_trap_pop() != 0;
  return !gone && self == wm;
}

ScriptedDialogs& Dialogs() {
  static ScriptedDialogs d;
  return d;
}

void UseScriptedDialogs() {
  gui::SetDialogResponder([](const gui::DialogRecord& r) {
    ScriptedDialogs& d = Dialogs();
    d.seen.push_back(r);
    if (d.answers.empty()) return std::string();
    std::string a = d.answers.front();
    d.answers.pop_front();
    return a;
  });
}

std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> r;
  for (const auto& d : seen)
    if (d.kind == gui::kDialogMessage) r.push_back(d.caption + "|" + d.text);
  return r;
}

namespace {
std::string Title(GtkWidget* w) {
  const char* t = gtk_window_get_title(GTK_WINDOW(w));
  return std::string("window \"") + (t ? t : "") + "\"";
}

// What a shown window of the program still waits for, "" when none waits: the X server to map it (a click on it
// reaches it only then), or the window manager to answer a size GTK asked for (GTK asks only for sizes within the
// window's limits, also when a test resizes the window). A window may well stay smaller than its controls ask
// for: the program lays them out anew when it handles the size event after Settle.
std::string ShownWindowWaiting() {
  std::string waiting;
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l && waiting.empty(); l = l->next) {
    GtkWidget* w = GTK_WIDGET(l->data);
    if (!gtk_widget_get_visible(w) || !gtk_widget_get_window(w)) continue;
    if (!gdk_window_is_viewable(gtk_widget_get_window(w)))
      waiting = Title(w) + " to be mapped";
    else if (GTK_WINDOW(w)->configure_request_count > 0)
      waiting = Title(w) + " to get the size it asked the window manager for";
  }
  g_list_free(tops);
  return waiting;
}

// Lets GTK handle its events until `waiting` names nothing more to wait for; past 20 s a test failure naming what
// it waited for, and false.
bool Await(const char* who, const std::function<std::string()>& waiting) {
  GdkDisplay* display = gdk_display_get_default();
  constexpr gint64 kPatienceUs = 20 * G_USEC_PER_SEC;
  const gint64 end = g_get_monotonic_time() + kPatienceUs;
  while (true) {
    gdk_display_sync(display);
    gui::ProcessPending();
    const std::string what = waiting();
    if (what.empty()) return true;
    if (g_get_monotonic_time() > end) {
      ADD_FAILURE() << who << ": waited " << kPatienceUs / G_USEC_PER_SEC << " s in vain for " << what;
      return false;
    }
    g_usleep(2000);
  }
}
}  // namespace

void Settle(int ms) {
  gui::ProcessPending();
  // Windows are shown when the program handles events; wait until the X server has mapped them and the window
  // manager has answered every change of size asked for.
  Await("Settle", ShownWindowWaiting);
  gui::Delay(ms);
  gui::ProcessPending();
}

namespace {
// Where a window manager runs, waits until it has taken the window: placed, framed and given the focus.
bool AwaitTaken(const char* who, GtkWidget* top) {
  return !GTK_IS_WINDOW(top) || !WindowManagerRunning() || Await(who, [top] {
    return gtk_window_is_active(GTK_WINDOW(top)) ? std::string() : Title(top) + " to get the focus";
  });
}
}  // namespace

bool Click(GtkWidget* widget) {
  return AwaitTaken("Click", gtk_widget_get_toplevel(widget)) &&
         gtk_test_widget_click(widget, 1, static_cast<GdkModifierType>(0));
}

void ResizeWindow(int win, int w, int h) {
  if (AwaitTaken("ResizeWindow", gui::WindowWidget(win))) gui::ResizeWindow(win, w, h);
}

bool Drain(const Handler& handler, int maxEvents) {
  // Flush GTK first without popping our queue, then take queued events one by one.
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  for (int i = 0; i < maxEvents; ++i) {
    gui::Event e = gui::PollEvent();
    if (e.code == 0) return true;
    if (!handler(e)) return false;
  }
  return true;
}

bool Send(const Handler& handler, int code, int window, int object, int subType) {
  gui::PostEvent(code, window, object, subType);
  return Drain(handler);
}

std::string CutCells(int list, int column) {
  GtkWidget* view = gui::Widget(list);
  GtkTreeViewColumn* col = view && GTK_IS_TREE_VIEW(view) ? gtk_tree_view_get_column(GTK_TREE_VIEW(view), column)
                                                           : nullptr;
  if (!col) return "no column";
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  GtkCellRenderer* r = GTK_CELL_RENDERER(cells->data);
  g_list_free(cells);
  int separator = 0, focus = 0, xpad = 0, size = 0;
  gboolean sizeSet = FALSE;
  gtk_widget_style_get(view, "horizontal-separator", &separator, "focus-line-width", &focus, nullptr);
  gtk_cell_renderer_get_padding(r, &xpad, nullptr);
  g_object_get(r, "size-set", &sizeSet, "size", &size, nullptr);
  const int room = gtk_tree_view_column_get_width(col) - separator - 2 * focus - 2 * xpad;
  PangoFontDescription* font = pango_font_description_copy(gtk_widget_get_style(view)->font_desc);
  if (sizeSet) pango_font_description_set_size(font, size);
  PangoLayout* layout = gtk_widget_create_pango_layout(view, nullptr);
  pango_layout_set_font_description(layout, font);
  std::string cut;
  for (int row = 0; row < gui::CountItems(list); ++row) {
    const std::string text = gui::GetItemText(list, row, column);
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    if (width > room) cut += std::to_string(row) + ": " + text + "\n";
  }
  g_object_unref(layout);
  pango_font_description_free(font);
  return cut;
}

}  // namespace testkit
