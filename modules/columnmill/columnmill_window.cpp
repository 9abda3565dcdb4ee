/*
 * Builds the converter's windows and runs its jobs on a list with an input and an output column.
 * HandleEvent sends each event to its window's handler; from the main window it leads to
 * importing, calculating, moving or exporting. CalcEngine reads the chosen type, operation and
 * parameter, lets the calculation modules do the arithmetic, and writes the output column or the
 * result fields. The output format and the decimal separator of the last import are kept here for
 * all jobs and are also readable from outside. PrepareConverter resets them and creates the popup
 * menus, so it has to run before the windows are used. The line removing functions also serve the
 * table tool.
 */
#include "columnmill_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "about.h"
#include "buttons.h"
#include "columnmill_calc.h"
#include "columnmill_filters_calc.h"
#include "columnmill_list_calc.h"
#include "columnmill_rows.h"
#include "errorreport.h"
#include "sibling.h"
#include "valuetext.h"
#include "valuetext_messages.h"

namespace columnmill {

namespace {

// Columns of list 16: the input column and the output column, added after the rows.
constexpr int kInputColumn = 0;
// Exists only after rows were imported or transferred; MoveOutToIn and ExportList therefore look
// at the column count first.
constexpr int kOutputColumn = 1;
// CalcEngine tests for more than this number, so 50002 rows is the first count that sets the flag
// of BusyPass.
constexpr int kBusyRows = 50001;
constexpr vt::Options kValueText{.decimals = 8};

// Between 1 and 17, the choices of the format window. It is used when a value is formatted, so a
// change does not touch results already in the list.
int outputDecimals = 9;
bool trimZeros = false;
// Handed to SplitImportText and read again right after it. Empty until an import has set it.
std::string importDecimalSeparator;

// The index is the type number that CalcEngine and UpdateParamHint compare with kBasic,
// kStatistics and the others, so the order must not change. The last entry has no operation combo
// but a button.
const char* const kTypes[] = {"Basic operation", "Extended operation", "Filtering & smoothing", "Statistics",
                              "Rounding",        "Reduction",          "Date & time",           "Table tool ➜"};

// The outer index is the type, the inner one the operation number used in the switches below. The
// "---" lines take a number too: in the statistics list that is 7, so the minimum is operation 8.
// An entry inserted in the middle would shift all that follow.
const std::vector<std::vector<const char*>> kOperations = {
    {"  + a", "  - a", "  × a", "  ÷ a", "= x²", "= 2\u02E3\u036F", "= √x", "= 1 ÷ x", "= -x", "= ABS(x)",
     "subtract 1. value as offset"},
    {"= xª", "= aˣ", "= a'th√x", "= x'th√a", "= exp(x)", "= log(x)", "= ln(x)", "= sin(x)", "= cos(x)", "= tan(x)",
     "= arcsin(x)", "= arccos(x)", "= arctan(x)"},
    {"Moving Average w. lag, MA", "Moving Average centered, MA", "Moving Median w. lag, MM",
     "Moving Median centered, MM", "Exponential smoothing, EWMA", "Binom. (Gauss) smoothing, WMA", "  ---",
     "Moving standard deviation", "Moving variance"},
    {"Mean value, arithmetric", "Mean value, geometric", "Mean value, harmonic", "Median, value", "Variance, value",
     "Standard deviation, value", "Modal value (int)", "  ---", "Minimum, @ pos.", "Maximum, @ pos.", "Sum"},
    {"Round up (int)", "Round down (int)", "Round nearest", "Round to n decimals", "Integer (cut frac)",
     "Frac (cut integer)"},
    {"keep odd lines", "keep even lines", "keep each 'a' line", "remove each 'a' line", "remove each selected line"},
    {"Date number POSIX (Unix) ➔ Office", "Date number Office ➔ POSIX (Unix)",
     "Date number POSIX (Unix) ➔ ISO8601(Date⎵Time)", "Date number POSIX (Unix) ➔ ISO8601(Date)",
     "Date number Office ➔ ISO8601(Date⎵Time)", "Date number Office ➔ ISO8601(Date)",
     "Date string ➔ Date number Office", "Date string ➔ Date number POSIX (Unix)",
     "Date string ➔ ISO8601(Date⎵Time)"},
};

// One tip for each operation combo, in the order of the types.
const char* const kOperationTips[] = {
    "Choose the basic operation to convert input values.",
    "Choose the extended operation to convert input values.",
    "Choose the filtering & smoothing operation to convert input values.",
    "Choose the statistik operation to create 1 or 2 statistic values (no list).",
    "Choose the rounding operation to convert input values.",
    "Choose the data (line) reduction for whole lines.",
    "Choose the date conversion operation for input values.",
};

// The two rows of numbers belong together position by position: σ 2.0 goes with bandwidth 5, σ
// 20.0 with 59.
constexpr const char* kSigmaHint =
    "Enter 'σ' as one of the following float numbers:\n"
    "σ= 0.50 | 0.75 | 1.0 | 1.5 | 2.0 | 2.5 | 3.0 | 4.0 | 5.0 | 6.0 | 7.0 | 8.0 | 9.0 | 10.0 | 12.0 | 15.0 | 20.0\n"
    "for 'bandwidth':\n"
    "1 | 1 | 2 | 3 | 5 | 6 | 8 | 11 | 14 | 17 | 20 | 23 | 26 | 29 | 35 | 44 | 59";

// Writes to the main window's status bar, number 0; the table tool has its own, number 1.
void Status(const std::string& text) { gui::StatusBarText(0, 0, text, true); }

}  // namespace

namespace {

void OpenAbout() {
  tk::AboutContent c;
  // HandleEvent passes the same window and first control to tk::HandleAboutEvent, so both places
  // have to agree.
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.widthChars = 36;
  c.markup = tk::AboutMarkup(kShortTitle, "Umrechnungen 1-spaltiger Wertelisten, \nManipulieren v. Tabellen im Clipboard.");
  tk::AboutWindow(c);
}

// The tip holds the count of the moment, so this has to be called again after rows were added or
// removed.
void SetListTip() { gui::SetToolTip(kList, "Current lines: " + std::to_string(gui::CountItems(kList))); }

// A button created with its first caption, then given its stock image and final caption.
void PanelButton(int id, int x, int y, int w, int h, const char* first, const char* stock, GtkIconSize size,
                 const char* caption, int position, const char* tip) {
  gui::Button(id, x, y, w, h, first);
  tk::SetButtonImageLabel(id, gtk_image_new_from_stock(stock, size), caption, position);
  gtk_widget_set_can_focus(gui::Widget(id), FALSE);
  gui::SetToolTip(id, tip);
}

// The numbers given here come back as the event's object when an item is chosen. They have to
// agree with the item constants that HandleTableEvent and HandleMainWindow test.
void CreatePopupMenus() {
  gui::CreatePopupMenu(kLineReduceMenu);
  gui::AddMenuItem(kLineReduceMenu, 1, "Remove odd lines");
  gui::AddMenuItem(kLineReduceMenu, 2, "Remove even lines");
  gui::AddMenuItem(kLineReduceMenu, 3, "Keep each 'n'th line");
  gui::AddMenuItem(kLineReduceMenu, 4, "Remove each 'n'th line");
  gui::AddMenuItem(kLineReduceMenu, 5, "Remove selected lines");
  // Shared by the converter's list and the table. The window that the event names decides whose
  // selected rows are removed.
  gui::CreatePopupMenu(kListMenu);
  gui::AddMenuItem(kListMenu, kItemModifyList, "Modify list ...");
  gui::DisableMenuItem(kListMenu, kItemModifyList, true);
  gui::AddMenuItem(kListMenu, kItemRemoveSelected, "Remove selected lines");
  gui::CreatePopupMenu(kColumnMenu);
  gui::AddMenuItem(kColumnMenu, 10, "(Dis-)able column");
  gui::AddMenuItem(kColumnMenu, 11, "Copy column to clipbrd");
  gui::AddMenuItem(kColumnMenu, 12, "Paste column from clipbrd");
  gui::AddMenuItem(kColumnMenu, 13, "Copy column to list-input");
  gui::AddMenuItem(kColumnMenu, 14, "Paste column from list-output");
  gui::AddMenuBar(kColumnMenu);
  gui::AddMenuItem(kColumnMenu, 16, "Column: Fill zeros w. prev. value");
  gui::AddMenuItem(kColumnMenu, 17, "All: Fill zeros w. prev. column value");
}

// False for the close box and the Close button, true for every other event.
bool HandleMainWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent) return false;
  if (e.code == gui::SizeEvent) {
    const int width = gui::WindowWidth(kMainWindow);
    // These offsets repeat the first layout: at the width of 540 the list is 280 wide, the format
    // button stands at 455 and the picture at 485.
    gui::ResizeControl(kList, -1, -1, width - 260, -1);
    gui::ResizeControl(kFormatButton, width - 85, -1, -1, -1);
    gui::ResizeControl(kAboutPicture, width - 55, -1, -1, -1);
    return true;
  }
  if (e.code == gui::MenuEvent) {
    // The Return shortcut is turned into an event of the Convert button, so key and click take the
    // same way into CalcEngine.
    if (e.object == kItemConvert) gui::PostEvent(gui::ControlEvent, kMainWindow, kConvertButton);
    if (e.object == kItemRemoveSelected) RemoveSelectedItems(kList);
    return true;
  }
  if (e.code != gui::ControlEvent) return true;
  switch (e.object) {
    case kFormatButton: OutputFormatWindow(); break;
    case kAboutPicture: OpenAbout(); break;
    case kTypeCombo: case 3: case 4: case 5: case 7: case 8: case 9: UpdateParamHint(); break;
    case kTableButton:
      if (!gui::IsWindow(kTableWindow)) {
        // The table window comes first because the settings window is opened as its child. If the
        // tool is already open, both are left as they are.
        TableToolWindow();
        InOutSettings();
      }
      break;
    case kList:
      if (e.subType == gui::ControlRightClick) gui::ShowPopupMenu(kListMenu, kMainWindow);
      break;
    case kPasteButton: ImportList(0); break;
    case kConvertButton: CalcEngine(); break;
    case kMoveButton: MoveOutToIn(); break;
    case kCopyButton: ExportList(); break;
    case kCloseButton: return false;
    default: break;
  }
  return true;
}

void HandleFormatWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent || (e.code == gui::ControlEvent && e.object == kFormatClose)) {
    gui::CloseWindow(kFormatWindow);
  } else if (e.code == gui::ControlEvent && e.object == kDecimalsCombo) {
    // Item 0 stands for 1 decimal; OutputFormatWindow subtracts the 1 again when it selects the
    // item.
    outputDecimals = gui::GetState(kDecimalsCombo) + 1;
  } else if (e.code == gui::ControlEvent && e.object == kTrimCheck) {
    trimZeros = gui::GetState(kTrimCheck) == 1;
  }
}

// The number values of a list's input column, in list order; cells that are no number are named in `unreadable`.
std::vector<double> InputValues(int list, UnreadableLines& unreadable) {
  std::vector<double> values;
  values.reserve(static_cast<size_t>(gui::CountItems(list)));
  gui::ForEachColumnText(list, kInputColumn, [&](std::string_view cell) {
    const std::optional<double> v = ReadCell(cell);
    if (!v) unreadable.Add(values.size() + 1);
    // An unreadable cell goes in as 0 so that the values after it keep their row. Callers must
    // look at `unreadable` before they calculate with the result.
    values.push_back(v.value_or(0));
  });
  return values;
}

// Shows which lines are no numbers, when there are any.
bool ReportUnreadable(const UnreadableLines& unreadable, bool rowPass) {
  // False means that every line was readable and nothing was shown.
  if (unreadable.count == 0) return false;
  Status("Calc. done");  // the job ends here or goes on without these lines: no work in progress behind the message
  gui::MessageBox(kShortTitle, UnreadableLinesMessage(unreadable, rowPass));
  return true;
}

