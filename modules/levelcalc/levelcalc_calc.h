// Decibel levels: output level, dB value, amplitude or power ratio and reference, any workable pair gives the
// rest. Pure calculation, no GUI.
#pragma once

#include <optional>
#include <string>

#include "valuetext.h"

namespace levelcalc {

// The reference systems are the numbers of their option buttons.
inline constexpr int kSystemRelative = 19;    // reference voltage given by the user
inline constexpr int kSystemDbm = 20;         // 1 mW into the impedance field
inline constexpr int kSystemDbMicroVolt = 21; // 1 µV
inline constexpr int kSystemDbW = 22;         // power relative to a reference power given by the user

inline constexpr double kDbMicroVoltReference = 1e-06;
// Neper per decibel as shown in the neper field.
inline constexpr double kNeperPerDecibel = 0.11513;

// Value text of this program: 7 decimals.
inline constexpr vt::Options kValueText{7};

// 20 for the amplitude systems, 10 for dBW.
double DbFactor(int system);
// The reference is a field of the user (and so can be calculated): relative and dBW.
bool HasUserReference(int system);

// Voltage of 1 mW into `ohms`; nothing when the impedance is not a positive finite number.
std::optional<double> DbmReference(double ohms);
// The dBm reference as its field shows it: at least 4 decimals and 4 significant digits (600 Ω: "0.7746").
std::string DbmReferenceText(double volts);

struct Levels {
  double uout = 0;   // output voltage, or output power in dBW
  double db = 0;
  double ratio = 0;
  double ref = 0;
};

// Decimals of the dB and ratio fields as the program writes them.
inline constexpr int kDecibelDecimals = 7;
inline constexpr int kRatioDecimals = 6;

// One unit in the last digit of x written as value text with `decimals` decimals (0 for 0).
double ShownUnit(double x, int decimals);

// dB and ratio describe the same level to the digits the fields show: |10^(dB / factor) - ratio| within the
// units of their last shown digits. So every pair the program writes is accepted when read again.
bool DecibelAgreesWithRatio(double db, double ratio, double factor);

// 1 output, 2 dB, 4 ratio, 8 reference; a value of exactly 0 counts as absent.
int PresenceMask(const Levels& v);

enum class Outcome { kOk, kNegative, kNoUserReference, kDisagree, kUnsolvable, kOutOfRange };

// Computes the absent values from the given ones. On any outcome but kOk `v` is left unchanged.
Outcome Solve(int system, Levels& v);

// The message shown for an outcome ("" for kOk).
std::string Message(Outcome outcome);
inline constexpr const char* kBadImpedanceMessage = "Für dBm muss die Impedanz (Ohm) größer als 0 sein!";

// Peak of a sine: √2 · U for a voltage; 2 · P for a power (dBW).
double PeakValue(int system, double uout);

// "≈ " and dB · 0.11513 with 5 decimals.
std::string NeperText(double db);

}  // namespace levelcalc
