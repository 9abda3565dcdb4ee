// Event queue, user-input tracking and the registry of windows, controls and shared resources.
#include "gui_internal.h"

#include <chrono>

namespace gui {

using namespace detail;

namespace {

bool IsUserInput(GdkEventType t) {
  switch (t) {
    case GDK_KEY_PRESS: case GDK_KEY_RELEASE: case GDK_BUTTON_PRESS: case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS: case GDK_BUTTON_RELEASE: case GDK_MOTION_NOTIFY: case GDK_SCROLL:
    case GDK_SELECTION_NOTIFY: case GDK_DRAG_ENTER: case GDK_DRAG_LEAVE: case GDK_DRAG_MOTION:
    case GDK_DRAG_STATUS: case GDK_DROP_START: case GDK_DROP_FINISHED:
      return true;
    default:
      return false;
  }
}

// The last button press handed to GTK, and whether its release has been handed on too.
struct Press {
  guint button = 0;
  guint32 time = GDK_CURRENT_TIME;
  bool down = false;
};
Press g_press;
guint g_passRelease = 0;  // the release of this button ends the click that opened a popup menu

void HandleGdkEvent(GdkEvent* ev, gpointer) {
  const bool user = IsUserInput(ev->type);
  if (user) ++g_userDepth;
  GtkWidget* target = nullptr;
  if (ev->type == GDK_BUTTON_PRESS) {
    g_press = Press{ev->button.button, ev->button.time, true};
    g_passRelease = 0;
  } else if (ev->type == GDK_BUTTON_RELEASE) {
    if (ev->button.button == g_press.button) g_press.down = false;
    if (ev->button.button == g_passRelease) {
      g_passRelease = 0;
      target = gtk_get_event_widget(ev);
      if (target && gtk_widget_get_ancestor(target, GTK_TYPE_MENU)) target = nullptr;
    }
  }
  // The release goes to the widget that had the press, as if no menu were open; the menu never sees it.
  if (target) gtk_propagate_event(target, ev);
  else gtk_main_do_event(ev);
  if (user) --g_userDepth;
}

gboolean OnWaitTimeout(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return FALSE;
}

}  // namespace

namespace detail {

std::deque<Event> g_queue;
std::map<int, Window> g_windows;
std::map<int, Control> g_controls;
std::map<int, GdkPixbuf*> g_images;
std::map<int, PangoFontDescription*> g_fonts;
std::map<int, Menu> g_menus;
std::vector<std::unique_ptr<Timer>> g_timers;
std::vector<ListLevel> g_lists;
int g_nextAuto = kFirstAutoNumber;
int g_userDepth = 0;
GSList* g_radioGroup = nullptr;
GtkWidget* g_radioParent = nullptr;
bool g_initialised = false;

// A popup menu opened while GTK handles a button press takes that press's button and time, as GTK menus expect.
// Programs open their menus later, from the queued event: then the click's release may still be ahead. While the
// button is held, the menu takes the press's button and time too, so a quick release keeps it open and a release on
// an item chooses it. When the button is already up, its release is waiting in the queue and would reach the menu
// as a click outside it: that release is handed past the menu.
PopupTrigger TakePopupTrigger() {
  PopupTrigger t;
  if (GdkEvent* current = gtk_get_current_event()) {
    if (current->type == GDK_BUTTON_PRESS || current->type == GDK_2BUTTON_PRESS || current->type == GDK_3BUTTON_PRESS)
      t.button = current->button.button;
    t.time = gdk_event_get_time(current);
    gdk_event_free(current);
    return t;
  }
  if (!g_press.down || g_press.button < 1 || g_press.button > 5) return t;
  GdkModifierType mask = static_cast<GdkModifierType>(0);
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, nullptr, nullptr, &mask);
  if (mask & (GDK_BUTTON1_MASK << (g_press.button - 1))) {
    t.button = g_press.button;
    t.time = g_press.time;
  } else {
    g_passRelease = g_press.button;
  }
  return t;
}

void Queue(int code, int window, int object, int subType) {
  g_queue.push_back(Event{code, window, object, subType, 0});
}

Control* Find(int c) {
  auto it = g_controls.find(c);
  return it == g_controls.end() ? nullptr : &it->second;
}

Window* FindWindow(int w) {
  auto it = g_windows.find(w);
  return it == g_windows.end() ? nullptr : &it->second;
}

void QueueControl(int c, int subType) {
  Control* ctl = Find(c);
  if (ctl) Queue(ControlEvent, ctl->window, c, subType);
}

void OnClicked(GtkButton*, gpointer c) {
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlLeftClick);
}

// A group toggles the option the user selects and the one it deselects; only the selected one reports.
void OnOptionToggled(GtkToggleButton* b, gpointer c) {
  if (UserActive() && gtk_toggle_button_get_active(b)) QueueControl(GPOINTER_TO_INT(c), ControlLeftClick);
}

void OnChanged(GtkWidget*, gpointer c) {
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlChange);
}

void OnSwitchPage(GtkNotebook*, gpointer, guint, gpointer c) {
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlChange);
}

gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer c) {
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlFocus);
  return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer c) {
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlLostFocus);
  return FALSE;
}

