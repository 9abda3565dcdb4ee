/*
 * Builds the bridge calculator's window and carries out its events. HandleEvent passes what the
 * about window does not take to HandleMainWindow, which turns the shortcuts into posted clicks or
 * direct calls and leaves control events to HandleControl. The calculations read all fields anew,
 * call the functions of bridgecalc_calc and write the texts back, so the fields themselves hold
 * the circuit; only the powers are kept in a variable. The list runs in three steps, paste,
 * calculate and copy: pasting locks the later buttons, and each step that succeeds unlocks the
 * next.
 */
#include "bridgecalc_window.h"

#include <gtk/gtk.h>

#include <cmath>
#include <vector>

#include "about.h"
#include "bridgecalc_calc.h"
#include "buttons.h"
#include "columnpaste.h"
#include "errorreport.h"
#include "numericfilter.h"
#include "panels.h"
#include "numbertext.h"
#include "valuetext.h"
#include "valuetext_messages.h"

namespace bridgecalc {

namespace {

// The slot of the entry filter. BuildBridgeWindow compiles the pattern into it and
// ResistorFieldChanged applies it, so both must use the same number.
constexpr int kPattern = 0;
constexpr unsigned kKeyF11 = 0xffc8;
constexpr uint32_t kBoxBack = 0xFAFAFA, kPanelBack = 0xA8FFFF, kVariableBack = 0xC0F4FF;
constexpr uint32_t kXVBack = 0xFFFFE6, kResultBack = 0xF2F2F2, kLimitText = 0x0000FF;

// ShowVoltages replaces these as a set. A calculation that fails before it, or one on the list,
// leaves the earlier powers in place.
Powers g_powers{};  // of the last calculation on the fields

void Message(const std::string& text) { gui::MessageBox(kTitle, text); }

bool LoadPicture(int image, const char* name) {
  return gui::LoadImageResource(image, std::string("/ohmix/bridgecalc/") + name);
}

// The client width of a fixed-size window follows the size asked of its control area.
void SetClientWidth(int win, int width) {
  // Relies on the window holding one box whose first child is the control area. The size request
  // is changed before the resize, because GTK does not make a window smaller than its content asks
  // for. The list of children is the caller's to free, the widgets in it are not.
  GtkWidget* window = gui::WindowWidget(win);
  if (!window) return;
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
  GList* children = gtk_container_get_children(GTK_CONTAINER(box));
  if (children) gtk_widget_set_size_request(GTK_WIDGET(children->data), width, kHeight);
  g_list_free(children);
  gtk_window_resize(GTK_WINDOW(window), width, kHeight);
}

// The factor x, a plain number; a text that is no number, or one beyond the range of numbers ("1e400"), is
// refused with a message.
bool ReadFactor(double& x) {
  const std::optional<double> typed = tk::ReadNumberField(kFieldX);
  if (!typed) return false;
  // x is already written when an infinite value is refused, so callers must go by the return value
  // and stop on false.
  x = *typed;
  if (std::isfinite(x)) return true;
  Message(ErrorText(BridgeError::kOutOfRange));
  gui::SetActiveControl(kFieldX);
  return false;
}

// Ub+ and Ub- keep their signs; the resistors are magnitudes.
BridgeCircuit ReadCircuit() {
  BridgeCircuit c;
  c.ubPlus = tk::ReadFieldValue(kFieldUbPlus, 1);
  c.ubMinus = tk::ReadFieldValue(kFieldUbMinus, 1);
  c.rv1 = tk::ReadFieldValue(kFieldRv1, 0);
  c.rv2 = tk::ReadFieldValue(kFieldRv2, 0);
  c.r1 = tk::ReadFieldValue(kFieldR1, 0);
  c.r2 = tk::ReadFieldValue(kFieldR2, 0);
  c.r3 = tk::ReadFieldValue(kFieldR3, 0);
  c.r4 = tk::ReadFieldValue(kFieldR4, 0);
  return c;
}

bool Ticked(int box) { return gui::GetState(box) == 1; }

// withV is false after a solve: V is then what the user typed and must not be overwritten by a
// recalculated voltage, and the caller writes x·V itself.
void ShowVoltages(const BridgeVoltages& b, double x, bool withV) {
  const VoltageTexts t = FormatVoltages(b, x);
  if (withV) {
    gui::SetText(kFieldV, t.v);
    gui::SetText(kFieldXV, t.xv);
  }
  gui::SetText(kFieldVp, t.vp);
  gui::SetText(kFieldVn, t.vn);
  gui::SetText(kFieldUbPlusAt, t.ubPlus);
  gui::SetText(kFieldUbMinusAt, t.ubMinus);
  gui::SetText(kFieldCurrent, t.current);
  gui::SetText(kFieldTotal, t.total);
  // Stored together with the texts, so that the power shown later belongs to the values on
  // display.
  g_powers = b.powers;
}

// This is a reference and not a copy. The list functions have finished reading it before
// ShowListResult writes to the list.
const std::vector<std::string>& ListInputs() { return gui::ColumnTexts(kList, 0); }

// Writes the outputs into column 1; on success titles the column and enables the copy button.
void ShowListResult(ListResult r, const std::string& title) {
  // The outputs are written even after an error, so the rows done before the failing one can be
  // seen. The title and the copy button are then left as they are.
  gui::SetColumnTexts(kList, 1, std::move(r.outputs));
  if (r.error != BridgeError::kNone) {
    Message(ErrorText(r.error));
    return;
  }
  // Column 1 exists only after a paste that gave rows; without it GTK returns null and there is
  // nothing to title.
  if (GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(kList)), 1))
    gtk_tree_view_column_set_title(col, title.c_str());
  gui::DisableControl(kCopyButton, false);
}

