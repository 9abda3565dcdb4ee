// Tab 3 "T↔(R/U) polynomical": temperature or resistance from a polynomial form and its coefficients.
#include <gtk/gtk.h>

#include <string>

#include "buttons.h"
#include "errorreport.h"
#include "numbertext.h"
#include "polynomial_calc.h"
#include "tempsensor_calc.h"
#include "tempsensor_files.h"
#include "tempsensor_window.h"

namespace tempsensor {

namespace {

// Typed letters become capitals.
void OnUpperCaseInsert(GtkEditable* editable, const gchar* text, gint length, gint* position, gpointer) {
  // GTK passes a negative length for text that ends in a zero byte; otherwise text may not be
  // terminated, so exactly length bytes are copied.
  const std::string typed = length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(length));
  gchar* upper = g_utf8_strup(typed.c_str(), -1);
  // Text without lower-case letters goes on to the entry's own insertion untouched; only changed
  // text takes the detour below.
  if (typed != upper) {
    // The capitals are inserted by a nested "insert-text" signal that would run this handler
    // again. Blocking finds the handler by function and data, so the nullptr must match the one
    // given to g_signal_connect in BuildPolynomialTab.
    g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(OnUpperCaseInsert), nullptr);
    gtk_editable_insert_text(editable, upper, -1, position);
    g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(OnUpperCaseInsert), nullptr);
    // The first insertion has to be stopped, or the field would receive the text twice: "b2" would
    // arrive once as "B2" and once as typed. The nested call has already moved position behind the
    // new text.
    g_signal_stop_emission_by_name(editable, "insert-text");
  }
  g_free(upper);
}

}  // namespace

// Works for two callers: with listMode 0 it converts the calculator fields of this tab, otherwise
// the rows of the list tab. All coefficients are read before either branch, so a refused field
// stops the run before a result is written.
void PolynomialCalculator(int listMode) {
  // The list can be converted before this page was ever shown, and the fields read below exist
  // only once BuildPolynomialTab has run.
  BuildTab(kTabPolynomial);
  const int form = gui::GetState(kPolyForm);
  if (form == kPolynomialSeparator) return;
  PolynomialCoefficients k;
  // The order of these pointers follows the field numbers: kPolyFieldFirst + 0 is a and + 3 is d.
  // These four terms are read without looking at a tick.
  double* const lower[] = {&k.a, &k.b, &k.c, &k.d};
  for (int i = 0; i < 4; ++i) {
    // On failure DecimalPointValue has already shown the message and focused the field, so
    // returning is enough.
    const std::optional<double> v = DecimalPointValue(kPolyFieldFirst + i);
    if (!v) return;
    *lower[i] = *v;
  }
  // An unticked term counts 0 whatever its field holds: its text is cleaned but not read.
  for (int i = 0; i < 7; ++i) {
    // The optional terms follow the four fixed ones: i = 0 is e at kPolyFieldFirst + 4, and i = 6
    // is k at kPolyFieldFirst + 10. The check boxes use the same offsets.
    const int field = kPolyFieldFirst + 4 + i;
    if (gui::GetState(kPolyCheckFirst + 4 + i) == 0) {
      DecimalPointText(field);
      k.higher[i] = 0;
      continue;
    }
    const std::optional<double> v = DecimalPointValue(field);
    if (!v) return;
    k.higher[i] = *v;
  }
  // The offset is read for every form and must be a number even if the conversion asked for is
  // only a list.
  const std::optional<double> offset = DecimalPointValue(kPolyOffset);
  if (!offset) return;
  k.offset = *offset;
  if (listMode != 0) {
    // The row's value is passed both as R/U and as T, so one function serves the forms of either
    // direction and no direction has to be chosen here.
    ConvertListRows([&](double x) { return PolynomialEvaluate(form, k, x, x); });
    return;
  }
  // Both fields are cleaned; the one the form reads must hold a number.
  DecimalPointText(kPolyX);
  DecimalPointText(kPolyT);
  // The form alone decides the direction: if it computes T, kPolyX is read and kPolyT is
  // overwritten, otherwise the reverse. What stood in the target field plays no part.
  const bool computesT = PolynomialComputesT(form);
  const std::optional<double> x = DecimalPointValue(computesT ? kPolyX : kPolyT);
  if (!x) return;
  // A form without a result for this input leaves the target field as it was.
  if (const std::optional<double> result = PolynomialEvaluate(form, k, *x, *x))
    gui::SetText(computesT ? kPolyT : kPolyX, vt::WriteNumber(*result, 5));
}

