/*
 * Builds the tankcalc window and connects it to the calculations. Events arrive in HandleEvent,
 * which passes them on by window; the main window's handler then starts a calculation, changes
 * captions or locks a field. The controls themselves hold the state: the selected options and
 * field texts are read afresh for each calculation, and no copy is kept here. The option buttons'
 * numbers double as the values of Mode and Edited, so these enums have to be changed together.
 */
#include "tankcalc_window.h"

#include <gtk/gtk.h>

#include "about.h"
#include "buttons.h"
#include "errorreport.h"
#include "tankcalc_calc.h"

namespace tankcalc {

namespace {

constexpr uint32_t kResultBack = 0xF2F2F2;

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle, "Berechnungen zu L und C, Reaktanz (Blindwiderstände) und Resonanz.");
  tk::AboutWindow(c);
}

// A frame whose title is drawn in the bold desktop font.
void BoldFrame(int id, int x, int y, int w, int h, const char* title) {
  gui::Frame(id, x, y, w, h, title);
  gui::SetControlFont(id, kFontBold);
}

// Falls back to Coil when neither of the other options is set, the same option that is preselected
// at the start.
Mode SelectedMode() {
  if (gui::GetState(kModeCapacitor) == 1) return Mode::Capacitor;
  if (gui::GetState(kModeFrequency) == 1) return Mode::Frequency;
  return Mode::Coil;
}

Edited SelectedQuantity() {
  if (gui::GetState(kEditFirst) == 1) return Edited::First;
  if (gui::GetState(kEditSecond) == 1) return Edited::Second;
  return Edited::Reactance;
}

// Maps the computed quantity to the field that shows it; this has to agree with the fields locked
// in SetComputedField.
int FieldOf(Edited edited) {
  switch (edited) {
    case Edited::First: return kFieldA;
    case Edited::Second: return kFieldB;
    case Edited::Reactance: break;
  }
  return kFieldX;
}

// Reads a field and writes its normalised text back at once.
double ReadField(int field) {
  double v = 0;
  // The field number goes along so that invalid characters bring the focus back to this field; v
  // then stays 0 and the calculation usually stops at a zero divisor.
  gui::SetText(field, ReadValue(gui::GetText(field), v, field));
  return v;
}

// Returns false only to end the program, on the window's close event or the close button. A menu
// event calculates and then leaves at the next check, since it is not a control event.
bool HandleMainWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent) return false;
  if (e.code == gui::MenuEvent && e.object == kItemCalculate) CalcReactanceResonance();
  if (e.code != gui::ControlEvent) return true;
  switch (e.object) {
    case kCloseButton: return false;
    case kCalculateButton: CalcReactanceResonance(); break;
    case kModeCoil:
    case kModeCapacitor:
    // Reads the selection back from the buttons instead of using e.object, so captions and
    // calculation follow the same source.
    case kModeFrequency: SetResonanceMode(static_cast<int>(SelectedMode())); break;
    case kEditReactance:
    case kEditFirst:
    case kEditSecond: SetComputedField(static_cast<int>(SelectedQuantity())); break;
    case kAboutPicture: OpenAbout(); break;
    default: break;
  }
  return true;
}

}  // namespace

void LoadBoldFont() { tk::LoadDesktopBoldFont(kFontBold); }

