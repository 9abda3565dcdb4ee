// Platinum resistance thermometers: R(T) = R0·(1 + A·T + B·T²), below 0 °C plus C·(T − 100)·T³ for the
// standard types (IEC 60751, Callendar-Van Dusen).
#pragma once

#include <span>
#include <string>

namespace tempsensor {

// C of IEC 60751, below 0 °C.
inline constexpr double kStandardC = -4.183e-12;

struct PrtModel {
  double r0 = 100, a = 0.0039083, b = -5.775e-7;
  double c = 0;  // used below 0 °C only; 0 keeps the quadratic there (individually fitted sensors)
};

struct PrtType {
  const char* name;
  double r0, a, b, c;
};

// "PT50", "PT100", "PT500", "PT1000", in the order of the type combo; all with the IEC 60751 A, B and C.
std::span<const PrtType> PrtTypes();

// The standard coefficients with R0, A and B as given (C of IEC 60751 below 0 °C).
PrtModel StandardPrt(double r0, double a, double b);

// Resistance in Ω at t °C.
double PrtResistance(const PrtModel& k, double t);

// Temperature in °C at r Ω: the root of the quadratic that is 0 °C at R0 (for a negative B); below R0 with
// C ≠ 0 the quartic solved by Newton's method from that root. NaN where no real root exists; a B of 0 gives
// a non-finite value like the closed formula.
double PrtTemperature(const PrtModel& k, double r);

// A coefficient as the coefficient fields show it: 10 decimals with trailing zeros stripped, or, for a non-zero
// value that would show as 0 that way, its significant digits in exponent form ("-4.183e-12").
std::string PrtCoefficientText(double x);

}  // namespace tempsensor
