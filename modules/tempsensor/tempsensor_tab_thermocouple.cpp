// Tab 2 "Thermoelements": thermocouple voltage and temperature after the reference functions.
#include "errorreport.h"
#include "numbertext.h"
#include "panels.h"
#include "tempsensor_calc.h"
#include "tempsensor_window.h"
#include "thermocouple_calc.h"

namespace tempsensor {

namespace {

// Brings range text and arrow in line with the selected type. An entry with an empty arrow text,
// if there is one, keeps the arrow shown before.
void ShowThermocoupleRange() {
  const int index = gui::GetState(kTcType);
  gui::SetText(kTcRange, ThermocoupleRangeText(index));
  const std::string arrow = ThermocoupleArrow(index);
  if (!arrow.empty()) gui::SetText(kTcArrow, arrow);
}

}  // namespace

// Converts the calculator fields with listMode 0, otherwise the rows of the list. Direction and
// type both come from the one entry selected in the combo box.
void ThermocoupleEngine(int listMode) {
  // Makes sure the controls exist when the list asks for a conversion before this page was opened.
  BuildTab(kTabThermocouple);
  const int index = gui::GetState(kTcType);
  // Gain and offset are read as they stand, only when they are used.
  Amplifier amplifier;
  amplifier.on = gui::GetState(kAmplMode) != 0;
  // Gain and offset are read only for the entries behind the separator, which compute U. For T
  // from U a bad gain or offset therefore doesn't stop the calculation, even with the box ticked.
  if (amplifier.on && index > kThermoSeparator) {
    const std::optional<double> gain = FieldValue(kGain);
    if (!gain) return;
    const std::optional<double> offset = FieldValue(kOffset);
    if (!offset) return;
    amplifier.gain = *gain;
    amplifier.offsetMv = *offset;
  }
  if (listMode != 0) {
    // Each row's value is given as both voltage and temperature; the index decides which one
    // counts.
    ConvertListRows([&](double x) { return ThermocoupleConvert(index, x, x, amplifier); });
    return;
  }
  // Both fields are cleaned; the one the direction reads must hold a number.
  DecimalPointText(kTcU);
  DecimalPointText(kTcT);
  // Checked only after both fields were cleaned, so with the separator selected the texts are
  // still tidied but nothing is computed.
  if (index == kThermoSeparator) return;
  // Entry 3, "T from Type K", lies before the separator and reads U; entry 12, "U from Type K",
  // lies behind it and reads T. The result goes to the other field.
  const int input = index < kThermoSeparator ? kTcU : kTcT;
  const std::optional<double> x = DecimalPointValue(input);
  if (!x) return;
  const std::optional<double> result = ThermocoupleConvert(index, *x, *x, amplifier);
  // Without a result the target field keeps its text.
  if (result) gui::SetText(input == kTcU ? kTcT : kTcU, vt::WriteNumber(*result, 5));
}

void BuildThermocoupleTab() {
  OHMIX_LINE();
  Heading(5, 10, 450, "Calculates thermocouple voltage or temperature");
  gui::Label(-1, 10, 39, 68, 22, "Type");
  gui::ComboBox(kTcType, 80, 35, 150, 28);
  // The positions are the index the calculation works with: eight types computing T at 0 to 7, the
  // separator at 8, the same types in the same order computing U at 9 to 16. Reordering or
  // inserting entries changes what is calculated.
  for (const char* item : {"T from Type B", "T from Type E", "T from Type J", "T from Type K", "T from Type N",
                           "T from Type R", "T from Type S", "T from Type T", " ---", "U from Type B", "U from Type E",
                           "U from Type J", "U from Type K", "U from Type N", "U from Type R", "U from Type S",
                           "U from Type T"})
    gui::AddComboItem(kTcType, -1, item);
  gui::Label(-1, 10, 69, 70, 22, "↳ Range");
  gui::Container(-1, 80, 68, 360, 24, gui::kContainerBorder);  // the sunken frame of the range text
  // Positions inside the container count from its own corner. The container must be closed
  // afterwards, or the next controls would land in it.
  gui::Label(kTcRange, 3, 1, 350, 20, "");
  gui::CloseControlList();
  Heading(5, 100, 470, "Calculator ...");
  gui::CheckBox(kAmplMode, 5, 135, 145, 26, "Ampl. mode for 'U'");
  tk::FitCaption(kAmplMode, 24);
  gui::Container(-1, 190, 118, 250, 64);
  gui::Label(kGainLabel, 5, 10, 98, 22, "Gain: x", gui::kAlignRight);
  gui::Label(kOffsetLabel, 5, 40, 98, 22, "Offs. from 'U'", gui::kAlignRight);
  gui::TextField(kGain, 108, 5, 100, 26, "1");
  gui::TextField(kOffset, 108, 35, 100, 26, "0");
  gui::Label(kOffsetUnit, 210, 40, 30, 22, "mV");
  gui::CloseControlList();
  RightLabel(2, 195, 98, "U [mV]");
  RightLabel(258, 195, 38, "T [°C]");
  gui::TextField(kTcU, 103, 190, 100, 26, "1.0002");
  gui::TextField(kTcT, 298, 190, 100, 26, "0.0");
  gui::Button(kTcArrow, 228, 190, 27, 27, "→");
  FlatButton(kTcArrow);
  // Selects "T from Type K", so the start values convert U to T.
  gui::SetState(kTcType, 3);
}

bool HandleThermocoupleControl(const gui::Event& e) {
  switch (e.object) {
    case kTcType: ShowThermocoupleRange(); return true;
    case kAmplMode: {
      const bool ticked = gui::GetState(kAmplMode) != 0;
      // The five controls are only disabled, not cleared, so gain and offset are still there when
      // the box is ticked again.
      for (int c : {kGainLabel, kOffsetLabel, kGain, kOffsetUnit, kOffset}) gui::DisableControl(c, !ticked);
      return true;
    }
    case kTcU: FilterField(e, kPatternSigned8); return true;
    case kTcT: FilterField(e, kPatternSigned4); return true;
    case kTcArrow: ThermocoupleEngine(0); return true;
    default: return false;
  }
}

}  // namespace tempsensor
