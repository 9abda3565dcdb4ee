#include "platinum_calc.h"

#include <cmath>

#include "numbertext.h"

namespace tempsensor {
namespace {

constexpr double kA = 0.0039083, kB = -5.775e-7, kC = kStandardC;
constexpr PrtType kTypes[] = {
    {"PT50", 50, kA, kB, kC}, {"PT100", 100, kA, kB, kC}, {"PT500", 500, kA, kB, kC}, {"PT1000", 1000, kA, kB, kC}};

double QuadraticRoot(const PrtModel& k, double r) {
  const double ar0 = k.a * k.r0;
  return (-ar0 + std::sqrt(ar0 * ar0 - 4 * k.b * k.r0 * (k.r0 - r))) / (2 * k.b * k.r0);
}

}  // namespace

std::span<const PrtType> PrtTypes() { return kTypes; }

PrtModel StandardPrt(double r0, double a, double b) { return {r0, a, b, kC}; }

double PrtResistance(const PrtModel& k, double t) {
  double factor = 1 + k.a * t + k.b * t * t;
  if (t < 0 && k.c != 0) factor += k.c * (t - 100) * t * t * t;
  return k.r0 * factor;
}

double PrtTemperature(const PrtModel& k, double r) {
  double t = QuadraticRoot(k, r);
  if (k.c == 0 || !(t < 0) || !std::isfinite(t) || !std::isfinite(r)) return t;
  // Newton on R(t) − r from the quadratic root; R is monotonic over the sensor's range, so a few steps suffice.
  for (int i = 0; i < 50; ++i) {
    const double f = PrtResistance(k, t) - r;
    const double df = k.r0 * (k.a + 2 * k.b * t + k.c * (4 * t - 300) * t * t);
    if (df == 0 || !std::isfinite(df)) return NAN;
    const double step = f / df;
    t -= step;
    if (std::fabs(step) <= 1e-12 * (1 + std::fabs(t))) break;
  }
  return std::isfinite(t) ? t : NAN;
}

std::string PrtCoefficientText(double x) {
  std::string text = vt::WriteNumber(x);
  if (x == 0 || !std::isfinite(x) || vt::ReadNumber(text) != 0) return text;
  // Shortest exponent form that reads back to x.
  for (int digits = 1; digits <= 17; ++digits) {
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    const double mantissa = x / std::pow(10.0, exponent);
    std::string m = vt::WriteNumber(mantissa, digits - 1);
    std::string candidate = m + "e" + std::to_string(exponent);
    // The fewest digits that read back to x end in a non-zero digit, so nothing is left to strip.
    if (std::fabs(vt::ReadNumber(candidate) - x) <= std::fabs(x) * 1e-15) return candidate;
  }
  return text;
}

}  // namespace tempsensor
