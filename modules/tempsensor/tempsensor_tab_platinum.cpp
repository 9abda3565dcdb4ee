// Tab 1 "PRT (PTx)": platinum sensors with standard and individually fitted coefficients.
#include <gtk/gtk.h>

#include <array>
#include <cmath>

#include "buttons.h"
#include "errorreport.h"
#include "listview.h"
#include "numbertext.h"
#include "panels.h"
#include "platinum_calc.h"
#include "tempsensor_calc.h"
#include "tempsensor_files.h"
#include "tempsensor_window.h"

namespace tempsensor {

namespace {

// Two background colours tell the coefficient groups apart: this one for the basic fields, the
// next for the individually fitted ones.
constexpr uint32_t kBasicBack = 0xFFFFF0;
constexpr uint32_t kIndividualBack = 0xC8E1FF;

// ---- Procedures of the calculator, the fit, the files and the clipboard ----

void ApplyPrtType() {
  const auto types = PrtTypes();
  // The index can be used directly on PrtTypes because the combo box is filled from the same list
  // in the same order. A negative index, with nothing selected, changes no field.
  const int index = gui::GetState(kPrtType);
  if (index < 0 || index >= static_cast<int>(types.size())) return;
  const PrtType& t = types[static_cast<size_t>(index)];
  gui::SetText(kPrtR0, vt::WriteNumber(t.r0));
  gui::SetText(kPrtA, vt::WriteNumber(t.a));
  gui::SetText(kPrtB, vt::WriteNumber(t.b));
  // C is for display only: PrtCoefficientSet reads R0, A and B but never this field.
  gui::SetText(kPrtC, PrtCoefficientText(t.c));
}

void PrtResistanceFromTemperature() {
  const std::optional<double> t = DecimalPointValue(kPrtCalcT);
  // An unreadable temperature or coefficient ends the calculation and leaves the resistance field
  // as it was.
  if (!t) return;
  if (const std::optional<PrtModel> k = PrtCoefficientSet(0))
    gui::SetText(kPrtCalcR, vt::WriteNumber(PrtResistance(*k, *t), 6));
}

// Fills the empty one of R and T; with both filled, T from R.
void PrtCalculator() {
  // With an empty R and T at 25 the resistance is filled in and the function returns; with R at
  // 109.7 the temperature is overwritten, whatever it held. When both are empty, r stays 0 and the
  // temperature for 0 Ω is shown.
  double r = 0;
  if (DecimalPointText(kPrtCalcR).empty()) {
    if (!DecimalPointText(kPrtCalcT).empty()) {
      PrtResistanceFromTemperature();
      return;
    }
  } else {
    const std::optional<double> typed = DecimalPointValue(kPrtCalcR);
    // R holds text that gives no number, so T is left alone.
    if (!typed) return;
    r = *typed;
  }
  if (const std::optional<PrtModel> k = PrtCoefficientSet(0))
    gui::SetText(kPrtCalcT, vt::WriteNumber(PrtTemperature(*k, r), 6));
}

}  // namespace

// Set 0 reads the basic fields, any other value the individual ones. The result is all or nothing:
// the first field without a number ends it, so callers never get a partly filled model.
std::optional<PrtModel> PrtCoefficientSet(int set) {
  // The fields read below are created along with the platinum tab, and the list tab asks for them
  // as well, so building the tab has to come first.
  BuildTab(kTabPlatinum);
  const bool basic = set == 0;
  std::array<double, 3> v{};
  const std::array<int, 3> fields = basic ? std::array<int, 3>{kPrtR0, kPrtA, kPrtB}
                                          : std::array<int, 3>{kIndividualR0, kIndividualA, kIndividualB};
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::optional<double> x = DecimalPointValue(fields[i]);
    if (!x) return std::nullopt;
    v[i] = *x;
  }
  // The basic set goes through StandardPrt, while the fitted one is filled by hand below and its
  // remaining members keep their defaults. This is where the two kinds of sensor part ways for
  // temperatures below zero.
  if (basic) return StandardPrt(v[0], v[1], v[2]);
  PrtModel k;
  k.r0 = v[0];
  k.a = v[1];
  k.b = v[2];
  return k;  // a fitted sensor keeps the quadratic below 0 °C
}

