/*
 * Works on texts and numbers alone and keeps no state between calls. A typed temperature passes
 * through ReadTypingValue and ToKelvin, and FromKelvin then yields the other units, so kelvin is
 * the common pivot. For thermistors, FitSteinhartHart derives a model from three points,
 * ThermistorTemperature evaluates it, and ThermistorResistance inverts it by solving a cubic in L
 * = ln R. Failures come back as an empty optional, a FitError or NaN, which callers have to test
 * before using a value.
 */
#include "tempsensor_calc.h"

#include <cmath>
#include <numbers>

#include "numbertext.h"
#include "valuetext.h"

namespace tempsensor {

// ---- Temperature units ----------------------------------------------------------------------------------------

double ToKelvin(TemperatureUnit unit, double x) {
  // No range check here: a result below 0 K is returned as it is, and ConvertTemperature refuses
  // it. 212 °F gives (212 − 32) / 1.8 + 273.15 = 373.15 K.
  switch (unit) {
    case kKelvin: return x;
    case kCelsius: return x + kZeroCelsius;
    case kFahrenheit: return (x - 32) / 1.8 + kZeroCelsius;
    case kRankine: return x / 1.8;
    case kReaumur: return x / 0.8 + kZeroCelsius;
  }
  return 0;
}

double FromKelvin(TemperatureUnit unit, double kelvin) {
  // Each case must stay the inverse of the one in ToKelvin; 373.15 K gives (373.15 − 273.15) · 0.8
  // = 80 °Ré.
  switch (unit) {
    case kKelvin: return kelvin;
    case kCelsius: return kelvin - kZeroCelsius;
    case kFahrenheit: return (kelvin - kZeroCelsius) * 1.8 + 32;
    case kRankine: return kelvin * 1.8;
    case kReaumur: return (kelvin - kZeroCelsius) * 0.8;
  }
  return 0;
}

std::optional<std::array<std::string, kUnitCount>> ConvertTemperature(TemperatureUnit source, std::string_view text) {
  const double kelvin = ToKelvin(source, ReadTypingValue(text).value_or(std::nan("")));
  // Written as a negated comparison so that the NaN standing for an unreadable text fails it too,
  // not only temperatures below 0 K.
  if (!(kelvin >= 0)) return std::nullopt;
  std::array<std::string, kUnitCount> texts;
  for (int u = 0; u < kUnitCount; ++u)
    texts[u] = u == source ? std::string(text) : vt::WriteNumber(FromKelvin(static_cast<TemperatureUnit>(u), kelvin));
  return texts;
}

// ---- Field texts ----------------------------------------------------------------------------------------------

std::string DecimalPointClean(std::string_view text, bool stripLineFeeds) {
  // Commas are replaced first, so a trailing comma is stripped as well: "12,5," becomes "12.5". A
  // line feed at the end shields the point before it unless stripLineFeeds is set.
  std::string s(text);
  for (char& ch : s)
    if (ch == ',') ch = '.';
  while (!s.empty() && (s.back() == '.' || (stripLineFeeds && s.back() == '\n'))) s.pop_back();
  return s;
}

std::optional<double> ReadFieldValue(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return 0.0;
  const std::optional<double> v = vt::ReadTypedNumber(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<double> ReadTypingValue(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return 0.0;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
  if (text == "-" || text == "+" || text == "\u2212") return 0.0;
  // An exponent being typed: "1e", "1e-", "1E+".
  std::string_view mantissa = text;
  // The sign is dropped only to look for an "e" before it: "1e-" is cut to "1", while "12-" keeps
  // its sign and goes to ReadFieldValue whole.
  if (mantissa.back() == '+' || mantissa.back() == '-') mantissa.remove_suffix(1);
  if (!mantissa.empty() && (mantissa.back() == 'e' || mantissa.back() == 'E')) text = mantissa.substr(0, mantissa.size() - 1);
  // A lone "e" leaves nothing before the exponent. Without this line ReadFieldValue would take the
  // empty text for 0.
  if (text.empty()) return std::nullopt;
  return ReadFieldValue(text);
}

std::string NonNumberRows::Message() const {
  std::string text = std::string(vt::kInvalidCharactersMessage) + "\nNo result for row";
  if (rows.count > 1) text += 's';
  return text + " " + rows.Text() + ".";
}

std::string StripTrailingLineFeeds(std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return std::string(text);
}

std::string SignificantDigits(std::string_view text, int decimals) {
  const double v = vt::ReadNumber(text);
  if (std::fabs(v) > 0.1 || text.find('.') == std::string_view::npos || !std::isfinite(v)) return std::string(text);
  const double lg = std::log10(std::fabs(v));
  // The constant just below 1 rounds the exponent up without shifting exact powers of ten: 0.05
  // has lg −1.30, giving e = 2 and "5e-2"; 0.001 has lg −3, giving e = 3, where a full 1 would
  // give 4.
  const int e = std::isfinite(lg) ? static_cast<int>(-std::trunc(lg - 0.999999999999999)) : 0;
  // Two steps keep 10^e finite for the smallest subnormal values.
  const double mantissa = v * std::pow(10.0, e / 2) * std::pow(10.0, e - e / 2);
  const std::string m = decimals < 0 ? vt::WriteNumber(mantissa) : vt::WriteNumber(mantissa, decimals);
  return m + "e" + std::to_string(-e);
}

// ---- Steinhart-Hart -------------------------------------------------------------------------------------------

namespace {
double MinD(double a, double b) { return b > a ? a : b; }
double MaxD(double a, double b) { return b >= a ? b : a; }
}  // namespace

FitResult FitSteinhartHart(const std::array<double, 3>& r, const std::array<double, 3>& t) {
  FitResult f;
  const double rHigh = MaxD(r[0], r[2]);
  const double rLow = MaxD(MinD(r[0], r[2]), 1.0);  // never below 1 Ω
  const double tHigh = MaxD(t[0], t[2]);
  const double tLow = MaxD(MinD(t[0], t[2]), -kZeroCelsius);
  for (int i = 0; i < 3; ++i)
    if (!(r[i] > 0)) f.badResistor = i;

  // The first matching test decides the error, so the order matters. Since rLow is at least 1, an
  // R2 of 0 or less is already reported as out of range, and the last test then concerns R1 or R3.
  if (r[0] == r[1] || r[0] == r[2] || r[1] == r[2]) f.error = FitError::kResistorsDoubled;
  else if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2]) f.error = FitError::kTemperaturesDoubled;
  // At -273.15 °C itself 1/T is infinite: refused like the temperatures below it.
  else if (t[0] <= -kZeroCelsius || t[1] <= -kZeroCelsius || t[2] <= -kZeroCelsius) f.error = FitError::kBelowAbsoluteZero;
  else if (r[1] < rLow || r[1] > rHigh) f.error = FitError::kR2OutOfRange;
  else if (t[1] < tLow || t[1] > tHigh) f.error = FitError::kT2OutOfRange;
  else if (f.badResistor >= 0) f.error = FitError::kResistorNotPositive;
  if (f.error != FitError::kNone) return f;

  std::array<double, 3> l{}, y{};
  for (int i = 0; i < 3; ++i) {
    l[i] = std::log(r[i]);
    y[i] = 1 / (t[i] + kZeroCelsius);
  }
  // Divided differences of y = 1/T over L remove A, then B. The distinct resistances checked above
  // keep L differences from being zero in exact arithmetic; C follows from g3 − g2 = C · (L3 − L2)
  // · (L1 + L2 + L3).
  const double g2 = (y[1] - y[0]) / (l[1] - l[0]);
  const double g3 = (y[2] - y[0]) / (l[2] - l[0]);
  const double c = (g3 - g2) / (l[2] - l[1]) * (1 / (l[0] + l[1] + l[2]));
  const double b = g2 - c * (l[0] * l[0] + l[0] * l[1] + l[1] * l[1]);
  const double a = y[0] - (b + c * l[0] * l[0]) * l[0];
  // Catches the case the checks above let through: resistances whose logarithms add up to 0, such
  // as 0.5, 1 and 2 Ω, divide by zero in C.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
    f.error = FitError::kNoValidCoefficients;
    return f;
  }
  f.model = {a, b, 0, c};
  return f;
}