// Marking sets a colour of its own; unmarking passes null to GTK, which removes the override and
// brings back the theme's colour.
void MarkVariable(int field, bool variable) {
  GtkWidget* w = gui::Widget(field);
  if (variable) gui::SetControlColor(field, gui::kColorBack, kVariableBack);
  else gtk_widget_modify_base(w, GTK_STATE_NORMAL, nullptr);
}

// The toggle button is not changed here, so a caller that closes the panel by another way has to
// reset it too.
void ShowListPanel(bool open) {
  gui::HideControl(kListPanel, !open);
  SetClientWidth(kMainWindow, open ? kWideWidth : kNarrowWidth);
}

// Asks for a new end of the track bar range; the other end stays.
void AskTrackBarLimit(bool maximum) {
  const int label = maximum ? kLabelMax : kLabelMin;
  const std::string answer = gui::InputBox(kTitle, maximum ? "Var. R max.:" : "Var. R min.:", gui::GetText(label));
  const std::optional<double> typed = tk::ReadNumberText(answer);
  // An answer that gives no number ends the dialog with the range unchanged.
  if (!typed) return;
  const int value = ClampedInteger(*typed);
  // The limits are kept nowhere but in the two labels, so the other end is read back from its
  // text.
  const int otherEnd = LeadingInteger(gui::GetText(maximum ? kLabelMin : kLabelMax));
  // Equal ends are refused too: with 4900 as the minimum, a maximum of 4900 gets the message and
  // 4901 is taken.
  if (maximum ? value <= otherEnd : value >= otherEnd) {
    Message(maximum ? "The maximum must lie above the minimum!" : "The minimum must lie below the maximum!");
    return;
  }
  gui::SetText(label, vt::WriteNumber(value, 0));
  // gtk_range_set_range also moves a slider position that lies outside the new range to its
  // nearest end.
  GtkRange* range = GTK_RANGE(gui::Widget(kTrackBar));
  if (maximum) gtk_range_set_range(range, otherEnd, value);
  else gtk_range_set_range(range, value, otherEnd);
}

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kTitle, "Berechnung einer Wheatstone Widerstandsbrücke.");
  tk::AboutWindow(c);
}

void ResistorFieldChanged(int field) {
  // The filter runs first, so the track bar gets its position from the filtered text.
  tk::NumericEntryFilter(field, kPattern);
  const bool followR2 = field == kFieldR2 && Ticked(kVarR2);
  // The track bar has one position for two fields. When both are ticked it follows R2, and R3
  // moves it only when R2 is not variable.
  const bool followR3 = field == kFieldR3 && Ticked(kVarR3) && !Ticked(kVarR2);
  if (followR2 || followR3) gui::SetState(kTrackBar, LeadingInteger(gui::GetText(field)));
}

// The click goes into the event queue, so it is handled after the current event and in the order
// of posting.
void PostClick(int control) { gui::PostEvent(gui::ControlEvent, kMainWindow, control, gui::ControlLeftClick); }