void WriteOutput(const std::vector<double>& y) {
  std::vector<std::string> texts;
  texts.reserve(y.size());
  for (double v : y) texts.push_back(FormatValue(v, outputDecimals, trimZeros));
  // Replaces the output column in one call; y holds the values in row order.
  gui::SetColumnTexts(kList, kOutputColumn, std::move(texts));
}

void ShowStatistic(int op) {
  // Cleared first, so the position from an earlier minimum or maximum does not stay beside a new
  // result.
  gui::SetText(kResultBName, "B");
  gui::SetText(kResultB, "");
  UnreadableLines unreadable;
  const std::vector<double> x = InputValues(kList, unreadable);
  // One unreadable line stops the job, because the 0 that stands in for it would distort the
  // result.
  if (ReportUnreadable(unreadable, false)) return;
  // Uses the chosen number of decimals but keeps trailing zeros, whatever the trim setting says.
  const auto show = [](const char* name, double v) {
    gui::SetText(kResultAName, name);
    gui::SetText(kResultA, FormatValue(v, outputDecimals, false));
  };
  size_t position = 1;
  switch (op) {
    case 0: show("Mean (arithm.)", MeanArithmetic(x)); break;
    case 1: show("Mean (geom.)", MeanGeometric(x)); break;
    case 2: show("Mean (harmon.)", MeanHarmonic(x)); break;
    case 3: show("Median", MedianValue(x)); break;
    case 4: show("Variance", SampleVariance(x)); break;
    case 5: show("Standard deviation", std::sqrt(SampleVariance(x))); break;
    case 6:
      gui::SetText(kResultAName, "Modal value (int)");
      // Formatted without decimals, as this result is a whole number.
      gui::SetText(kResultA, FormatValue(ModalValue(x), 0, false));
      break;
    case 8:
    case 9:
      // The position is written to field B only after this call, because MinimumAt and MaximumAt
      // fill it in.
      show(op == 8 ? "Minimum" : "Maximum", op == 8 ? MinimumAt(x, &position) : MaximumAt(x, &position));
      gui::SetText(kResultBName, "@ pos.");
      gui::SetText(kResultB, std::to_string(position));
      break;
    case 10: show("Sum", SumValues(x)); break;
    // Operation 7, the "---" line, ends here and leaves both result fields empty.
    default: break;
  }
}

