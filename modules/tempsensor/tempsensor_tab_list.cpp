// Tab 4 "Convert List": a column of values from the clipboard converted with the settings of another tab.
#include <gtk/gtk.h>

#include "columnpaste.h"
#include <algorithm>

#include "errorreport.h"
#include "numbertext.h"
#include "panels.h"
#include "spin.h"
#include "tempsensor_calc.h"
#include "tempsensor_window.h"

namespace tempsensor {

namespace {

// Lives at namespace level because its address is handed to the spin button's signal and must stay
// valid as long as that can fire.
tk::SpinMirror g_decimalsSpin;

constexpr const char* kInvalidResistors = "It seems, invalid resistor values are included!";

// The values are the combo box indexes, so they must follow the order in which BuildListTab adds
// its entries: the fifth entry has index 4 and is kPrtIndividualT.
enum Conversion {
  kThermistorT = 0, kThermistorR = 1, kPrtBasicT = 2, kPrtBasicR = 3, kPrtIndividualT = 4, kPrtIndividualR = 5,
  kThermocouple = 6, kPolynomial = 7,
};

// The mode the thermistor coefficients are in: four coefficients while the A2 field holds text.
std::string ThermistorModeText() {
  return gui::GetText(kCoeffA2).empty() ? "SHH mode w. 3 coefficients.)" : "Extended SHH (Polygone mode) w. 4 coefficients.)";
}

void ListThermistorTemperatures() {
  // Read once before the walk, so that every row is converted with the same coefficients. Without
  // a usable set the list stays untouched.
  const std::optional<SteinhartHart> coefficients = ReadThermistorCoefficients();
  if (!coefficients) return;
  const SteinhartHart& m = *coefficients;
  bool invalid = false;
  // The resistance must be above zero because the Steinhart-Hart equation takes its logarithm.
  // Other rows get 0 as their result, which is written like any number, not treated as a row
  // without a result. The flag keeps it to one message after the walk instead of one for each row.
  ConvertListRows([&](double r) {
    if (r > 0) return ThermistorTemperature(m, r);
    invalid = true;
    return 0.0;
  });
  if (invalid) Message(kInvalidResistors);
  gui::SetText(kListStatus, "Temperatures calculated! " + ThermistorModeText());
}

void ListThermistorResistances() {
  const std::optional<SteinhartHart> coefficients = ReadThermistorCoefficients();
  if (!coefficients) return;
  const SteinhartHart& m = *coefficients;
  // With an A2 term this direction is refused before any row is touched, so earlier results stay
  // in the list.
  if (m.a2 != 0) {
    Message(kPolygonModeText);
    return;
  }
  ConvertListRows([&](double t) { return ThermistorResistance(m, t); });
  gui::SetText(kListStatus, "Resitances calculated!");
}

// Set 0 takes the basic coefficients, any other the individual ones, as PrtCoefficientSet decides.
void ListPrtTemperatures(int set) {
  const std::optional<PrtModel> k = PrtCoefficientSet(set);
  if (!k) return;
  bool invalid = false;
  ConvertListRows([&](double r) {
    // A zero only raises the message afterwards; the row is still converted and gets its result.
    if (r == 0) invalid = true;
    return PrtTemperature(*k, r);
  });
  if (invalid) Message(kInvalidResistors);
}

void ListPrtResistances(int set) {
  const std::optional<PrtModel> k = PrtCoefficientSet(set);
  if (!k) return;
  ConvertListRows([&](double t) { return PrtResistance(*k, t); });
}

// Each branch reads the settings of the tab it stands for at the moment of the call, so changes
// made there apply without any copying. A negative state, with nothing selected, falls to the
// default and does nothing.
void ConvertList() {
  switch (gui::GetState(kListConversion)) {
    case kThermistorT: ListThermistorTemperatures(); break;
    case kThermistorR: ListThermistorResistances(); break;
    case kPrtBasicT: ListPrtTemperatures(0); break;
    case kPrtBasicR: ListPrtResistances(0); break;
    case kPrtIndividualT: ListPrtTemperatures(1); break;
    case kPrtIndividualR: ListPrtResistances(1); break;
    case kThermocouple: ThermocoupleEngine(1); break;
    case kPolynomial: PolynomialCalculator(1); break;
    default: break;
  }
}

// The first n characters (code points) of a valid UTF-8 text.
std::string FirstCharacters(const std::string& text, long n) {
  // The count is cut to the text's length because the GLib call must not step past the end. It
  // counts characters, not bytes: one character of "°C" is "°", which takes two bytes, so a cut
  // never splits a character.
  const char* end = g_utf8_offset_to_pointer(text.c_str(), std::min(n, g_utf8_strlen(text.c_str(), -1)));
  return std::string(text.c_str(), end);
}

void CopyConvertedList() {
  std::string text;
  // Sixteen bytes a row is only an estimate that saves reallocations; longer cells still fit.
  text.reserve(static_cast<size_t>(gui::CountItems(kList)) * 16);
  // Every cell ends with a line break, the last one too, and an empty result gives an empty line.
  // The copied column thus stays in step with the source rows.
  gui::ForEachColumnText(kList, 1, [&](std::string_view cell) {
    text += cell;
    text += '\n';
  });
  gui::SetClipboardText(text);
  std::string status = "Calc. values stored to clipboard!";
  switch (gui::GetState(kListConversion)) {
    case kThermistorT:
    // Adds the opening bracket only; the mode text brings the closing one.
    case kThermistorR: status += " (" + ThermistorModeText(); break;
    case kPrtBasicT: status += " (PRT, basic setting)"; break;
    case kPrtIndividualT: status += " (PRT, individ. setting)"; break;
    case kThermocouple: status += " (Thermoelement setting: '" + gui::GetText(kTcType) + "')"; break;
    case kPolynomial: status += " (Polynome: '" + FirstCharacters(gui::GetText(kPolyForm), 25) + " ...')"; break;
    default: break;
  }
  gui::SetText(kListStatus, status);
}

}  // namespace

// A row ends in one of three ways: a result is written, an input that is no number gets an empty
// output, or convert returns nothing and the old output stays. With inputs 100, "abc" and 5, where
// convert has no result for 5, the column becomes the new number, an empty cell and the third
// row's former text. Everything is gathered first and written as whole columns.
void ConvertListRows(const std::function<std::optional<double>(double)>& convert) {
  const int decimals = gui::GetState(kListDecimals);
  const auto rows = static_cast<size_t>(gui::CountItems(kList));
  std::vector<std::string> outputs(rows);
  std::vector<bool> kept(rows);  // a row without a result keeps its output text
  std::vector<std::pair<size_t, std::string>> cleaned;  // inputs whose decimal point was mended
  NonNumberRows refused;
  size_t keptRows = 0;
  size_t row = 0;
  gui::ForEachColumnText(kList, 0, [&](std::string_view input) {
    // The vectors are sized from the count taken before the walk; a cell beyond it would index
    // past their end.
    if (row >= rows) return;
    std::string clean = DecimalPointClean(input, false);
    if (const std::optional<double> x = ReadFieldValue(clean); !x) {
      refused.Add(row);  // its output stays empty
    } else if (const std::optional<double> result = convert(*x)) {
      outputs[row] = vt::WriteNumber(*result, decimals);
    } else {
      kept[row] = true;
      ++keptRows;
    }
    // Only noted here and written after the walk, so that the list does not change while it is
    // being read. The move must follow the comparison, which still needs the text.
    if (clean != input) cleaned.emplace_back(row, std::move(clean));
    ++row;
  });
  if (!cleaned.empty()) {
    std::vector<std::string> inputs = gui::GetColumnTexts(kList, 0);
    for (auto& [at, text] : cleaned) inputs[at] = std::move(text);
    gui::SetColumnTexts(kList, 0, std::move(inputs));
  }
  // The old column is fetched only for a mixture. With 1 of 3 rows kept it is read and merged;
  // with none kept it is not needed, and with all 3 kept this step and the write below are both
  // skipped.
  if (keptRows > 0 && keptRows < outputs.size()) {
    std::vector<std::string> before = gui::GetColumnTexts(kList, 1);
    // Bounded by both sizes, because the column is read again and need not have the length counted
    // at the start.
    for (size_t r = 0; r < outputs.size() && r < before.size(); ++r)
      if (kept[r]) outputs[r] = std::move(before[r]);
  }
  if (keptRows < outputs.size()) gui::SetColumnTexts(kList, 1, std::move(outputs));
  // One message covers all refused rows, shown after the results are in place.
  if (refused.rows.count > 0) gui::MessageBox("", refused.Message());
  // Releases the copy button, which BuildListTab leaves disabled until a conversion has run.
  gui::DisableControl(kListCopy, false);
}

void BuildListTab() {
  OHMIX_LINE();
  Heading(5, 5, 480, "Conversion of resistor- to temperature-list in clipboard ...");
  gui::Label(-1, 5, 35, 170, 22, "Choose type of conversion");
  gui::ComboBox(kListConversion, 180, 30, 315, 28);
  for (const char* item : {"T from curr. Thermistor/NTC/PTC setting", "R from curr. Thermistor/NTC/PTC setting",
                           "T from curr. PRT, basic setting", "R from curr. PRT, basic setting",
                           "T from curr. PRT, individual setting", "R from curr. PRT, individual setting",
                           "T/R from curr. Thermoelement setting", "Current polynomical w. coeffs."})
    gui::AddComboItem(kListConversion, -1, item);
  gui::SetState(kListConversion, 0);
  gui::SetToolTip(kListConversion, "Wählt die Basis für die Umrechung der Widerstandsliste.");
  gui::Label(-1, 10, 65, 480, 60,
             "First copy EXCLUSIVE resistor data into the clipboard. All text lines OR appropriate content (range) "
             "of a column in a spreadsheet.\nThe values will be converted into °C.",
             gui::kLabelWrap);
  gui::Button(kListPaste, 275, 130, 220, 26, "Paste source list from clipboard");
  gui::SetToolTip(kListPaste, "Lädt die Widerstandsliste (per Zeilenumbruch getrennt) aus dem aktuellen "
                              "Clipboardinhalt.");
  Icon(-1, 380, 160, kImageArrow);
  gui::Button(kListCalculate, 275, 180, 220, 26, "Calculate values");
  gui::SetToolTip(kListCalculate, "Berechnet Temperaturen aus der geladenen Widerstandsliste anhand des "
                                  "eingestellten Typs.");
  Icon(-1, 380, 210, kImageArrow);
  gui::Button(kListCopy, 275, 230, 220, 26, "Copy result list to clipboard");
  gui::SetToolTip(kListCopy, "Speichert die zu Temperaturen umgerechnete Liste wieder im Clipboard.");
  gui::Label(-1, 275, 264, 220, 22, "OR", gui::kAlignCenter);
  gui::Button(kListAllSteps, 275, 290, 220, 32, "3 steps at once");
  gui::SetToolTip(kListAllSteps, "Führt alle 3 Schritte der obigen Buttons in einem Schritt aus. Laden, Umrechnen u. "
                                 "Speichern.");
  for (int c : {kListPaste, kListCalculate, kListCopy, kListAllSteps}) tk::FitCaption(c, 14);
  gui::DisableControl(kListCalculate, true);
  gui::DisableControl(kListCopy, true);
  gui::ListView(kList, 5, 130, 260, 355, "Input [R/U/(T)]", 130);
  gui::Label(kListStatus, 275, 330, 215, 70, "", gui::kLabelWrap);
  gui::SetControlColor(kListStatus, gui::kColorFront, 0xFF0000);
  gui::Label(-1, 275, 460, 110, 20, "Decimals");
  // The decimals live in a hidden control that the visible spin field mirrors.
  gui::TrackBar(kListDecimals, 435, 455, 60, 29, 2, 9);
  // The start value 6 is repeated where the spin field is created. The two must agree, because the
  // signal reports only later changes and ConvertListRows reads this hidden control.
  gui::SetState(kListDecimals, 6);
  gui::HideControl(kListDecimals, true);
  g_decimalsSpin.spin = tk::CreateSpinControl(-1, 435, 455, 60, 29, 6, 2, 9, 1, 1, 0);
  g_decimalsSpin.window = kMainWindow;
  g_decimalsSpin.control = kListDecimals;
  // Without a spin button there is nothing to connect to, and the hidden control simply keeps its
  // start value.
  if (g_decimalsSpin.spin)
    g_signal_connect(g_decimalsSpin.spin, "value-changed", G_CALLBACK(tk::OnSpinValueChanged), &g_decimalsSpin);
}

// True means the control belongs to this tab and the event is dealt with; false leaves it to
// others.
bool HandleListControl(const gui::Event& e) {
  switch (e.object) {
    case kListPaste: tk::PasteColumnFromClipboard(); return true;
    case kListCalculate: ConvertList(); return true;
    case kListCopy: CopyConvertedList(); return true;
    case kListAllSteps:
      // The steps are posted as if the three buttons had been pressed, so each runs through this
      // handler. Their order matters: calculating needs the pasted rows, and copying needs the
      // results.
      for (int c : {kListPaste, kListCalculate, kListCopy}) gui::PostEvent(gui::ControlEvent, kMainWindow, c);
      return true;
    default: return false;
  }
}

}  // namespace tempsensor
