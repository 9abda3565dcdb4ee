// The GUI layer over GTK 2: numbered windows and controls at absolute positions, one event queue per program,
// timers, shortcuts, popup menus, dialogs, clipboard and off-screen images.
//
// Signal handlers never run program code: they append an Event to the queue. Setting a text, state or selection
// from code never queues an event; only user actions do.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _cairo cairo_t;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;

namespace gui {

// ---- Events -------------------------------------------------------------------------------------------------

enum EventCode {
  MenuEvent = 1, CloseEvent = 2, ControlEvent = 3, RepaintEvent = 4, MoveEvent = 5, SizeEvent = 6,
  ActivateEvent = 7, DeactivateEvent = 8, MinimizeEvent = 12, MaximizeEvent = 13, RestoreEvent = 14,
  TimerEvent = 15, WindowRightClick = 16, WindowLeftClick = 17, WindowLeftDoubleClick = 18,
};

enum EventSubType {
  ControlLeftClick = 0, ControlRightClick = 1, ControlLeftDoubleClick = 2, ControlRightDoubleClick = 3,
  ControlFocus = 256, ControlLostFocus = 512, ControlChange = 768, ControlDragStart = 2048,
};

struct Event {
  int code = 0;     // EventCode; 0 = no event
  int window = -1;  // window number
  int object = -1;  // control, menu item, shortcut item or timer number
  int subType = 0;  // EventSubType for ControlEvent
  long data = 0;
};

// Starts GTK. Returns false when no display can be opened.
bool Init(int* argc = nullptr, char*** argv = nullptr);
// Stores clipboard text the program owns so it outlives the process, then releases everything.
void Shutdown();

// Runs GTK until an event is queued, then pops the oldest.
Event WaitEvent();
// Like WaitEvent but gives up after timeoutMs (returns an event with code 0).
Event WaitEvent(int timeoutMs);
// Handles pending GTK work without blocking; pops an event when one is queued (else code 0).
Event PollEvent();
// Appends an event; it runs after the current handler, in posting order.
void PostEvent(const Event& e);
inline void PostEvent(int code, int window, int object, int subType = 0) { PostEvent(Event{code, window, object, subType, 0}); }
// Drops every queued event (tests).
void FlushEvents();
// Runs GTK main-loop iterations while events are pending (redraws).
void ProcessPending();
// Sleeps ms milliseconds while the windows stay drawn.
void Delay(int ms);

// ---- Windows ------------------------------------------------------------------------------------------------

enum WindowFlags : unsigned {
  kWindowTitleBar = 1u << 0,
  kWindowCloseBox = 1u << 1,   // system menu / close box
  kWindowMinimize = 1u << 2,
  kWindowMaximize = 1u << 3,
  kWindowSizable = 1u << 4,
  kWindowBorderless = 1u << 5,
  kWindowCentered = 1u << 6,   // centred on the screen (x, y ignored)
  kWindowInvisible = 1u << 7,  // created hidden
  kWindowNormal = kWindowTitleBar | kWindowCloseBox | kWindowMinimize,
};

// Opens window `win` with a client area of w x h. parent -1: none. Returns false on failure.
// Opening a number that is open closes the old window first. A visible window is shown when the program next
// waits for or processes events (WaitEvent, PollEvent, ProcessPending, Delay) or shows it with HideWindow, so it
// appears with its controls in place and takes no click before the program can handle it.
bool OpenWindow(int win, int x, int y, int w, int h, const std::string& title, unsigned flags, int parent = -1);
void CloseWindow(int win);
bool IsWindow(int win);
void HideWindow(int win, bool hide);
void SetWindowTitle(int win, const std::string& title);
std::string GetWindowTitle(int win);
// Smallest and largest client size; -1 leaves a bound free.
void SetWindowSizeLimits(int win, int minW, int minH, int maxW, int maxH);
void ResizeWindow(int win, int w, int h);
int WindowWidth(int win);   // client area
int WindowHeight(int win);  // without a status bar
int StatusBarHeight(int win);  // 0 without one
void SetWindowColor(int win, uint32_t rgb);
GtkWidget* WindowWidget(int win);  // the GtkWindow
// Makes the icon the default of every window of the program.
bool SetDefaultWindowIcon(int image);

// ---- Status bars --------------------------------------------------------------------------------------------

// A status bar along the bottom of the window, below the client area (one per window).
bool CreateStatusBar(int bar, int win);
void AddStatusBarField(int bar, int width);
void StatusBarText(int bar, int field, const std::string& text, bool centered = false);
std::string GetStatusBarText(int bar, int field);
// Turns the field into a progress bar showing value within minimum..maximum.
void StatusBarProgress(int bar, int field, int value, int minimum, int maximum);

// ---- Controls -----------------------------------------------------------------------------------------------
// Every creator takes a control number or -1 (automatic) and returns the number used, or -1 on failure.
// Controls go into the current control list: the last opened window, or a container, scroll area or tab page
// opened with OpenControlList (creating a container or scroll area opens its list; CloseControlList returns).

enum ControlFlags : unsigned {
  kAlignLeft = 0,
  kAlignRight = 1u << 0,    // label / text field
  kAlignCenter = 1u << 1,   // label / text field / button
  kLabelWrap = 1u << 2,     // label wraps words
  kReadOnly = 1u << 3,      // text field
  kToggle = 1u << 4,        // button / image button
  kImageBorder = 1u << 5,   // image control with a sunken frame
  kComboEditable = 1u << 6, // combo box with an entry
  kListGridLines = 1u << 7, // list view
  kListFullRowSelect = 1u << 8,
  kListMultiSelect = 1u << 9,
  kListNoHeaders = 1u << 10,
  kPassword = 1u << 11,
  kContainerBorder = 1u << 12,  // container with a sunken frame
};

int Button(int id, int x, int y, int w, int h, const std::string& text, unsigned flags = 0);
int ToggleButton(int id, int x, int y, int w, int h, const std::string& text);
int TextField(int id, int x, int y, int w, int h, const std::string& text, unsigned flags = 0);
int Label(int id, int x, int y, int w, int h, const std::string& text, unsigned flags = 0);
int CheckBox(int id, int x, int y, int w, int h, const std::string& text);
// Consecutively created option buttons form one group; any other control ends the group. Selecting an option
// (click or arrow key) raises one ControlEvent (ControlLeftClick) for it; the option it deselects and a click on the
// already selected option raise none.
int OptionButton(int id, int x, int y, int w, int h, const std::string& text);
int Frame(int id, int x, int y, int w, int h, const std::string& text);
int ComboBox(int id, int x, int y, int w, int h, unsigned flags = 0);
// A picture that reports left, right and double clicks. image -1: empty.
int ImageControl(int id, int x, int y, int w, int h, int image = -1, unsigned flags = 0);
int ImageButton(int id, int x, int y, int w, int h, int image, unsigned flags = 0);
// A button or image button that reports a right click too (ControlRightClick, on the press, as image controls do);
// buttons report their left click only unless asked.
void ReportRightClicks(int c);
// Opens its control list.
int Container(int id, int x, int y, int w, int h, unsigned flags = 0);
// Opens its control list.
int ScrollArea(int id, int x, int y, int w, int h, int innerW, int innerH, int step = 10);
// A list view of text cells; columns is the most columns it can hold at once (0: 32).
int ListView(int id, int x, int y, int w, int h, const std::string& title, int width, unsigned flags = 0,
             int columns = 0);
int TrackBar(int id, int x, int y, int w, int h, int minimum, int maximum);
int TabPanel(int id, int x, int y, int w, int h);
// Adds a page and opens its control list.
void AddTab(int panel, const std::string& title);

void OpenControlList(int control, int tab = -1);
// Makes the client area of an open window the current control list again (controls added to it later).
void UseControlList(int win);
void CloseControlList();

bool IsControl(int c);
void FreeControl(int c);
GtkWidget* Widget(int c);  // the control's main widget (entry, button, tree view, ...)
void DisableControl(int c, bool disabled);
bool IsDisabled(int c);
void HideControl(int c, bool hidden);
bool IsHidden(int c);
void ResizeControl(int c, int x, int y, int w, int h);  // -1 keeps a coordinate
int ControlX(int c);
int ControlY(int c);
int ControlWidth(int c);
int ControlHeight(int c);
void SetActiveControl(int c);  // keyboard focus
int GetActiveControl();        // -1 when none of ours has focus
void SetToolTip(int c, const std::string& text);

// Text of fields, labels, buttons, frames, combo entries, tab pages (tab: GetText is the shown page's title).
std::string GetText(int c);
void SetText(int c, const std::string& text);
// Toggle/check/option: 0 or 1. Combo/tab panel: selected index (-1 none). Track bar: value. List view: selected row.
int GetState(int c);
void SetState(int c, int value);
// An integer the program keeps per control.
long GetData(int c);
void SetData(int c, long value);

enum ColorKind { kColorBack = 1, kColorFront = 2 };
void SetControlColor(int c, ColorKind kind, uint32_t rgb);
// Draws a GtkLabel's text in steps of half a point smaller, down to minimumPoints, until it fits width (and height
// unless -1); a wrapping label wraps at width. base: the font to start from (nullptr: the label's font now).
void FitLabelText(GtkWidget* label, int width, int height = -1, int minimumPoints = 7,
                  const PangoFontDescription* base = nullptr);
void SetControlFont(int c, int font);

// Scroll area inner size.
void SetScrollAreaInner(int c, int innerW, int innerH);
int ScrollAreaInnerWidth(int c);
int ScrollAreaInnerHeight(int c);

// Combo box items.
void AddComboItem(int c, int position, const std::string& text);  // position -1: append
void ClearComboItems(int c);
// Replaces every item at once (the popup menu is built once, not per item); nothing is selected afterwards.
void SetComboItems(int c, const std::vector<std::string>& items);
int CountComboItems(int c);
std::string GetComboItemText(int c, int index);

// List view rows and columns. AddItem takes the cells separated by '\n'.
void AddColumn(int c, int column, const std::string& title, int width);
void RemoveColumn(int c, int column);
int CountColumns(int c);
int AddItem(int c, int position, const std::string& cells);  // position -1: append; returns the row
void RemoveItem(int c, int row);
void ClearItems(int c);
int CountItems(int c);
std::string GetItemText(int c, int row, int column = 0);
void SetItemText(int c, int row, int column, const std::string& text);
// Draws each column's texts, as they are now, in steps of half a point smaller (down to 7 points) where that makes
// its widest text fit the column's width; a column whose texts fit, or that no size makes fit, keeps the list's
// font. Measures every row once: for short lists whose columns cannot widen.
void FitColumnTexts(int c);
// Detaches the model while many rows are added (no redraw per row); EndUpdate attaches it again.
void BeginUpdate(int c);
void EndUpdate(int c);

// Whole columns: a list keeps each column's texts in one vector, so these cost one pass over the rows and raise no
// signal per row. Appending and removing rows detach the list's rows from its view for the pass (as BeginUpdate
// does; inside a BeginUpdate they stay detached); writing cells of existing rows only redraws the view.
// The texts of a column in row order; a column the list does not have gives none.
std::vector<std::string> GetColumnTexts(int c, int column);
// The same texts as the list holds them, without a copy; valid until the list next changes.
const std::vector<std::string>& ColumnTexts(int c, int column);
// Calls each(text) for every cell of the column in row order, without collecting the texts.
void ForEachColumnText(int c, int column, const std::function<void(std::string_view)>& each);
// Row i of the column takes texts[i]; rows past the end of texts keep their text, texts past the last row are dropped.
void SetColumnTexts(int c, int column, std::vector<std::string> texts);
// Appends one row per text, the text in column 0 and the other columns empty.
void AddItems(int c, std::span<const std::string> texts);
void AddItems(int c, std::span<const std::string_view> texts);
void AddItems(int c, std::vector<std::string>&& texts);  // takes the texts over
// Appends one row per entry; its cells fill the columns from the left (cells past the last column are dropped).
void AddRows(int c, std::span<const std::vector<std::string>> rows);
// Room for as many rows in all columns, when rows are appended in parts.
void ReserveItems(int c, int rows);
// Keeps row i where keep[i] and removes the others (rows past the end of keep stay), in one pass.
void KeepItems(int c, const std::vector<bool>& keep);

// ---- Layout: common label sizes and a check of the drawn text -----------------------------------------------

// Draws the labels at one common size: each label's text is fitted to its box as FitLabelText does (down to
// 7 points), then all of them take the smallest size found. Labels of another base font form groups of their own.
// A text set later is fitted starting from the common size.
void FitLabelGroup(const std::vector<int>& labels);
// Fits every column of labels of the window to one common size: labels in the same control list with the same x,
// width and height form a column.
void FitLabelColumns(int win);
// FitLabelColumns, and every button caption wider than its button's room is fitted (a push button's padding shrinks
// to the focus line first), drawn smaller down to 7 points. Called once a window's controls are built.
void FitWindowText(int win);
// The caption label of a button: the widget itself when it is a label, else the first label inside it (a plain
// caption or the text of an image-and-text box); null when it has none.
GtkWidget* CaptionLabel(GtkWidget* w);

// The width in pixels a text field shows its text in without scrolling it, for a field `width` pixels wide (-1: as
// it is drawn now).
int FieldTextRoom(GtkWidget* field, int width = -1);
// A field too narrow for the longest text it shows drops the padding between its frame and its text, then draws its
// text smaller, in steps of half a point down to minimumPoints, until `longest` fits without scrolling. Called once
// the field is built (and its font set).
void FitFieldText(int field, const std::string& longest, int minimumPoints = 7);

// A fault of the drawn layout found by CheckLayout.
struct LayoutFault {
  int control = -1;  // the control whose text does not fit, or the first of two whose texts overlap
  int other = -1;    // the second control of an overlap; -1 otherwise
  std::string what;  // readable: the controls, their texts and the sizes measured
};
// Checks the window as it is drawn: the text of every label, button, check and option button, frame, text field
// and column title lies within the room its control gives it (a text field's whole text within the room it shows
// without scrolling); labels of one column are drawn at one size; no two controls' texts
// (a text field's, combo's or list's box counts as its text) overlap; the starting widths of every list's columns fit
// its visible width; the text of every list cell in sight and of every combo box's shown item is whole or ends in
// "…" (only the rows in sight are measured). Every page of every tab panel is
// shown in turn and the shown pages are restored. Hidden controls are skipped.
std::vector<LayoutFault> CheckLayout(int win);

// ---- Images and drawing -------------------------------------------------------------------------------------

// Decodes a PNG picture compiled into the program ("/ohmix/<name>/<picture>.png").
bool LoadImageResource(int image, const std::string& path);
bool LoadImageFile(int image, const std::string& path);
// A new off-screen RGB image filled with one colour.
bool CreateImage(int image, int w, int h, uint32_t rgb = 0xFFFFFF);
bool IsImage(int image);
void FreeImage(int image);
int ImageWidth(int image);
int ImageHeight(int image);
GdkPixbuf* ImagePixbuf(int image);  // owned by the layer
uint32_t ImagePixel(int image, int x, int y);
// Shows the image in an image control or image button (-1 clears).
void SetImage(int control, int image);
// The picture a toggle image button shows while pressed.
void SetPressedImage(int control, int image);

// Drawing into an off-screen image. Coordinates in pixels; colours #RRGGBB.
class Drawing {
 public:
  explicit Drawing(int image);
  ~Drawing();  // stores the pixels back into the image
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  bool ok() const { return cr_ != nullptr; }
  cairo_t* cairo() { return cr_; }
  void Box(double x, double y, double w, double h, uint32_t rgb, bool filled = true);
  void GradientBox(double x, double y, double w, double h, uint32_t top, uint32_t bottom);
  void Line(double x1, double y1, double x2, double y2, uint32_t rgb, double width = 1.0);
  void Circle(double x, double y, double r, uint32_t rgb, bool filled = true);
  // Text with its top left at x, y. back < 0 draws it transparent. angle 90 turns it counter-clockwise.
  void Text(double x, double y, const std::string& text, uint32_t front, int64_t back = -1, int font = -1,
            int angle = 0);
  int TextWidth(const std::string& text, int font = -1);
  int TextHeight(const std::string& text, int font = -1);
  void Clip(double x, double y, double w, double h);
  void Unclip();

