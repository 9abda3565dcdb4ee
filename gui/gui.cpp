/*
 * Wraps GTK in an interface of plain integer numbers: windows, controls, images, fonts and menus
 * live in maps keyed by number, and GTK signal handlers turn what happens into Event records in
 * one queue. The program calls Init, opens a window, creates controls, then takes events with
 * WaitEvent or PollEvent, which also run the GTK loop. New controls go into the container on top
 * of g_lists, a stack that OpenWindow restarts. A depth counter marks user input, so that control
 * changes made by the program itself stay out of the queue.
 */
#include "gui.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

namespace gui {
namespace {

// The column types of a list store are fixed when it is created, so each list view gets this many
// text columns up front and its visible columns are mapped onto them.
constexpr int kMaxListColumns = 32;
// Automatic numbers start here, which leaves the smaller ones for controls numbered by the
// program.
constexpr int kFirstAutoNumber = 10000;

enum class Kind {
  Button, ToggleButton, TextField, Label, CheckBox, Option, Frame, Combo, Image, ImageButton, Container,
  ScrollArea, ListView, TrackBar, TabPanel,
};

// Outer and main are the same widget for simple controls. They differ where a frame, scrolled
// window or event box wraps the working widget: position, size and visibility go to outer, content
// and state to main.
struct Control {
  int number = -1;
  int window = -1;
  Kind kind = Kind::Button;
  GtkWidget* outer = nullptr;  // the widget placed into the parent's GtkFixed
  GtkWidget* main = nullptr;   // the widget Widget() returns
  GtkWidget* inner = nullptr;  // the GtkFixed of containers, scroll areas; image of image controls
  // Kept so that ResizeControl can move the control within the GtkFixed it was put into.
  GtkWidget* parentFixed = nullptr;
  // List views only. This is a reference of the control's own, released by FreeControl or
  // CloseWindow, and it keeps the rows alive while BeginUpdate has taken the model off the view.
  GtkListStore* store = nullptr;
  std::vector<int> columnMap;  // list view: view column -> model column
  // The GtkFixed of each tab in order of creation; the index is the tab number used by
  // OpenControlList and GetText.
  std::vector<GtkWidget*> pages;
  // Nesting depth of BeginUpdate calls; the view has its model only while this is 0.
  int detached = 0;
  // The program's own value. GetState and SetState use it too for kinds that have no state in GTK,
  // such as labels and plain buttons.
  long data = 0;
  int image = -1;
  // Shown while a toggle image button is down; a negative number means that the picture does not
  // change with the state.
  int pressedImage = -1;
  // Counted here because insertion and removal work by position; it has to change together with
  // the rows of the combo box.
  int comboCount = 0;
  int innerW = 0, innerH = 0;
  // Position and size as the program requested them, not as GTK allocated them.
  int x = 0, y = 0, w = 0, h = 0;
  std::string labelFont;  // label: the font before any fitting
};

struct Window {
  int number = -1;
  GtkWidget* window = nullptr;
  GtkWidget* box = nullptr;        // client area above an optional status bar
  GtkWidget* fixed = nullptr;
  GtkWidget* statusBar = nullptr;
  // Geometry from the latest configure event; -1 until the first one, which is recorded without
  // being reported.
  int lastW = -1, lastH = -1, lastX = -1, lastY = -1;
  // The key is stored in lower case when it is a letter, and mods holds the kMod bits rather than
  // GDK's mask.
  struct Shortcut { unsigned key; unsigned mods; int item; };
  std::vector<Shortcut> shortcuts;
};

// One level of the container stack. The last entry of g_lists is where Place puts the next
// control.
struct ListLevel {
  int window;
  GtkWidget* fixed;
  int control;  // -1 for the window itself
};

// Heap-allocated and held by pointer, since the GLib timeout keeps its address.
struct Timer {
  int window;
  int timer;
  guint source;
};

struct Menu {
  GtkWidget* menu = nullptr;
  // The window that ShowPopupMenu was last called for; it becomes the window of the menu's events.
  int window = 0;
};

// A field starts with a label and changes over to a progress bar at the first StatusBarProgress
// call, so one of the two pointers is null.
struct StatusField {
  GtkWidget* frame;
  GtkWidget* label = nullptr;
  GtkWidget* progress = nullptr;
};
struct StatusBar {
  int window;
  GtkWidget* box;
  std::vector<StatusField> fields;
};
// Keyed by bar number, which is independent of the window number; CloseWindow drops the entries
// that belong to its window.
std::map<int, StatusBar> g_statusBars;

// Handlers append at the back and the wait functions take from the front, so events reach the
// program in the order they occurred.
std::deque<Event> g_queue;
std::map<int, Window> g_windows;
std::map<int, Control> g_controls;
std::map<int, GdkPixbuf*> g_images;
std::map<int, PangoFontDescription*> g_fonts;
std::map<int, Menu> g_menus;
std::vector<std::unique_ptr<Timer>> g_timers;
// Emptied and restarted by OpenWindow, pushed by containers, scroll areas, tabs and
// OpenControlList, and popped by CloseControlList.
std::vector<ListLevel> g_lists;
int g_nextAuto = kFirstAutoNumber;
// A counter rather than a flag, because handling one event can run a nested loop that handles
// further events.
int g_userDepth = 0;        // > 0 while GTK handles a user input event
// The group that the next option button joins, valid only while g_radioParent is still the
// container being filled. Any control of another kind ends it.
GSList* g_radioGroup = nullptr;
GtkWidget* g_radioParent = nullptr;
// When set, it answers message, input and file dialogs in place of the user, and no dialog window
// is created.
DialogResponder g_responder;
int g_selectedPattern = 0;
bool g_initialised = false;

bool UserActive() { return g_userDepth > 0; }

void Queue(int code, int window, int object, int subType = 0) {
  g_queue.push_back(Event{code, window, object, subType, 0});
}

// Focus, configure, expose and similar events are deliberately not in the list: signals they cause
// in a control are not treated as the user's doing.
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

// GTK emits a control's signals while gtk_main_do_event runs, so the handlers called from there
// see a depth above 0. The same handlers see 0 when the program changes a control outside an
// event.
void HandleGdkEvent(GdkEvent* ev, gpointer) {
  const bool user = IsUserInput(ev->type);
  if (user) ++g_userDepth;
  gtk_main_do_event(ev);
  if (user) --g_userDepth;
}

GdkColor ToGdk(uint32_t rgb) {
  GdkColor c;
  c.pixel = 0;
  // Multiplying by 257 spreads 8 bits over the full 16-bit range: 0xFF becomes 0xFFFF and 0x80
  // becomes 0x8080. A shift by 8 would leave white at 0xFF00.
  c.red = static_cast<guint16>(((rgb >> 16) & 0xFF) * 257);
  c.green = static_cast<guint16>(((rgb >> 8) & 0xFF) * 257);
  c.blue = static_cast<guint16>((rgb & 0xFF) * 257);
  return c;
}

// The pointer stays valid while other controls come and go, since map nodes do not move; it ends
// when this control is freed.
Control* Find(int c) {
  auto it = g_controls.find(c);
  return it == g_controls.end() ? nullptr : &it->second;
}

Window* FindWindow(int w) {
  auto it = g_windows.find(w);
  return it == g_windows.end() ? nullptr : &it->second;
}

// ---- signal handlers: they only queue events ----

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer win) {
  Queue(CloseEvent, GPOINTER_TO_INT(win), -1);
  // TRUE keeps GTK from destroying the window. It stays open until the program answers the
  // CloseEvent with CloseWindow.
  return TRUE;
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer win) {
  Window* w = FindWindow(GPOINTER_TO_INT(win));
  // The handler gets the window number, not a pointer, so a signal arriving after the record has
  // been erased finds nothing and is dropped.
  if (!w) return FALSE;
  int width, height, x, y;
  gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  // GTK sends configure events that change nothing as well, hence the comparison. One event that
  // changes both size and position queues a SizeEvent first and then a MoveEvent.
  if (w->lastW >= 0 && (width != w->lastW || height != w->lastH)) Queue(SizeEvent, w->number, -1);
  if (w->lastX >= 0 && (x != w->lastX || y != w->lastY)) Queue(MoveEvent, w->number, -1);
  w->lastW = width; w->lastH = height; w->lastX = x; w->lastY = y;
  return FALSE;
}

gboolean OnWindowFocusIn(GtkWidget*, GdkEventFocus*, gpointer win) {
  Queue(ActivateEvent, GPOINTER_TO_INT(win), -1);
  return FALSE;
}

gboolean OnWindowFocusOut(GtkWidget*, GdkEventFocus*, gpointer win) {
  Queue(DeactivateEvent, GPOINTER_TO_INT(win), -1);
  return FALSE;
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* ev, gpointer win) {
  const int n = GPOINTER_TO_INT(win);
  // The iconified bit is tested first, so a change of both bits at once queues one event. Leaving
  // either state gives the same RestoreEvent.
  if (ev->changed_mask & GDK_WINDOW_STATE_ICONIFIED)
    Queue((ev->new_window_state & GDK_WINDOW_STATE_ICONIFIED) ? MinimizeEvent : RestoreEvent, n, -1);
  else if (ev->changed_mask & GDK_WINDOW_STATE_MAXIMIZED)
    Queue((ev->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) ? MaximizeEvent : RestoreEvent, n, -1);
  return FALSE;
}

gboolean OnWindowButton(GtkWidget*, GdkEventButton* ev, gpointer win) {
  const int n = GPOINTER_TO_INT(win);
  // GDK sends the ordinary presses as well as the double-click event, so a double click arrives as
  // two WindowLeftClick events followed by WindowLeftDoubleClick.
  if (ev->type == GDK_2BUTTON_PRESS && ev->button == 1) Queue(WindowLeftDoubleClick, n, -1);
  else if (ev->type == GDK_BUTTON_PRESS && ev->button == 1) Queue(WindowLeftClick, n, -1);
  else if (ev->type == GDK_BUTTON_PRESS && ev->button == 3) Queue(WindowRightClick, n, -1);
  return FALSE;
}

// Only Shift, Control and Alt pass through. Bits such as Caps Lock or Num Lock are dropped, since
// an exact comparison of modifiers would otherwise fail while they are on.
unsigned ModsOf(guint state) {
  unsigned m = 0;
  if (state & GDK_SHIFT_MASK) m |= kModShift;
  if (state & GDK_CONTROL_MASK) m |= kModControl;
  if (state & GDK_MOD1_MASK) m |= kModAlt;
  return m;
}

gboolean OnWindowKey(GtkWidget*, GdkEventKey* ev, gpointer win) {
  Window* w = FindWindow(GPOINTER_TO_INT(win));
  if (!w) return FALSE;
  unsigned key = ev->keyval;
  // Letters are compared in lower case, with Shift told by the modifiers alone: 'S' (83) becomes
  // 83 - 65 + 97 = 115, which is 's'.
  if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
  const unsigned mods = ModsOf(ev->state);
  for (const auto& s : w->shortcuts) {
    if (s.key == key && s.mods == mods) {
      Queue(MenuEvent, w->number, s.item);
      // The first match consumes the key, so a text field with the focus does not receive it as
      // input.
      return TRUE;
    }
  }
  return FALSE;
}

void QueueControl(int c, int subType) {
  Control* ctl = Find(c);
  // A number that is no longer registered queues nothing, which covers signals sent while a
  // control is being destroyed.
  if (ctl) Queue(ControlEvent, ctl->window, c, subType);
}

void OnClicked(GtkButton*, gpointer c) {
  // GTK emits "clicked" for toggle buttons also when their state is set from code, so the user
  // test is what separates the two.
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlLeftClick);
}

