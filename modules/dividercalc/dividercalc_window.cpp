/*
 * Builds the voltage divider window and answers its events. HandleEvent offers an event to the
 * about window first, then to the main window, whose calculate button reads the fields into
 * structs, has them solved and writes the results back as text. The fields are the model: each
 * calculation starts from their text, and both directions end in UpdateDividerTotals, which reads
 * them again. Besides the controls, g_current and the handle of the combination finder keep state
 * between events. The window must be built before the calculating and mode functions run, as they
 * reach the controls by id.
 */
#include "dividercalc_window.h"

#include <gtk/gtk.h>

#include <cmath>
#include <initializer_list>

#include "about.h"
#include "buttons.h"
#include "dividercalc_calc.h"
#include "errorreport.h"
#include "numbertext.h"
#include "numericfilter.h"
#include "panels.h"
#include "sibling.h"
#include "valuetext.h"
#include "valuetext_messages.h"

namespace dividercalc {

namespace {

constexpr int kPattern = 0;
constexpr unsigned kKeyF11 = 0xffc8;
constexpr uint32_t kBoxBack = 0xFAFAFA, kResultBack = 0xF2F2F2, kArrowGrey = 0x555555;

// The power is figured from this and not from the current field, which holds five decimals: 3 µA
// would read back as 0. UpdateDividerTotals sets it; editing a field alone does not.
double g_current = 0.002;  // the current of the last totals, at full precision
tk::Sibling g_finder{tk::kCombinationFinder};

void Message(const std::string& text) { gui::MessageBox(kTitle, text); }

bool LoadPicture(int image, const char* name) {
  return gui::LoadImageResource(image, std::string("/ohmix/dividercalc/") + name);
}

// The resistors are magnitudes; Uin and Ugnd keep their signs.
Chain ReadChain() {
  Chain c;
  c.r1 = tk::ReadFieldValue(kFieldR1, 0);
  c.r2 = tk::ReadFieldValue(kFieldR2, 0);
  c.r3 = tk::ReadFieldValue(kFieldR3, 0);
  c.r4 = tk::ReadFieldValue(kFieldR4, 0);
  c.uin = tk::ReadFieldValue(kFieldUin, 1);
  c.ugnd = tk::ReadFieldValue(kFieldUgnd, 1);
  return c;
}

void Enable(std::initializer_list<int> controls, bool enabled) {
  for (int c : controls) gui::DisableControl(c, !enabled);
}

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kTitle, "Spannungsteiler mit Extras.\nSpannungs-/Widerstandsberechnung.");
  tk::AboutWindow(c);
}

// Takes the focused control. The range test relies on the ids of R2 and R3 lying between those of
// R1 and R4, with no other control among them; with the focus elsewhere nothing happens. The
// resistance is read from the field as it stands, while the current is that of the last totals:
// 0.002 A through 7500 ohms gives 0.03 W.
void ShowPower(int control) {
  if (control < kFieldR1 || control > kFieldR4) return;
  Message(PowerText(g_current, tk::ReadFieldValue(control, 0)));
}

// Returns false for the close button alone, and HandleEvent passes that on to its caller. The
// other controls answer true, even when a calculation ended in a message.
bool HandleControl(const gui::Event& e) {
  switch (e.object) {
    case kCloseButton: return false;
    case kAboutPicture: OpenAbout(); break;
    case kFieldR1: case kFieldR2: case kFieldR3: case kFieldR4:
      if (e.subType == gui::ControlChange) tk::NumericEntryFilter(e.object, kPattern);
      break;
    case kCalculateButton:
      if (gui::GetState(kDirection) == kCalcVoltages) CalcDividerVoltages();
      else CalcDividerResistors();
      break;
    case kDirection: case kSpecialMode: case kGivenTotal: case kLockPot: UpdateDividerMode(); break;
    case kPotMenuButton: gui::ShowPopupMenu(kPotMenu, kMainWindow); break;
    case kClearU2: gui::SetText(kFieldU2, ""); break;
    case kCombinationButton: LaunchCombinationFinder(); break;
    default: break;
  }
  return true;
}

