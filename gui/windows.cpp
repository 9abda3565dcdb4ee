// Windows and their status bars.
#include "gui_internal.h"

namespace gui {

using namespace detail;

namespace {

// TRUE keeps GTK from destroying the window by itself. The close box only queues an event, and the
// window lives on until the program calls CloseWindow.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer win) {
  Queue(CloseEvent, GPOINTER_TO_INT(win), -1);
  return TRUE;
}

// GTK sends one configure event for moves and resizes alike, so the last values are compared to
// tell them apart: going from 300 x 200 to 320 x 200 at the same place queues only a SizeEvent.
// While lastW or lastX is negative there is nothing to compare with, and the values are just
// recorded. FALSE lets GTK handle the event too.
gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer win) {
  Window* w = FindWindow(GPOINTER_TO_INT(win));
  if (!w) return FALSE;
  int width, height, x, y;
  gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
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

// Iconifying is tested first, so a change that carries both bits is reported once, as minimize or
// restore. Leaving either state gives the same RestoreEvent.
gboolean OnWindowState(GtkWidget*, GdkEventWindowState* ev, gpointer win) {
  const int n = GPOINTER_TO_INT(win);
  if (ev->changed_mask & GDK_WINDOW_STATE_ICONIFIED)
    Queue((ev->new_window_state & GDK_WINDOW_STATE_ICONIFIED) ? MinimizeEvent : RestoreEvent, n, -1);
  else if (ev->changed_mask & GDK_WINDOW_STATE_MAXIMIZED)
    Queue((ev->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) ? MaximizeEvent : RestoreEvent, n, -1);
  return FALSE;
}

// GDK delivers both single presses before the double press, so a double click queues two
// WindowLeftClick events and then WindowLeftDoubleClick.
gboolean OnWindowButton(GtkWidget*, GdkEventButton* ev, gpointer win) {
  const int n = GPOINTER_TO_INT(win);
  if (ev->type == GDK_2BUTTON_PRESS && ev->button == 1) Queue(WindowLeftDoubleClick, n, -1);
  else if (ev->type == GDK_BUTTON_PRESS && ev->button == 1) Queue(WindowLeftClick, n, -1);
  else if (ev->type == GDK_BUTTON_PRESS && ev->button == 3) Queue(WindowRightClick, n, -1);
  return FALSE;
}

// A field shows either a label or a progress bar, never both. StatusBarProgress destroys the label
// and sets it to null, so label must be tested before use.
struct StatusField {
  GtkWidget* frame;
  GtkWidget* label = nullptr;
  GtkWidget* progress = nullptr;
  int width = 0;          // the field's width as the program gives it
  std::string labelFont;  // the label's own font, where fitting a text starts
};

// A text wider than its status-bar field is drawn smaller until it fits (down to 7 points); fitting starts from
// the label's own font, so a shorter text later grows again.
void FitStatusText(StatusField& f) {
  GtkWidget* l = f.label;
  gtk_widget_ensure_style(l);
  gtk_widget_ensure_style(f.frame);
  // Taken once, before the first fit. Read later, the style would give the font that an earlier
  // fit had already shrunk, and the text could never grow back.
  if (f.labelFont.empty()) {
    gchar* font = pango_font_description_to_string(gtk_widget_get_style(l)->font_desc);
    f.labelFont = font;
    g_free(font);
  }
  // The frame's border takes room on both sides. With a width of 100, an xthickness of 2, no
  // container border and no label padding, 100 - 4 = 96 pixels are left for the text.
  const int frameWidth = 2 * (gtk_widget_get_style(f.frame)->xthickness +
                              static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(f.frame))));
  int xpad = 0;
  gtk_misc_get_padding(GTK_MISC(l), &xpad, nullptr);
  PangoFontDescription* base = pango_font_description_from_string(f.labelFont.c_str());
  FitLabelText(l, f.width - frameWidth - 2 * xpad, -1, 7, base);
  pango_font_description_free(base);
}
struct StatusBar {
  int window;
  GtkWidget* box;
  std::vector<StatusField> fields;
};
std::map<int, StatusBar> g_statusBars;

// Returns null for an unknown bar or an index out of range. The pointer goes into the fields
// vector, so it must not be kept across AddStatusBarField, whose push_back may move the elements.
StatusField* FindField(int bar, int field) {
  auto it = g_statusBars.find(bar);
  if (it == g_statusBars.end() || field < 0 || field >= static_cast<int>(it->second.fields.size())) return nullptr;
  return &it->second.fields[field];
}

}  // namespace