void OnToggledImage(GtkToggleButton* b, gpointer c) {
  Control* ctl = Find(GPOINTER_TO_INT(c));
  // Without a pressed image there is nothing to switch. This runs for program changes too, because
  // the picture has to follow the state whoever set it.
  if (!ctl || ctl->pressedImage < 0 || !ctl->inner) return;
  const int img = gtk_toggle_button_get_active(b) ? ctl->pressedImage : ctl->image;
  auto it = g_images.find(img);
  // An image number that is not loaded leaves the current picture in place.
  if (it != g_images.end()) gtk_image_set_from_pixbuf(GTK_IMAGE(ctl->inner), it->second);
}

void OnChanged(GtkWidget*, gpointer c) {
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlChange);
}

// Notebooks have a signal with more arguments than OnChanged takes, so page changes need a handler
// of their own to receive the control number last.
void OnSwitchPage(GtkNotebook*, gpointer, guint, gpointer c) {
  if (UserActive()) QueueControl(GPOINTER_TO_INT(c), ControlChange);
}

gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer c) {
  // Tab keys and clicks move the focus while an input event is being handled. Focus that comes
  // back because the whole window was activated is not reported.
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
  // FALSE lets the tree view go on to handle the press itself; otherwise the click would not
  // select a row.
  return FALSE;
}

gboolean OnImageButton(GtkWidget* w, GdkEventButton* ev, gpointer c) {
  OnControlButton(w, ev, c);
  // TRUE stops the press at the image. If it travelled up to the window, OnWindowButton would
  // report the same click a second time as a window click.
  return TRUE;
}

gboolean OnTimer(gpointer p) {
  auto* t = static_cast<Timer*>(p);
  Queue(TimerEvent, t->window, t->timer);
  // TRUE keeps the timeout running until RemoveTimer, CloseWindow or Shutdown removes its source.
  return TRUE;
}

void OnMenuItem(GtkMenuItem*, gpointer p) {
  const int menu = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(p), "ohmix-menu"));
  const int item = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(p), "ohmix-item"));
  auto it = g_menus.find(menu);
  // The menu may have been replaced since the item was made, so the window is read from the
  // present entry; without an entry it is 0.
  Queue(MenuEvent, it == g_menus.end() ? 0 : it->second.window, item);
}

void OnScrollStep(GtkAdjustment* adj, gpointer step) {
  const double s = GPOINTER_TO_INT(step);
  // Setting the increment makes the adjustment emit "changed" again, which calls this handler
  // again. The comparison ends that after one round.
  if (gtk_adjustment_get_step_increment(adj) != s) gtk_adjustment_set_step_increment(adj, s);
}

// ---- creation helpers ----

int Allocate(int id) {
  if (id >= 0) {
    // Reusing a number replaces its control: the old widget is destroyed before the new one is
    // registered, so one number never stands for two widgets.
    if (g_controls.count(id)) FreeControl(id);
    return id;
  }
  while (g_controls.count(g_nextAuto)) ++g_nextAuto;
  // The counter only moves forward, so an automatic number is not handed out again after its
  // control is freed.
  return g_nextAuto++;
}

// Common last step of the control creators: registers the widget under a number and puts it into
// the container being filled. It fails only when no container is open, and then the widget is
// destroyed, so callers have to stop using it on a null result.
Control* Place(int id, Kind kind, GtkWidget* outer, GtkWidget* main, int x, int y, int w, int h) {
  if (g_lists.empty()) {
    gtk_widget_destroy(outer);
    return nullptr;
  }
  const ListLevel& level = g_lists.back();
  const int n = Allocate(id);
  // The reference and the returned pointer survive later insertions because the map does not move
  // its nodes; creators use this to fill in further fields afterwards.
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
  // Shows the wrapped children too, such as the image inside a button or the fixed inside a frame.
  gtk_widget_show_all(outer);
  // A control of another kind between two option buttons separates them into two groups.
  if (kind != Kind::Option) {
    g_radioGroup = nullptr;
    g_radioParent = nullptr;
  }
  return &c;
}

int Number(Control* c) { return c ? c->number : -1; }

// The boxes of labels are sized for the program's layout; at a larger desktop font a text that would be cut off
// is drawn in steps of half a point smaller until it fits (down to 7 points).
void FitLabel(Control* c) {
  if (!c || c->kind != Kind::Label) return;
  GtkWidget* l = c->main;
  // Before the style is attached, the label's font would be the default one instead of the font it
  // is going to be drawn in.
  gtk_widget_ensure_style(l);
  // The font is remembered once, and each fitting starts from it. Starting from the current font
  // would let every new text shrink the label further, with no way back.
  if (c->labelFont.empty()) {
    gchar* f = pango_font_description_to_string(gtk_widget_get_style(l)->font_desc);
    c->labelFont = f;
    g_free(f);
  }
  PangoFontDescription* desc = pango_font_description_from_string(c->labelFont.c_str());
  PangoLayout* layout = gtk_widget_create_pango_layout(l, gtk_label_get_text(GTK_LABEL(l)));
  // With wrapping on, the layout breaks at the label's width (in Pango units), so the height
  // becomes the limit that counts; without it, a long text stays on one line and fails on width.
  if (gtk_label_get_line_wrap(GTK_LABEL(l))) {
    pango_layout_set_width(layout, c->w * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  }
  const int base = pango_font_description_get_size(desc);
  int size = base;
  // From 10 points the sizes tried are 10, 9.5, 9 and so on to 7.5. If none fits, the loop ends at
  // 7 points, which is used unmeasured. A font of 7 points or less skips the loop and keeps its
  // size.
  for (; size > 7 * PANGO_SCALE; size -= PANGO_SCALE / 2) {
    pango_font_description_set_size(desc, size);
    pango_layout_set_font_description(layout, desc);
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (w <= c->w && h <= c->h) break;
  }
  pango_font_description_set_size(desc, size);
  // GTK copies the description, so it can be freed below.
  gtk_widget_modify_font(l, desc);
  g_object_unref(layout);
  pango_font_description_free(desc);
}

gpointer P(int n) { return GINT_TO_POINTER(n); }

void ConnectFocus(GtkWidget* w, int n) {
  g_signal_connect(w, "focus-in-event", G_CALLBACK(OnFocusIn), P(n));
  g_signal_connect(w, "focus-out-event", G_CALLBACK(OnFocusOut), P(n));
}

// Programmatic changes: user-input tracking keeps them silent; this guard covers nested GTK input handling.
struct Silent {
  int saved;
  // Inside a click the depth is 1: it is saved, the handlers see 0 and queue nothing, and the
  // destructor puts the 1 back. The object's scope therefore has to enclose the change to the
  // widget.
  Silent() : saved(g_userDepth) { g_userDepth = 0; }
  ~Silent() { g_userDepth = saved; }
};

// Turns a row number into an iterator; false for a negative row or one past the end, in which case
// the iterator must not be used. The control has to be a list view, since others have no store.
bool NthIter(Control* c, int row, GtkTreeIter* it) {
  return row >= 0 && gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(c->store), it, nullptr, row);
}

// View columns are what the program counts; the store's columns keep their places when view
// columns are inserted or removed. Returns -1 for a column that does not exist.
int ModelColumn(Control* c, int column) {
  if (column < 0 || column >= static_cast<int>(c->columnMap.size())) return -1;
  return c->columnMap[column];
}

void AddViewColumn(Control* c, int column, const std::string& title, int width) {
  // Takes the lowest model column not in use. With the map {0, 2}, adding a column at position 0
  // picks model column 1 and gives {1, 0, 2}; no cell data has to be moved.
  std::vector<bool> used(kMaxListColumns, false);
  for (int m : c->columnMap) used[m] = true;
  int model = -1;
  for (int i = 0; i < kMaxListColumns; ++i)
    if (!used[i]) { model = i; break; }
  // All model columns are taken, so the request is dropped.
  if (model < 0) return;
  GtkCellRenderer* r = gtk_cell_renderer_text_new();
  GtkTreeViewColumn* col = gtk_tree_view_column_new_with_attributes(title.c_str(), r, "text", model, nullptr);
  // The list view runs in fixed-height mode, which accepts only columns with fixed sizing, so this
  // has to be set before the column is inserted.
  gtk_tree_view_column_set_sizing(col, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_fixed_width(col, width > 0 ? width : 1);
  gtk_tree_view_column_set_resizable(col, TRUE);
  const int count = static_cast<int>(c->columnMap.size());
  // A position outside the present range appends the column.
  if (column < 0 || column > count) column = count;
  gtk_tree_view_insert_column(GTK_TREE_VIEW(c->main), col, column);
  // View and map get the insertion at the same position; they must stay in step because later
  // lookups go through the map.
  c->columnMap.insert(c->columnMap.begin() + column, model);
}

}  // namespace

// ---- start and events ----

bool Init(int* argc, char*** argv) {
  if (g_initialised) return true;
  int dummyArgc = 0;
  char** dummyArgv = nullptr;
  if (!argc) { argc = &dummyArgc; argv = &dummyArgv; }
  // The checking variant returns false when no display can be opened, where gtk_init would end the
  // program.
  if (!gtk_init_check(argc, argv)) return false;
  // Routes GDK's events through HandleGdkEvent; without it the depth would stay 0 and controls
  // would report no user changes.
  gdk_event_handler_set(HandleGdkEvent, nullptr, nullptr);
  g_initialised = true;
  return true;
}