std::string FitMessage(FitError error) {
  switch (error) {
    case FitError::kNone: return "";
    case FitError::kResistorsDoubled: return "Resitor values doubled!";
    case FitError::kTemperaturesDoubled: return "Temperatures doubled!";
    case FitError::kBelowAbsoluteZero: return "Temperatures value must be above -273.15°C or much higher ;-)!";
    case FitError::kR2OutOfRange: return "The value of R2 must be between R1 and R2!";
    case FitError::kT2OutOfRange: return "The value of T2 must be between T1 and T2!";
    case FitError::kResistorNotPositive: return "Resitor value must be > 0!";
    case FitError::kNoValidCoefficients: return "No valid coefficients result from these calibration values!";
  }
  return "";
}

// Eighteen decimals leave enough digits for small coefficients: 1.234567891e-7 needs 16 of them.
std::string CoefficientText(double value) { return SignificantDigits(vt::WriteNumber(value, 18), 9); }

double ThermistorTemperature(const SteinhartHart& m, double r) {
  const double l = std::log(r);
  // With A2 at 0 its term is left out altogether, because 0 times an infinite L² would make the
  // sum NaN.
  const double sum = m.a2 == 0 ? m.a + m.b * l + m.c * l * l * l : m.a + m.b * l + m.a2 * l * l + m.c * l * l * l;
  return 1 / sum - kZeroCelsius;
}

