// State the GUI layer's source files share: the records behind window, control, timer and menu numbers, the event
// queue and the helpers that create controls and queue events. Private to gui/; programs include gui.h.
#pragma once

#include "gui.h"
#include "row_model.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <climits>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gui::detail {

constexpr int kMaxListColumns = 32;
constexpr int kFirstAutoNumber = 10000;

enum class Kind {
  Button, ToggleButton, TextField, Label, CheckBox, Option, Frame, Combo, Image, ImageButton, Container,
  ScrollArea, ListView, TrackBar, TabPanel,
};

struct Control {
  int number = -1;
  int window = -1;
  Kind kind = Kind::Button;
  GtkWidget* outer = nullptr;  // the widget placed into the parent's GtkFixed
  GtkWidget* main = nullptr;   // the widget Widget() returns
  GtkWidget* inner = nullptr;  // the GtkFixed of containers, scroll areas; image of image controls
  GtkWidget* parentFixed = nullptr;
  RowModel* store = nullptr;  // list view: its rows
  std::vector<int> columnMap;  // list view: view column -> model column
  int modelColumns = 0;        // list view: columns of its store
  std::vector<GtkWidget*> pages;
  int detached = 0;
  long data = 0;
  int image = -1;
  int pressedImage = -1;
  int comboCount = 0;
  int comboWidest = 0;  // widest item text in pixels at the combo's own font
  int innerW = 0, innerH = 0;
  int x = 0, y = 0, w = 0, h = 0;
  std::string labelFont;  // label, button caption, field: the font before any fitting (a column's common size)
};

struct Window {
  int number = -1;
  GtkWidget* window = nullptr;
  GtkWidget* box = nullptr;        // client area above an optional status bar
  GtkWidget* fixed = nullptr;
  GtkWidget* statusBar = nullptr;
  int lastW = -1, lastH = -1, lastX = -1, lastY = -1;
  struct Shortcut { unsigned key; unsigned mods; int item; };
  std::vector<Shortcut> shortcuts;
  bool showPending = false;  // opened visible, shown when the program next handles events
};

struct ListLevel {
  int window;
  GtkWidget* fixed;
  int control;  // -1 for the window itself
};

struct Timer {
  int window;
  int timer;
  guint source;
};

struct Menu {
  GtkWidget* menu = nullptr;
  int window = 0;
};

extern std::deque<Event> g_queue;
extern std::map<int, Window> g_windows;
extern std::map<int, Control> g_controls;
extern std::map<int, GdkPixbuf*> g_images;
extern std::map<int, PangoFontDescription*> g_fonts;
extern std::map<int, Menu> g_menus;
extern std::vector<std::unique_ptr<Timer>> g_timers;
extern std::vector<ListLevel> g_lists;
extern int g_nextAuto;
extern int g_userDepth;  // > 0 while GTK handles a user input event
extern GSList* g_radioGroup;
extern GtkWidget* g_radioParent;
extern bool g_initialised;
extern std::vector<int> g_pendingShows;  // windows opened visible, not yet shown

inline bool UserActive() { return g_userDepth > 0; }

// The button and time a popup menu is opened with, so that the release of the click that asked for it neither
// closes nor activates it, however short the click. When that release is already on its way, it is handed past the
// menu.
struct PopupTrigger {
  guint button = 0;
  guint32 time = GDK_CURRENT_TIME;
};
PopupTrigger TakePopupTrigger();

inline gpointer P(int n) { return GINT_TO_POINTER(n); }

inline GdkColor ToGdk(uint32_t rgb) {
  GdkColor c;
  c.pixel = 0;
  c.red = static_cast<guint16>(((rgb >> 16) & 0xFF) * 257);
  c.green = static_cast<guint16>(((rgb >> 8) & 0xFF) * 257);
  c.blue = static_cast<guint16>((rgb & 0xFF) * 257);
  return c;
}

// Programmatic changes: user-input tracking keeps them silent; this guard covers nested GTK input handling.
struct Silent {
  int saved;
  Silent() : saved(g_userDepth) { g_userDepth = 0; }
  ~Silent() { g_userDepth = saved; }
};