void Shutdown() {
  if (!g_initialised) return;
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  // Hands the clipboard's content to the clipboard manager, if there is one, so that it can
  // outlive the program. It comes first, while everything is still in place.
  gtk_clipboard_store(cb);
  for (auto& t : g_timers) g_source_remove(t->source);
  g_timers.clear();
  // The numbers are copied first because CloseWindow erases from g_windows, which would invalidate
  // the loop's iterator.
  std::vector<int> wins;
  for (auto& [n, w] : g_windows) wins.push_back(n);
  for (int n : wins) CloseWindow(n);
  for (auto& [n, p] : g_images) g_object_unref(p);
  g_images.clear();
  for (auto& [n, f] : g_fonts) pango_font_description_free(f);
  g_fonts.clear();
  for (auto& [n, m] : g_menus) gtk_widget_destroy(m.menu);
  g_menus.clear();
  // Closing windows can queue further events, so the queue is emptied after them.
  g_queue.clear();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Blocks inside GTK until some handler has queued an event; GTK activity that queues nothing, such
// as repainting, just goes round the loop again.
Event WaitEvent() {
  while (g_queue.empty()) gtk_main_iteration_do(TRUE);
  Event e = g_queue.front();
  g_queue.pop_front();
  return e;
}

namespace {
gboolean OnWaitTimeout(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  // FALSE makes GLib remove the source itself, which is why WaitEvent does not remove it after
  // expiry.
  return FALSE;
}
}  // namespace

Event WaitEvent(int timeoutMs) {
  bool expired = false;
  // The source holds the address of a local variable. A timeout of 0 or less still lets the loop
  // run once before it expires, unless an event is already waiting.
  const guint source = g_timeout_add(timeoutMs > 0 ? timeoutMs : 0, OnWaitTimeout, &expired);
  while (g_queue.empty() && !expired) gtk_main_iteration_do(TRUE);
  // If an event came first, the source is still alive and would later write to a variable that no
  // longer exists.
  if (!expired) g_source_remove(source);
  // The queue decides, not the flag: an event that arrived in the same round as the expiry is
  // still returned. An empty Event means that the time ran out.
  if (g_queue.empty()) return Event{};
  Event e = g_queue.front();
  g_queue.pop_front();
  return e;
}

// Handles everything GTK has pending before looking at the queue, without waiting; returns an
// empty Event when nothing was queued.
Event PollEvent() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  if (g_queue.empty()) return Event{};
  Event e = g_queue.front();
  g_queue.pop_front();
  return e;
}

void PostEvent(const Event& e) { g_queue.push_back(e); }

void FlushEvents() { g_queue.clear(); }

void ProcessPending() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Keeps windows repainting and input handled while it waits. Events queued meanwhile stay in the
// queue for the next wait or poll call.
void Delay(int ms) {
  // The steady clock is not affected by changes to the system time.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    // With nothing pending it sleeps for a millisecond at a time, which avoids a busy loop.
    if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    else g_usleep(1000);
  }
}

// ---- windows ----

bool OpenWindow(int win, int x, int y, int w, int h, const std::string& title, unsigned flags, int parent) {
  if (!g_initialised) return false;
  // An open window with the same number is closed first, along with its controls and timers.
  if (g_windows.count(win)) CloseWindow(win);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window) return false;
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_box_pack_start(GTK_BOX(box), fixed, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  const bool sizable = flags & kWindowSizable;
  gtk_window_set_resizable(GTK_WINDOW(window), sizable);
  // A fixed-size window takes the size its content requests, so there the size goes to the inner
  // GtkFixed; a sizable one gets it as a starting size that the user may go below.
  if (sizable) gtk_window_set_default_size(GTK_WINDOW(window), w, h);
  else gtk_widget_set_size_request(fixed, w, h);
  if (flags & kWindowBorderless) gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  // A window that can be neither minimised nor resized is announced as a dialog, which window
  // managers may decorate and place differently.
  if (!(flags & kWindowMinimize) && !(flags & kWindowBorderless) && !sizable)
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
  if (!(flags & kWindowCloseBox) && !(flags & kWindowBorderless)) gtk_window_set_deletable(GTK_WINDOW(window), FALSE);
  // An unknown parent number leaves the window independent. A known one asks the window manager to
  // keep this window above its parent.
  if (Window* p = FindWindow(parent)) gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(p->window));
  // Centring takes precedence over x and y. A negative coordinate leaves the placement to the
  // window manager.
  if (flags & kWindowCentered) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  else if (x >= 0 && y >= 0) gtk_window_move(GTK_WINDOW(window), x, y);
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK | GDK_STRUCTURE_MASK |
                                    GDK_FOCUS_CHANGE_MASK);
  // Handlers receive the number and look up the record themselves, so no pointer to it can go
  // stale.
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), P(win));
  g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), P(win));
  g_signal_connect(window, "focus-in-event", G_CALLBACK(OnWindowFocusIn), P(win));
  g_signal_connect(window, "focus-out-event", G_CALLBACK(OnWindowFocusOut), P(win));
  g_signal_connect(window, "window-state-event", G_CALLBACK(OnWindowState), P(win));
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnWindowButton), P(win));
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnWindowKey), P(win));
  Window& rec = g_windows[win];
  rec = Window{};
  rec.number = win;
  rec.window = window;
  rec.box = box;
  rec.fixed = fixed;
  // Controls created from here on belong to the new window. Levels left open in another window are
  // dropped; OpenControlList can open those containers again.
  g_lists.clear();
  g_lists.push_back(ListLevel{win, fixed, -1});
  g_radioGroup = nullptr;
  g_radioParent = nullptr;
  gtk_widget_show(fixed);
  gtk_widget_show(box);
  if (!(flags & kWindowBorderless)) {
    // Offer the window manager only the buttons the flags ask for.
    gtk_widget_realize(window);
    // There is no GdkWindow before the window is realised, and the decorations and functions are
    // set on that object before it is shown.
    GdkWindow* gw = gtk_widget_get_window(window);
    unsigned decor = GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU;
    unsigned funcs = GDK_FUNC_MOVE;
    if (flags & kWindowCloseBox) funcs |= GDK_FUNC_CLOSE;
    if (flags & kWindowMinimize) { decor |= GDK_DECOR_MINIMIZE; funcs |= GDK_FUNC_MINIMIZE; }
    if (flags & kWindowMaximize) { decor |= GDK_DECOR_MAXIMIZE; funcs |= GDK_FUNC_MAXIMIZE; }
    if (sizable) { decor |= GDK_DECOR_RESIZEH; funcs |= GDK_FUNC_RESIZE; }
    gdk_window_set_decorations(gw, static_cast<GdkWMDecoration>(decor));
    gdk_window_set_functions(gw, static_cast<GdkWMFunction>(funcs));
  }
  if (!(flags & kWindowInvisible)) gtk_widget_show(window);
  return true;
}