// For callers that want a plain number: missing coefficients come back as NaN. That has to be
// tested with std::isnan, since NaN compares unequal even to itself.
double PrtTemperature(double r, int set) {
  const std::optional<PrtModel> k = PrtCoefficientSet(set);
  return k ? PrtTemperature(*k, r) : std::nan("");
}

void BuildPlatinumTab() {
  OHMIX_LINE();
  gui::Label(-1, 5, 15, 135, 22, "Choose PRT-Type");
  gui::Label(-1, 5, 45, 135, 22, "Choose temp.-range");
  gui::ComboBox(kPrtType, 145, 10, 128, 28);
  for (const PrtType& t : PrtTypes()) gui::AddComboItem(kPrtType, -1, t.name);
  // The coefficient fields start from the fixed texts in defaults further down, not from PrtTypes.
  // Changing the type selected at the start therefore means changing those texts too.
  gui::SetState(kPrtType, 1);
  gui::SetToolTip(kPrtType, "Wählt den PT-Type und die zugehörigen Basis-Koeffizienten.");
  gui::ComboBox(kPrtRange, 145, 40, 128, 28);
  gui::AddComboItem(kPrtRange, -1, "0 ... 650°C");
  gui::SetState(kPrtRange, 0);
  gui::SetToolTip(kPrtRange, "Momentan sind nur Berechnungen für den positiven Celsius-Bereich möglich und korrekt.");

  Heading(310, 10, 200, "Basic coefficients ...");
  // The arrays run in parallel: entry k of each describes the same coefficient, and k also gives
  // the row, 30 units further down each time.
  const int basic[] = {kPrtR0, kPrtA, kPrtB, kPrtC};
  const char* names[] = {"R0", "A", "B", "C"};
  const char* defaults[] = {"100", "0.0039083", "-0.0000005775", "-4.183e-12"};
  const char* tips[] = {"Basis-Koeffizient R0 für die Standard-Kennlinie.",
                        "Basis-Koeffizient A für die Standard-Kennlinie.",
                        "Basis-Koeffizient B für die Standard-Kennlinie."};
  int labelC = -1;
  for (int k = 0; k < 4; ++k) {
    const int label = RightLabel(297, 35 + 30 * k, 32, names[k]);
    // Kept so that the label of C can be disabled together with its field at the end.
    if (k == 3) labelC = label;
    gui::TextField(basic[k], 335, 30 + 30 * k, 160, 26, defaults[k]);
    // There are only three tips; without the condition the row for C would read past the end of
    // the array.
    if (k < 3) gui::SetToolTip(basic[k], tips[k]);
  }
  Icon(kPrtInfo, 5, 80, kImageInfo);
  gui::SetToolTip(kPrtInfo, "Die Formeln werden aus Platzgründen nur noch im Manual dargestellt");

  Heading(5, 155, 240, "Calculate with basic coefficients ...");
  RightLabel(2, 180, 38, "R [Ω]");
  RightLabel(208, 180, 38, "T [°C]");
  gui::TextField(kPrtCalcR, 45, 175, 108, 26, "109.734656");
  gui::TextField(kPrtCalcT, 248, 175, 80, 26, "24.9999");
  gui::SetToolTip(kPrtCalcR, "Errechnet Temperatur aus diesem Widerstand mit Basis-Koeffizienten. Falls leer wird "
                             "dieser Wert aus einer gegebenen Temperatur errechnet.");
  gui::SetToolTip(kPrtCalcT, "Errechnete Temperatur aus dem Widerstand mit Basis-Koeffizienten. Ein leeres "
                             "Widerstands-Eingabefeld wird aus dieser Temperatur berechnet");
  gui::Button(kPrtArrow, 178, 174, 27, 27, "↔");
  gui::SetToolTip(kPrtArrow, "[Space] Errechnet Temperatur aus dem Widerstand mit Basis-Koeffizienten. Mit gegebener "
                             "Temperatur wird ein leeres Widerstands-Eingabefeld berechnet.");
  Icon(kClearPrtR, 155, 179, kImageClear);
  Icon(kClearPrtT, 331, 179, kImageClear);
  gui::Button(kTakeIndividual, 392, 178, 48, 28, "↑");
  gui::SetToolTip(kTakeIndividual, "Übernimmt temporär die Individuellen als Basis-Koeffizienten.");
  IconButton(kPrtFormula, 337, 206, kImageFormula);
  gui::ReportRightClicks(kPrtFormula);  // its menu opens on either button
  IconButton(kCopyPrt, 374, 206, kImageCopy);
  IconButton(kPastePrt, 402, 206, kImagePaste);
  IconButton(kLoadPrt, 439, 206, kImageOpen);
  IconButton(kSavePrt, 467, 206, kImageSave);
  gui::SetToolTip(kPrtFormula,
                  "Legt die Formel für Temp. / oder Widerstandsrückrechnung im 'Calc'- / 'Excel'-Format mit "
                  "wählbarem Koeffizienten-Set ins Clipboard. Die Datenzellen (Vorgaben 'A1') kann vorab angepasst "
                  "werden!");
  gui::SetToolTip(kCopyPrt, "Legt die individuellen PTx-Koeffizienten im Textformat ins Clipboard.");
  gui::SetToolTip(kPastePrt, "Lädt individuelle PTx-Koeffizienten aus dem Clipboard.");
  gui::SetToolTip(kLoadPrt, "Lädt individuelle PTx-Koeffizienten aus einer ptxco-Datei.");
  gui::SetToolTip(kSavePrt, "Speichert individuelle PTx-Koeffizienten in eine ptxco-Datei.");

  Heading(5, 214, 330, "Enter calibr. pairs to get individ. coefficients ...");
  gui::ListView(kCalibrationList, 5, 235, 295, 85, "#", 40, gui::kListGridLines);
  gui::AddColumn(kCalibrationList, 1, "Ri [Ω]", 100);
  gui::AddColumn(kCalibrationList, 2, "@ Ti [°C]", 80);
  // Line breaks separate number, resistance and temperature. The default coefficients below go
  // with this first pair: R0 · (1 + A·t + B·t²) at 9.999 °C gives about 103.986 Ω.
  gui::AddItem(kCalibrationList, -1, "1.\n103.98621\n9.999");
  gui::AddItem(kCalibrationList, -1, "2.\n107.8895\n19.999");
  gui::AddItem(kCalibrationList, -1, "3.\n111.77292\n30.001");
  const int individual[] = {kIndividualR0, kIndividualA, kIndividualB};
  const char* individualDefaults[] = {"100.062669", "3.931790588e-3", "-1.031553536e-6"};
  const char* individualTips[] = {"Individueller Koeffizient R0.", "Individueller Koeffizient A.",
                                  "Individueller Koeffizient B."};
  for (int k = 0; k < 3; ++k) {
    // Uses the first three names again; the individual set has no C.
    RightLabel(297, 240 + 30 * k, 32, names[k]);
    // Read-only for typing: these values come from the fit, a file or the clipboard, which set the
    // text from code.
    gui::TextField(individual[k], 335, 235 + 30 * k, 160, 26, individualDefaults[k], gui::kReadOnly);
    gui::SetToolTip(individual[k], individualTips[k]);
  }
  gui::Button(kApproximate, 238, 325, 257, 26, "Approximate individual coefficients ↑");
  tk::FitCaption(kApproximate, 14);
  gui::SetToolTip(kApproximate, "Errechnet individuelle Koeffizienten für nebenstehende 3-Punkt-Kalibrierung.");

  Heading(5, 338, 200, "Model ...");
  Diagram(kDeviationDiagram, 10, 360, kImageDeviationDiagram, 380, 124);
  tk::StockButton(kLoadPrtCalibration, 400, 376, 95, 34, "gtk-open");
  tk::StockButton(kSavePrtCalibration, 400, 410, 95, 34, "gtk-save");
  gui::Button(kDisplay, 400, 454, 95, 34, "");
  tk::SetButtonImageLabel(kDisplay, gtk_image_new_from_stock("gtk-refresh", GTK_ICON_SIZE_BUTTON), "Display", 0);
  gui::SetToolTip(kLoadPrtCalibration,
                  "Lädt die Wertepaare (Temperaturen und Widerstände) der Kalibrierung eines Sensors.");
  gui::SetToolTip(kSavePrtCalibration, "Speichert aktuelle Kalibrierdaten.");
  gui::SetToolTip(kDisplay, "[Enter] Aktualisiert das Diagramm mit Abweichungen aus Temperaturrückrechnung mit "
                            "Basis- und individuellen Koeffizienten. ");

  // Only the three fields that enter the calculation are coloured; C is disabled instead.
  for (int c : {kPrtR0, kPrtA, kPrtB}) gui::SetControlColor(c, gui::kColorBack, kBasicBack);
  for (int c : individual) gui::SetControlColor(c, gui::kColorBack, kIndividualBack);
  // Column 0 stays fixed because it holds the running number; only the resistance and the
  // temperature can be edited.
  for (int column : {1, 2}) tk::MakeColumnEditable(kCalibrationList, column, 1, {kMainWindow, kItemReturn});
  tk::SetColumnAlign(kCalibrationList, 0, 1.0);
  for (int c : {kTakeIndividual, kPrtFormula, kPastePrt, kCopyPrt, kLoadPrt, kSavePrt}) FlatButton(c);
  FlatButton(kPrtArrow);
  gui::DisableControl(labelC, true);
  // Disabled because an edit would have no effect: no calculation on this tab reads the field.
  gui::DisableControl(kPrtC, true);
}