bool HandleMainWindow(const gui::Event& e) {
  switch (e.code) {
    case gui::CloseEvent: return false;
    // Shortcuts and the potentiometer popup arrive here together. Popup items use their menu
    // position 1 to 37 as id, so the two shortcut ids, tested first, must lie outside that range
    // or they would hide a value.
    case gui::MenuEvent:
      // Return is turned into a click on the calculate button, so both ways run the same branch of
      // HandleControl.
      if (e.object == kItemCalculate)
        gui::PostEvent(gui::ControlEvent, kMainWindow, kCalculateButton, gui::ControlLeftClick);
      else if (e.object == kItemPower) ShowPower(gui::GetActiveControl());
      else if (e.object >= 1 && e.object <= kPotCount) ApplyPotValue(e.object);
      return true;
    case gui::ControlEvent: return HandleControl(e);
    default: return true;
  }
}

// The downward triangle of the potentiometer button, drawn on a transparent 16x16 image.
void SetArrowPicture(int button) {
  GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
  if (!p) return;
  gdk_pixbuf_fill(p, 0);
  guchar* px = gdk_pixbuf_get_pixels(p);
  const int stride = gdk_pixbuf_get_rowstride(p);
  // Row i starts at x = 3 + i and is 10 - 2 * i pixels wide: 10, 8, 6, 4 and 2 pixels on y = 5 to
  // 9. The last pass, i = 5, has width 0 and draws nothing.
  for (int i = 0; i <= 5; ++i) {
    for (int x = 3 + i; x < 3 + i + 10 - 2 * i; ++x) {
      guchar* at = px + (5 + i) * stride + x * 4;
      at[0] = (kArrowGrey >> 16) & 0xFF;
      at[1] = (kArrowGrey >> 8) & 0xFF;
      at[2] = kArrowGrey & 0xFF;
      at[3] = 0xFF;
    }
  }
  GtkWidget* image = gtk_bin_get_child(GTK_BIN(gui::Widget(button)));
  if (image && GTK_IS_IMAGE(image)) gtk_image_set_from_pixbuf(GTK_IMAGE(image), p);
  g_object_unref(p);
}

void Field(int id, int x, int y, const char* text, const std::string& tip) {
  gui::TextField(id, x, y, 70, 26, text);
  gui::SetToolTip(id, tip);
}

void ResultField(int id, int x, int y, const char* text, const char* tip) {
  gui::TextField(id, x, y, 90, 26, text, gui::kReadOnly);
  gui::SetControlColor(id, gui::kColorBack, kResultBack);
  gui::SetToolTip(id, tip);
}