bool BuildMainWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 480, 245, kMainTitle, gui::kWindowNormal)) return false;
  // Loaded before the image control that shows it.
  gui::LoadImageResource(kImageAbout, "/ohmix/tankcalc/about.png");
  gui::ImageControl(kAboutPicture, 420, 4, 48, 24, kImageAbout);

  BoldFrame(kEditFrame, 10, 30, 290, 120, "Editiere ...");
  gui::OptionButton(kEditReactance, 20, 50, 120, 25, "Widerstand");
  gui::OptionButton(kEditFirst, 20, 80, 120, 25, "Kondensator");
  gui::OptionButton(kEditSecond, 20, 110, 120, 25, "Frequenz");
  gui::SetState(kEditReactance, 1);
  gui::TextField(kFieldX, 150, 50, 110, 26, "");
  gui::TextField(kFieldA, 150, 80, 110, 26, "2n2");
  gui::TextField(kFieldB, 150, 110, 110, 26, "6.6k");
  // Matches the preselected reactance option; no event is sent at the start, so the lock is set by
  // hand.
  gui::DisableControl(kFieldX, true);
  gui::Label(kUnitX, 260, 55, 50, 22, "Ohm");
  gui::Label(kUnitA, 260, 85, 50, 22, "F");
  gui::Label(kUnitB, 260, 115, 50, 22, "Hz");

  BoldFrame(kModeFrame, 310, 30, 160, 120, "Berechnung ...");
  gui::OptionButton(kModeCoil, 320, 50, 140, 25, "Spule");
  gui::OptionButton(kModeCapacitor, 320, 80, 140, 25, "Kondensator");
  gui::OptionButton(kModeFrequency, 320, 110, 140, 25, "Frequenz");
  gui::SetState(kModeCoil, 1);

  // This caption and the other start texts repeat ModeCaptions(Mode::Coil), because
  // SetResonanceMode first runs when an option is clicked. A change to one needs the other.
  gui::Label(kResultName, 10, 170, 140, 25, "Resonanz-Spule");
  gui::TextField(kFieldResult, 150, 165, 110, 26, "", gui::kReadOnly);
  gui::SetControlColor(kFieldResult, gui::kColorBack, kResultBack);
  gui::Label(kUnitResult, 260, 170, 50, 22, "H");

  tk::StockButton(kCloseButton, 10, 200, 140, 36, "gtk-close");
  tk::StockButton(kSaveButton, 160, 200, 140, 36, "gtk-save");
  gui::DisableControl(kSaveButton, true);
  tk::CalculateButton(kCalculateButton, 310, 200, 160, 36);

  gui::SetToolTip(kFieldX,
                  "Reaktanz: Der Blindwiderstand bei Resonanz.\nBei Leitungen auch der Wellenwiderstand 'Z'.\n"
                  "Angabe von Einheit oder Exponent (z.B. 15k, 1M5 oder 10e3) ist ebenfalls möglich.");
  gui::SetToolTip(kFieldA,
                  "Die Kapazität.\n"
                  "Angabe von Einheit oder Exponent (z.B. 150p, 1n5 oder 10e-9) ist ebenfalls möglich.");
  gui::SetToolTip(kFieldB,
                  "Variables Feld: Induktivität oder Frequenz.\n"
                  "Angabe von Einheit oder Exponent (z.B. 150k, 10m5 oder 220e-3) ist ebenfalls möglich.");
  gui::SetToolTip(kFieldResult, "Variables Ergebnis.\nAbhängig von der Auswahl des Berechnungsfeldes!");

  // Return arrives as a menu event with this item and takes the same path as the calculate button.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::SetActiveControl(kCalculateButton);
  return true;
}

bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    // Closing the About window must not end the program, so its events return true whatever they
    // are.
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    default: return true;
  }
}

void CalcReactanceResonance() {
  OHMIX_LINE();
  Values read;
  read.x = ReadField(kFieldX);
  read.a = ReadField(kFieldA);
  read.b = ReadField(kFieldB);
  OHMIX_LINE();
  const Edited edited = SelectedQuantity();
  const Outcome o = Compute(SelectedMode(), edited, read);
  // Without a solution the computed field keeps its normalised old text and the result field its
  // previous value.
  if (!o.solved) return;
  gui::SetText(FieldOf(edited), o.editedText);
  // The solved quantity is already shown at this point; just the old result stays.
  if (!o.resonance) return;
  gui::SetText(kFieldResult, o.resultText);
}

// Changes captions and units but no field text and no result. A "2.2n" entered as farads is read
// as henries after switching to the capacitor mode, and the shown result stays until the next
// calculation.
void SetResonanceMode(int option) {
  const Captions c = ModeCaptions(static_cast<Mode>(option));
  gui::SetText(kEditFirst, c.optionA);
  gui::SetText(kUnitA, c.unitA);
  gui::SetText(kEditSecond, c.optionB);
  gui::SetText(kUnitB, c.unitB);
  gui::SetText(kResultName, c.resultName);
  gui::SetText(kUnitResult, c.resultUnit);
}

// Locks the field that will be computed and frees the other two in one pass, so exactly one is
// locked for the options 1 to 3.
void SetComputedField(int option) {
  gui::DisableControl(kFieldX, option == kEditReactance);
  gui::DisableControl(kFieldA, option == kEditFirst);
  gui::DisableControl(kFieldB, option == kEditSecond);
}

}  // namespace tankcalc