// Image controls and list views: left, right and double clicks.
gboolean OnControlButton(GtkWidget*, GdkEventButton* ev, gpointer c) {
  const int n = GPOINTER_TO_INT(c);
  if (ev->type == GDK_2BUTTON_PRESS)
    QueueControl(n, ev->button == 3 ? ControlRightDoubleClick : ControlLeftDoubleClick);
  else if (ev->type == GDK_BUTTON_PRESS && ev->button == 1)
    QueueControl(n, ControlLeftClick);
  else if (ev->type == GDK_BUTTON_PRESS && ev->button == 3)
    QueueControl(n, ControlRightClick);
  return FALSE;
}

gboolean OnImageButton(GtkWidget* w, GdkEventButton* ev, gpointer c) {
  OnControlButton(w, ev, c);
  return TRUE;
}

// A button ignores button 3 itself; the press is reported and goes no further.
gboolean OnButtonRightPress(GtkWidget*, GdkEventButton* ev, gpointer c) {
  if (ev->button != 3) return FALSE;
  if (ev->type == GDK_BUTTON_PRESS) QueueControl(GPOINTER_TO_INT(c), ControlRightClick);
  return TRUE;
}

int Allocate(int id) {
  if (id >= 0) {
    if (g_controls.count(id)) FreeControl(id);
    return id;
  }
  while (g_controls.count(g_nextAuto)) ++g_nextAuto;
  return g_nextAuto++;
}

Control* Place(int id, Kind kind, GtkWidget* outer, GtkWidget* main, int x, int y, int w, int h) {
  if (g_lists.empty()) {
    gtk_widget_destroy(outer);
    return nullptr;
  }
  const ListLevel& level = g_lists.back();
  const int n = Allocate(id);
  Control& c = g_controls[n];
  c.number = n;
  c.window = level.window;
  c.kind = kind;
  c.outer = outer;
  c.main = main;
  c.parentFixed = level.fixed;
  c.x = x; c.y = y; c.w = w; c.h = h;
  gtk_widget_set_size_request(outer, w, h);
  gtk_fixed_put(GTK_FIXED(level.fixed), outer, x, y);
  gtk_widget_show_all(outer);
  if (kind != Kind::Option) {
    g_radioGroup = nullptr;
    g_radioParent = nullptr;
  }
  return &c;
}

void ConnectFocus(GtkWidget* w, int n) {
  g_signal_connect(w, "focus-in-event", G_CALLBACK(OnFocusIn), P(n));
  g_signal_connect(w, "focus-out-event", G_CALLBACK(OnFocusOut), P(n));
}

}  // namespace detail

bool IsControl(int c) { return Find(c) != nullptr; }

void FreeControl(int c) {
  Control* ctl = Find(c);
  if (!ctl) return;
  std::erase_if(g_lists, [c](const ListLevel& l) { return l.control == c; });
  GtkWidget* outer = ctl->outer;
  if (ctl->store) g_object_unref(ctl->store);
  g_controls.erase(c);
  gtk_widget_destroy(outer);
}

GtkWidget* Widget(int c) {
  Control* ctl = Find(c);
  return ctl ? ctl->main : nullptr;
}

bool Init(int* argc, char*** argv) {
  if (g_initialised) return true;
  int dummyArgc = 0;
  char** dummyArgv = nullptr;
  if (!argc) { argc = &dummyArgc; argv = &dummyArgv; }
  if (!gtk_init_check(argc, argv)) return false;
  gdk_event_handler_set(HandleGdkEvent, nullptr, nullptr);
  g_initialised = true;
  return true;
}

void Shutdown() {
  if (!g_initialised) return;
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_store(cb);
  for (auto& t : g_timers) g_source_remove(t->source);
  g_timers.clear();
  std::vector<int> wins;
  for (auto& [n, w] : g_windows) wins.push_back(n);
  for (int n : wins) CloseWindow(n);
  for (auto& [n, p] : g_images) g_object_unref(p);
  g_images.clear();
  for (auto& [n, f] : g_fonts) pango_font_description_free(f);
  g_fonts.clear();
  for (auto& [n, m] : g_menus) gtk_widget_destroy(m.menu);
  g_menus.clear();
  g_queue.clear();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

Event WaitEvent() {
  ShowPendingWindows();
  while (g_queue.empty()) gtk_main_iteration_do(TRUE);
  Event e = g_queue.front();
  g_queue.pop_front();
  return e;
}

Event WaitEvent(int timeoutMs) {
  ShowPendingWindows();
  bool expired = false;
  const guint source = g_timeout_add(timeoutMs > 0 ? timeoutMs : 0, OnWaitTimeout, &expired);
  while (g_queue.empty() && !expired) gtk_main_iteration_do(TRUE);
  if (!expired) g_source_remove(source);
  if (g_queue.empty()) return Event{};
  Event e = g_queue.front();
  g_queue.pop_front();
  return e;
}

Event PollEvent() {
  ShowPendingWindows();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  if (g_queue.empty()) return Event{};
  Event e = g_queue.front();
  g_queue.pop_front();
  return e;
}

void PostEvent(const Event& e) { g_queue.push_back(e); }

void FlushEvents() { g_queue.clear(); }

void ProcessPending() {
  ShowPendingWindows();
  RunPending();
}

void detail::RunPending() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void Delay(int ms) {
  ShowPendingWindows();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    else g_usleep(1000);
  }
}

}  // namespace gui