// The starting texts form a solved divider: 7500 + 125 + 125 + 7250 = 15000 ohms, 30 V across them
// drive 0.002 A, and the taps follow as 0.5, 0.25 and 0 V. Nothing is calculated at start, so
// changing one text means changing its partners and the starting g_current too.
void BuildChainBox() {
  tk::ColouredContainer(kChainBox, 5, 35, 250, 330, kBoxBack);
  gui::ImageControl(kSchematic, 26, 40, 125, 260, kImageSchematic);
  // Drawn on the box itself, so the labels over it stay visible.
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(gui::Widget(kSchematic)), FALSE);
  gui::Label(-1, 5, 18, 43, 22, "Uin", gui::kAlignRight);
  gui::Label(-1, 5, 296, 43, 22, "Ugnd", gui::kAlignRight);
  gui::Label(-1, 100, 50, 60, 22, "R 4...1");
  gui::Label(-1, 180, 80, 60, 22, "U 1...3");
  const std::string f11 = "\n<F11> zeigt die aktuelle Bauteil-Leistung, falls fokussiert!";
  Field(kFieldUin, 50, 14, "15",
        "Eingabe der potentialhöheren Gleich- oder größeren Wechselspannung. Oder 100 für %uale Berechnung.");
  Field(kFieldR4, 85, 70, "7250", "Widerstandswert für linksseitigen R4." + f11);
  Field(kFieldU1, 160, 102, "0.5", "Obere Teilspannung, siehe links.");
  Field(kFieldR3, 85, 125, "125", "Widerstandswert für linksseitigen R3." + f11);
  Field(kFieldU2, 160, 150, "0.25", "Mittlere Teilspannung (= Teilerspannung, Spannung am Schleifer), siehe links.");
  gui::ImageControl(kClearU2, 232, 155, 16, 16, kImageClear);
  gui::SetToolTip(kClearU2, "Löscht nebenstehenden Spannung (für 'Locked potentiometer value-mode').");
  gui::ImageButton(kPotMenuButton, 5, 170, 26, 26, -1);
  SetArrowPicture(kPotMenuButton);
  gui::SetToolTip(kPotMenuButton, "Auswahl eines gängigen Gesamtwertes (oder '0' zum eliminieren) für das Poti. "
                                  "Schaltet auf Spannungsberechnung und berechnet neu.");
  Field(kFieldR2, 85, 175, "125", "Widerstandswert für linksseitigen R2." + f11);
  Field(kFieldU3, 160, 200, "0", "Untere Teilspannung, siehe links.");
  Field(kFieldR1, 85, 230, "7500", "Widerstandswert für linksseitigen R1." + f11);
  gui::Label(-1, 120, 265, 25, 22, "I", gui::kAlignRight);
  ResultField(kFieldCurrent, 150, 261, "0.002", "Ausgabefeld: Gesamtstrom durch die Widerstände.");
  gui::Label(-1, 120, 295, 25, 22, "∑R", gui::kAlignRight);
  ResultField(kFieldTotal, 150, 291, "15000", "Ausgabefeld: Aktueller Gesamtwiderstand.");
  // Sums of the largest resistors and currents from the smallest.
  gui::FitFieldText(kFieldTotal, "888888888.8");
  // A resistor solved from the taps, beside the largest others the fields take.
  for (int c : {kFieldR1, kFieldR2, kFieldR3, kFieldR4}) gui::FitFieldText(c, "888888888.8");
  gui::FitFieldText(kFieldCurrent, "8888.88888");
  Field(kFieldUgnd, 50, 292, "-15",
        "Eingabe der potentialniedrigeren Gleich- oder kleineren Wechselspannung. Oder das untere Verhältnis für "
        "%uale Berechnung.");
  gui::CloseControlList();
}

void BuildModeControls() {
  gui::ComboBox(kDirection, 260, 35, 125, 28);
  gui::AddComboItem(kDirection, -1, "Calc voltages");
  gui::AddComboItem(kDirection, -1, "Calc resistors");
  gui::SetState(kDirection, kCalcVoltages);
  gui::SetToolTip(kDirection, "Auswahl der Spannungs- oder Widerstandsberechnung.");
  gui::CheckBox(kSpecialMode, 255, 65, 120, 26, "Special mode");
  gui::SetToolTip(kSpecialMode, "Aktivierung eines speziellen Modus zur Widerstandsberechnung, siehe unten.");
  gui::OptionButton(kGivenTotal, 260, 95, 120, 26, "∑R active");
  gui::SetToolTip(kGivenTotal, "Setzt einen Gesamtwiderstand lt. Eingabefeld bei ∑R zur Berechnung der Widerstände.");
  gui::OptionButton(kLockPot, 260, 150, 130, 26, "Lock pot. values");
  gui::SetToolTip(kLockPot, "Fixiert den Gesamtwiderstand des Potis auf die Spannungen U1 + U3 für die Berechnung "
                            "der äußeren Widerstände.");
  // Chosen while special mode is still off, so that switching it on begins with the locked
  // potentiometer.
  gui::SetState(kLockPot, 1);
  for (int c : {kSpecialMode, kGivenTotal, kLockPot}) tk::FitCaption(c, 24);
  gui::Label(kLabelTotal, 270, 124, 55, 22, "∑R");
  gui::TextField(kFieldGivenTotal, 315, 120, 70, 26, "22000");
  Enable({kSpecialMode, kGivenTotal, kLabelTotal, kFieldGivenTotal, kLockPot}, false);
}