// The result tells the caller whether to go on: only the close button gives false.
bool HandleControl(const gui::Event& e) {
  switch (e.object) {
    case kCloseButton: return false;
    case kAboutPicture: OpenAbout(); break;
    // The box has already changed when its event arrives, so the colour is taken from its new
    // state.
    case kVarR2: MarkVariable(kFieldR2, Ticked(kVarR2)); break;
    case kVarR3: MarkVariable(kFieldR3, Ticked(kVarR3)); break;
    case kFieldRv1: case kFieldRv2: case kFieldR1: case kFieldR4:
    case kFieldR2: case kFieldR3:
      // Other events of these fields are ignored; only a changed text needs the filter and the
      // track bar.
      if (e.subType == gui::ControlChange) ResistorFieldChanged(e.object);
      break;
    case kTrackBar: ApplyTrackBarValue(); break;
    case kSetMax: AskTrackBarLimit(true); break;
    case kSetMin: AskTrackBarLimit(false); break;
    // The direction is read at the click, so changing the combo box calculates nothing by itself.
    // The list button below decides in the same way.
    case kCalculateButton:
      if (gui::GetState(kDirection) == kCalcR) SolveBridgeResistors(0);
      else CalcBridgeVoltages(0);
      break;
    case kListToggle: ShowListPanel(Ticked(kListToggle)); break;
    case kPanelClose:
      ShowListPanel(false);
      // The panel was closed by its own picture, so the toggle is released here to match.
      gui::SetState(kListToggle, 0);
      break;
    case kPasteButton: PasteValueList(); break;
    case kListCalcButton:
      if (gui::GetState(kDirection) == kCalcR) SolveBridgeResistors(1);
      else CalcBridgeVoltages(1);
      break;
    case kCopyButton: CopyResultList(); break;
    // The three steps are posted as separate clicks, so each runs through the same code as its own
    // button, and the list is filled before it is calculated and copied.
    case kThreeStepsButton:
      PostClick(kPasteButton);
      PostClick(kListCalcButton);
      PostClick(kCopyButton);
      break;
    default: break;
  }
  return true;
}

bool HandleMainWindow(const gui::Event& e) {
  switch (e.code) {
    case gui::CloseEvent: return false;
    case gui::MenuEvent:
      // Both shortcuts arrive as menu events. Return takes the way of a click on the calculate
      // button; F11 needs the control that has the focus.
      if (e.object == kItemCalculate) PostClick(kCalculateButton);
      else if (e.object == kItemPower) ShowFocusedResistorPower(gui::GetActiveControl());
      return true;
    case gui::ControlEvent: return HandleControl(e);
    default: return true;
  }
}

void ResistorField(int id, int x, int y, const char* text, const char* tip) {
  gui::TextField(id, x, y, 70, 26, text);
  gui::SetToolTip(id, tip);
}

void ResultField(int id, int x, int y, uint32_t back, const char* tip) {
  gui::TextField(id, x, y, 75, 26, "", gui::kReadOnly);
  gui::SetControlColor(id, gui::kColorBack, back);
  gui::SetToolTip(id, tip);
}

void RightLabel(int x, int y, int w, const char* text) { gui::Label(-1, x, y, w, 22, text, gui::kAlignRight); }

