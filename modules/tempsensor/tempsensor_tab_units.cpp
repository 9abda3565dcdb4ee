// Tab 5 "Temperature Converter": Kelvin, Celsius, Fahrenheit, Rankine and Réaumur converted as they are typed.
#include "errorreport.h"
#include "tempsensor_calc.h"
#include "tempsensor_window.h"

namespace tempsensor {

void BuildConverterTab() {
  OHMIX_LINE();
  const char* names[] = {"Kelvin [K]", "Celsius [°C]", "Fahrenheit [°F]", "Rankine [°R]", "Réaumur [°Ré]"};
  for (int u = 0; u < kUnitCount; ++u) {
    RightLabel(5, 15 + 35 * u, 120, names[u]);
    gui::TextField(kUnitFirst + u, 130, 10 + 35 * u, 136, 26, "");
  }
}

bool HandleConverterControl(const gui::Event& e) {
  if (e.object < kUnitFirst || e.object > kUnitLast) return false;
  FilterField(e, kPatternSigned4);
  if (e.subType == gui::ControlChange) TemperatureConverter();
  return true;
}

void TemperatureConverter() {
  OHMIX_LINE();
  const int source = gui::GetActiveControl();
  if (source < kUnitFirst || source > kUnitLast) {
    // No converter field has the focus: the temperature is 0 K.
    for (int u = 0; u < kUnitCount; ++u)
      gui::SetText(kUnitFirst + u, ConvertTemperature(kKelvin, "0")->at(u));
    return;
  }
  const auto unit = static_cast<TemperatureUnit>(source - kUnitFirst);
  const std::string text = gui::GetText(source);
  // A number still being typed ("-", "12.", "1e") converts as far as it goes.
  if (!ReadTypingValue(text)) {
    RefuseField(source);
    return;
  }
  const auto texts = ConvertTemperature(unit, text);
  if (!texts) {
    Message("There's no temperature below 0K ;-)");
    return;
  }
  for (int u = 0; u < kUnitCount; ++u)
    if (kUnitFirst + u != source) gui::SetText(kUnitFirst + u, (*texts)[u]);
}

}  // namespace tempsensor