// Operations 0 to 3 are the reduction modes 1 to 4, which is why op + 1 is passed below; operation
// 4 uses the selection instead.
void Reduce(int op, double aInt) {
  switch (op) {
    case 0: LineReduction(kList, 1, 0); break;
    case 1: LineReduction(kList, 2, 0); break;
    case 2:
    case 3:
      // Both limits are included. A NaN fails the comparisons and is refused too, so the
      // conversion to int sees only 2 to 100.
      if (aInt >= 2 && aInt <= 100) {
        LineReduction(kList, op + 1, static_cast<int>(aInt));
      } else {
        Status("Calc. done");  // a refusal ends the job: no work in progress behind the message
        gui::MessageBox(kShortTitle, op == 2 ? "'A' value should an integer be between '2' and '100'."
                                             : "'A' value should be an integer between '2' and '100'.");
      }
      break;
    case 4: RemoveSelectedItems(kList); break;
    default: break;
  }
  // The tip names the line count, which the reduction has probably changed.
  SetListTip();
}

}  // namespace

int OutputDecimals() { return outputDecimals; }
// Returns a reference to the stored text, so the next import changes what a caller still holds.
// The table tool uses it when it pastes into a column.
const std::string& ImportDecimalSeparator() { return importDecimalSeparator; }
bool TrimZeros() { return trimZeros; }

void PrepareConverter() {
  // Allows a clipboard manager to keep copied text after the program ends; a null target list
  // stands for all formats. Skipped on a display that knows no clipboard by this name.
  if (gdk_atom_intern("CLIPBOARD", TRUE) != GDK_NONE)
    gtk_clipboard_set_can_store(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), nullptr, 0);
  outputDecimals = 9;
  trimZeros = false;
  importDecimalSeparator.clear();
  CreatePopupMenus();
}

