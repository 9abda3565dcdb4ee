// Thermocouple reference functions of ITS-90 (NIST Monograph 175) for the types B, E, J, K, N, R, S and T.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace tempsensor {

// One published polynomial of one type and one subrange, coefficients in ascending powers.
struct ReferencePolynomial {
  char type;
  double low, high;   // range of the argument: °C for direct, mV for inverse functions
  int highestPower;   // highest published power; the coefficients above it are 0
  double c[15];
};

// The blocks in the order B, E, J, K, N, R, S, T, subranges ascending: 18 direct, 23 inverse.
std::span<const ReferencePolynomial> DirectBlocks();
std::span<const ReferencePolynomial> InverseBlocks();

// Valid range of a type for the range display: Tmin, Tmax in °C, Umin, Umax in mV.
struct ThermocoupleRange {
  double tMin, tMax, uMin, uMax;
};

// Entries of the type combo: 0-7 "T from Type X", 8 the separator, 9-16 "U from Type X".
inline constexpr int kThermoSeparator = 8;
inline constexpr const char kThermoTypes[] = "BEJKNRST";

// The type letter of a combo index, or 0 for the separator and indexes outside 0..16.
char ThermocoupleTypeOfIndex(int index);

// Thermoelectric voltage in mV at t °C (reference junction 0 °C); NaN outside every range of the type.
double ThermocoupleVoltage(char type, double t);

// Temperature in °C at u mV; NaN outside every range of the type.
double ThermocoupleTemperature(char type, double u);

// Gain and offset applied to a computed voltage when the amplifier mode is on.
struct Amplifier {
  bool on = false;
  double gain = 1;
  double offsetMv = 0;
};

// One conversion as the combo index chooses it: 0-7 T from u, 9-16 U from t (with the amplifier stage).
// No result for the separator or an index outside the combo; NaN when the value is outside every range.
std::optional<double> ThermocoupleConvert(int index, double u, double t, const Amplifier& amplifier);

// The range label for a combo index ("T: -270 ... 1372°C  =  U: -5.891 ... 54.886mV"; " ---" for the separator).
std::string ThermocoupleRangeText(int index);

// The arrow of the calculate button: "→" for T from U, "←" for U from T, empty (keep the text) otherwise.
std::string ThermocoupleArrow(int index);

}  // namespace tempsensor