// Removes everything registered for the window, then the window itself. Events already in the
// queue and popup menus are left as they are.
void CloseWindow(int win) {
  Window* w = FindWindow(win);
  if (!w) return;
  for (auto it = g_controls.begin(); it != g_controls.end();) {
    if (it->second.window == win) {
      // The view holds its own reference to the store, so the rows remain valid until the widget
      // is destroyed below.
      if (it->second.store) g_object_unref(it->second.store);
      it = g_controls.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = g_timers.begin(); it != g_timers.end();) {
    if ((*it)->window == win) {
      // The source goes before its Timer, since OnTimer would otherwise be called with a freed
      // address.
      g_source_remove((*it)->source);
      it = g_timers.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(g_lists, [win](const ListLevel& l) { return l.window == win; });
  // The bar's widgets are children of the window and go with it; only the record needs erasing.
  std::erase_if(g_statusBars, [win](const auto& b) { return b.second.window == win; });
  // The widget pointer is taken out first because erasing the record invalidates w. The record
  // goes before the widget so that handlers which look it up during destruction find nothing.
  GtkWidget* widget = w->window;
  g_windows.erase(win);
  gtk_widget_destroy(widget);
}

bool IsWindow(int win) { return FindWindow(win) != nullptr; }

void HideWindow(int win, bool hide) {
  if (Window* w = FindWindow(win)) {
    if (hide) gtk_widget_hide(w->window);
    else gtk_widget_show(w->window);
  }
}

void SetWindowTitle(int win, const std::string& title) {
  if (Window* w = FindWindow(win)) gtk_window_set_title(GTK_WINDOW(w->window), title.c_str());
}

std::string GetWindowTitle(int win) {
  Window* w = FindWindow(win);
  // The title belongs to GTK, so it is copied into the result; an unknown window gives an empty
  // string.
  const char* t = w ? gtk_window_get_title(GTK_WINDOW(w->window)) : nullptr;
  return t ? t : "";
}

void SetWindowSizeLimits(int win, int minW, int minH, int maxW, int maxH) {
  Window* w = FindWindow(win);
  if (!w) return;
  GdkGeometry g{};
  // A negative limit means none: it becomes 1 for a minimum and G_MAXSHORT for a maximum, because
  // both hints are always passed together.
  g.min_width = minW < 0 ? 1 : minW;
  g.min_height = minH < 0 ? 1 : minH;
  g.max_width = maxW < 0 ? G_MAXSHORT : maxW;
  g.max_height = maxH < 0 ? G_MAXSHORT : maxH;
  gtk_window_set_geometry_hints(GTK_WINDOW(w->window), nullptr, &g,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

void ResizeWindow(int win, int w, int h) {
  if (Window* rec = FindWindow(win)) gtk_window_resize(GTK_WINDOW(rec->window), w, h);
}

int WindowWidth(int win) {
  Window* w = FindWindow(win);
  if (!w) return 0;
  int width, height;
  gtk_window_get_size(GTK_WINDOW(w->window), &width, &height);
  return width;
}

int WindowHeight(int win) {
  Window* w = FindWindow(win);
  if (!w) return 0;
  int width, height;
  gtk_window_get_size(GTK_WINDOW(w->window), &width, &height);
  // The result is the height left for controls. With a window 400 high and a bar requesting 24, it
  // is 376.
  if (w->statusBar) {
    GtkRequisition r;
    gtk_widget_size_request(w->statusBar, &r);
    height -= r.height;
  }
  return height;
}

void SetWindowColor(int win, uint32_t rgb) {
  if (Window* w = FindWindow(win)) {
    GdkColor c = ToGdk(rgb);
    gtk_widget_modify_bg(w->window, GTK_STATE_NORMAL, &c);
  }
}

GtkWidget* WindowWidget(int win) {
  Window* w = FindWindow(win);
  return w ? w->window : nullptr;
}

bool SetDefaultWindowIcon(int image) {
  auto it = g_images.find(image);
  if (it == g_images.end()) return false;
  gtk_window_set_default_icon(it->second);
  return true;
}

// ---- status bars ----

namespace {
// Single place for checking a bar and field number; null for either being unknown. Adding a field
// may move the vector, so the pointer is not kept beyond the call.
StatusField* FindField(int bar, int field) {
  auto it = g_statusBars.find(bar);
  if (it == g_statusBars.end() || field < 0 || field >= static_cast<int>(it->second.fields.size())) return nullptr;
  return &it->second.fields[field];
}
}  // namespace

bool CreateStatusBar(int bar, int win) {
  Window* w = FindWindow(win);
  // One bar per window; a second request fails and leaves the first in place.
  if (!w || w->statusBar) return false;
  GtkWidget* box = gtk_hbox_new(FALSE, 2);
  gtk_container_set_border_width(GTK_CONTAINER(box), 1);
  // Packed at the end without expanding, so the bar keeps its own height at the bottom and the
  // client area takes the rest.
  gtk_box_pack_end(GTK_BOX(w->box), box, FALSE, FALSE, 0);
  gtk_widget_show(box);
  w->statusBar = box;
  g_statusBars[bar] = StatusBar{win, box, {}};
  return true;
}

void AddStatusBarField(int bar, int width) {
  auto it = g_statusBars.find(bar);
  if (it == g_statusBars.end()) return;
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
  // A height of -1 leaves it to the content; only the width is fixed.
  gtk_widget_set_size_request(frame, width, -1);
  GtkWidget* label = gtk_label_new("");
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.5f);
  gtk_container_add(GTK_CONTAINER(frame), label);
  gtk_box_pack_start(GTK_BOX(it->second.box), frame, FALSE, FALSE, 0);
  gtk_widget_show_all(frame);
  it->second.fields.push_back(StatusField{frame, label, nullptr});
}

void StatusBarText(int bar, int field, const std::string& text, bool centered) {
  StatusField* f = FindField(bar, field);
  // A field that has become a progress bar has no label any more and ignores text.
  if (!f || !f->label) return;
  gtk_label_set_text(GTK_LABEL(f->label), text.c_str());
  gtk_misc_set_alignment(GTK_MISC(f->label), centered ? 0.5f : 0.0f, 0.5f);
}

std::string GetStatusBarText(int bar, int field) {
  StatusField* f = FindField(bar, field);
  return f && f->label ? gtk_label_get_text(GTK_LABEL(f->label)) : "";
}

void StatusBarProgress(int bar, int field, int value, int minimum, int maximum) {
  StatusField* f = FindField(bar, field);
  if (!f) return;
  if (!f->progress) {
    // A frame holds a single child, so the label has to go before the progress bar can be added.
    gtk_widget_destroy(f->label);
    f->label = nullptr;
    f->progress = gtk_progress_bar_new();
    gtk_container_add(GTK_CONTAINER(f->frame), f->progress);
    gtk_widget_show(f->progress);
  }
  // With minimum 20, maximum 60 and value 30 the fraction is 10 / 40 = 0.25. A range that is empty
  // or reversed counts as 1 wide, which avoids dividing by zero.
  const double span = maximum > minimum ? maximum - minimum : 1;
  const double fraction = (value - minimum) / span;
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(f->progress), fraction < 0 ? 0 : fraction > 1 ? 1 : fraction);
}

// ---- controls ----

int Button(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  GtkWidget* b = (flags & kToggle) ? gtk_toggle_button_new_with_label(text.c_str())
                                   : gtk_button_new_with_label(text.c_str());
  Control* c = Place(id, (flags & kToggle) ? Kind::ToggleButton : Kind::Button, b, b, x, y, w, h);
  if (!c) return -1;
  // The registered number is connected rather than id, which may be negative when an automatic
  // number was asked for.
  g_signal_connect(b, "clicked", G_CALLBACK(OnClicked), P(c->number));
  return c->number;
}

int ToggleButton(int id, int x, int y, int w, int h, const std::string& text) {
  return Button(id, x, y, w, h, text, kToggle);
}

int TextField(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  GtkWidget* e = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(e), text.c_str());
  if (flags & kReadOnly) gtk_editable_set_editable(GTK_EDITABLE(e), FALSE);
  // When both alignment flags are given, the centre setting comes later and wins.
  if (flags & kAlignRight) gtk_entry_set_alignment(GTK_ENTRY(e), 1.0f);
  if (flags & kAlignCenter) gtk_entry_set_alignment(GTK_ENTRY(e), 0.5f);
  if (flags & kPassword) gtk_entry_set_visibility(GTK_ENTRY(e), FALSE);
  Control* c = Place(id, Kind::TextField, e, e, x, y, w, h);
  if (!c) return -1;
  // Connected after the text was set, so the initial text does not produce a change.
  g_signal_connect(e, "changed", G_CALLBACK(OnChanged), P(c->number));
  ConnectFocus(e, c->number);
  return c->number;
}

int Label(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  GtkWidget* l = gtk_label_new(text.c_str());
  float xa = 0.0f;
  if (flags & kAlignRight) xa = 1.0f;
  if (flags & kAlignCenter) xa = 0.5f;
  // This places the text block within the label; justification below aligns the lines of a
  // multi-line text with each other, so both are needed.
  gtk_misc_set_alignment(GTK_MISC(l), xa, 0.0f);
  if (flags & kAlignRight) gtk_label_set_justify(GTK_LABEL(l), GTK_JUSTIFY_RIGHT);
  if (flags & kAlignCenter) gtk_label_set_justify(GTK_LABEL(l), GTK_JUSTIFY_CENTER);
  if (flags & kLabelWrap) {
    gtk_label_set_line_wrap(GTK_LABEL(l), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(l), PANGO_WRAP_WORD);
  }
  Control* c = Place(id, Kind::Label, l, l, x, y, w, h);
  // Needs the size that Place has stored, and accepts the null it returns on failure.
  FitLabel(c);
  return Number(c);
}

int CheckBox(int id, int x, int y, int w, int h, const std::string& text) {
  GtkWidget* b = gtk_check_button_new_with_label(text.c_str());
  Control* c = Place(id, Kind::CheckBox, b, b, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(b, "clicked", G_CALLBACK(OnClicked), P(c->number));
  return c->number;
}

int OptionButton(int id, int x, int y, int w, int h, const std::string& text) {
  GtkWidget* parent = g_lists.empty() ? nullptr : g_lists.back().fixed;
  // A group does not span containers: when the container being filled has changed, the button
  // starts a new group.
  if (parent != g_radioParent) g_radioGroup = nullptr;
  GtkWidget* b = gtk_radio_button_new_with_label(g_radioGroup, text.c_str());
  Control* c = Place(id, Kind::Option, b, b, x, y, w, h);
  if (!c) return -1;
  // Read again after each button, because joining changes the head of the group's list and the old
  // pointer no longer stands for the whole group.
  g_radioGroup = gtk_radio_button_get_group(GTK_RADIO_BUTTON(b));
  g_radioParent = parent;
  g_signal_connect(b, "clicked", G_CALLBACK(OnClicked), P(c->number));
  return c->number;
}

int Frame(int id, int x, int y, int w, int h, const std::string& text) {
  // Null gives a frame without a title, so the border is not interrupted by an empty label.
  GtkWidget* f = gtk_frame_new(text.empty() ? nullptr : text.c_str());
  return Number(Place(id, Kind::Frame, f, f, x, y, w, h));
}

int ComboBox(int id, int x, int y, int w, int h, unsigned flags) {
  GtkWidget* cb = (flags & kComboEditable) ? gtk_combo_box_entry_new_text() : gtk_combo_box_new_text();
  Control* c = Place(id, Kind::Combo, cb, cb, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(cb, "changed", G_CALLBACK(OnChanged), P(c->number));
  return c->number;
}

int ImageControl(int id, int x, int y, int w, int h, int image, unsigned flags) {
  // A GtkImage has no window of its own and receives no mouse events; the event box around it
  // supplies one.
  GtkWidget* box = gtk_event_box_new();
  GtkWidget* img = gtk_image_new();
  gtk_container_add(GTK_CONTAINER(box), img);
  GtkWidget* outer = box;
  if (flags & kImageBorder) {
    outer = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(outer), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(outer), box);
  }
  Control* c = Place(id, Kind::Image, outer, box, x, y, w, h);
  if (!c) return -1;
  c->inner = img;
  gtk_widget_add_events(box, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(box, "button-press-event", G_CALLBACK(OnImageButton), P(c->number));
  // Comes after inner is set, since SetImage does nothing without it. A negative number leaves the
  // control empty.
  if (image >= 0) SetImage(c->number, image);
  return c->number;
}

int ImageButton(int id, int x, int y, int w, int h, int image, unsigned flags) {
  GtkWidget* b = (flags & kToggle) ? gtk_toggle_button_new() : gtk_button_new();
  GtkWidget* img = gtk_image_new();
  gtk_container_add(GTK_CONTAINER(b), img);
  Control* c = Place(id, Kind::ImageButton, b, b, x, y, w, h);
  if (!c) return -1;
  c->inner = img;
  g_signal_connect(b, "clicked", G_CALLBACK(OnClicked), P(c->number));
  // The picture changes on "toggled", so that it also follows SetState, while "clicked" reports
  // the user's action.
  if (flags & kToggle) g_signal_connect(b, "toggled", G_CALLBACK(OnToggledImage), P(c->number));
  if (image >= 0) SetImage(c->number, image);
  return c->number;
}

int Container(int id, int x, int y, int w, int h, unsigned flags) {
  GtkWidget* fixed = gtk_fixed_new();
  GtkWidget* outer = fixed;
  if (flags & kContainerBorder) {
    outer = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(outer), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(outer), fixed);
  }
  Control* c = Place(id, Kind::Container, outer, fixed, x, y, w, h);
  if (!c) return -1;
  c->inner = fixed;
  // Opens the container at once: following controls are placed inside it, with positions relative
  // to it, until CloseControlList.
  g_lists.push_back(ListLevel{c->window, fixed, c->number});
  return c->number;
}

int ScrollArea(int id, int x, int y, int w, int h, int innerW, int innerH, int step) {
  GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), GTK_SHADOW_IN);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, innerW, innerH);
  // A GtkFixed cannot scroll by itself, so it is put into a viewport.
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(sw), fixed);
  Control* c = Place(id, Kind::ScrollArea, sw, sw, x, y, w, h);
  if (!c) return -1;
  c->inner = fixed;
  c->innerW = innerW;
  c->innerH = innerH;
  if (step > 0) {
    GtkAdjustment* adjs[2] = {gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(sw)),
                              gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(sw))};
    // The step is applied now and again on each change of the adjustment, because GTK may set its
    // own step when the sizes change.
    for (GtkAdjustment* a : adjs) {
      g_signal_connect(a, "changed", G_CALLBACK(OnScrollStep), P(step));
      OnScrollStep(a, P(step));
    }
  }
  g_lists.push_back(ListLevel{c->window, fixed, c->number});
  return c->number;
}

int ListView(int id, int x, int y, int w, int h, const std::string& title, int width, unsigned flags) {
  std::vector<GType> types(kMaxListColumns, G_TYPE_STRING);
  // The creation reference is kept in the control's store field; the view takes another of its
  // own.
  GtkListStore* store = gtk_list_store_newv(kMaxListColumns, types.data());
  GtkWidget* tv = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(sw), tv);
  // Every column has a fixed width, so rows need not be measured one by one: long lists stay fast.
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(tv), TRUE);
  if (flags & kListGridLines) gtk_tree_view_set_grid_lines(GTK_TREE_VIEW(tv), GTK_TREE_VIEW_GRID_LINES_BOTH);
  if (flags & kListNoHeaders) gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tv), FALSE);
  if (flags & kListMultiSelect)
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(tv)), GTK_SELECTION_MULTIPLE);
  Control* c = Place(id, Kind::ListView, sw, tv, x, y, w, h);
  if (!c) {
    // No control took over the creation reference, so it is released here.
    g_object_unref(store);
    return -1;
  }
  c->store = store;
  // The first column always exists after creation, using model column 0.
  AddViewColumn(c, 0, title, width);
  g_signal_connect(tv, "button-press-event", G_CALLBACK(OnControlButton), P(c->number));
  g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(tv)), "changed", G_CALLBACK(OnChanged),
                   P(c->number));
  ConnectFocus(tv, c->number);
  return c->number;
}