 private:
  // The layout of the last text measured or drawn: measuring a text and then drawing it lays it out once.
  PangoLayout* Layout(const std::string& text, int font);
  int image_;
  cairo_t* cr_ = nullptr;
  void* surface_ = nullptr;
  PangoLayout* layout_ = nullptr;
  std::string layoutText_;
  int layoutFont_ = 0;
};

// ---- Fonts --------------------------------------------------------------------------------------------------

// "DejaVu Sans bold", 10 -> font number. Returns the number or -1.
int LoadFont(int font, const std::string& family, int size);
PangoFontDescription* FontDescription(int font);

// ---- Keyboard shortcuts, timers, menus ----------------------------------------------------------------------

enum Key : unsigned {
  kKeyReturn = 0xff0d, kKeyKeypadEnter = 0xff8d, kKeyEscape = 0xff1b, kKeyF1 = 0xffbe, kKeyTab = 0xff09,
  kKeyDelete = 0xffff,
};
enum KeyModifier : unsigned { kModShift = 1u << 0, kModControl = 1u << 2, kModAlt = 1u << 3 };

// The shortcut sends MenuEvent `item` to window `win`. Binding Return binds keypad Enter too; removing it removes both.
void AddShortcut(int win, unsigned key, unsigned modifiers, int item);
void RemoveShortcut(int win, unsigned key, unsigned modifiers = 0);
bool HasShortcut(int win, unsigned key, unsigned modifiers = 0);

// The timer sends TimerEvent `timer` to window `win` every ms milliseconds.
void AddTimer(int win, int timer, int ms);
void RemoveTimer(int win, int timer);

// A popup menu whose items send MenuEvent `item` to the window it was shown for.
bool CreatePopupMenu(int menu);
void AddMenuItem(int menu, int item, const std::string& text);
void AddMenuBar(int menu);  // separator
void DisableMenuItem(int menu, int item, bool disabled);
void ShowPopupMenu(int menu, int win);

// ---- Dialogs ------------------------------------------------------------------------------------------------

enum MessageFlags {
  kMessageOk = 0,
  kMessageYesNo = 1,
  kMessageError = 2,      // with the error icon
  kMessageMonospace = 4,  // text in a fixed-width font, so blank-padded columns line up
};
enum MessageResult { kResultOk = 1, kResultYes = 6, kResultNo = 7 };

// Modal message box; returns kResultOk, kResultYes or kResultNo.
int MessageBox(const std::string& caption, const std::string& text, int flags = kMessageOk);
// Modal input box; returns the text (the default when cancelled).
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& text);
// File requesters; pattern as "Text (*.txt)|*.txt|All|*"; empty text when cancelled.
std::string OpenFileRequester(const std::string& title, const std::string& file, const std::string& pattern,
                              int patternIndex = 0);
std::string SaveFileRequester(const std::string& title, const std::string& file, const std::string& pattern,
                              int patternIndex = 0);
int SelectedFilePattern();

// Dialogs for tests: the responder is asked instead of showing the dialog.
enum DialogKind { kDialogMessage, kDialogInput, kDialogOpenFile, kDialogSaveFile };
struct DialogRecord {
  DialogKind kind = kDialogMessage;
  std::string caption;
  std::string text;                  // message text, prompt, or default file
  std::vector<std::string> buttons;  // "OK" or "Yes","No" for message boxes
};
// Message boxes: the answer "Yes", "No" or "" (Ok). Input boxes and file requesters: the returned text.
using DialogResponder = std::function<std::string(const DialogRecord&)>;
void SetDialogResponder(DialogResponder responder);  // empty function: real dialogs

// ---- Clipboard, cursor --------------------------------------------------------------------------------------

std::string GetClipboardText();
void SetClipboardText(const std::string& text);
bool SetClipboardImage(int image);
// Fetches the clipboard image into `image`.
bool GetClipboardImage(int image);

void SetBusyCursor(bool busy);

}  // namespace gui