void BuildButtons() {
  gui::Button(kCombinationButton, 265, 195, 120, 46, "Use E-Series-\nModul...");
  // A click must leave the focus in the field the user was in, because CombinationArgument takes
  // its value from the focused control. With the usual focus change it would find the button
  // instead and hand over nothing.
  gtk_button_set_focus_on_click(GTK_BUTTON(gui::Widget(kCombinationButton)), FALSE);
  gui::SetToolTip(kCombinationButton,
                  "Startet 'E-Series-Combis'-Modul zur Ermittelung von Widerstandskombinationen für spezielle Wert. "
                  "Auf Linux wird der Wert unter dem Cursor als gesuchter Wert übergeben.");
  tk::CalculateButton(kCalculateButton, 270, 250, 115, 36);
  gui::SetToolTip(kCalculateButton, "Berechnung der Werte nach aktueller Einstellung.");
  tk::StockButton(kSaveButton, 270, 290, 115, 36, "gtk-save");
  gui::DisableControl(kSaveButton, true);
  tk::StockButton(kCloseButton, 270, 330, 115, 36, "gtk-close");
}

void PotValueMenu() {
  gui::CreatePopupMenu(kPotMenu);
  for (int item = 1; item <= kPotCount; ++item) gui::AddMenuItem(kPotMenu, item, vt::WriteNumber(PotValue(item), 0));
}

}  // namespace

// Pictures are loaded before the image controls that name them, and g_current is set back to match
// the starting texts in case the window is built again. If the window can't be opened, the result
// is false and no control is created.
bool BuildDividerWindow() {
  tk::CompileFilterPattern(kPattern, kResistorPattern);
  if (!gui::OpenWindow(kMainWindow, -1, -1, 390, 370, kTitle, gui::kWindowNormal)) return false;
  LoadPicture(kImageAbout, "about.png");
  LoadPicture(kImageSchematic, "divider.png");
  LoadPicture(kImageClear, "clear.png");
  g_current = 0.002;
  gui::ImageControl(kAboutPicture, 340, 2, 48, 22, kImageAbout);
  BuildChainBox();
  BuildModeControls();
  BuildButtons();
  PotValueMenu();
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::AddShortcut(kMainWindow, kKeyF11, 0, kItemPower);
  return true;
}

bool HandleEvent(const gui::Event& e) {
  if (tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst)) return true;
  if (e.window == kMainWindow) return HandleMainWindow(e);
  return true;
}

void EndSiblings() { tk::EndSibling(g_finder); }

void CalcDividerVoltages() {
  Taps t;
  const DividerError err = CalcTapVoltages(ReadChain(), t);
  if (err != DividerError::kNone) {
    Message(ErrorText(err));
    return;
  }
  gui::SetText(kFieldU3, TapText(t.u3));
  gui::SetText(kFieldU2, TapText(t.u2));
  gui::SetText(kFieldU1, TapText(t.u1));
  UpdateDividerTotals();
}