bool BuildConverterWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 540, 480, kMainTitle, gui::kWindowNormal | gui::kWindowSizable))
    return false;
  // If the image cannot be loaded, the window is built without this button instead of failing.
  if (gui::LoadImageResource(kImageFormat, "/ohmix/columnmill/format.png")) {
    gui::ImageButton(kFormatButton, 455, 1, 30, 30, kImageFormat);
    gtk_widget_set_can_focus(gui::Widget(kFormatButton), FALSE);
  }
  if (gui::LoadImageResource(kImageAbout, "/ohmix/columnmill/about.png"))
    gui::ImageControl(kAboutPicture, 485, 4, 48, 24, kImageAbout);
  gui::Label(-1, 5, 30, 530, 22, "Choose operation-type, formula and parameter for conversion ...");

  gui::ComboBox(kTypeCombo, 10, 52, 220, 30);
  // Each item added alone lays out the combo anew; the items are given at once.
  gui::SetComboItems(kTypeCombo, {std::begin(kTypes), std::end(kTypes)});
  gui::SetState(kTypeCombo, 0);
  gui::SetToolTip(kTypeCombo, "Choose basic operations for numbers, dates or the Table column&line tool");
  gtk_combo_box_set_focus_on_click(GTK_COMBO_BOX(gui::Widget(kTypeCombo)), FALSE);
  // All seven operation combos lie on the same spot with consecutive numbers, so the type number
  // finds the combo, its items and its tip. UpdateParamHint shows one of them at a time.
  for (int t = 0; t < 7; ++t) {
    const int combo = kFirstOperationCombo + t;
    gui::ComboBox(combo, 250, 52, 280, 30);
    gui::SetComboItems(combo, {kOperations[t].begin(), kOperations[t].end()});
    gui::SetState(combo, 0);
    gui::SetToolTip(combo, kOperationTips[t]);
    gtk_combo_box_set_focus_on_click(GTK_COMBO_BOX(gui::Widget(combo)), FALSE);
  }
  // Takes the place of the operation combos when the table tool is the chosen type.
  gui::Button(kTableButton, 250, 52, 280, 30, "Open table converter ...");
  gui::SetToolTip(kTableButton, "Open Table column&line tool ...");
  gtk_button_set_focus_on_click(GTK_BUTTON(gui::Widget(kTableButton)), FALSE);

  gui::Label(kParamName, 5, 90, 20, 22, "a", gui::kAlignRight);
  gui::TextField(kParamA, 30, 85, 150, 26, "1");
  gui::Label(kParamBName, 5, 120, 20, 22, "b", gui::kAlignRight);
  gui::DisableControl(kParamBName, true);
  gui::TextField(kParamB, 30, 115, 150, 26, "");
  gui::DisableControl(kParamB, true);
  gui::Label(kInfoLabel, 5, 150, 150, 55, "");

  // Starts with the input column alone. The output column is added once rows are there, so a list
  // with one column means that there are no results.
  gui::ListView(kList, 250, 85, 280, 290, "Input values", 130, gui::kListMultiSelect);
  gui::Label(kStatisticsLabel, 250, 377, 280, 18, "Statistical values ...");
  gui::Label(kResultAName, 250, 401, 160, 20, "A");
  gui::TextField(kResultA, 412, 398, 120, 26, "", gui::kReadOnly);
  gui::SetToolTip(kResultA, "Main field for single results.");
  gui::Label(kResultBName, 250, 430, 160, 20, "B");
  gui::TextField(kResultB, 412, 427, 120, 26, "", gui::kReadOnly);
  gui::SetToolTip(kResultB, "Field for additional individual results.");

  // The controls that follow lie inside this panel until the control list is closed, so their
  // coordinates count from its corner.
  gui::Container(kButtonPanel, 5, 205, 240, 190);
  gui::SetControlColor(kButtonPanel, gui::kColorBack, 0xF5F5F5);
  PanelButton(kPasteButton, 5, 10, 230, 36, "Paste data from clipboard ⇨", "gtk-paste", GTK_ICON_SIZE_BUTTON,
              "Paste data from clipboard", 1,
              "Paste a 'one'-column data/value list from text editor or table calculation");
  PanelButton(kConvertButton, 5, 64, 230, 36, "Convert / calc list", "gtk-execute", GTK_ICON_SIZE_BUTTON,
              "Convert / calc list", 0,
              "Calculate or convert input to output data according to the settings of the combo boxes an 'a'");
  PanelButton(kMoveButton, 25, 116, 210, 26, "Move 'out' to 'in'", "gtk-go-back", GTK_ICON_SIZE_MENU,
              "Move 'out' to 'in'", 0, "Move the values from the output column to the input column");
  PanelButton(kCopyButton, 5, 146, 210, 36, "Copy results to clipboard ⇦", "gtk-copy", GTK_ICON_SIZE_BUTTON,
              "Copy results to clipboard", 1, "Copy/export the output column to the clipboard");
  // There is nothing to work on yet: an import enables Convert, and a finished calculation enables
  // the other two.
  for (int b : {kConvertButton, kMoveButton, kCopyButton}) gui::DisableControl(b, true);
  // State 0 means the comma and 1 the point, as ImportText sets it and ExportList reads it.
  gui::ToggleButton(kDecimalToggle, 215, 146, 20, 36, ".");
  gtk_widget_set_can_focus(gui::Widget(kDecimalToggle), FALSE);
  gui::SetToolTip(kDecimalToggle, "Choose the decimal separator for copy to clipboard (';# or '.')");
  if (gui::LoadImageResource(kImageArrow, "/ohmix/columnmill/arrow.png")) {
    gui::ImageControl(-1, 115, 46, 16, 16, kImageArrow);
    gui::ImageControl(-1, 115, 100, 16, 16, kImageArrow);
  }
  gui::CloseControlList();
  if (gui::LoadImageResource(kImageChoose, "/ohmix/columnmill/choose.png"))
    gui::ImageControl(-1, 232, 58, 16, 16, kImageChoose);

  tk::StockButton(kCloseButton, 5, 409, 240, 36, "gtk-close");
  gui::SetToolTip(kCloseButton, "Quit whole application");

  gui::CreateStatusBar(0, kMainWindow);
  gui::AddStatusBarField(0, 245);
  gui::AddStatusBarField(0, 280);
  Status("   ");
  gui::StatusBarProgress(0, 1, 0, 0, 100);
  // Arrives as a menu event, which HandleMainWindow passes on to the Convert button.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemConvert);
  // The client area stays 480 high: the window's limits and size count the status bar below it.
  const int height = 480 + gui::StatusBarHeight(kMainWindow);
  // Smallest and largest height are equal, so the user can change only the width.
  gui::SetWindowSizeLimits(kMainWindow, 540, height, -1, height);
  gui::ResizeWindow(kMainWindow, 540, height);
  // Comes last because it hides operation combos and the table button, which must exist by then.
  UpdateParamHint();
  return true;
}