void BuildBridgeBox() {
  // The controls made from here to CloseControlList belong to the box, and their positions count
  // from its corner.
  tk::ColouredContainer(kBridgeBox, 5, 35, 250, 330, kBoxBack);
  gui::ImageControl(kSchematic, 60, 35, 125, 260, kImageSchematic);
  // Drawn on the box itself, so the check boxes over its edges stay visible.
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(gui::Widget(kSchematic)), FALSE);
  gui::TextField(kFieldUbPlus, 88, 9, 70, 26, "15");
  gui::SetToolTip(kFieldUbPlus, "Positivere Betriebsspannung");
  gui::TextField(kFieldUbMinus, 88, 295, 70, 26, "-15");
  gui::SetToolTip(kFieldUbMinus, "Negativere Betriebsspannung");
  const std::string f11 = "\n<F11> zeigt die zuletzt berechnete Bauteil-Leistung, falls fokussiert!";
  // The joined tip is a temporary whose c_str lives until the call ends, long enough for the tool
  // tip to be set inside it.
  ResistorField(kFieldRv1, 170, 65, "100",
                ("Widerstandswert für Vorwiderstand oder LEER falls nicht verwendet." + f11).c_str());
  ResistorField(kFieldRv2, 170, 245, "100",
                ("Widerstandswert für 2. Vorwiderstand oder LEER falls nicht verwendet." + f11).c_str());
  ResistorField(kFieldR1, 5, 115, "10000", ("Widerstandswert für Widerstand R1." + f11).c_str());
  ResistorField(kFieldR2, 5, 195, "8200",
                ("Widerstandswert für Widerstand R2 (Wert kann variabel geschaltet werden)." + f11).c_str());
  ResistorField(kFieldR3, 170, 115, "8200",
                ("Widerstandswert für Widerstand R3 (Wert kann variabel geschaltet werden)." + f11).c_str());
  ResistorField(kFieldR4, 170, 195, "10000", ("Widerstandswert für Widerstand R4." + f11).c_str());
  gui::CheckBox(kVarR2, 5, 173, 50, 22, "var");
  gui::SetToolTip(kVarR2, "Schaltet den Widerstandswert R2 variabel (per Trackbar oder Widerstandswert aus "
                          "Listen-Kalkulator).");
  gui::CheckBox(kVarR3, 170, 93, 50, 22, "var");
  gui::SetToolTip(kVarR3, "Schaltet den Widerstandswert R3 variabel (per Trackbar oder Widerstandswert aus "
                          "Listen-Kalkulator).");
  // Both boxes start ticked. This fits the start values, since solving for R2 and R3 together
  // needs R1 and R4 to be equal, here both 10000.
  gui::SetState(kVarR2, 1);
  gui::SetState(kVarR3, 1);
  // A solved resistor of the largest others the fields take.
  for (int c : {kFieldR2, kFieldR3}) gui::FitFieldText(c, "888888888.8");
  // The colours are set directly, because no event of the two boxes has been handled at this
  // point.
  MarkVariable(kFieldR2, true);
  MarkVariable(kFieldR3, true);
  gui::CloseControlList();
}

void BuildTrackBar() {
  gui::ImageControl(kSetMax, 258, 40, 16, 16, kImageEdit);
  gui::SetToolTip(kSetMax, "Klick öffnet den Eingabedialog zur Einstellung des max. Trackbar-Wertes.");
  // The two limit labels must show the same numbers as the range given to the track bar, since
  // AskTrackBarLimit reads the limits from them.
  gui::Label(kLabelMax, 276, 40, 50, 22, "20200");
  gui::SetControlColor(kLabelMax, gui::kColorFront, kLimitText);
  gui::SetToolTip(kLabelMax, "Mit dem Trackbar max. einstellbarer Wert.");
  gui::TrackBar(kTrackBar, 260, 60, 30, 280, 4900, 20200);
  GtkWidget* bar = gui::Widget(kTrackBar);
  gtk_orientable_set_orientation(GTK_ORIENTABLE(bar), GTK_ORIENTATION_VERTICAL);
  gtk_range_set_inverted(GTK_RANGE(bar), TRUE);  // the maximum at the top
  // The start position equals the start texts of R2 and R3.
  gui::SetState(kTrackBar, 8200);
  gui::SetToolTip(kTrackBar, "Stellt den Widerstandswert des/der markierten (Checkbox) Widerstandes/Widerstände ein.");
  gui::Label(kLabelMin, 276, 345, 50, 22, "4900");
  gui::SetControlColor(kLabelMin, gui::kColorFront, kLimitText);
  gui::SetToolTip(kLabelMin, "Mit dem Trackbar min. einstellbarer Wert.");
  gui::ImageControl(kSetMin, 258, 345, 16, 16, kImageEdit);
  gui::SetToolTip(kSetMin, "Klick öffnet den Eingabedialog zur Einstellung des min. Trackbar-Wertes.");
}

