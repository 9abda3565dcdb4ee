#include "harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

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
// Whether every shown window of the program is mapped by the X server (a click on it reaches it).
bool ShownWindowsViewable() {
  bool viewable = true;
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next) {
    GtkWidget* w = GTK_WIDGET(l->data);
    if (gtk_widget_get_visible(w) && gtk_widget_get_window(w) && !gdk_window_is_viewable(gtk_widget_get_window(w)))
      viewable = false;
  }
  g_list_free(tops);
  return viewable;
}

// True while a shown window still waits for the window manager to give it the size it asks for.
bool ResizePending() {
  bool pending = false;
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next) {
    GtkWidget* w = GTK_WIDGET(l->data);
    if (!gtk_widget_get_visible(w) || gtk_window_get_window_type(GTK_WINDOW(w)) != GTK_WINDOW_TOPLEVEL) continue;
    GtkRequisition wanted;
    gtk_widget_size_request(w, &wanted);
    GtkAllocation has;
    gtk_widget_get_allocation(w, &has);
    if (GTK_WINDOW(w)->configure_request_count > 0 || has.width < wanted.width || has.height < wanted.height)
      pending = true;
  }
  g_list_free(tops);
  return pending;
}
}  // namespace

void Settle(int ms) {
  gui::ProcessPending();
  // Windows are shown when the program handles events; wait until the X server has mapped them at their size.
  GdkDisplay* display = gdk_display_get_default();
  for (int waited = 0; waited < 20000; waited += 2) {
    gdk_display_sync(display);
    gui::ProcessPending();
    if (ShownWindowsViewable() && !ResizePending()) break;
    g_usleep(2000);
  }
  gui::Delay(ms);
  gui::ProcessPending();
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

}  // namespace testkit