int TrackBar(int id, int x, int y, int w, int h, int minimum, int maximum) {
  // The scale needs a range wider than 0, so a maximum at or below the minimum becomes minimum +
  // 1.
  GtkWidget* s = gtk_hscale_new_with_range(minimum, maximum > minimum ? maximum : minimum + 1, 1);
  gtk_scale_set_draw_value(GTK_SCALE(s), FALSE);
  Control* c = Place(id, Kind::TrackBar, s, s, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(s, "value-changed", G_CALLBACK(OnChanged), P(c->number));
  return c->number;
}

int TabPanel(int id, int x, int y, int w, int h) {
  GtkWidget* nb = gtk_notebook_new();
  Control* c = Place(id, Kind::TabPanel, nb, nb, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(nb, "switch-page", G_CALLBACK(OnSwitchPage), P(c->number));
  return c->number;
}

void AddTab(int panel, const std::string& title) {
  Control* c = Find(panel);
  if (!c || c->kind != Kind::TabPanel) return;
  GtkWidget* fixed = gtk_fixed_new();
  // A notebook does not switch to a page whose child is hidden, so the page is shown before it is
  // added.
  gtk_widget_show(fixed);
  {
    // Adding the first page makes it current and emits "switch-page", which would otherwise be
    // reported when a tab is added during user input.
    Silent s;
    gtk_notebook_append_page(GTK_NOTEBOOK(c->main), fixed, gtk_label_new(title.c_str()));
  }
  c->pages.push_back(fixed);
  // The new tab is open for controls straight away. Each AddTab adds one level, so it takes one
  // CloseControlList to get back to the container around the panel.
  g_lists.push_back(ListLevel{c->window, fixed, panel});
}

void OpenControlList(int control, int tab) {
  Control* c = Find(control);
  if (!c) return;
  // The tab number matters only for panels, and one out of range opens nothing; controls then
  // continue to go into the current container.
  if (c->kind == Kind::TabPanel) {
    if (tab >= 0 && tab < static_cast<int>(c->pages.size())) g_lists.push_back(ListLevel{c->window, c->pages[tab], control});
  } else if (c->inner && (c->kind == Kind::Container || c->kind == Kind::ScrollArea)) {
    g_lists.push_back(ListLevel{c->window, c->inner, control});
  }
}

void CloseControlList() {
  // The window's own level stays, so surplus calls do not leave new controls without a container.
  if (g_lists.size() > 1) g_lists.pop_back();
  g_radioGroup = nullptr;
  g_radioParent = nullptr;
}

bool IsControl(int c) { return Find(c) != nullptr; }

void FreeControl(int c) {
  Control* ctl = Find(c);
  if (!ctl) return;
  // Levels that point into the control are dropped, so nothing more is placed into a destroyed
  // container.
  std::erase_if(g_lists, [c](const ListLevel& l) { return l.control == c; });
  GtkWidget* outer = ctl->outer;
  if (ctl->store) g_object_unref(ctl->store);
  // The record is erased before the widget is destroyed, so signals sent during destruction find
  // no control and queue nothing. The widget pointer was copied for this.
  g_controls.erase(c);
  gtk_widget_destroy(outer);
}

GtkWidget* Widget(int c) {
  Control* ctl = Find(c);
  return ctl ? ctl->main : nullptr;
}

void DisableControl(int c, bool disabled) {
  if (Control* ctl = Find(c)) gtk_widget_set_sensitive(ctl->outer, !disabled);
}

bool IsDisabled(int c) {
  Control* ctl = Find(c);
  // Tests the control's own setting. One that is grey only because its container is disabled does
  // not count, and neither does an unknown number.
  return ctl && !gtk_widget_get_sensitive(ctl->outer);
}

void HideControl(int c, bool hidden) {
  if (Control* ctl = Find(c)) {
    if (hidden) gtk_widget_hide(ctl->outer);
    else gtk_widget_show(ctl->outer);
  }
}

bool IsHidden(int c) {
  Control* ctl = Find(c);
  // Tells whether the control itself was hidden; a visible control inside a hidden container gives
  // false.
  return ctl && !gtk_widget_get_visible(ctl->outer);
}

void ResizeControl(int c, int x, int y, int w, int h) {
  Control* ctl = Find(c);
  if (!ctl) return;
  // A negative value keeps what was there: (-1, -1, 200, -1) changes only the width.
  if (x >= 0) ctl->x = x;
  if (y >= 0) ctl->y = y;
  if (w >= 0) ctl->w = w;
  if (h >= 0) ctl->h = h;
  gtk_fixed_move(GTK_FIXED(ctl->parentFixed), ctl->outer, ctl->x, ctl->y);
  gtk_widget_set_size_request(ctl->outer, ctl->w, ctl->h);
}

int ControlX(int c) { Control* ctl = Find(c); return ctl ? ctl->x : 0; }
int ControlY(int c) { Control* ctl = Find(c); return ctl ? ctl->y : 0; }
int ControlWidth(int c) { Control* ctl = Find(c); return ctl ? ctl->w : 0; }
int ControlHeight(int c) { Control* ctl = Find(c); return ctl ? ctl->h : 0; }

void SetActiveControl(int c) {
  if (Control* ctl = Find(c)) {
    // Moving the focus emits focus signals for both the old and the new control; neither is
    // reported when the program does it.
    Silent s;
    gtk_widget_grab_focus(ctl->main);
  }
}

int GetActiveControl() {
  // Each window remembers its own focus widget, so the windows are searched in order of number and
  // the first whose focus widget is a registered control decides. Returns -1 when there is none.
  for (auto& [n, w] : g_windows) {
    GtkWidget* f = gtk_window_get_focus(GTK_WINDOW(w.window));
    if (!f) continue;
    for (auto& [cn, c] : g_controls)
      if (c.window == n && (c.main == f || c.outer == f)) return cn;
  }
  return -1;
}

void SetToolTip(int c, const std::string& text) {
  if (Control* ctl = Find(c)) gtk_widget_set_tooltip_text(ctl->outer == ctl->main ? ctl->main : ctl->outer, text.c_str());
}

std::string GetText(int c) {
  Control* ctl = Find(c);
  if (!ctl) return "";
  const char* t = nullptr;
  switch (ctl->kind) {
    case Kind::TextField: t = gtk_entry_get_text(GTK_ENTRY(ctl->main)); break;
    case Kind::Label: t = gtk_label_get_text(GTK_LABEL(ctl->main)); break;
    case Kind::Button: case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      t = gtk_button_get_label(GTK_BUTTON(ctl->main)); break;
    case Kind::Frame: t = gtk_frame_get_label(GTK_FRAME(ctl->main)); break;
    case Kind::Combo: {
      // An editable combo box gives what is in its entry, which need not be one of the items.
      if (GTK_IS_COMBO_BOX_ENTRY(ctl->main)) {
        t = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(ctl->main))));
        break;
      }
      // This string is a fresh copy that has to be freed, unlike the others here, which belong to
      // their widgets; hence the separate return.
      gchar* s = gtk_combo_box_get_active_text(GTK_COMBO_BOX(ctl->main));
      std::string r = s ? s : "";
      g_free(s);
      return r;
    }
    case Kind::TabPanel: {
      const int page = gtk_notebook_get_current_page(GTK_NOTEBOOK(ctl->main));
      // The text of a panel is the title of its current tab.
      if (page >= 0) t = gtk_notebook_get_tab_label_text(GTK_NOTEBOOK(ctl->main), ctl->pages[page]);
      break;
    }
    default: break;
  }
  return t ? t : "";
}

void SetText(int c, const std::string& text) {
  Control* ctl = Find(c);
  if (!ctl) return;
  // GTK emits "changed" for text set from code too.
  Silent s;
  switch (ctl->kind) {
    case Kind::TextField: gtk_entry_set_text(GTK_ENTRY(ctl->main), text.c_str()); break;
    case Kind::Label:
      gtk_label_set_text(GTK_LABEL(ctl->main), text.c_str());
      // The new text may need a smaller font, or allow the original one again.
      FitLabel(ctl);
      break;
    case Kind::Button: case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      gtk_button_set_label(GTK_BUTTON(ctl->main), text.c_str()); break;
    case Kind::Frame: gtk_frame_set_label(GTK_FRAME(ctl->main), text.empty() ? nullptr : text.c_str()); break;
    case Kind::Combo:
      // Only editable combo boxes take a text; in the others, SetState chooses an item.
      if (GTK_IS_COMBO_BOX_ENTRY(ctl->main))
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(ctl->main))), text.c_str());
      break;
    default: break;
  }
}

int GetState(int c) {
  Control* ctl = Find(c);
  if (!ctl) return 0;
  switch (ctl->kind) {
    case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(ctl->main)) ? 1 : 0;
    case Kind::ImageButton:
      // Only image buttons made with the toggle flag have a state; the others give 0.
      return GTK_IS_TOGGLE_BUTTON(ctl->main) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(ctl->main)) ? 1 : 0;
    case Kind::Combo: return gtk_combo_box_get_active(GTK_COMBO_BOX(ctl->main));
    case Kind::TabPanel: return gtk_notebook_get_current_page(GTK_NOTEBOOK(ctl->main));
    case Kind::TrackBar: return static_cast<int>(gtk_range_get_value(GTK_RANGE(ctl->main)));
    case Kind::ListView: {
      GtkTreeSelection* sel = gtk_tree_view_get_selection(GTK_TREE_VIEW(ctl->main));
      GtkTreeModel* model = nullptr;
      GList* rows = gtk_tree_selection_get_selected_rows(sel, &model);
      int row = -1;
      // With several rows selected, the first in the list counts; with none the result is -1.
      if (rows) row = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(rows->data))[0];
      // The list and the paths in it are both owned by the caller, so each path is freed before
      // the list.
      for (GList* l = rows; l; l = l->next) gtk_tree_path_free(static_cast<GtkTreePath*>(l->data));
      g_list_free(rows);
      return row;
    }
    default: return static_cast<int>(ctl->data);
  }
}

void SetState(int c, int value) {
  Control* ctl = Find(c);
  if (!ctl) return;
  Silent s;
  switch (ctl->kind) {
    case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(ctl->main), value != 0); break;
    case Kind::ImageButton:
      if (GTK_IS_TOGGLE_BUTTON(ctl->main)) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(ctl->main), value != 0);
      break;
    case Kind::Combo: gtk_combo_box_set_active(GTK_COMBO_BOX(ctl->main), value); break;
    case Kind::TabPanel: gtk_notebook_set_current_page(GTK_NOTEBOOK(ctl->main), value); break;
    case Kind::TrackBar: gtk_range_set_value(GTK_RANGE(ctl->main), value); break;
    case Kind::ListView: {
      GtkTreeSelection* sel = gtk_tree_view_get_selection(GTK_TREE_VIEW(ctl->main));
      GtkTreeIter it;
      // The previous selection is cleared first because a multi-select list would otherwise add
      // the row to it. A row that does not exist, such as -1, clears the selection.
      if (value >= 0 && NthIter(ctl, value, &it)) {
        gtk_tree_selection_unselect_all(sel);
        gtk_tree_selection_select_iter(sel, &it);
      } else {
        gtk_tree_selection_unselect_all(sel);
      }
      break;
    }
    default: ctl->data = value; break;
  }
}

