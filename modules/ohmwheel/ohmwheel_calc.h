// Ohm's law and the power law: any two of U, I, R, P give the other two, plus the sine peak values of U and I;
// the reactance of a capacitor. Pure C++: values in base units, results as value texts.
#pragma once

#include <optional>
#include <string>

namespace ohmwheel {

inline constexpr double kTwoPi = 6.283185307179586;

// Bits of the quantities given (greater than 0).
enum Given { kGivenU = 1, kGivenI = 2, kGivenR = 4, kGivenP = 8 };
int PresenceMask(double u, double i, double r, double p);

// The fields after a calculation, each a result with 5 decimals.
struct OhmTexts {
  std::string u, i, r, p;
  std::string up, upp, ip, ipp;  // sine peak and peak-to-peak of U and I
};

// Solves from exactly two values greater than 0; nullopt for any other set.
std::optional<OhmTexts> SolveOhmsLaw(double u, double i, double r, double p);

// Xc = 1 / (2 pi f C) as a result with 4 decimals; nullopt unless both are greater than 0.
std::optional<std::string> CapacitorReactance(double capacity, double frequency);

}  // namespace ohmwheel
