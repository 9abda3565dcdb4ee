/*
 * Converts between thermocouple voltage and temperature by picking the polynomial block whose
 * range holds the argument and summing it. A combo index is first turned into a type letter, and
 * which side of the separator it lies on decides the direction. A value without a block becomes
 * NaN, while an index without a type ends earlier with no result. The functions keep no state and
 * read only constant tables.
 */
#include "thermocouple_calc.h"

#include <cmath>
#include <cstring>

#include "numbertext.h"

namespace tempsensor {
namespace {

#include "thermocouple_tables.inc"

// One row per type in the order of kThermoTypes, since the row is found by the letter's position
// there.
constexpr ThermocoupleRange kRanges[] = {
    {250, 1820, 0.291, 13.82},   {-200, 1000, -8.825, 76.373}, {-210, 1200, -8.095, 69.553},
    {-270, 1372, -5.891, 54.886}, {-200, 1300, -3.99, 47.513},  {-50, 1768.1, -0.226, 21.103},
    {-50, 1768.1, -0.235, 18.693}, {-200, 400, -5.603, 20.872},
};

// The first block of the type whose range holds x: low <= x < high, the type's last block also x == high.
const ReferencePolynomial* FindBlock(std::span<const ReferencePolynomial> blocks, char type, double x) {
  const ReferencePolynomial* last = nullptr;
  // With overlapping blocks the earlier one wins, so the table order matters. NaN fails each
  // comparison and ends with nullptr.
  for (const ReferencePolynomial& b : blocks) {
    if (b.type != type) continue;
    if (b.low <= x && x < b.high) return &b;
    last = &b;
  }
  return last != nullptr && x == last->high ? last : nullptr;
}

// Term by term from the lowest power upward, each power through pow, as the published tables are computed.
double Evaluate(const ReferencePolynomial& b, double x) {
  double sum = 0;
  for (int i = 0; i <= b.highestPower; ++i) {
    // pow(0, 0) is 1, so at x = 0 the constant term still counts.
    if (b.c[i] != 0) sum += b.c[i] * std::pow(x, i);
  }
  return sum;
}

}  // namespace

std::span<const ReferencePolynomial> DirectBlocks() { return kDirectBlocks; }
std::span<const ReferencePolynomial> InverseBlocks() { return kInverseBlocks; }

char ThermocoupleTypeOfIndex(int index) {
  if (index >= 0 && index < 8) return kThermoTypes[index];
  // Skips the separator: index 12 becomes 3, which is 'K'.
  if (index > kThermoSeparator && index <= 16) return kThermoTypes[index - 9];
  return 0;
}

double ThermocoupleVoltage(char type, double t) {
  const ReferencePolynomial* b = FindBlock(kDirectBlocks, type, t);
  if (b == nullptr) return NAN;
  double u = Evaluate(*b, t);
  // From 0 °C up, K has a bell-shaped extra term centred on kExponentialK[2]; below 0 °C the
  // polynomial stands alone.
  if (type == 'K' && t >= 0 && t <= 1372) {
    u += kExponentialK[0] * std::exp(kExponentialK[1] * (t - kExponentialK[2]) * (t - kExponentialK[2]));
  }
  return u;
}

double ThermocoupleTemperature(char type, double u) {
  const ReferencePolynomial* b = FindBlock(kInverseBlocks, type, u);
  return b == nullptr ? NAN : Evaluate(*b, u);
}

std::optional<double> ThermocoupleConvert(int index, double u, double t, const Amplifier& amplifier) {
  const char type = ThermocoupleTypeOfIndex(index);
  if (type == 0) return std::nullopt;
  // The inverse direction returns before the amplifier stage, so gain and offset never touch a
  // temperature.
  if (index < kThermoSeparator) return ThermocoupleTemperature(type, u);
  double result = ThermocoupleVoltage(type, t);
  if (amplifier.on) result = result * amplifier.gain + amplifier.offsetMv;
  return result;
}

std::string ThermocoupleRangeText(int index) {
  const char type = ThermocoupleTypeOfIndex(index);
  if (type == 0) return " ---";
  // The check for 0 above is needed here: strchr would find the terminating zero of the string and
  // give row 8, one past the table.
  const ThermocoupleRange& r = kRanges[std::strchr(kThermoTypes, type) - kThermoTypes];
  return "T: " + vt::WriteNumber(r.tMin) + " ... " + vt::WriteNumber(r.tMax) + "°C  =  U: " +
         vt::WriteNumber(r.uMin) + " ... " + vt::WriteNumber(r.uMax) + "mV";
}

std::string ThermocoupleArrow(int index) {
  if (index >= 0 && index < kThermoSeparator) return "→";
  if (index > kThermoSeparator && index <= 16) return "←";
  return "";
}

}  // namespace tempsensor
