/*
 * Builds the main window and turns its events into calculations on the texts of its fields.
 * HandleEvent routes an event by its window number, and only the main window's handler can end the
 * program. The control texts are the working state: the two calculations read them through the
 * value-text parser, call the solver and write back only after kOk, so refused input stays as
 * typed. BuildMainWindow has to succeed first, because the handlers address its controls by
 * number.
 */
#include "ohmwheel_window.h"

#include <gtk/gtk.h>

#include "about.h"
#include "buttons.h"
#include "errorreport.h"
#include "ohmwheel_calc.h"
#include "valuetext.h"

namespace ohmwheel {

namespace {

constexpr uint32_t kResultBack = 0xF2F2F2;
constexpr uint32_t kCapacitorBack = 0xC8FFFF;

bool LoadPicture(int image, const char* name) {
  return gui::LoadImageResource(image, std::string("/ohmix/ohmwheel/") + name);
}

void ShowMessage(Outcome outcome) { gui::MessageBox(kShortTitle, Message(outcome)); }

// Reads a field through the value-text parser; an unusable text leaves the value 0.
double ReadField(int field, std::string* normalised = nullptr) {
  // The solver takes 0 as "not given", so an empty or unreadable field needs no flag of its own.
  double v = 0;
  std::string s = vt::NormalizeSIValue(gui::GetText(field), v, 0, field);
  if (normalised) *normalised = s;
  return v;
}

void ResultField(int id, int x, int y) {
  gui::TextField(id, x, y, 100, 26, "", gui::kReadOnly);
  gui::SetControlColor(id, gui::kColorBack, kResultBack);
}

void RightLabel(int x, int y, int w, const char* text) { gui::Label(-1, x, y, w, 22, text, gui::kAlignRight); }

// HandleEvent passes the same window and first control number to tk::HandleAboutEvent, so both
// places have to change together.
void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle, "Berechnungen zu Spannung, Strom, Widerstand u. Leistung.");
  tk::AboutWindow(c);
}

bool HandleMainWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent) return false;
  // Return arrives as a menu event. The event code has to be tested along with the object, because
  // kItemCalculate and kFieldCapacity are both 13.
  if (e.code == gui::MenuEvent && e.object == kItemCalculate) CalcOhmsLaw();
  if (e.code != gui::ControlEvent) return true;
  // The subtype is not looked at, so a right click or double click on a clear icon works like a
  // left click.
  switch (e.object) {
    case kCalculateButton: CalcOhmsLaw(); break;
    case kClearU: gui::SetText(kFieldU, ""); break;
    case kClearI: gui::SetText(kFieldI, ""); break;
    case kClearR: gui::SetText(kFieldR, ""); break;
    case kClearP: gui::SetText(kFieldP, ""); break;
    case kTakeOver: TakeCapacitorImpedance(); break;
    case kWheelButton: OpenFormulaWheel(); break;
    case kAboutPicture: OpenAbout(); break;
    case kCloseButton: return false;
    default: break;
  }
  return true;
}

void HandleWheelWindow(const gui::Event& e) {
  if (!gui::IsWindow(kWheelWindow)) return;
  // Unlike the icons of the main window, the picture reacts to a left click alone; a right click
  // leaves the wheel open.
  const bool close = e.code == gui::CloseEvent || e.code == gui::WindowLeftClick ||
                     e.code == gui::DeactivateEvent || (e.code == gui::MenuEvent && e.object == kItemEscape) ||
                     (e.code == gui::ControlEvent && e.object == kWheelPicture &&
                      e.subType == gui::ControlLeftClick);
  if (close) gui::CloseWindow(kWheelWindow);
}

}  // namespace