namespace {

// Newton steps on c L^3 + b L + d = 0 that keep only improvements.
double Polish(double c, double b, double d, double l) {
  for (int i = 0; i < 4; ++i) {
    const double f = (c * l * l + b) * l + d;
    const double slope = 3 * c * l * l + b;
    if (f == 0 || slope == 0) break;
    // A step is taken only if it shrinks the residual, so the returned L is never worse than the
    // starting one, even near a turn where the slope is almost 0.
    const double next = l - f / slope;
    if (!std::isfinite(next) || std::fabs((c * next * next + b) * next + d) >= std::fabs(f)) break;
    l = next;
  }
  return l;
}

}  // namespace

double ThermistorResistance(const SteinhartHart& m, double t) {
  const double y = 1 / (t + kZeroCelsius);
  const double d = m.a - y;  // the cubic m.c L^3 + m.b L + d = 0
  if (!std::isfinite(d) || !std::isfinite(m.b) || !std::isfinite(m.c)) return NAN;
  double l;
  if (m.c == 0) {
    if (m.b == 0) return NAN;
    l = -d / m.b;
  } else {
    const double p = m.b / m.c, q = d / m.c;
    const double p3 = p / 3, q2 = q / 2;
    const double disc = p3 * p3 * p3 + q2 * q2;
    if (p >= 0) {
      // One real root; the larger Cardano term is taken first so that nothing cancels.
      if (std::isfinite(disc)) {
        // q2 and the root get the same sign, so they add up in size. u is 0 only if both vanish,
        // and L = 0 is then the root.
        const double u = std::cbrt(-q2 - std::copysign(std::sqrt(disc), q2));
        l = u == 0 ? 0 : u - p3 / u;
      } else {
        // The discriminant overflowed, so the start value keeps only the dominant term, linear or
        // cubic, and Polish refines it.
        l = std::fabs(p) > std::fabs(q) ? -q / p : std::cbrt(-q);
      }
    } else {
      // B and C of opposite sign (a PTC): the curve turns at L = ±sqrt(-p/3). The fitted range lies on the
      // middle branch between the turns; beyond the turn's temperature no resistance belongs to T.
      if (disc > 0 || !std::isfinite(disc)) return NAN;
      const double rad = std::sqrt(-p3);
      // Rounding can push the quotient just past ±1, where acos gives NaN. The angle below stays
      // between −120° and −60°, which holds L within ±rad, the middle branch; for q = 0 it is −90°
      // and L = 0.
      const double cosine = std::fmax(-1.0, std::fmin(1.0, -q2 / (rad * rad * rad)));
      l = 2 * rad * std::cos(std::acos(cosine) / 3 - 2 * std::numbers::pi / 3);
    }
  }
  l = Polish(m.c, m.b, d, l);
  return std::exp(l);
}

}  // namespace tempsensor