// False can come only from the main window. Closing any of the other windows is dealt with in its
// handler and the program goes on.
bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    case kFormatWindow: HandleFormatWindow(e); return true;
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    case kTableWindow: HandleTableEvent(e); return true;
    case kTableSettings: HandleSettingsEvent(e); return true;
    default: return true;
  }
}

void UpdateParamHint() {
  const int t = gui::GetState(kTypeCombo);
  // Leaves just the combo of the chosen type visible, or none for the table tool, whose button the
  // next line shows.
  for (int k = 0; k < 7; ++k) gui::HideControl(kFirstOperationCombo + k, k != t);
  gui::HideControl(kTableButton, t != kTableTool);
  // Statistics take no parameter and the table tool has no operation, so the parameter's name and
  // tip stay as they are.
  if (t < 0 || t >= kTableTool || t == kStatistics) return;
  const int o = gui::GetState(kFirstOperationCombo + t);
  std::string name = "a";
  // The answer for operations that do not use the parameter; the cases below replace it where one
  // is needed.
  std::string hint = "'a' is redundant.";
  switch (t) {
    case kBasic:
      if (o >= 0 && o <= 3) hint = "Enter 'a' as float or integer:";
      break;
    case kExtended:
      if (o == 0) hint = "Enter 'a' as integer or float:";
      if (o == 1) hint = "Enter 'a' as natural number (integer >= 0):";
      break;
    case kFiltering:
      // The "---" line is no operation, so the last name and tip remain.
      if (o == 6) return;
      // Exponential smoothing takes α and the binomial filter σ; the other filters take a number
      // of samples.
      name = o == 4 ? "α" : o == 5 ? "σ" : "B";
      hint = o == 4 ? "Enter 'α' as float between 0.0 and 1.0." : o == 5 ? kSigmaHint
                                                                     : "Enter 'bandwith' in number of samples.";
      break;
    case kRounding:
      if (o == 3) hint = "Enter 'a' as integer for 'n' decimals:";
      break;
    case kReduction:
      if (o == 2 || o == 3) hint = "Enter 'a' as integer:";
      break;
    case kDateTime:
      if (o == 2) name = "sec", hint = "Enter 'sec' as integer:";
      if (o == 3) name = "days", hint = "Enter 'day' as float:";
      break;
    default: break;
  }
  gui::SetText(kParamName, name);
  gui::SetToolTip(kParamA, hint);
}

int ImportList(int) {
  const std::string text = gui::GetClipboardText();
  // Ends before anything is cleared, so an empty clipboard leaves the list as it is.
  if (text.empty()) {
    gui::MessageBox(kShortTitle, "Clipboard is empty!");
    return 0;
  }
  ImportText(text);
  return 0;
}

void ImportText(const std::string& text) {
  // Convert is enabled again only if the import yields rows. Copy has to wait for a calculation,
  // as the old results are about to go.
  gui::DisableControl(kConvertButton, true);
  gui::DisableControl(kCopyButton, true);
  Status("Import Clipboard");
  // Also settles the decimal separator, which the toggle further down follows, so it has to run
  // before that line.
  const ImportedLines imported = SplitImportText(text, importDecimalSeparator);
  {
    BusyPass busy(kMainWindow, true);
    // The old rows go first, so removing the output column touches no row.
    gui::ClearItems(kList);
    if (tk::CountColumns(kList) > 1) gui::RemoveColumn(kList, 1);
    gui::AddItems(kList, imported.lines);
  }
  gui::SetState(kDecimalToggle, importDecimalSeparator == "," ? 0 : 1);
  if (gui::CountItems(kList) > 0) {
    // Added after the rows and only if there are any; its presence tells the other functions that
    // results can be stored.
    gui::AddColumn(kList, 1, "Output", 120);
    gui::DisableControl(kConvertButton, false);
    Status("Import done");
  }
  SetListTip();
}

