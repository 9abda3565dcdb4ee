// The pure calculations of tempsensor shared by its tabs: input patterns, platinum sensor types, the temperature
// unit converter, the clean-up of field texts and the Steinhart-Hart thermistor model. No GTK.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbertext.h"

namespace tempsensor {

// Patterns of the live numeric filter, by number (compiled in the order 0, 2, 1, 3, 4).
enum Pattern { kPatternUnsigned = 0, kPatternSigned3 = 1, kPatternSigned8 = 2, kPatternSigned4 = 3, kPatternSigned6 = 4 };
inline constexpr std::array<const char*, 5> kPatterns = {
    R"(^\d{1,8}$|^\d{1,8}\.\d{0,6}$|^$)",
    R"(^\-?\d{1,3}$|^\-?\d{1,3}\.\d{0,6}$|^$|^\-$)",
    R"(^\-?\d{1,8}$|^\-?\d{1,8}\.\d{0,6}$|^$|^\-$)",
    R"(^\-?\d{1,4}$|^\-?\d{1,4}\.\d{0,6}$|^$|^\-$)",
    R"(^\-?\d{1,6}$|^\-?\d{1,6}\.\d{0,6}$|^$|^\-$)",
};
inline constexpr std::array<int, 5> kPatternCompileOrder = {0, 2, 1, 3, 4};

inline constexpr double kZeroCelsius = 273.15;

// ---- Temperature units ----------------------------------------------------------------------------------------

enum TemperatureUnit { kKelvin = 0, kCelsius = 1, kFahrenheit = 2, kRankine = 3, kReaumur = 4 };
inline constexpr int kUnitCount = 5;

double ToKelvin(TemperatureUnit unit, double x);
double FromKelvin(TemperatureUnit unit, double kelvin);

// The texts of all five units for the text typed into the source unit's field, read by ReadTypingValue. The source
// keeps its own text. nullopt when the temperature lies below 0 K or the text is no number.
std::optional<std::array<std::string, kUnitCount>> ConvertTemperature(TemperatureUnit source, std::string_view text);

// ---- Field texts ----------------------------------------------------------------------------------------------

// Every "," becomes "."; trailing "." (and, with stripLineFeeds, trailing line feeds) are removed.
std::string DecimalPointClean(std::string_view text, bool stripLineFeeds);
// A number as a user types or pastes it into a field or list cell: the whole text one finite number with "." or
// "," as the decimal point and an optional exponent; an empty or blank text reads 0. Nothing for any other text
// ("4k7", "1.234.5", "12abc", "1e400").
std::optional<double> ReadFieldValue(std::string_view text);
// The same for a text that is still being typed: a lone sign reads 0 and an unfinished exponent ("1e", "-2,5E+")
// reads the number before it.
std::optional<double> ReadTypingValue(std::string_view text);
// The rows of a list whose cell holds no number: how many, and the first few for the one message after a pass.
struct NonNumberRows {
  static constexpr size_t kNamed = 5;
  vt::CountedNumbers rows{kNamed, {}, 0};  // 1-based
  void Add(size_t row) { rows.Add(row + 1); }
  // The invalid-characters message followed by the 1-based rows: "... rows 2, 5, 9, 11, 12 and 3 more."
  std::string Message() const;
};
// The text without its trailing line feeds.
std::string StripTrailingLineFeeds(std::string_view text);

// A number text as mantissa with `decimals` decimals, "e" and the exponent when its value lies in
// 0 < |v| <= 0.1 and the text holds a "." ("0.001124836634" -> "1.124836634e-3"); any other text unchanged.
// A negative count writes the mantissa in its shortest form.
std::string SignificantDigits(std::string_view text, int decimals);

// ---- Steinhart-Hart thermistor model: 1/(T + 273.15) = A + B L + A2 L^2 + C L^3, L = ln(R/Ω) -----------------

struct SteinhartHart {
  double a = 0, b = 0, a2 = 0, c = 0;
};

enum class FitError {
  kNone,
  kResistorsDoubled,
  kTemperaturesDoubled,
  kBelowAbsoluteZero,
  kR2OutOfRange,
  kT2OutOfRange,
  kResistorNotPositive,
  kNoValidCoefficients,
};

struct FitResult {
  FitError error = FitError::kNone;
  int badResistor = -1;     // kResistorNotPositive: index 0..2 of the last resistance not above 0
  SteinhartHart model;      // a, b, c when error is kNone
};

// The three-point fit of A, B and C to (R1, T1), (R2, T2), (R3, T3) in Ω and °C.
FitResult FitSteinhartHart(const std::array<double, 3>& r, const std::array<double, 3>& t);
// The message shown for a refused fit.
std::string FitMessage(FitError error);
// A fitted coefficient as the coefficient fields show it (ten significant digits for small values).
std::string CoefficientText(double value);

// T in °C for R in Ω; A2 is used when it is not 0. Non-finite results pass through.
double ThermistorTemperature(const SteinhartHart& m, double r);
// R in Ω for T in °C from the three-coefficient model (A2 is not looked at): the real root of the cubic on the
// branch that holds the curve's calibration range. NaN when the model gives no resistance for T.
double ThermistorResistance(const SteinhartHart& m, double t);

inline constexpr const char* kPolygonModeText =
    "Die Widerstandsberechnung im Polygon-Modus (A2-Koeffizient <> '') ist nicht möglich!";

}  // namespace tempsensor
