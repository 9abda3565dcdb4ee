// Tab 0 "Thermistor-NTC-PTC": three calibration pairs, the Steinhart-Hart fit, the calculator and the diagram.
#include <gtk/gtk.h>

#include <array>
#include <cmath>

#include "buttons.h"
#include "errorreport.h"
#include "numbertext.h"
#include "tempsensor_calc.h"
#include "tempsensor_files.h"
#include "tempsensor_window.h"

namespace tempsensor {

namespace {

// Index k is the same calibration pair in both arrays. SteinhartHartFit also uses the index to
// find the field of a resistor the fit rejects.
constexpr std::array<int, 3> kResistanceFields = {kFieldR1, kFieldR2, kFieldR3};
constexpr std::array<int, 3> kTemperatureFields = {kFieldT1, kFieldT2, kFieldT3};

// A printf format: its two %s must stay in step with the two arguments in CoefficientTip, first
// the Steinhart-Hart letter, then the polynomial name, as in "C" and "A3".
const char* const kCoefficientTip =
    "Errechneter Koeffizient '%s' für Steinhart-Hart-Formel (%s für Polynom). Auch Eingabe aus Fremdquelle möglich. "
    "Wird durch 'Calculate' überschrieben!!!";

std::string CoefficientTip(const char* name, const char* polynomialName) {
  // GLib allocates the text, so it is copied into a std::string and then freed with g_free.
  gchar* s = g_strdup_printf(kCoefficientTip, name, polynomialName);
  std::string tip(s);
  g_free(s);
  return tip;
}

// The reverse direction of ThermistorCalculator, used when the resistance field is empty and the
// temperature field is not. It reads T first, then the coefficients, and writes only the
// resistance field.
void ResistanceFromTemperature() {
  const std::optional<double> t = DecimalPointValue(kCalcT);
  if (!t) return;
  const std::optional<SteinhartHart> m = ReadThermistorCoefficients();
  if (!m) return;
  // The reverse calculation is offered only without an A2 term. With one, the user gets a message
  // and the resistance field stays empty.
  if (m->a2 != 0) {
    Message(kPolygonModeText);
    return;
  }
  gui::SetText(kCalcR, vt::WriteNumber(ThermistorResistance(*m, *t), 4));
}

}  // namespace

// Creates the page in reading order: calibration pairs, coefficients, calculator, then diagram and
// buttons. BuildSensorWindow needs it finished before it focuses the Calculate button and draws
// the curve.
void BuildThermistorTab() {
  OHMIX_LINE();
  Heading(12, 10, 72, "R [Ω]");
  Heading(155, 10, 72, "T [°C]");
  Heading(288, 10, 210, "calculat. Steinhart-Hart coeff.");
  const char* rNames[] = {"R1", "R2", "R3"};
  const char* tNames[] = {"T1", "T2", "T3"};
  const char* rDefaults[] = {"15710", "11420", "8410"};
  const char* tDefaults[] = {"15.0", "22.0", "29.0"};
  const char* rTips[] = {"Widerstandswert der untersten Temperatur aus Kalibrierung.",
                         "Widerstandswert der mittleren Temperatur aus Kalibrierung.",
                         "Widerstandswert der obersten Temperatur aus Kalibrierung."};
  const char* tTips[] = {"Unterste Temperatur aus Kalibrierung.", "Mittleren Temperatur aus Kalibrierung.",
                         "Oberste Temperatur aus Kalibrierung."};
  for (int k = 0; k < 3; ++k) {
    // The rows start at 33, 61 and 89; labels sit 5 pixels lower to line up with the text in the
    // fields.
    const int y = 33 + 28 * k;
    RightLabel(5, y + 5, 35, rNames[k]);
    RightLabel(141, y + 5, 32, tNames[k]);
    gui::TextField(kResistanceFields[k], 43, y, 100, 26, rDefaults[k]);
    gui::TextField(kTemperatureFields[k], 179, y, 90, 26, tDefaults[k]);
    gui::SetToolTip(kResistanceFields[k], rTips[k]);
    gui::SetToolTip(kTemperatureFields[k], tTips[k]);
  }
  // Fields, names and start values are matched by index. A2 stands between B and C, so C is the
  // fourth row, at 33 + 28 * 3 = 117.
  const int coefficients[] = {kCoeffA, kCoeffB, kCoeffA2, kCoeffC};
  const char* cNames[] = {"A", "B", "A2", "C"};
  const char* cDefaults[] = {"1.124836634e-3", "2.347130797e-4", "", "8.621688296e-8"};
  for (int k = 0; k < 4; ++k) {
    RightLabel(297, 38 + 28 * k, 32, cNames[k]);
    gui::TextField(coefficients[k], 335, 33 + 28 * k, 160, 26, cDefaults[k]);
  }
  // The start values get the same background as coefficients from a fit, which is what 0 selects.
  ColourCoefficientFields(0);
  gui::SetToolTip(kCoeffA, CoefficientTip("A", "A0"));
  gui::SetToolTip(kCoeffB, CoefficientTip("B", "A1"));
  gui::SetToolTip(kCoeffA2, "Koeffizient A2 NUR für volle Polynom-Berechnung.");
  gui::SetToolTip(kCoeffC, CoefficientTip("C", "A3"));
  Icon(kPastePairs, 125, 15, kImagePaste);
  Icon(kPasteTemperatures, 251, 15, kImagePaste);
  gui::SetToolTip(kPastePairs,
                  "Lädt aus Tabellenkalkulation oder Editor DREI untereinanderstehende Kalkulationspaare R + T "
                  "(TAB-getrennt) oder Kalkulations-Widerstände.");
  gui::SetToolTip(kPasteTemperatures,
                  "Lädt aus Tabellenkalkulation oder Editor DREI untereinanderstehende Kalkulations-Temperaturen.");

  Heading(12, 134, 100, "Calculator ...");
  RightLabel(2, 159, 38, "R [Ω]");
  RightLabel(208, 159, 40, "T [°C]");
  gui::TextField(kCalcR, 43, 154, 112, 26, "10000");
  gui::TextField(kCalcT, 250, 154, 80, 26, "24.9996");
  gui::SetToolTip(kCalcR, "Eingabe eines in die Temperatur umzurechnenden Widerstandes. Falls leer wird dieser Wert "
                          "aus der Temperatur rückgerechnet.");
  gui::SetToolTip(kCalcT, "Eingabe einer in den Widerstand umzurechnende Temperatur falls das Widerstandsfeld leer "
                          "ist. Falls die Rückrechnung nicht möglich ist erscheint als Widerstand 'Nan'.");
  gui::Button(kThermistorArrow, 180, 154, 27, 27, "↔");
  // With false a mouse click leaves the keyboard focus where it was.
  FlatButton(kThermistorArrow, false);
  gui::SetToolTip(kThermistorArrow,
                  "[Space] Per Klick werden Temperatur oder Widerstand (falls leer) umgerechnet. Die Widerstands "
                  "berrechnung bei vorhandenem A2-Koeffizienten (Polygon-Modus) ist nicht möglich.");
  Icon(kClearCalcR, 157, 159, kImageClear);
  Icon(kClearCalcT, 332, 159, kImageClear);
  Icon(kThermistorInfo, 472, 160, kImageInfo);
  gui::SetToolTip(kThermistorInfo, "Die Formel wird aus Platzgründen nur noch im Manual dargestellt");

  Heading(12, 190, 100, "Model ...");
  // Creates the picture as well as the control that shows it, so this has to come before the first
  // ThermistorCurve.
  Diagram(kThermistorDiagram, 10, 214, kImageThermistorDiagram, 380, 270);
  IconButton(kThermistorFormula, 400, 213, kImageFormula);
  gui::ReportRightClicks(kThermistorFormula);  // its menu opens on either button
  IconButton(kPasteCoefficients, 439, 213, kImagePaste);
  IconButton(kCopyCoefficients, 467, 213, kImageCopy);
  IconButton(kLoadCoefficients, 439, 241, kImageOpen);
  IconButton(kSaveCoefficients, 467, 241, kImageSave);
  gui::SetToolTip(kThermistorFormula,
                  "Legt die Formel(n) für Temperatur- oder Widerstandsrückrechnung (mehrteilig) im 'Calc'- / "
                  "'Excel'-Format mit Koeffizienten ins Clipboard. Die Datenzellen (Vorgaben 'A1') kann vorab "
                  "angepasst werden!");
  gui::SetToolTip(kPasteCoefficients,
                  "Lädt Thermistor-Koeffizienten aus dem Clipboard. Kann aus 3 (SHH) oder 4 (Polynom) bestehen.");
  gui::SetToolTip(kCopyCoefficients, "Legt die Steinhart-Hart-Koeffizienten im Textformat ins Clipboard.");
  gui::SetToolTip(kLoadCoefficients, "Lädt und überschreibt SHH-Koeffizienten aus einer shhco-Datei.");
  gui::SetToolTip(kSaveCoefficients, "Speichert und überschreibt SHH-Koeffizienten in eine shhco-Datei.");
  tk::StockButton(kLoadCalibration, 400, 312, 95, 36, "gtk-open");
  tk::StockButton(kSaveCalibration, 400, 354, 95, 36, "gtk-save");
  tk::StockButton(kCloseButton, 400, 412, 95, 36, "gtk-close");
  tk::CalculateButton(kCalculateButton, 400, 452, 95, 36);
  gui::SetToolTip(kLoadCalibration, "Lädt Widerstände und Temperaturen einer gespeicherten 3-Punkt-Kalibrierung.");
  gui::SetToolTip(kSaveCalibration, "Speichert Widerstände und Temperaturen der aktuellen 3-Punkt-Kalibrierung.");
  gui::SetToolTip(kCalculateButton, "[Enter] Berechnet die Koeffizienten der aktuell eingegebenen 3-Punkt-Kalibrierung "
                                    "und stellt die Kennlinie im Diagramm dar.");
}

// Tab handler with the same contract as the others: true ends the search in HandleMainWindow,
// false passes the event on.
bool HandleThermistorControl(const gui::Event& e) {
  switch (e.object) {
    case kFieldR1: case kFieldR2: case kFieldR3: case kCalcR: FilterField(e, kPatternUnsigned); return true;
    case kFieldT1: case kFieldT2: case kFieldT3: case kCalcT: FilterField(e, kPatternSigned3); return true;
    case kPastePairs: PasteCalibrationPairs(); return true;
    case kPasteTemperatures: PasteCalibrationTemperatures(); return true;
    // These fields get no character filter; only trailing line feeds are removed here, and whether
    // the text is a number is checked when it is read.
    case kCoeffA: case kCoeffB: case kCoeffC: SanitizeCoefficientField(e.object); return true;
    case kClearCalcR: gui::SetText(kCalcR, ""); return true;
    case kClearCalcT: gui::SetText(kCalcT, ""); return true;
    // Only a right click does something, but other events of the diagram also end here and reach
    // no further tab.
    case kThermistorDiagram:
      if (e.subType == gui::ControlRightClick) {
        gui::SetClipboardImage(kImageThermistorDiagram);
        Message("Image copied to clipboard.");
      }
      return true;
    case kThermistorArrow: ThermistorCalculator(); return true;
    // The menu only offers the choice. The chosen item comes back as a menu event, and
    // HandleMainWindow calls ThermistorFormulaExport with it.
    case kThermistorFormula: gui::ShowPopupMenu(kThermistorFormulaMenu, kMainWindow); return true;
    case kPasteCoefficients: PasteThermistorCoefficients(); return true;
    case kCopyCoefficients: CopyThermistorCoefficients(); return true;
    case kLoadCoefficients: LoadThermistorCoefficients(); return true;
    case kSaveCoefficients: SaveThermistorCoefficients(); return true;
    case kLoadCalibration: LoadThermistorCalibration(); return true;
    case kSaveCalibration: SaveThermistorCalibration(); return true;
    case kCalculateButton:
      // The curve is skipped only if a calibration field isn't a number. A fit that reported an
      // error also returns true, and then the coefficient fields still hold their earlier values.
      if (SteinhartHartFit()) ThermistorCurve();
      return true;
    default: return false;
  }
}

// The field is written only if something was removed, so an event on a field without trailing line
// feeds leaves its text alone.
void SanitizeCoefficientField(int control) {
  const std::string text = gui::GetText(control);
  const std::string clean = StripTrailingLineFeeds(text);
  if (clean != text) gui::SetText(control, clean);
}

// Turns the three calibration pairs into A, B and C. The result tells whether the six fields held
// numbers, not whether the fit worked: false means a field was refused, true covers both a new set
// of coefficients and a fit error already shown.
bool SteinhartHartFit() {
  OHMIX_LINE();
  std::array<double, 3> r{}, t{};
  for (int k = 0; k < 3; ++k) {
    // Reading goes R1, T1, R2, T2, R3, T3 and stops at the first bad field. If T1 and R2 are both
    // bad, the user is sent to T1 first.
    const std::optional<double> rk = FieldValue(kResistanceFields[k]);
    if (!rk) return false;
    const std::optional<double> tk = FieldValue(kTemperatureFields[k]);
    if (!tk) return false;
    r[k] = *rk;
    t[k] = *tk;
  }
  const FitResult fit = FitSteinhartHart(r, t);
  if (fit.error != FitError::kNone) {
    // Only this error belongs to a single field, so only here can the focus go to the input to
    // correct; badResistor is used for no other error.
    if (fit.error == FitError::kResistorNotPositive) gui::SetActiveControl(kResistanceFields[fit.badResistor]);
    Message(FitMessage(fit.error));
    // Leaves before the coefficient fields are touched, so a failed fit doesn't destroy the values
    // in them.
    return true;
  }
  gui::SetText(kCoeffA, CoefficientText(fit.model.a));
  gui::SetText(kCoeffB, CoefficientText(fit.model.b));
  gui::SetText(kCoeffC, CoefficientText(fit.model.c));
  // The fit yields only three coefficients. An A2 left over from a pasted or typed polynomial
  // would otherwise mix with them and block the reverse calculation.
  gui::SetText(kCoeffA2, "");
  ColourCoefficientFields(0);
  return true;
}

// The resistance has priority: if it is filled in, T is computed even when T holds a value. Only
// with R empty and T filled does the calculation run backwards. With 10000 in R and 24.9996 in T,
// for example, T is overwritten.
void ThermistorCalculator() {
  OHMIX_LINE();
  // Stays 0 if both fields are empty; the temperature is then computed for 0.
  double r = 0;
  if (DecimalPointText(kCalcR).empty()) {
    if (!DecimalPointText(kCalcT).empty()) {
      ResistanceFromTemperature();
      return;
    }
  } else {
    // The text is not empty here but may still be no number, in which case the user has been told
    // and T keeps its old value.
    const std::optional<double> typed = DecimalPointValue(kCalcR);
    if (!typed) return;
    r = *typed;
  }
  // Without valid coefficients nothing is written; the refused coefficient field has the focus by
  // then.
  if (const std::optional<SteinhartHart> m = ReadThermistorCoefficients())
    gui::SetText(kCalcT, vt::WriteNumber(ThermistorTemperature(*m, r), 5));
}

// Collects the model from the four fields on the page, so typed or pasted coefficients count just
// like fitted ones. The caller gets all four or nothing, and the first bad field ends the reading.
std::optional<SteinhartHart> ReadThermistorCoefficients() {
  SteinhartHart m;
  // Each field is paired with a pointer into m, so the loop fills the model directly. The first
  // pair is spelled out to fix the type of the whole braced list.
  for (auto [control, value] : {std::pair{kCoeffA, &m.a}, {kCoeffB, &m.b}, {kCoeffA2, &m.a2}, {kCoeffC, &m.c}}) {
    const std::optional<double> v = DecimalPointValue(control);
    if (!v) return std::nullopt;
    *value = *v;
  }
  return m;
}

// For callers that have only a resistance. It reads the fields again at every call and can
// therefore show the message for a bad coefficient; the result is then NaN.
double ThermistorTemperature(double r) {
  std::optional<SteinhartHart> m = ReadThermistorCoefficients();
  if (!m) return std::nan("");
  // Evaluates the three-coefficient model even when the page holds an A2, whereas
  // ThermistorCalculator passes A2 on as entered.
  m->a2 = 0;
  return ThermistorTemperature(*m, r);
}

}  // namespace tempsensor