void ExportList() {
  Status("Export to Clipboard");
  gui::ProcessPending();
  // For statistics the result lies in the two fields, not in the list. B goes on a second line,
  // and only if it holds something.
  if (gui::GetState(kTypeCombo) == kStatistics) {
    std::string text = gui::GetText(kResultA);
    if (const std::string b = gui::GetText(kResultB); !b.empty()) text += "\n" + b;
    gui::SetClipboardText(text);
  } else {
    // Without an output column the input column is copied instead.
    const int column = tk::CountColumns(kList) == 1 ? kInputColumn : kOutputColumn;
    const bool comma = gui::GetState(kDecimalToggle) == 0;
    std::string text;
    gui::ForEachColumnText(kList, column, [&](std::string_view cell) { AppendExportLine(text, cell, comma); });
    gui::SetClipboardText(text);
    gui::SetText(kResultA, "");
    gui::SetText(kResultB, "");
  }
  Status("Export done");
}

void MoveOutToIn() {
  Status("Moving out-data");
  gui::ProcessPending();
  if (tk::CountColumns(kList) > 1) {
    // The results become the next input, so operations can be chained: squaring and then moving
    // lets the next job start from the squares.
    gui::SetColumnTexts(kList, kInputColumn, gui::GetColumnTexts(kList, kOutputColumn));
    // One empty text per row clears the old results, which would otherwise look like results of
    // the new input.
    gui::SetColumnTexts(kList, kOutputColumn, std::vector<std::string>(static_cast<size_t>(gui::CountItems(kList))));
  }
  // The output is empty now; CalcEngine enables the button again after the next calculation.
  gui::DisableControl(kCopyButton, true);
  Status("Moving data done");
}

void RemoveSelectedItems(int list) {
  GtkTreeView* view = GTK_TREE_VIEW(gui::Widget(list));
  if (!view) return;
  GList* selected = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(view), nullptr);
  // Null when nothing is selected, so there is nothing to free either.
  if (!selected) return;
  // The rows are only marked in the loop and removed together at the end. Removing them one by one
  // would shift the row numbers still waiting in the selection. With rows 1 and 3 of five
  // selected, counted from 0, the rows 0, 2 and 4 stay.
  std::vector<bool> keep(static_cast<size_t>(gui::CountItems(list)), true);
  for (GList* p = selected; p; p = p->next) {
    // The list is flat, so the first index of the path is the row number.
    const int row = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(p->data))[0];
    if (row >= 0 && row < static_cast<int>(keep.size())) keep[static_cast<size_t>(row)] = false;
  }
  // GTK hands over both the list and the paths in it, so both are freed here.
  g_list_free_full(selected, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
  gui::KeepItems(list, keep);
}

void LineReduction(int list, int mode, int n) {
  // Tested before the list is looked up, so a refused distance gives its message and no row is
  // lost.
  if (ReductionDistanceRefused(n)) {
    gui::MessageBox(kReductionCaption, kReductionDistanceMessage);
    return;
  }
  if (!gui::IsControl(list)) return;
  // The messages go to the table tool's status bar, which exists only while its window is open,
  // whichever list is reduced.
  const bool toolOpen = gui::IsWindow(kTableWindow);
  if (toolOpen) {
    gui::StatusBarText(1, 0, "Reduction in progress ...", true);
    gui::ProcessPending();
  }
  // Which rows stay follows from their number, the mode and the distance alone; the cells are not
  // looked at.
  gui::KeepItems(list, ReductionKeeps(static_cast<size_t>(gui::CountItems(list)), mode, n));
  // The count is read after the removal, so it names the lines that are left.
  if (toolOpen) gui::StatusBarText(1, 0, "Reduction to " + std::to_string(gui::CountItems(list)) + " lines done", true);
}