void BuildResults() {
  gui::ComboBox(kDirection, 415, 38, 120, 28);
  // The order of the entries gives their index, which is compared with kCalcU and kCalcR.
  gui::AddComboItem(kDirection, -1, "Calc U");
  gui::AddComboItem(kDirection, -1, "Calc R(s)");
  gui::SetState(kDirection, kCalcU);
  // A click on the combo box leaves the focus in the field where it was, so F11 still finds its
  // resistor.
  gtk_combo_box_set_focus_on_click(GTK_COMBO_BOX(gui::Widget(kDirection)), FALSE);
  gui::SetToolTip(kDirection, "Wählt die Berechnungs-Richtung: Differenzspannung aus mark. Widerstände, oder mark. "
                              "Widerstand/Widerstände aus Differenzspannung.");
  // Unlike the other results, V can be edited: it is the output of "Calc U" and the input of "Calc
  // R(s)".
  gui::TextField(kFieldV, 415, 70, 120, 26, "");
  gui::SetToolTip(kFieldV, "Errechnete Gesamt-Differenzspannung oder Eingabe der benötigte Differenzspannung für "
                           "Errechnung der variablen Widerstände.");
  gui::TextField(kFieldX, 350, 98, 75, 26, "-1");
  gui::SetToolTip(kFieldX, "Multiplikator für die gewünschte Ausgangsspannung (Differenzverstärkung).");
  ResultField(kFieldXV, 460, 98, kXVBack,
              "Errechnete verstärkte Differenzspannung. Für Listen-Konvertierung relevantes Ein- und Ausgangs-Feld.");
  ResultField(kFieldVp, 350, 126, kResultBack, "1. Teilspannung.");
  ResultField(kFieldVn, 460, 126, kResultBack, "2. Teilspannung.");
  ResultField(kFieldUbPlusAt, 350, 154, kResultBack, "Reduzierte positivere Betriebsspannung.");
  ResultField(kFieldUbMinusAt, 460, 154, kResultBack, "Reduzierte negativere Betriebsspannung.");
  ResultField(kFieldCurrent, 350, 182, kResultBack, "Gesamtstrom durch Wheatstonebrücke.");
  ResultField(kFieldTotal, 460, 182, kResultBack, "Gesamtwiderstand der Wheatstonebrücke.");
  // The ids from kFieldVp to kFieldTotal must follow each other without a gap. These fields take
  // no focus, so the Tab key passes over them.
  for (int c = kFieldVp; c <= kFieldTotal; ++c) gtk_widget_set_can_focus(gui::Widget(c), FALSE);
  // The sum of the largest resistors, the current through the smallest, a voltage times a gain.
  gui::FitFieldText(kFieldTotal, "888888888.88");
  gui::FitFieldText(kFieldCurrent, "888.888888");
  gui::FitFieldText(kFieldXV, "-8888.88888");
  RightLabel(305, 74, 40, "V:");
  RightLabel(305, 102, 40, "· x:");
  RightLabel(420, 102, 38, "=");
  RightLabel(305, 130, 40, "Vp:");
  RightLabel(420, 130, 38, "Vn:");
  RightLabel(305, 158, 40, "Ub+':");
  RightLabel(420, 158, 38, "Ub-':");
  RightLabel(305, 186, 40, "Ig:");
  RightLabel(420, 186, 38, "Rg:");
}

void BuildButtons() {
  gui::ToggleButton(kListToggle, 425, 234, 110, 44, "");
  // The toggle was made with an empty caption, because picture and two-line text are put in here.
  tk::SetButtonImageLabel(kListToggle, gtk_image_new_from_stock("gtk-go-forward", GTK_ICON_SIZE_MENU),
                          "Calculate  \nlist ", 1);
  gtk_widget_set_can_focus(gui::Widget(kListToggle), FALSE);
  gui::SetToolTip(kListToggle, "Klappt den Listen-Konverter aus u. ein. Hier können 1-spaltige Werte Listen "
                               "(Widerstand) oder Differenzspannung für die markierten Werte im Clipboard "
                               "umgerechnet werden.");
  tk::CalculateButton(kCalculateButton, 425, 290, 110, 36);
  // After a click the focus stays in the resistor field, so its power can be asked for with F11
  // right away.
  gtk_button_set_focus_on_click(GTK_BUTTON(gui::Widget(kCalculateButton)), FALSE);
  tk::StockButton(kSaveButton, 315, 290, 110, 36, "gtk-save");
  gui::DisableControl(kSaveButton, true);
  tk::StockButton(kCloseButton, 425, 330, 110, 36, "gtk-close");
}

