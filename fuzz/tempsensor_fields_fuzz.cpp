// Field texts of tempsensor: the decimal-point clean-up, the coefficient text, the unit converter and the
// thermistor model fed with the numbers the texts read as. The first byte picks the unit and the decimals; the
// rest is split at TABs into up to six numbers.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbertext.h"
#include "tempsensor_calc.h"

using namespace tempsensor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int unit = data[0] % kUnitCount;
  const int decimals = static_cast<int>(data[0] / kUnitCount) % 12 - 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string clean = DecimalPointClean(text, (data[0] & 1) != 0);
  if (clean.size() > text.size()) __builtin_trap();
  StripTrailingLineFeeds(text);
  const std::string sig = SignificantDigits(clean, decimals);
  if (!sig.empty() && sig != clean && std::isnan(vt::ReadNumber(sig))) __builtin_trap();
  for (const std::optional<double> v : {ReadFieldValue(text), ReadTypingValue(text)})
    if (v && !std::isfinite(*v)) __builtin_trap();
  if (auto texts = ConvertTemperature(static_cast<TemperatureUnit>(unit), clean))
    for (int u = 0; u < kUnitCount; ++u)
      if (u != unit && (*texts)[u] == "NaN") __builtin_trap();

  std::array<double, 6> v{};
  size_t start = 0;
  for (double& x : v) {
    const size_t tab = clean.find('\t', start);
    x = vt::ReadNumber(std::string_view(clean).substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  const FitResult fit = FitSteinhartHart({v[0], v[1], v[2]}, {v[3], v[4], v[5]});
  if (fit.error == FitError::kNone) {
    if (!std::isfinite(fit.model.a) || !std::isfinite(fit.model.b) || !std::isfinite(fit.model.c)) __builtin_trap();
    CoefficientText(fit.model.a);
  }
  const SteinhartHart model{v[0], v[1], v[2], v[3]};
  ThermistorTemperature(model, v[4]);
  const double r = ThermistorResistance(model, v[5]);
  if (!(std::isnan(r) || r >= 0)) __builtin_trap();
  return 0;
}