void CalcEngine() {
  OHMIX_LINE();
  const int t = gui::GetState(kTypeCombo);
  const int n = gui::CountItems(kList);
  // The parameter's message comes before the status claims work in progress.
  const double a = tk::ReadFieldValue(kParamA, 1, kValueText);  // signed; prefixes scale it
  Status("Calc. in progress");
  // The table tool has no operation combo, so its operation counts as 0.
  const int o = t >= 0 && t < kTableTool ? gui::GetState(kFirstOperationCombo + t) : 0;
  UnreadableLines unreadable;
  {
    // This block ends the busy pass before any message box about unreadable lines can open.
    BusyPass busy(kMainWindow, n > kBusyRows);
    gui::SetText(kResultAName, "A");
    gui::SetText(kResultA, "");
    // Types that work row by row are done here; the others follow below. The test for rows also
    // covers the reading of the first cell in the next statement.
    if (IsRowPass(t) && n > 0) {
      // Prepared once for all rows. The first cell goes along because one operation subtracts the
      // first value from every line.
      const RowOperation operation =
          PrepareRowOperation(t, o, a, gui::GetItemText(kList, 0, kInputColumn), outputDecimals, trimZeros);
      std::vector<std::string> results;
      results.reserve(static_cast<size_t>(n));
      gui::ForEachColumnText(kList, kInputColumn, [&](std::string_view cell) {
        // No result means an unreadable cell. Its line is noted and an empty text stored, so the
        // results after it stay beside their own inputs.
        std::optional<std::string> result = RowResult(operation, cell);
        if (!result) unreadable.Add(results.size() + 1);
        results.push_back(result ? std::move(*result) : std::string());
      });
      gui::SetColumnTexts(kList, kOutputColumn, std::move(results));
    }
  }
  ReportUnreadable(unreadable, true);
  if (t == kFiltering) {
    const std::vector<double> x = InputValues(kList, unreadable);
    if (!ReportUnreadable(unreadable, false)) {  // else the output column keeps what it held
      // The filters read their parameter from the field's text in their own way and do not use the
      // value read above.
      const double bandwidth = FilterParameter(gui::GetText(kParamA));
      std::vector<double> y;
      // False means that the filter refused the parameter or the data; the output column then
      // keeps what it held.
      if (MovingFilter(x, o, bandwidth, y)) {
        WriteOutput(y);
      } else {
        Status("Calc. done");  // a refusal ends the job: no work in progress behind the message
        gui::MessageBox(kFilterCaption, FilterRefusal(o, bandwidth, x.size()));
      }
    }
  }
  if (t == kStatistics) ShowStatistic(o);
  // The reduction removes rows of the list itself, input and output together, instead of writing
  // results.
  if (t == kReduction) Reduce(o, IntegerPart(a));
  gui::DisableControl(kMoveButton, false);
  // Undoes the locking done by ImportText and MoveOutToIn.
  gui::DisableControl(kCopyButton, false);
  Status("Calc. done");
}

void OutputFormatWindow() {
  if (!gui::OpenWindow(kFormatWindow, -1, -1, 360, 140, "Set output format",
                       gui::kWindowTitleBar | gui::kWindowCloseBox | gui::kWindowCentered))
    return;
  gui::Label(-1, 5, 9, 270, 22, "Choose number of output decimals ...");
  gui::ComboBox(kDecimalsCombo, 290, 5, 60, 28);
  for (int d = 1; d <= 17; ++d) gui::AddComboItem(kDecimalsCombo, -1, std::to_string(d));
  // The reverse of HandleFormatWindow: the default of 9 decimals selects item 8. The window is
  // built anew each time, so the current settings have to be put into it.
  gui::SetState(kDecimalsCombo, outputDecimals - 1);
  gui::CheckBox(kTrimCheck, 5, 35, 250, 26, "Remove trailing '0' on decimals");
  gui::SetState(kTrimCheck, trimZeros ? 1 : 0);
  gui::CheckBox(kScientificCheck, 5, 65, 250, 26, "Scientific out (e.g. 6e-12)");
  gui::DisableControl(kScientificCheck, true);
  tk::StockButton(kFormatClose, 255, 100, 100, 36, "gtk-close");
}

void SetBusyCursor(int window, int cursorKind) {
  GdkWindow* g = GdkWindowOf(window);
  // Without a GDK window there is nothing to set the cursor on, and the call does nothing.
  if (!g) return;
  if (GdkCursor* cursor = gdk_cursor_new(static_cast<GdkCursorType>(cursorKind))) {
    gdk_window_set_cursor(g, cursor);
    // GDK holds its own reference for the window, so this one can be given up at once; without
    // this line each call would leak a cursor.
    gdk_cursor_unref(cursor);
  }
}

void ResetCursor(int window) {
  // A null cursor makes the window use its parent's again, which undoes SetBusyCursor.
  if (GdkWindow* g = GdkWindowOf(window)) gdk_window_set_cursor(g, nullptr);
}

}  // namespace columnmill