// Returns true for each control it knows, even when the kind of event calls for no action, so such
// events count as handled and are not passed on.
bool HandlePlatinumControl(const gui::Event& e) {
  switch (e.object) {
    case kPrtType:
      // Reached by the user's choice and also by the event LoadPrtCalibration posts after it has
      // selected the stored type.
      if (e.subType == gui::ControlChange) ApplyPrtType();
      return true;
    case kPrtCalcR: FilterField(e, kPatternUnsigned); return true;
    case kPrtCalcT: FilterField(e, kPatternSigned3); return true;
    case kClearPrtR: gui::SetText(kPrtCalcR, ""); return true;
    case kClearPrtT: gui::SetText(kPrtCalcT, ""); return true;
    case kPrtArrow: PrtCalculator(); return true;
    case kCalibrationList:
      if (e.subType == gui::ControlRightClick) gui::ShowPopupMenu(kCalibrationMenu, kMainWindow);
      return true;
    case kApproximate: PrtCoefficientFit(); return true;
    case kTakeIndividual:
      // The texts are copied unchanged, and the type and C stay as they are. The takeover lasts
      // until the next change of type, when ApplyPrtType writes R0, A and B again.
      gui::SetText(kPrtR0, gui::GetText(kIndividualR0));
      gui::SetText(kPrtA, gui::GetText(kIndividualA));
      gui::SetText(kPrtB, gui::GetText(kIndividualB));
      return true;
    case kPrtFormula: gui::ShowPopupMenu(kPrtFormulaMenu, kMainWindow); return true;
    case kPastePrt: PastePrtCoefficients(); return true;
    case kCopyPrt: CopyPrtCoefficients(); return true;
    case kLoadPrt: LoadPrtCoefficients(); return true;
    case kSavePrt: SavePrtCoefficients(); return true;
    case kDeviationDiagram:
      if (e.subType == gui::ControlRightClick) {
        gui::SetClipboardImage(kImageDeviationDiagram);
        Message("Image copied to clipboard.");
      }
      return true;
    case kLoadPrtCalibration:
      // The fit runs at once on the rows just loaded. The diagram is posted instead of called, so
      // that it comes after the type change LoadPrtCalibration has already posted; a direct call
      // would plot with the previous type's basic coefficients. A cancelled or refused load
      // changes nothing and starts neither.
      if (LoadPrtCalibration()) {
        PrtCoefficientFit();
        gui::PostEvent(gui::ControlEvent, kMainWindow, kDisplay);
      }
      return true;
    case kSavePrtCalibration: SavePrtCalibration(); return true;
    case kDisplay: PrtDeviationPlot(); return true;
    default: return false;
  }
}

// Covers the menu of the calibration list only. Items of the formula menu are not claimed here and
// return false, like any unknown item.
bool HandlePlatinumMenu(int item) {
  switch (item) {
    case kItemDeleteLine: DeleteCalibrationRow(); return true;
    case kItemDeleteAll: gui::ClearItems(kCalibrationList); return true;
    // The argument gives the side of the insertion: 0 above, 1 below.
    case kItemAddAbove: InsertCalibrationRow(0); return true;
    case kItemAddBelow: InsertCalibrationRow(1); return true;
    case kItemImportList: ImportCalibrationList(); return true;
    default: return false;
  }
}

}  // namespace tempsensor