long GetData(int c) {
  Control* ctl = Find(c);
  return ctl ? ctl->data : 0;
}

void SetData(int c, long value) {
  if (Control* ctl = Find(c)) ctl->data = value;
}

void SetControlColor(int c, ColorKind kind, uint32_t rgb) {
  Control* ctl = Find(c);
  if (!ctl) return;
  GdkColor col = ToGdk(rgb);
  // Entries and tree views paint with the style's base and text colours; for the other widgets
  // these would have no effect, so bg and fg are set.
  if (ctl->kind == Kind::TextField || ctl->kind == Kind::ListView) {
    if (kind == kColorBack) gtk_widget_modify_base(ctl->main, GTK_STATE_NORMAL, &col);
    else gtk_widget_modify_text(ctl->main, GTK_STATE_NORMAL, &col);
  } else {
    if (kind == kColorBack) gtk_widget_modify_bg(ctl->main, GTK_STATE_NORMAL, &col);
    else gtk_widget_modify_fg(ctl->main, GTK_STATE_NORMAL, &col);
  }
}

void SetControlFont(int c, int font) {
  Control* ctl = Find(c);
  PangoFontDescription* f = FontDescription(font);
  if (!ctl || !f) return;
  // The new font becomes the starting point of the fitting and may be drawn smaller; setting it
  // directly would be lost at the next SetText.
  if (ctl->kind == Kind::Label) {
    gchar* name = pango_font_description_to_string(f);
    ctl->labelFont = name;
    g_free(name);
    FitLabel(ctl);
    return;
  }
  gtk_widget_modify_font(ctl->main, f);
  // A font set on a widget does not reach its children, so the label inside gets it as well.
  // Frames are tested first because they too are bins, but their title is not the bin's child.
  if (GTK_IS_FRAME(ctl->main)) {
    if (GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(ctl->main))) gtk_widget_modify_font(title, f);
  } else if (GTK_IS_BIN(ctl->main)) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(ctl->main));
    if (child) gtk_widget_modify_font(child, f);
  }
}

void SetScrollAreaInner(int c, int innerW, int innerH) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ScrollArea) return;
  // Negative values keep the present measure. Scroll bars appear or vanish with the new size
  // because of the automatic policy.
  if (innerW >= 0) ctl->innerW = innerW;
  if (innerH >= 0) ctl->innerH = innerH;
  gtk_widget_set_size_request(ctl->inner, ctl->innerW, ctl->innerH);
}

int ScrollAreaInnerWidth(int c) { Control* ctl = Find(c); return ctl ? ctl->innerW : 0; }
int ScrollAreaInnerHeight(int c) { Control* ctl = Find(c); return ctl ? ctl->innerH : 0; }

void AddComboItem(int c, int position, const std::string& text) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::Combo) return;
  Silent s;
  // A position outside the list appends: with 3 items, -1 and 7 both become 3.
  if (position < 0 || position > ctl->comboCount) position = ctl->comboCount;
  gtk_combo_box_insert_text(GTK_COMBO_BOX(ctl->main), position, text.c_str());
  ++ctl->comboCount;
}

void ClearComboItems(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::Combo) return;
  // Removing the selected item changes the selection, which must not be reported. Items go from
  // the last to the first, 2, 1, 0 for a count of 3, so the remaining positions stay right.
  Silent s;
  while (ctl->comboCount > 0) gtk_combo_box_remove_text(GTK_COMBO_BOX(ctl->main), --ctl->comboCount);
}

int CountComboItems(int c) {
  Control* ctl = Find(c);
  return ctl && ctl->kind == Kind::Combo ? ctl->comboCount : 0;
}

std::string GetComboItemText(int c, int index) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::Combo) return "";
  GtkTreeModel* m = gtk_combo_box_get_model(GTK_COMBO_BOX(ctl->main));
  GtkTreeIter it;
  if (index < 0 || !gtk_tree_model_iter_nth_child(m, &it, nullptr, index)) return "";
  gchar* s = nullptr;
  // Returns a copy of the text, which is freed after it has been moved into a string. The
  // text-only combo box keeps its items in model column 0.
  gtk_tree_model_get(m, &it, 0, &s, -1);
  std::string r = s ? s : "";
  g_free(s);
  return r;
}

void AddColumn(int c, int column, const std::string& title, int width) {
  if (Control* ctl = Find(c); ctl && ctl->kind == Kind::ListView) AddViewColumn(ctl, column, title, width);
}

void RemoveColumn(int c, int column) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  const int model = ModelColumn(ctl, column);
  if (model < 0) return;
  GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(ctl->main), column);
  if (col) gtk_tree_view_remove_column(GTK_TREE_VIEW(ctl->main), col);
  // Removes the same position as in the view. From {0, 1, 2}, removing column 1 leaves {0, 2} and
  // makes model column 1 free for the next AddViewColumn.
  ctl->columnMap.erase(ctl->columnMap.begin() + column);
  // The freed model column may be reused: clear what it held.
  GtkTreeIter it;
  GtkTreeModel* m = GTK_TREE_MODEL(ctl->store);
  for (bool ok = gtk_tree_model_get_iter_first(m, &it); ok; ok = gtk_tree_model_iter_next(m, &it))
    gtk_list_store_set(ctl->store, &it, model, nullptr, -1);
}

int CountColumns(int c) {
  Control* ctl = Find(c);
  return ctl && ctl->kind == Kind::ListView ? static_cast<int>(ctl->columnMap.size()) : 0;
}

int AddItem(int c, int position, const std::string& cells) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return -1;
  Silent s;
  std::vector<int> cols;
  std::vector<GValue> values;
  std::vector<std::string> parts;
  size_t start = 0;
  // Cuts the text at line feeds, one part per column. Empty parts are kept, so "a", line feed,
  // line feed, "c" leaves the second cell empty.
  while (true) {
    const size_t nl = cells.find('\n', start);
    parts.push_back(cells.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // Surplus parts are dropped, and columns without a part stay null, which GetItemText reads as an
  // empty string.
  const size_t n = std::min(parts.size(), ctl->columnMap.size());
  values.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Part i belongs to view column i, but is stored where the map points. With {1, 0, 2} the
    // first part goes into model column 1.
    cols.push_back(ctl->columnMap[i]);
    values[i] = G_VALUE_INIT;
    g_value_init(&values[i], G_TYPE_STRING);
    g_value_set_string(&values[i], parts[i].c_str());
  }
  const int count = gtk_tree_model_iter_n_children(GTK_TREE_MODEL(ctl->store), nullptr);
  // Any position outside the list appends, and the row really used is returned.
  if (position < 0 || position > count) position = count;
  GtkTreeIter it;
  // Inserts the row with its cells in one step, so the view does not first get an empty row and
  // then a change for each cell.
  gtk_list_store_insert_with_valuesv(ctl->store, &it, position, cols.data(), values.data(), static_cast<gint>(n));
  for (auto& v : values) g_value_unset(&v);
  return position;
}

void RemoveItem(int c, int row) {
  Control* ctl = Find(c);
  GtkTreeIter it;
  if (!ctl || ctl->kind != Kind::ListView || !NthIter(ctl, row, &it)) return;
  // Removing a selected row changes the selection, which would otherwise count as the user's
  // doing.
  Silent s;
  gtk_list_store_remove(ctl->store, &it);
}

void ClearItems(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  Silent s;
  gtk_list_store_clear(ctl->store);
}

int CountItems(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return 0;
  return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(ctl->store), nullptr);
}

std::string GetItemText(int c, int row, int column) {
  Control* ctl = Find(c);
  GtkTreeIter it;
  if (!ctl || ctl->kind != Kind::ListView) return "";
  const int model = ModelColumn(ctl, column);
  // Unknown rows and columns give an empty string, the same as an empty cell.
  if (model < 0 || !NthIter(ctl, row, &it)) return "";
  gchar* s = nullptr;
  gtk_tree_model_get(GTK_TREE_MODEL(ctl->store), &it, model, &s, -1);
  std::string r = s ? s : "";
  g_free(s);
  return r;
}

void SetItemText(int c, int row, int column, const std::string& text) {
  Control* ctl = Find(c);
  GtkTreeIter it;
  if (!ctl || ctl->kind != Kind::ListView) return;
  const int model = ModelColumn(ctl, column);
  if (model < 0 || !NthIter(ctl, row, &it)) return;
  Silent s;
  gtk_list_store_set(ctl->store, &it, model, text.c_str(), -1);
}

void BeginUpdate(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  // Only the outermost call takes the model off the view. Changes to the store then cost no view
  // updates; the selection is lost with the model.
  if (ctl->detached++ == 0) {
    Silent s;
    gtk_tree_view_set_model(GTK_TREE_VIEW(ctl->main), nullptr);
  }
}

void EndUpdate(int c) {
  Control* ctl = Find(c);
  // A call without a matching BeginUpdate is ignored, so the depth cannot become negative.
  if (!ctl || ctl->kind != Kind::ListView || ctl->detached == 0) return;
  // After two BeginUpdate calls, the first EndUpdate lowers the depth to 1 and does nothing else;
  // the second reaches 0 and attaches the store again.
  if (--ctl->detached == 0) {
    Silent s;
    gtk_tree_view_set_model(GTK_TREE_VIEW(ctl->main), GTK_TREE_MODEL(ctl->store));
  }
}

// ---- images ----

namespace {
// Takes over the caller's reference to the pixbuf and releases the one stored before. Image
// controls keep a reference of their own, so they go on showing the old picture until SetImage is
// called.
void StoreImage(int image, GdkPixbuf* p) {
  auto it = g_images.find(image);
  if (it != g_images.end()) g_object_unref(it->second);
  g_images[image] = p;
}
}  // namespace

bool LoadImageResource(int image, const std::string& path) {
  GError* err = nullptr;
  GdkPixbuf* p = gdk_pixbuf_new_from_resource(path.c_str(), &err);
  if (!p) {
    if (err) g_error_free(err);
    return false;
  }
  StoreImage(image, p);
  return true;
}

bool LoadImageFile(int image, const std::string& path) {
  GError* err = nullptr;
  GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), &err);
  if (!p) {
    if (err) g_error_free(err);
    return false;
  }
  StoreImage(image, p);
  return true;
}

bool CreateImage(int image, int w, int h, uint32_t rgb) {
  // Refuses empty and very large sizes before any memory is requested.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
  if (!p) return false;
  // The fill colour has its alpha in the lowest byte: 0x102030 becomes 0x102030FF.
  gdk_pixbuf_fill(p, (rgb << 8) | 0xFF);
  StoreImage(image, p);
  return true;
}

bool IsImage(int image) { return g_images.count(image) != 0; }

void FreeImage(int image) {
  auto it = g_images.find(image);
  if (it == g_images.end()) return;
  // Gives up only the map's reference; controls that show the picture hold their own.
  g_object_unref(it->second);
  g_images.erase(it);
}