void BuildListPanel() {
  tk::ColouredContainer(kListPanel, 545, 5, 468, 363, kPanelBack);
  gui::Label(-1, 10, 5, 435, 60,
             "First copy EXCLUSIVE resistor or voltage data into the clipboard.\nAll text lines Or appropriate "
             "content (range) of a column in a\nspreadsheet. The U- | R-values will be converted into R Or U.");
  // The list starts with the input column alone. The output column comes with a paste.
  gui::ListView(kList, 5, 70, 230, 285, "Input [R/U]", 100);
  gui::Button(kPasteButton, 240, 70, 220, 26, "Paste source list from clipboard");
  gui::SetToolTip(kPasteButton, "Lädt einspaltige Listen mit Widerständen oder Diffenzspannungen.");
  gui::Button(kListCalcButton, 240, 120, 220, 26, "Calculate values");
  gui::SetToolTip(kListCalcButton, "Berechnet je nach Einstellung und mark. Widerständen die gesuchten Werte.");
  gui::Button(kCopyButton, 240, 170, 220, 26, "Copy result list to clipboard");
  gui::SetToolTip(kCopyButton, "Legt die Liste mit den berechneten Werten wieder in das Clipboard.");
  for (int b : {kPasteButton, kListCalcButton, kCopyButton}) tk::FitCaption(b, 16);
  gui::Label(-1, 240, 204, 220, 22, "OR", gui::kAlignCenter);
  gui::Button(kThreeStepsButton, 240, 230, 220, 32, "3 steps at once");
  gui::ImageControl(-1, 342, 100, 16, 16, kImageArrow);
  gui::ImageControl(-1, 342, 150, 16, 16, kImageArrow);
  gui::ImageControl(kPanelClose, 446, 3, 16, 16, kImageClose);
  // Ends the panel's own control list; whatever is made after it no longer belongs to the panel.
  gui::CloseControlList();
  // The panel starts hidden, in step with the narrow width the window opens with.
  gui::HideControl(kListPanel, true);
}

}  // namespace

bool BuildBridgeWindow() {
  OHMIX_LINE();
  // The pattern is compiled before any field exists, so it is ready for the first change of a
  // text.
  tk::CompileFilterPattern(kPattern, kResistorPattern);
  // If the window cannot be opened, nothing further is built and the caller gets false.
  if (!gui::OpenWindow(kMainWindow, -1, -1, kNarrowWidth, kHeight, kTitle, gui::kWindowNormal)) return false;
  // The pictures are loaded before the image controls that show them are made.
  LoadPicture(kImageAbout, "about.png");
  LoadPicture(kImageSchematic, "bridge.png");
  LoadPicture(kImageEdit, "edit.png");
  LoadPicture(kImageArrow, "arrow.png");
  LoadPicture(kImageClose, "close.png");
  // A window built again starts without the powers of the one before.
  g_powers = {};

  gui::ImageControl(kAboutPicture, 485, 2, 48, 22, kImageAbout);
  BuildBridgeBox();
  BuildTrackBar();
  BuildResults();
  BuildButtons();
  BuildListPanel();

  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::AddShortcut(kMainWindow, kKeyF11, 0, kItemPower);
  return true;
}

bool HandleEvent(const gui::Event& e) {
  // The about window has the first look at every event. What belongs to neither window is dropped
  // with true, so only the main window can end the program.
  if (tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst)) return true;
  if (e.window == kMainWindow) return HandleMainWindow(e);
  return true;
}

void CalcBridgeVoltages(int listMode) {
  OHMIX_LINE();
  const BridgeCircuit c = ReadCircuit();
  double x = 0;
  if (!ReadFactor(x)) return;
  if (listMode == 1) {
    // List mode leaves the result fields and the stored powers alone; its output goes to the list
    // only.
    ShowListResult(VoltagesOfList(c, Ticked(kVarR2), Ticked(kVarR3), x, ListInputs()), "Output voltage");
    return;
  }
  BridgeVoltages b;
  const BridgeError err = CalcVoltages(c, b);
  if (err != BridgeError::kNone) {
    // The fields keep the results of the last successful calculation.
    Message(ErrorText(err));
    return;
  }
  // The start values with x = -1 give V = -2.903226 and x·V = 2.90323.
  ShowVoltages(b, x, true);
}

