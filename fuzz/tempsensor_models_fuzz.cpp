// libFuzzer target: a field or list-cell text of tempsensor read as its number and converted with every sensor
// model (thermocouple directions and types, platinum sets, polynomial forms) must never crash or hang, and every
// result written as list text must read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbertext.h"
#include "platinum_calc.h"
#include "polynomial_calc.h"
#include "tempsensor_calc.h"
#include "thermocouple_calc.h"

namespace ts = tempsensor;

namespace {

void CheckWritten(double x) {
  const std::string text = vt::WriteNumber(x, 9);
  const double back = vt::ReadNumber(text);
  if (std::isnan(x) != std::isnan(back)) __builtin_trap();
  if (std::isfinite(x) && std::fabs(back - x) > 1e-9 * (1 + std::fabs(x))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double x = vt::ReadNumber(ts::DecimalPointClean(text, true));

  const ts::Amplifier amplifier{true, x, -x};
  for (int index = -1; index <= 17; ++index) {
    const auto r = ts::ThermocoupleConvert(index, x, x, amplifier);
    if (r.has_value() != (index >= 0 && index <= 16 && index != ts::kThermoSeparator)) __builtin_trap();
    if (r) CheckWritten(*r);
  }

  ts::PrtModel individual{100.062669, 3.931790588e-3, -1.031553536e-6, 0};
  for (const ts::PrtModel& k : {ts::StandardPrt(100, 0.0039083, -5.775e-7), individual,
                                       ts::StandardPrt(x, x, -x)}) {
    CheckWritten(ts::PrtTemperature(k, x));
    CheckWritten(ts::PrtResistance(k, x));
  }

  ts::PolynomialCoefficients k{0.0011308321392, 0.00026134434026, -6.7113171862E-07, 1.5407455243E-07, {x}, -273.15};
  for (int form = -1; form <= 11; ++form) {
    if (const auto r = ts::PolynomialEvaluate(form, k, x, x)) CheckWritten(*r);
  }
  return 0;
}