// Opening a number already in use closes the old window first, together with its controls, timers
// and status bar. The new window also becomes the target for the controls created next. It is not
// on screen when this returns: its number waits in g_pendingShows for ShowPendingWindows.
bool OpenWindow(int win, int x, int y, int w, int h, const std::string& title, unsigned flags, int parent) {
  if (!g_initialised) return false;
  if (g_windows.count(win)) CloseWindow(win);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window) return false;
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_box_pack_start(GTK_BOX(box), fixed, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  const bool sizable = flags & kWindowSizable;
  // A window that is not resizable takes the size its content requests, so there the size is
  // requested on the fixed container. A sizable window gets a default size instead, because a size
  // request would also be its minimum.
  gtk_window_set_resizable(GTK_WINDOW(window), sizable);
  if (sizable) gtk_window_set_default_size(GTK_WINDOW(window), w, h);
  else gtk_widget_set_size_request(fixed, w, h);
  if (flags & kWindowBorderless) gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  if (!(flags & kWindowMinimize) && !(flags & kWindowBorderless) && !sizable)
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
  if (!(flags & kWindowCloseBox) && !(flags & kWindowBorderless)) gtk_window_set_deletable(GTK_WINDOW(window), FALSE);
  if (Window* p = FindWindow(parent)) gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(p->window));
  if (flags & kWindowCentered) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  else if (x >= 0 && y >= 0) gtk_window_move(GTK_WINDOW(window), x, y);
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK | GDK_STRUCTURE_MASK |
                                    GDK_FOCUS_CHANGE_MASK);
  // The handlers receive the window's number rather than a pointer to its record, so they hold
  // nothing that dangles once the record is erased.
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
  // Drops any nested list still open from an earlier window and ends the running radio group, so
  // that new controls start directly in this window's fixed container.
  g_lists.clear();
  g_lists.push_back(ListLevel{win, fixed, -1});
  g_radioGroup = nullptr;
  g_radioParent = nullptr;
  gtk_widget_show(fixed);
  gtk_widget_show(box);
  if (!(flags & kWindowBorderless)) {
    // Offer the window manager only the buttons the flags ask for. A window realized before it has a size is
    // made at 200 x 200 and resized when shown, a round trip through the window manager in which the window is
    // mapped at the wrong size: a sizable window is made at its size.
    if (sizable) {
      GtkAllocation size = {0, 0, w, h};
      gtk_widget_size_allocate(window, &size);
    }
    // Decorations and functions are set on the GdkWindow, which exists only after realizing. They
    // are set before mapping, so the window manager sees them from the start.
    gtk_widget_realize(window);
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
  // Shown later, once its controls are placed: mapped now, the window would take clicks that the X server sends
  // to wherever the not yet laid out controls happen to be, and would stay blank while the program works on.
  if (!(flags & kWindowInvisible)) {
    rec.showPending = true;
    g_pendingShows.push_back(win);
  }
  return true;
}

namespace detail {

std::vector<int> g_pendingShows;

void ShowPendingWindows() {
  std::vector<int> pending;
  // Takes the whole list before showing anything. A window opened while this loop runs goes into
  // the emptied g_pendingShows and does not disturb the iteration.
  pending.swap(g_pendingShows);
  for (int win : pending) {
    Window* w = FindWindow(win);
    // An entry can be stale: the window was closed, or HideWindow has already decided its
    // visibility. A number opened twice is listed twice, and the flag lets only the first entry
    // show it.
    if (!w || !w->showPending) continue;
    w->showPending = false;
    // A hidden window lays out its controls before it maps (GTK allocates on show when it changed while hidden).
    // GTK would give the first control the focus on show; the program's own choice (or none) stays.
    const bool focused = gtk_window_get_focus(GTK_WINDOW(w->window)) != nullptr;
    gtk_widget_show(w->window);
    if (!focused) gtk_window_set_focus(GTK_WINDOW(w->window), nullptr);
  }
}

}  // namespace detail

// Sends the controls created from now on to an existing window. For an unknown number the current
// list stays as it is.
void UseControlList(int win) {
  Window* w = FindWindow(win);
  if (!w) return;
  g_lists.clear();
  g_lists.push_back(ListLevel{win, w->fixed, -1});
}