void Queue(int code, int window, int object, int subType = 0);
// Shows the windows opened visible since the program last handled events, in the order they were opened.
void ShowPendingWindows();
// Runs pending GTK work without showing pending windows (nested loops inside a dialog).
void RunPending();
Control* Find(int c);
// A button whose caption label GTK made anew: the caption takes the font it had and is fitted to the button again.
void RefitCaption(Control* c);
Window* FindWindow(int w);

// Control signal handlers: they only queue events.
void QueueControl(int c, int subType);
void OnClicked(GtkButton*, gpointer c);
void OnOptionToggled(GtkToggleButton* b, gpointer c);
void OnChanged(GtkWidget*, gpointer c);
void OnSwitchPage(GtkNotebook*, gpointer, guint, gpointer c);
gboolean OnControlButton(GtkWidget*, GdkEventButton* ev, gpointer c);
gboolean OnImageButton(GtkWidget* w, GdkEventButton* ev, gpointer c);
gboolean OnButtonRightPress(GtkWidget*, GdkEventButton* ev, gpointer c);
void ConnectFocus(GtkWidget* w, int n);
// Window key presses: shortcuts.
gboolean OnWindowKey(GtkWidget*, GdkEventKey* ev, gpointer win);
// Toggle image buttons: the pressed or normal picture.
void OnToggledImage(GtkToggleButton* b, gpointer c);

// A control number: the one asked for (an existing control of that number is freed) or the next free automatic one.
int Allocate(int id);
// Registers a new control and puts its outer widget into the current control list; nullptr when no list is open.
Control* Place(int id, Kind kind, GtkWidget* outer, GtkWidget* main, int x, int y, int w, int h);
inline int Number(Control* c) { return c ? c->number : -1; }

bool NthIter(Control* c, int row, GtkTreeIter* it);
// List cells as drawn: the first text renderer of a column (null when it has none); the rows in sight (false when
// none); the text the renderer draws for a row (the column's attributes and cell data function applied); the width
// of a text at the renderer's font; the width a cell of the column shows its text in (of the column's width as drawn,
// or of the width given); whether the renderer marks a text wider than that with "…".
GtkCellRenderer* ColumnTextRenderer(GtkTreeViewColumn* col);
bool ShownRows(GtkTreeView* tv, int* first, int* last);
std::string ShownCellText(GtkTreeView* tv, GtkTreeViewColumn* col, GtkCellRenderer* r, int row);
int CellTextWidth(GtkWidget* view, GtkCellRenderer* r, const char* text);
int CellTextRoom(GtkWidget* view, GtkTreeViewColumn* col, GtkCellRenderer* r, int width = -1);
bool MarksCut(GtkCellRenderer* r);
// Sets a tooltip of widget to a text that may be long, hold line ends of any kind or bytes that are no UTF-8: the
// text is broken into lines that fit the width of widget's monitor at the tooltip's font, as many as fit half its
// height (then "…"), invalid bytes replaced.
void SetTooltipText(GtkWidget* widget, GtkTooltip* tip, const std::string& text);
// The size (Pango units) the layout's text fits width and height (-1: any) at, in half-point steps down from desc's
// size to minimumPoints; desc's size is changed.
int StepDownToFit(PangoLayout* layout, PangoFontDescription* desc, int width, int height, int minimumPoints);
// The size (Pango units) FitLabelText draws the label's text at from base in width x height (-1: any height), and
// no larger than largest: a label of a group tries the group's size so far first, which has its font loaded.
int FittedSize(GtkLabel* label, const PangoFontDescription* base, int width, int height, int minimumPoints,
               int largest = INT_MAX);
void StoreImage(int image, GdkPixbuf* p);
// A text the program writes into a field is drawn smaller (down to 7 points) where it would scroll at the field's
// font, and at that font again where it fits.
// A fixed-point number that does not fit even at 7 points keeps as many decimals as fit, rounded, and is written
// with an exponent where no decimals are left.
void FitWrittenFieldText(Control* c, const std::string& text);

}  // namespace gui::detail