int ImageWidth(int image) {
  auto it = g_images.find(image);
  return it == g_images.end() ? 0 : gdk_pixbuf_get_width(it->second);
}

int ImageHeight(int image) {
  auto it = g_images.find(image);
  return it == g_images.end() ? 0 : gdk_pixbuf_get_height(it->second);
}

// The map keeps the ownership, so the caller does not release the result. It is valid until the
// image is freed or replaced.
GdkPixbuf* ImagePixbuf(int image) {
  auto it = g_images.find(image);
  return it == g_images.end() ? nullptr : it->second;
}

uint32_t ImagePixel(int image, int x, int y) {
  GdkPixbuf* p = ImagePixbuf(image);
  // Points outside the image give 0, which cannot be told from a black pixel.
  if (!p || x < 0 || y < 0 || x >= gdk_pixbuf_get_width(p) || y >= gdk_pixbuf_get_height(p)) return 0;
  // Rows may be padded, so the row stride counts and not the width. For 3 channels and a stride of
  // 16, pixel (2, 1) starts at byte 16 + 6 = 22.
  const guchar* px = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p) + x * gdk_pixbuf_get_n_channels(p);
  return (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2];
}

void SetImage(int control, int image) {
  Control* ctl = Find(control);
  if (!ctl || !ctl->inner || !(ctl->kind == Kind::Image || ctl->kind == Kind::ImageButton)) return;
  // The number is stored even if no such image is loaded; the control is then cleared.
  ctl->image = image;
  GdkPixbuf* p = ImagePixbuf(image);
  if (p) gtk_image_set_from_pixbuf(GTK_IMAGE(ctl->inner), p);
  else gtk_image_clear(GTK_IMAGE(ctl->inner));
}

void SetPressedImage(int control, int image) {
  Control* ctl = Find(control);
  if (!ctl || ctl->kind != Kind::ImageButton) return;
  ctl->pressedImage = image;
  // Called directly so that a button that is already down shows the new picture without waiting
  // for the next toggle.
  if (GTK_IS_TOGGLE_BUTTON(ctl->main)) OnToggledImage(GTK_TOGGLE_BUTTON(ctl->main), P(control));
}

namespace {
void SetSource(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}
}  // namespace

// Works on a copy: the image is painted onto a cairo surface, the methods draw there, and the
// destructor writes the pixels back. The result is therefore not in the image until the Drawing
// ends. With an unknown image, nothing is set up and the methods return early.
Drawing::Drawing(int image) : image_(image) {
  GdkPixbuf* p = ImagePixbuf(image);
  if (!p) return;
  const int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
  // This format has no alpha and starts out black, so transparent parts of an image are blended
  // onto black.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cr_ = cairo_create(s);
  surface_ = s;
  gdk_cairo_set_source_pixbuf(cr_, p, 0, 0);
  cairo_paint(cr_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
}

Drawing::~Drawing() {
  if (!cr_) return;
  auto* s = static_cast<cairo_surface_t*>(surface_);
  // Cairo may still hold back drawing; its pixels are complete only after a flush.
  cairo_surface_flush(s);
  // Looked up again by number, because the image may have been freed in the meantime; the drawing
  // is then discarded.
  GdkPixbuf* p = ImagePixbuf(image_);
  if (p) {
    const int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
    const int nc = gdk_pixbuf_get_n_channels(p), rs = gdk_pixbuf_get_rowstride(p);
    const int srs = cairo_image_surface_get_stride(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    guchar* dst = gdk_pixbuf_get_pixels(p);
    for (int y = 0; y < h; ++y) {
      // A cairo pixel is one 32-bit number with red in bits 16 to 23, whatever the byte order of
      // the machine, while a pixbuf stores red, green and blue as successive bytes. Both have
      // their own stride.
      const auto* row = reinterpret_cast<const uint32_t*>(src + y * srs);
      guchar* d = dst + y * rs;
      for (int x = 0; x < w; ++x) {
        d[x * nc] = (row[x] >> 16) & 0xFF;
        d[x * nc + 1] = (row[x] >> 8) & 0xFF;
        d[x * nc + 2] = row[x] & 0xFF;
        // Everything drawn is opaque, since the surface kept no alpha.
        if (nc == 4) d[x * nc + 3] = 0xFF;
      }
    }
  }
  cairo_destroy(cr_);
  cairo_surface_destroy(s);
}

void Drawing::Box(double x, double y, double w, double h, uint32_t rgb, bool filled) {
  if (!cr_) return;
  SetSource(cr_, rgb);
  if (filled) {
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
  } else {
    cairo_set_line_width(cr_, 1.0);
    // A stroke is centred on its path, so the path runs through pixel centres. For a 10 by 10 box
    // at 0 it goes from 0.5 to 9.5 and covers pixels 0 to 9, the same area as the filled box.
    cairo_rectangle(cr_, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr_);
  }
}

void Drawing::GradientBox(double x, double y, double w, double h, uint32_t top, uint32_t bottom) {
  if (!cr_) return;
  // The gradient runs only downwards, so the x coordinates of its ends do not matter.
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(pat, 0, ((top >> 16) & 0xFF) / 255.0, ((top >> 8) & 0xFF) / 255.0,
                                   (top & 0xFF) / 255.0);
  cairo_pattern_add_color_stop_rgb(pat, 1, ((bottom >> 16) & 0xFF) / 255.0, ((bottom >> 8) & 0xFF) / 255.0,
                                   (bottom & 0xFF) / 255.0);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_set_source(cr_, pat);
  cairo_fill(cr_);
  // The context holds its own reference to the pattern.
  cairo_pattern_destroy(pat);
}

void Drawing::Line(double x1, double y1, double x2, double y2, uint32_t rgb, double width) {
  if (!cr_) return;
  SetSource(cr_, rgb);
  cairo_set_line_width(cr_, width);
  // Pixel centres, so one-pixel lines are crisp.
  cairo_move_to(cr_, x1 + 0.5, y1 + 0.5);
  cairo_line_to(cr_, x2 + 0.5, y2 + 0.5);
  cairo_stroke(cr_);
}

void Drawing::Circle(double x, double y, double r, uint32_t rgb, bool filled) {
  if (!cr_) return;
  SetSource(cr_, rgb);
  cairo_arc(cr_, x, y, r, 0, 2 * G_PI);
  if (filled) cairo_fill(cr_);
  else cairo_stroke(cr_);
}

namespace {
// Measuring and drawing both go through here, so TextWidth and TextHeight agree with what Text
// draws. The caller releases the layout.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, int font) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_text(layout, text.c_str(), -1);
  if (PangoFontDescription* f = FontDescription(font)) {
    pango_layout_set_font_description(layout, f);
  } else {
    // An unknown font number falls back to this font. The layout copies the description, which is
    // why it can be freed at once.
    PangoFontDescription* d = pango_font_description_from_string("Sans 9");
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
  }
  return layout;
}
}  // namespace

void Drawing::Text(double x, double y, const std::string& text, uint32_t front, int64_t back, int font, int angle) {
  if (!cr_) return;
  PangoLayout* layout = MakeLayout(cr_, text, font);
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  // Translation and rotation apply only to this text; the restore below ends them.
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  // The text then reads upwards, with (x, y) still the top left corner of its area. A text 40 by
  // 12 at (100, 50) starts at (100, 90), runs up to y = 50 and takes up x from 100 to 112. Other
  // angles are drawn horizontally.
  if (angle == 90) {
    cairo_translate(cr_, 0, w);
    cairo_rotate(cr_, -G_PI / 2);
  }
  // A negative value means no background; the 64-bit type leaves room for it beside all colour
  // values.
  if (back >= 0) {
    SetSource(cr_, static_cast<uint32_t>(back));
    cairo_rectangle(cr_, 0, 0, w, h);
    cairo_fill(cr_);
  }
  SetSource(cr_, front);
  cairo_move_to(cr_, 0, 0);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
  g_object_unref(layout);
}

int Drawing::TextWidth(const std::string& text, int font) {
  if (!cr_) return 0;
  PangoLayout* layout = MakeLayout(cr_, text, font);
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return w;
}

int Drawing::TextHeight(const std::string& text, int font) {
  if (!cr_) return 0;
  PangoLayout* layout = MakeLayout(cr_, text, font);
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return h;
}

void Drawing::Clip(double x, double y, double w, double h) {
  if (!cr_) return;
  // Cairo intersects a new clip with the present one, so the old one is removed first; each call
  // replaces the last.
  cairo_reset_clip(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_clip(cr_);
}

void Drawing::Unclip() {
  if (cr_) cairo_reset_clip(cr_);
}

// ---- fonts ----

int LoadFont(int font, const std::string& family, int size) {
  // A size of 0 or less becomes 10, so a family "Sans" with size 0 gives "Sans 10".
  std::string desc = family + " " + std::to_string(size > 0 ? size : 10);
  PangoFontDescription* f = pango_font_description_from_string(desc.c_str());
  if (!f) return -1;
  auto it = g_fonts.find(font);
  // Freed only after the new description was made; if that fails, the old font remains usable.
  if (it != g_fonts.end()) pango_font_description_free(it->second);
  g_fonts[font] = f;
  return font;
}

// The description stays owned by g_fonts and is valid until the number is loaded again or Shutdown
// runs. Null tells callers to use their default.
PangoFontDescription* FontDescription(int font) {
  auto it = g_fonts.find(font);
  return it == g_fonts.end() ? nullptr : it->second;
}

// ---- shortcuts, timers, menus ----

void AddShortcut(int win, unsigned key, unsigned modifiers, int item) {
  Window* w = FindWindow(win);
  if (!w) return;
  if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
  // Keeps the list free of duplicates. OnWindowKey stops at the first match, so an older entry
  // left in front would hide the new item.
  RemoveShortcut(win, key, modifiers);
  w->shortcuts.push_back({key, modifiers, item});
  // The keypad's Enter key has a different key value, so a shortcut on Return gets a second entry
  // that leads to the same item.
  if (key == kKeyReturn) w->shortcuts.push_back({kKeyKeypadEnter, modifiers, item});
}

void RemoveShortcut(int win, unsigned key, unsigned modifiers) {
  Window* w = FindWindow(win);
  if (!w) return;
  if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
  // Modifiers have to match exactly: removing Ctrl+S leaves Ctrl+Shift+S alone.
  std::erase_if(w->shortcuts, [&](const Window::Shortcut& s) {
    return s.mods == modifiers && (s.key == key || (key == kKeyReturn && s.key == kKeyKeypadEnter));
  });
}

bool HasShortcut(int win, unsigned key, unsigned modifiers) {
  Window* w = FindWindow(win);
  if (!w) return false;
  for (const auto& s : w->shortcuts)
    if (s.key == key && s.mods == modifiers) return true;
  return false;
}

void AddTimer(int win, int timer, int ms) {
  // A timer belongs to a window, which is what lets CloseWindow stop it.
  if (!FindWindow(win)) return;
  // Starting a timer again with the same number restarts it with the new interval.
  RemoveTimer(win, timer);
  auto t = std::make_unique<Timer>(Timer{win, timer, 0});
  // The address given to GLib is that of the Timer itself, and it does not change when the pointer
  // moves into the vector. An interval of 0 or less becomes 1 millisecond.
  t->source = g_timeout_add(ms > 0 ? ms : 1, OnTimer, t.get());
  g_timers.push_back(std::move(t));
}

void RemoveTimer(int win, int timer) {
  for (auto it = g_timers.begin(); it != g_timers.end(); ++it) {
    if ((*it)->window == win && (*it)->timer == timer) {
      g_source_remove((*it)->source);
      g_timers.erase(it);
      // Erasing invalidates the iterator, so the search has to stop here; AddTimer ensures that
      // there is no second match.
      return;
    }
  }
}

bool CreatePopupMenu(int menu) {
  auto it = g_menus.find(menu);
  // Creating a menu under a number in use destroys the old one with its items, so a program can
  // rebuild its menu each time.
  if (it != g_menus.end()) gtk_widget_destroy(it->second.menu);
  GtkWidget* m = gtk_menu_new();
  g_object_ref_sink(m);
  g_menus[menu] = Menu{m, 0};
  return true;
}

void AddMenuItem(int menu, int item, const std::string& text) {
  auto it = g_menus.find(menu);
  if (it == g_menus.end()) return;
  GtkWidget* mi = gtk_menu_item_new_with_label(text.c_str());
  g_object_set_data(G_OBJECT(mi), "ohmix-menu", P(menu));
  g_object_set_data(G_OBJECT(mi), "ohmix-item", P(item));
  // The item is passed as the handler's data, because one pointer has to lead to both numbers;
  // they are read back from the item.
  g_signal_connect(mi, "activate", G_CALLBACK(OnMenuItem), mi);
  gtk_menu_shell_append(GTK_MENU_SHELL(it->second.menu), mi);
  gtk_widget_show(mi);
}

void AddMenuBar(int menu) {
  auto it = g_menus.find(menu);
  if (it == g_menus.end()) return;
  GtkWidget* sep = gtk_separator_menu_item_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(it->second.menu), sep);
  gtk_widget_show(sep);
}

void ShowPopupMenu(int menu, int win) {
  auto it = g_menus.find(menu);
  if (it == g_menus.end()) return;
  // Has to be set before an item can be chosen, since OnMenuItem takes the event's window from
  // here.
  it->second.window = win;
  gtk_menu_popup(GTK_MENU(it->second.menu), nullptr, nullptr, nullptr, nullptr, 0, gtk_get_current_event_time());
}

// ---- dialogs ----

void SetDialogResponder(DialogResponder responder) { g_responder = std::move(responder); }

namespace {
// Gives dialogs the window the user is working in as parent. With no active window they open
// without one.
GtkWindow* ActiveParent() {
  for (auto& [n, w] : g_windows)
    if (gtk_window_is_active(GTK_WINDOW(w.window))) return GTK_WINDOW(w.window);
  return nullptr;
}
}  // namespace

int MessageBox(const std::string& caption, const std::string& text, int flags) {
  const bool yesNo = flags & kMessageYesNo;
  if (g_responder) {
    DialogRecord r{kDialogMessage, caption, text, {}};
    r.buttons = yesNo ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"OK"};
    const std::string answer = g_responder(r);
    // Any answer other than "Yes" counts as no.
    if (yesNo) return answer == "Yes" ? kResultYes : kResultNo;
    return kResultOk;
  }
  // A yes/no message shows the question icon even if the error flag is set as well.
  const GtkMessageType type = yesNo ? GTK_MESSAGE_QUESTION : (flags & kMessageError) ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
  GtkWidget* d = gtk_message_dialog_new(ActiveParent(), GTK_DIALOG_MODAL, type,
                                        yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s", text.c_str());
  if (flags & kMessageMonospace) {
    // The text becomes markup here, so characters such as an ampersand have to be escaped or the
    // message would not be parsed as written.
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    gchar* markup = g_strconcat("<tt>", escaped, "</tt>", nullptr);
    gtk_message_dialog_set_markup(GTK_MESSAGE_DIALOG(d), markup);
    g_free(markup);
    g_free(escaped);
  }
  gtk_window_set_title(GTK_WINDOW(d), caption.c_str());
  gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
  const int r = gtk_dialog_run(GTK_DIALOG(d));
  gtk_widget_destroy(d);
  // Lets GTK take the dialog off the screen before the program goes on, perhaps with long work.
  ProcessPending();
  // Closing the dialog without a button gives another response, which counts as no.
  if (yesNo) return r == GTK_RESPONSE_YES ? kResultYes : kResultNo;
  return kResultOk;
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& text) {
  if (g_responder) return g_responder(DialogRecord{kDialogInput, caption, prompt, {"OK"}});
  GtkWidget* d = gtk_dialog_new_with_buttons(caption.c_str(), ActiveParent(), GTK_DIALOG_MODAL, GTK_STOCK_OK,
                                             GTK_RESPONSE_OK, nullptr);
  gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(d));
  GtkWidget* label = gtk_label_new(prompt.c_str());
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
  // Together with the default response below, this makes the Enter key in the field work like the
  // OK button.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
  gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 6);
  gtk_box_pack_start(GTK_BOX(area), entry, FALSE, FALSE, 6);
  gtk_widget_show_all(d);
  const int r = gtk_dialog_run(GTK_DIALOG(d));
  // Closing the dialog any other way returns the text that was passed in. The entry's text is
  // copied before the dialog that owns it is destroyed.
  std::string result = r == GTK_RESPONSE_OK ? gtk_entry_get_text(GTK_ENTRY(entry)) : text;
  gtk_widget_destroy(d);
  ProcessPending();
  return result;
}