void SolveBridgeResistors(int listMode) {
  OHMIX_LINE();
  const bool r2 = Ticked(kVarR2), r3 = Ticked(kVarR3);
  const int variable = VariableOf(r2, r3);
  const BridgeCircuit c = ReadCircuit();
  double x = 0;
  if (!ReadFactor(x)) return;
  // Tested before the modes part, so a factor of 0 is refused for a single solve as well, although
  // only the list divides by it.
  if (x == 0) {
    Message(ErrorText(BridgeError::kZeroFactor));
    return;
  }
  if (listMode == 1) {
    ShowListResult(ResistorsOfList(c, variable, x, ListInputs()), SolvedColumnTitle(r2, r3));
    return;
  }
  // Here the field V is the wanted voltage itself and x plays no part in the solve. A list row, in
  // contrast, holds x·V and is divided by x first.
  const double v = tk::ReadFieldValue(kFieldV, 1);
  double r = 0;
  const BridgeError err = SolveVariable(c, variable, v, r);
  if (err != BridgeError::kNone) {
    Message(ErrorText(err));
    return;
  }
  // Both fields get the same value when both are variable. It is written with one decimal, so the
  // voltages below are calculated from this rounded resistor. With neither ticked, the fields stay
  // and the voltages of the given circuit are shown.
  if (variable & kVariableR2) gui::SetText(kFieldR2, vt::WriteNumber(r, 1));
  if (variable & kVariableR3) gui::SetText(kFieldR3, vt::WriteNumber(r, 1));
  // The bridge as the fields now show it.
  const BridgeVoltages b = BridgeState(ReadCircuit());
  // BridgeState does not test its resistors; a branch whose sum is 0 shows up here as a number
  // that is not finite.
  if (!Finite(b)) {
    Message(ErrorText(BridgeError::kBadResistor));
    return;
  }
  ShowVoltages(b, x, false);
  // Taken from the wanted voltage, so rounding the resistor does not show in it.
  gui::SetText(kFieldXV, vt::WriteNumber(x * v, 5));
}

// Every movement recalculates the voltages, whatever direction is chosen. With neither box ticked
// the fields keep their values and the same circuit is calculated again.
void ApplyTrackBarValue() {
  OHMIX_LINE();
  const std::string value = vt::WriteNumber(gui::GetState(kTrackBar), 0);
  if (Ticked(kVarR2)) gui::SetText(kFieldR2, value);
  if (Ticked(kVarR3)) gui::SetText(kFieldR3, value);
  CalcBridgeVoltages(0);
}

void ShowFocusedResistorPower(int control) {
  // Any control other than the six resistor fields returns without a message, so the index is
  // valid when it is used.
  int index = -1;
  switch (control) {
    case kFieldRv1: index = kPowerRv1; break;
    case kFieldR1: index = kPowerR1; break;
    case kFieldR2: index = kPowerR2; break;
    case kFieldR3: index = kPowerR3; break;
    case kFieldR4: index = kPowerR4; break;
    case kFieldRv2: index = kPowerRv2; break;
    default: return;
  }
  // Nothing is calculated here: the power is that of the last shown result, even if a field was
  // edited since. For the start values R1 takes about 0.026 W after a calculation, and 0 before
  // the first one.
  Message("Current power on focussed R:\n" + vt::WriteNumber(g_powers[index], 5) + " W");
}

void PasteValueList() {
  OHMIX_LINE();
  const std::string text = gui::GetClipboardText();
  // An empty clipboard ends the step before anything is cleared, so the old list stays.
  if (text.empty()) {
    Message("Clipboard is empty!");
    return;
  }
  // Both buttons are locked while the list is replaced. Calculate is released below when there are
  // rows, copy only when a calculation has succeeded.
  gui::DisableControl(kListCalcButton, true);
  gui::DisableControl(kCopyButton, true);
  // The old rows go first, so removing the output column touches no row.
  gui::ClearItems(kList);
  if (gui::CountColumns(kList) > 1) gui::RemoveColumn(kList, 1);
  // The splitter is given both directions: ReadListValue to read a line such as "2k2" as a number
  // and ListCellText to write a number as a cell.
  tk::ColumnRows rows = tk::SplitColumnText(text, ListCellText, ReadListValue);
  gui::AddItems(kList, std::move(rows.rows));
  if (rows.noValue) Message("It seems, no valid values are stored in clipbord.");
  // Without rows there is no output column and the calculate button stays locked.
  if (gui::CountItems(kList) > 0) {
    gui::AddColumn(kList, 1, "Output [U/R]", 120);
    gui::DisableControl(kListCalcButton, false);
  }
}

void CopyResultList() {
  OHMIX_LINE();
  std::string text;
  // Each cell ends with a line break, the last one too, so the text can go back into a spreadsheet
  // as one column.
  gui::ForEachColumnText(kList, 1, [&](std::string_view cell) {
    text += cell;
    text += '\n';
  });
  gui::SetClipboardText(text);
}

}  // namespace bridgecalc