bool BuildMainWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 630, 245, kMainTitle, gui::kWindowNormal)) return false;
  LoadPicture(kImageAbout, "about.png");
  LoadPicture(kImageClear, "clear.png");
  LoadPicture(kImageTakeOver, "takeover.png");

  gui::ImageControl(kAboutPicture, 575, 4, 48, 24, kImageAbout);
  gui::Label(-1, 5, 28, 210, 40, "Enter exactly TWO of the input fields ...", gui::kAlignLeft | gui::kLabelWrap);
  gui::Label(-1, 245, 28, 210, 40, "For sine ...");

  // The five arrays run in parallel: index k is one quantity in all of them. For k = 2 that is R,
  // with its label at y 130, its field at y 125 and the clear icon kClearR.
  const int rows[] = {70, 100, 130, 160};
  const char* names[] = {"U [V]", "I [A]", "R [Ω]", "P [W]"};
  const int fields[] = {kFieldU, kFieldI, kFieldR, kFieldP};
  const int clears[] = {kClearU, kClearI, kClearR, kClearP};
  // Exactly two defaults are filled, so Return right after the start already solves: 10 V and 4 Ω
  // give 2.5 A and 25 W.
  const char* defaults[] = {"10", "", "4", ""};
  for (int k = 0; k < 4; ++k) {
    RightLabel(5, rows[k], 50, names[k]);
    gui::TextField(fields[k], 60, rows[k] - 5, 150, 26, defaults[k]);
    gui::ImageControl(clears[k], 212, rows[k], 16, 16, kImageClear);
  }

  RightLabel(300, 70, 36, "≙ Up");
  RightLabel(300, 100, 36, "≙ Ip");
  RightLabel(455, 70, 50, "≙ Upp");
  RightLabel(455, 100, 50, "≙ Ipp");
  ResultField(kFieldUp, 340, 65);
  ResultField(kFieldUpp, 507, 65);
  ResultField(kFieldIp, 340, 95);
  ResultField(kFieldIpp, 507, 95);

  gui::ImageControl(kTakeOver, 250, 130, 16, 16, kImageTakeOver);
  RightLabel(266, 130, 70, "Capacity");
  gui::TextField(kFieldCapacity, 340, 125, 100, 26, "100n");
  gui::SetControlColor(kFieldCapacity, gui::kColorBack, kCapacitorBack);
  gui::Label(kLabelFarad, 442, 130, 12, 22, "F");
  RightLabel(455, 130, 50, "Freq.");
  gui::TextField(kFieldFrequency, 507, 125, 100, 26, "10k");
  gui::SetControlColor(kFieldFrequency, gui::kColorBack, kCapacitorBack);
  gui::Label(-1, 608, 130, 20, 22, "Hz");

  gui::Button(kWheelButton, 485, 195, 140, 44, "");
  tk::SetButtonImageLabel(kWheelButton, gtk_image_new_from_stock("gtk-go-forward", GTK_ICON_SIZE_MENU),
                          "Ohm's law\nDIVA-wheel   ", 1);
  // The button cannot take the keyboard focus, so Tab passes over it and a click leaves the focus
  // where it was.
  gtk_widget_set_can_focus(gui::Widget(kWheelButton), FALSE);
  tk::StockButton(kCloseButton, 10, 200, 140, 36, "gtk-close");
  tk::CalculateButton(kCalculateButton, 160, 200, 160, 36);

  gui::SetToolTip(kFieldU, "=Spannung / Udc. For sinus: ≙ Ueff, Up= ⨉√2, Upp= ⨉2⨉√2.");
  gui::SetToolTip(kFieldI, "=Strom / Idc. For sinus: ≙ Ieff, Ip= ⨉√2, Ipp= ⨉2⨉√2.");
  gui::SetToolTip(kFieldR,
                  "=Impedanz. For AC you can drag/paste 'Widerstand/reactance' from 'RLC Calcualtion', 'Imped.' "
                  "from '(Active) Filter - Passive...-'-Module or the capacity at the right!");
  gui::SetToolTip(kFieldP, "=el. Leistung / el. power.");
  gui::SetToolTip(kTakeOver, "Übernimmt die errechn. Kondensator-Impedanz als 'R'.");

  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  return true;
}

bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    case kWheelWindow: HandleWheelWindow(e); return true;
    default: return true;
  }
}

// Success fills all four input fields, so a second run finds four values above 0 and gives
// kNotTwoGiven. Two fields have to be cleared before the next calculation, which is what the clear
// icons are for.
void CalcOhmsLaw() {
  OHMIX_LINE();
  const double u = ReadField(kFieldU);
  const double i = ReadField(kFieldI);
  const double r = ReadField(kFieldR);
  const double p = ReadField(kFieldP);
  OHMIX_LINE();
  OhmTexts t;
  const Outcome outcome = SolveOhmsLaw(u, i, r, p, t);
  if (outcome != Outcome::kOk) {
    ShowMessage(outcome);
    return;
  }
  OHMIX_LINE();
  gui::SetText(kFieldU, t.u);
  gui::SetText(kFieldI, t.i);
  gui::SetText(kFieldR, t.r);
  gui::SetText(kFieldP, t.p);
  gui::SetText(kFieldUp, t.up);
  gui::SetText(kFieldUpp, t.upp);
  gui::SetText(kFieldIp, t.ip);
  gui::SetText(kFieldIpp, t.ipp);
}

void TakeCapacitorImpedance() {
  OHMIX_LINE();
  std::string frequencyText, capacityText;
  // The normalised texts are kept beside the numbers, since they are written back once the
  // reactance is known.
  const double f = ReadField(kFieldFrequency, &frequencyText);
  const double c = ReadField(kFieldCapacity, &capacityText);
  OHMIX_LINE();
  std::string xc;
  const Outcome outcome = CapacitorReactance(c, f, xc);
  if (outcome != Outcome::kOk) {
    ShowMessage(outcome);
    return;
  }
  gui::SetText(kFieldR, xc);
  // Surplus decimals are cut, not rounded: 0.000000123456789 comes back as 123.4567n.
  gui::SetText(kFieldCapacity, vt::LimitDecimals(capacityText, 4));
  gui::SetText(kFieldFrequency, vt::LimitDecimals(frequencyText, 4));
}

void OpenFormulaWheel() {
  OHMIX_LINE();
  // An open wheel is replaced in its own window: a wheel closed while it has the focus makes the window manager
  // hand the focus back to the main window, a focus loss the new wheel would take for a dismissal.
  if (gui::IsWindow(kWheelWindow)) {
    // The control lets go of the picture before the image is freed, so it does not refer to a
    // freed image in between.
    gui::SetImage(kWheelPicture, -1);
    gui::FreeImage(kImageWheel);
  } else {
    if (!gui::OpenWindow(kWheelWindow, -1, -1, 360, 360, kWheelTitle,
                         gui::kWindowBorderless | gui::kWindowCentered, kMainWindow))
      return;
    gui::SetWindowColor(kWheelWindow, 0xFFFFFF);
    gui::AddShortcut(kWheelWindow, gui::kKeyEscape, 0, kItemEscape);
    gui::ImageControl(kWheelPicture, 0, 0, 360, 360);
  }
  // Both branches end here. If loading fails, the wheel window stays open without a picture.
  if (LoadPicture(kImageWheel, "wheel.png")) gui::SetImage(kWheelPicture, kImageWheel);
}

}  // namespace ohmwheel