void BuildPolynomialTab() {
  OHMIX_LINE();
  Heading(5, 10, 450, "Polynomial calculation of temperature or resistance");
  gui::Label(-1, 10, 39, 68, 22, "Formula");
  gui::ComboBox(kPolyForm, 80, 35, 410, 28);
  // An entry's position is the form number that PolynomialCalculator reads back, so the order of
  // these texts must agree with the numbers used in the calculation.
  for (const char* item : PolynomialFormTexts())
    gui::AddComboItem(kPolyForm, -1, item);
  gui::SetToolTip(kPolyForm, "Auswahl der Grundformel für die die unten stehenden Koeffizienten gelten.");
  gui::Label(-1, 10, 69, 68, 22, "used for:");
  gui::TextField(kPolyUsage, 80, 64, 410, 26, "Calc. Temp. for GE AS125 Temp probe.");
  gui::SetToolTip(kPolyUsage, "Eingabe von Infos/Verwendungszweckes der Formel. Wird im Set mitgespeichert!");

  Heading(5, 95, 450, "Coefficients ...");
  // The arrays names, notes, rows and boxRows belong together by index: 0 is the offset, 1 to 11
  // are the coefficients a to k. A new term needs an entry in all four and a higher loop limit.
  const char* names[] = {"O₀", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  const char* notes[] = {"=Offset, e.g. (-)273.15", "=0th. (const.)", "=1th. (lin.)", "=2th. (quad.)",
                         "=3th. (cubic)", "=4th.", "=5th.", "=6th.", "=7th.", "=8th.", "=9th.", "=10th."};
  // The steps are 27 pixels with a few of 28 near the end, so the positions are listed instead of
  // calculated.
  const int rows[] = {120, 147, 174, 201, 228, 255, 282, 309, 336, 363, 391, 418};
  const int boxRows[] = {115, 142, 169, 196, 223, 250, 277, 304, 331, 359, 387, 414};
  // Only a to d have start values. They are read with k - 1, which the condition in the loop keeps
  // within 0 to 3.
  const char* defaults[] = {"0.0011308321392", "0.00026134434026", "-6.7113171862E-07", "1.5407455243E-07"};
  for (int k = 0; k < 12; ++k) {
    const int label = RightLabel(10, rows[k], 30, names[k]);
    // The offset and a to d belong to every calculation, so their labels are disabled here and
    // their check boxes at the end of the function.
    if (k <= 4) gui::DisableControl(label, true);
    gui::Label(-1, 225, rows[k], k == 0 ? 150 : 100, 22, notes[k]);
    // The offset has its own number; the coefficients count from kPolyCheckFirst, so k = 1 (a)
    // gives + 0 and k = 11 (k) gives + 10. The text fields follow the same rule.
    const int box = k == 0 ? kPolyCheckOffset : kPolyCheckFirst + k - 1;
    gui::CheckBox(box, 45, boxRows[k], 32, 26, "");
    if (k == 0) gui::TextField(kPolyOffset, 70, boxRows[k], 100, 26, "-273.15");
    else gui::TextField(kPolyFieldFirst + k - 1, 70, boxRows[k], 150, 26, k <= 4 ? defaults[k - 1] : "");
  }

  gui::Label(-1, 360, 255, 85, 22, "Default cell");
  gui::TextField(kDefaultCell, 447, 252, 48, 26, "A1");
  g_signal_connect(gui::Widget(kDefaultCell), "insert-text", G_CALLBACK(OnUpperCaseInsert), nullptr);
  gui::SetToolTip(kDefaultCell, "Gibt die Zelle für den Formelexport vor. Leer ist 'A1'");
  IconButton(kPolyFormula, 467, 222, kImageFormula);
  IconButton(kPastePoly, 439, 292, kImagePaste);
  IconButton(kCopyPoly, 467, 292, kImageCopy);
  IconButton(kLoadPoly, 439, 320, kImageOpen);
  IconButton(kSavePoly, 467, 320, kImageSave);
  gui::SetToolTip(kPolyFormula,
                  "Legt das aktuelle Polynom im 'Calc'- / 'Excel'-Format mit den aktiven Koeffizienten ins "
                  "Clipboard. Die Datenzelle (Vorgabe 'A1') kann im Folgefeld angepasst werden!");
  gui::SetToolTip(kPastePoly, "Lädt ab 'a' (ohne Offset) die Koeffizienten aus dem Clipboard.");
  gui::SetToolTip(kCopyPoly, "Legt ab 'a' (ohne Offset) die Koeffizienten in das Clipboard.");
  gui::SetToolTip(kLoadPoly, "Lädt ab 'a' (ohne Offset) die Koeffizienten aus einer *.plgco-Datei.");
  gui::SetToolTip(kSavePoly, "Speichert ab 'a' (ohne Offset) die Koeffizienten in eine *.plgco-Datei.");
  tk::StockButton(kLoadPolySet, 400, 365, 95, 36, "gtk-open");
  tk::StockButton(kSavePolySet, 400, 405, 95, 36, "gtk-save");
  gui::SetToolTip(kLoadPolySet, "Ladt das Set aus einer *.poly-Datei.");
  gui::SetToolTip(kSavePolySet, "Speichert das Set in eine *.poly-Datei.");

  Heading(5, 440, 470, "Calculator ...");
  RightLabel(2, 465, 98, "R [Ω] / U [mV]");
  RightLabel(258, 465, 38, "T [°C]");
  gui::TextField(kPolyX, 103, 460, 100, 26, "4739.522");
  gui::TextField(kPolyT, 298, 460, 100, 26, "0.0");
  gui::SetToolTip(kPolyX, "Eingabe von R/U in der angegebenen Einheit oder errechneter Wert.");
  gui::SetToolTip(kPolyT, "Eingabe von T in °C oder errechneter Wert.");
  gui::Button(kPolyArrow, 228, 460, 27, 27, "↔");
  FlatButton(kPolyArrow);
  gui::SetToolTip(kPolyArrow, "Errechnet je Formel und Koeffizienten R/T aus jeweils anderen Wert.");
  Icon(kClearPolyX, 205, 465, kImageClear);
  Icon(kClearPolyT, 400, 465, kImageClear);

  // The form can be preselected only after the combo box has its entries.
  gui::SetState(kPolyForm, 7);
  // The int{} gives the braced list one element type, since the other entries are sums of type
  // int.
  for (int c : {int{kPolyCheckOffset}, kPolyCheckFirst + 0, kPolyCheckFirst + 1, kPolyCheckFirst + 2, kPolyCheckFirst + 3})
    gui::DisableControl(c, true);
}

// Returns true for a control of this tab, which ends the chain of tab handlers in
// HandleMainWindow, and false to let the next handler try.
bool HandlePolynomialControl(const gui::Event& e) {
  switch (e.object) {
    // The event counts as handled whatever FilterField returns.
    case kPolyX: FilterField(e, kPatternSigned6); return true;
    case kPolyT: FilterField(e, kPatternUnsigned); return true;
    case kClearPolyX: gui::SetText(kPolyX, ""); return true;
    case kClearPolyT: gui::SetText(kPolyT, ""); return true;
    // This case also serves the Return key, for which OnReturn posts an event of this button. The
    // 0 selects the calculator fields instead of the list.
    case kPolyArrow: PolynomialCalculator(0); return true;
    case kPolyFormula: PolynomialFormulaExport(); return true;
    case kPastePoly: PastePolynomialCoefficients(); return true;
    case kCopyPoly: CopyPolynomialCoefficients(); return true;
    case kLoadPoly: LoadPolynomialCoefficients(); return true;
    case kSavePoly: SavePolynomialCoefficients(); return true;
    case kLoadPolySet: LoadPolynomialSet(); return true;
    case kSavePolySet: SavePolynomialSet(); return true;
    default: return false;
  }
}

}  // namespace tempsensor