// Clears the records that refer to the window before the widget itself is destroyed, so signals
// emitted during destruction no longer find it through FindWindow.
void CloseWindow(int win) {
  Window* w = FindWindow(win);
  if (!w) return;
  for (auto it = g_controls.begin(); it != g_controls.end();) {
    if (it->second.window == win) {
      // The record holds its own reference to the store, which would outlive the widget if it were
      // not dropped here.
      if (it->second.store) g_object_unref(it->second.store);
      it = g_controls.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = g_timers.begin(); it != g_timers.end();) {
    if ((*it)->window == win) {
      // Without removing the source, the timeout would keep firing after its timer record is gone.
      g_source_remove((*it)->source);
      it = g_timers.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(g_lists, [win](const ListLevel& l) { return l.window == win; });
  std::erase_if(g_statusBars, [win](const auto& b) { return b.second.window == win; });
  // Copied out first because erasing the record leaves w dangling.
  GtkWidget* widget = w->window;
  g_windows.erase(win);
  gtk_widget_destroy(widget);
}

bool IsWindow(int win) { return FindWindow(win) != nullptr; }

// Either call settles the visibility, so a show still pending is cancelled. Otherwise a window
// hidden right after opening would reappear in ShowPendingWindows.
void HideWindow(int win, bool hide) {
  if (Window* w = FindWindow(win)) {
    w->showPending = false;
    if (hide) gtk_widget_hide(w->window);
    else gtk_widget_show(w->window);
  }
}

void SetWindowTitle(int win, const std::string& title) {
  if (Window* w = FindWindow(win)) gtk_window_set_title(GTK_WINDOW(w->window), title.c_str());
}

// Gives an empty string for an unknown window and also for a null title, which std::string cannot
// be built from.
std::string GetWindowTitle(int win) {
  Window* w = FindWindow(win);
  const char* t = w ? gtk_window_get_title(GTK_WINDOW(w->window)) : nullptr;
  return t ? t : "";
}

// A negative value means no limit: it becomes 1 for a minimum and G_MAXSHORT for a maximum. Equal
// minimum and maximum values fix that dimension, so 153, 110, 153, -1 locks the width and leaves
// the height free from 110 upwards.
void SetWindowSizeLimits(int win, int minW, int minH, int maxW, int maxH) {
  Window* w = FindWindow(win);
  if (!w) return;
  GdkGeometry g{};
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

// Height left for the controls: a window 200 high with a status bar of 22 gives 178.
int WindowHeight(int win) {
  Window* w = FindWindow(win);
  if (!w) return 0;
  int width, height;
  gtk_window_get_size(GTK_WINDOW(w->window), &width, &height);
  return height - StatusBarHeight(win);
}

// Asks for the requested height, not the allocated one, so the answer is usable before the window
// has been laid out. Without a status bar it is 0, which lets WindowHeight subtract it
// unconditionally.
int StatusBarHeight(int win) {
  Window* w = FindWindow(win);
  if (!w || !w->statusBar) return 0;
  GtkRequisition r;
  gtk_widget_size_request(w->statusBar, &r);
  return r.height;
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

// A window takes one status bar, and a second call for it returns false. The bar is packed at the
// end of the vertical box without expanding, so it stays at the bottom while the fixed container
// takes the extra height.
bool CreateStatusBar(int bar, int win) {
  Window* w = FindWindow(win);
  if (!w || w->statusBar) return false;
  GtkWidget* box = gtk_hbox_new(FALSE, 2);
  gtk_container_set_border_width(GTK_CONTAINER(box), 1);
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
  // Only the width is fixed, and -1 keeps the frame's natural height. The same width is stored in
  // the field for FitStatusText to calculate with.
  gtk_widget_set_size_request(frame, width, -1);
  GtkWidget* label = gtk_label_new("");
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.5f);
  gtk_container_add(GTK_CONTAINER(frame), label);
  gtk_box_pack_start(GTK_BOX(it->second.box), frame, FALSE, FALSE, 0);
  gtk_widget_show_all(frame);
  it->second.fields.push_back(StatusField{frame, label, nullptr, width, {}});
}

void StatusBarText(int bar, int field, const std::string& text, bool centered) {
  StatusField* f = FindField(bar, field);
  // Text for a field that has become a progress bar is ignored, since its label is gone.
  if (!f || !f->label) return;
  gtk_label_set_text(GTK_LABEL(f->label), text.c_str());
  gtk_misc_set_alignment(GTK_MISC(f->label), centered ? 0.5f : 0.0f, 0.5f);
  FitStatusText(*f);
}

std::string GetStatusBarText(int bar, int field) {
  StatusField* f = FindField(bar, field);
  return f && f->label ? gtk_label_get_text(GTK_LABEL(f->label)) : "";
}

void StatusBarProgress(int bar, int field, int value, int minimum, int maximum) {
  StatusField* f = FindField(bar, field);
  if (!f) return;
  if (!f->progress) {
    // A frame holds one child, so the label has to go before the progress bar can be added. The
    // change is permanent: from then on StatusBarText does nothing and GetStatusBarText returns an
    // empty string.
    gtk_widget_destroy(f->label);
    f->label = nullptr;
    f->progress = gtk_progress_bar_new();
    gtk_container_add(GTK_CONTAINER(f->frame), f->progress);
    gtk_widget_show(f->progress);
  }
  // A span of 1 avoids dividing by zero when the range is empty or reversed. The result is then
  // clamped to 0..1: in the range 10 to 50, a value of 30 gives 20 / 40 = 0.5, and 60 gives 1.25,
  // shown as 1.
  const double span = maximum > minimum ? maximum - minimum : 1;
  const double fraction = (value - minimum) / span;
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(f->progress), fraction < 0 ? 0 : fraction > 1 ? 1 : fraction);
}

}  // namespace gui