// Without special mode the request keeps its default, the present total. In special mode a chosen
// kLockPot decides for the locked potentiometer, otherwise the given total counts; if that can't
// be read, the call ends before anything is calculated.
void CalcDividerResistors() {
  ResistorRequest q;
  q.chain = ReadChain();
  q.taps.u3 = tk::ReadFieldValue(kFieldU3, 1);
  q.taps.u2 = tk::ReadFieldValue(kFieldU2, 1);
  q.taps.u1 = tk::ReadFieldValue(kFieldU1, 1);
  if (gui::GetState(kSpecialMode) == 1) {
    q.mode = gui::GetState(kLockPot) == 1 ? ScaleMode::kLockedPot : ScaleMode::kGivenTotal;
    if (q.mode == ScaleMode::kGivenTotal) {
      const std::optional<double> total = tk::ReadNumberField(kFieldGivenTotal);
      if (!total) return;
      q.givenTotal = *total;
    }
  }
  const ResistorResult r = CalcResistors(q);
  if (r.error != DividerError::kNone) {
    Message(ErrorText(r.error));
    return;
  }
  // A middle tap that read as 0 is filled in, for instance with 0.25 between 0.5 and 0, so the
  // next run takes it as a given voltage.
  if (r.u2Replaced) gui::SetText(kFieldU2, TapText(r.u2));
  // This is a warning only: the resistors are still written below.
  if (r.negative) Message("There are neg. resistor value!\nSome errors with the voltages?");
  gui::SetText(kFieldR1, ResistorText(r.r1));
  gui::SetText(kFieldR2, ResistorText(r.r2));
  gui::SetText(kFieldR3, ResistorText(r.r3));
  gui::SetText(kFieldR4, ResistorText(r.r4));
  // Reads the resistors back from their fields, so total and current belong to the values rounded
  // to one decimal, not to the exact solution.
  UpdateDividerTotals();
}

void UpdateDividerTotals() {
  const Chain c = ReadChain();
  const double total = ChainTotal(c);
  g_current = ChainCurrent(c);
  gui::SetText(kFieldCurrent, total == 0 ? "" : CurrentText(g_current));
  gui::SetText(kFieldTotal, TotalText(total));
}

// What can be typed follows from what is computed. For voltages the resistors are inputs and the
// taps results; for resistors it is the reverse. Special mode opens R2 and R3 again when the
// potentiometer is locked, as their sum then sets the scale, or else the field for the given
// total.
void UpdateDividerMode() {
  if (gui::GetState(kDirection) == kCalcVoltages) {
    Enable({kSpecialMode, kFieldU1, kFieldU2, kFieldU3, kGivenTotal, kLockPot}, false);
    Enable({kFieldR1, kFieldR2, kFieldR3, kFieldR4}, true);
    return;
  }
  Enable({kSpecialMode, kFieldU1, kFieldU2, kFieldU3}, true);
  if (gui::GetState(kSpecialMode) != 1) {
    Enable({kGivenTotal, kLockPot, kFieldR1, kFieldR2, kFieldR3, kFieldR4, kLabelTotal, kFieldGivenTotal}, false);
    return;
  }
  Enable({kGivenTotal, kLockPot}, true);
  const bool locked = gui::GetState(kLockPot) == 1;
  Enable({kFieldR1, kFieldR4}, false);
  Enable({kFieldR2, kFieldR3}, locked);
  Enable({kLabelTotal, kFieldGivenTotal}, !locked);
}

// R2 and R3 share the value equally, which puts the slider in the middle: item 12, 470 ohms,
// writes 235 into both, and item 1 writes 0.
void ApplyPotValue(int item) {
  const std::string half = PotHalfText(vt::WriteNumber(PotValue(item), 0));
  gui::SetText(kFieldR2, half);
  gui::SetText(kFieldR3, half);
}

std::string CombinationArgument() {
  // The value comes from whichever text entry has the focus, a voltage field included. Another
  // kind of control, or no focus at all, gives an empty argument.
  const int focused = gui::GetActiveControl();
  GtkWidget* w = focused >= 0 ? gui::Widget(focused) : nullptr;
  if (!w || !GTK_IS_ENTRY(w)) return "";
  return CombinationArgumentOf(gui::GetText(focused));
}

void LaunchCombinationFinder() {
  tk::StartOrRaise(g_finder, CombinationArgument());
}

}  // namespace dividercalc