namespace {
std::string FileRequester(bool save, const std::string& title, const std::string& file, const std::string& pattern,
                          int patternIndex) {
  if (g_responder) {
    // The index passed in is reported as the chosen one, so SelectedFilePattern also works with a
    // responder.
    g_selectedPattern = patternIndex;
    return g_responder(DialogRecord{save ? kDialogSaveFile : kDialogOpenFile, title, file, {}});
  }
  GtkWidget* d = gtk_file_chooser_dialog_new(
      title.c_str(), ActiveParent(), save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, save ? GTK_STOCK_SAVE : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* fc = GTK_FILE_CHOOSER(d);
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
  if (!file.empty()) {
    if (g_file_test(file.c_str(), G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(fc, file.c_str());
    } else {
      gchar* dir = g_path_get_dirname(file.c_str());
      gchar* base = g_path_get_basename(file.c_str());
      if (strcmp(dir, ".") != 0 || g_file_test(dir, G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(fc, dir);
      // The name of a file to save need not exist yet, so it is only typed into the name field;
      // for opening, an existing file is selected.
      if (save) gtk_file_chooser_set_current_name(fc, base);
      else if (g_file_test(file.c_str(), G_FILE_TEST_EXISTS)) gtk_file_chooser_set_filename(fc, file.c_str());
      g_free(dir);
      g_free(base);
    }
  }
  // "Name|*.a;*.b|Name2|*"
  std::vector<GtkFileFilter*> filters;
  size_t pos = 0;
  // For the text above, the first round finds the bars at 4 and 12, giving "Name" and "*.a;*.b",
  // and continues at 13. The second finds a bar at 18 and no further one, so its end is the
  // length, 20. A name without a pattern after it ends the loop.
  while (pos < pattern.size()) {
    const size_t bar = pattern.find('|', pos);
    if (bar == std::string::npos) break;
    size_t end = pattern.find('|', bar + 1);
    if (end == std::string::npos) end = pattern.size();
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, pattern.substr(pos, bar - pos).c_str());
    std::string globs = pattern.substr(bar + 1, end - bar - 1);
    size_t g = 0;
    while (g <= globs.size()) {
      size_t semi = globs.find(';', g);
      if (semi == std::string::npos) semi = globs.size();
      // Empty pieces, as from two semicolons in a row, are skipped.
      if (semi > g) gtk_file_filter_add_pattern(f, globs.substr(g, semi - g).c_str());
      g = semi + 1;
    }
    gtk_file_chooser_add_filter(fc, f);
    filters.push_back(f);
    pos = end + 1;
  }
  if (patternIndex >= 0 && patternIndex < static_cast<int>(filters.size()))
    gtk_file_chooser_set_filter(fc, filters[patternIndex]);
  // Stays empty when the user cancels, and the selected pattern then keeps its earlier value.
  std::string result;
  if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT) {
    gchar* name = gtk_file_chooser_get_filename(fc);
    if (name) result = name;
    g_free(name);
    // The filters belong to the dialog, so the chosen one is compared with the list before the
    // dialog is destroyed.
    GtkFileFilter* chosen = gtk_file_chooser_get_filter(fc);
    g_selectedPattern = 0;
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == chosen) g_selectedPattern = static_cast<int>(i);
  }
  gtk_widget_destroy(d);
  ProcessPending();
  return result;
}
}  // namespace

std::string OpenFileRequester(const std::string& title, const std::string& file, const std::string& pattern,
                              int patternIndex) {
  return FileRequester(false, title, file, pattern, patternIndex);
}

std::string SaveFileRequester(const std::string& title, const std::string& file, const std::string& pattern,
                              int patternIndex) {
  return FileRequester(true, title, file, pattern, patternIndex);
}

int SelectedFilePattern() { return g_selectedPattern; }

// ---- clipboard and cursor ----

std::string GetClipboardText() {
  // GTK runs its loop while it waits for the owner of the clipboard, so events can be queued
  // during this call. The text may be null when the content is not text.
  gchar* t = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  std::string r = t ? t : "";
  g_free(t);
  return r;
}

void SetClipboardText(const std::string& text) {
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(cb, text.c_str(), static_cast<gint>(text.size()));
  // Null and 0 allow all formats to be stored; Shutdown then passes the content on.
  gtk_clipboard_set_can_store(cb, nullptr, 0);
}

bool SetClipboardImage(int image) {
  GdkPixbuf* p = ImagePixbuf(image);
  if (!p) return false;
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_image(cb, p);
  gtk_clipboard_set_can_store(cb, nullptr, 0);
  return true;
}

bool GetClipboardImage(int image) {
  GdkPixbuf* p = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (!p) return false;
  // The pixbuf came with a reference for the caller, which StoreImage takes over. An image already
  // under this number is replaced only on success.
  StoreImage(image, p);
  return true;
}

void SetBusyCursor(bool busy) {
  // A null cursor gives each window back the normal one.
  GdkCursor* cursor = busy ? gdk_cursor_new(GDK_WATCH) : nullptr;
  for (auto& [n, w] : g_windows)
    if (gtk_widget_get_window(w.window)) gdk_window_set_cursor(gtk_widget_get_window(w.window), cursor);
  // The windows hold references of their own to the cursor.
  if (cursor) gdk_cursor_unref(cursor);
  // Sends the change to the display at once; a program that now starts long work would not get
  // back to the GTK loop in time to show it.
  gdk_flush();
}

}  // namespace gui
