// Ohm's law and the power law: any two of U, I, R, P give the other two, plus the sine peak values of U and I;
// the reactance of a capacitor. Pure C++: values in base units, results as value texts.
#pragma once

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

enum class Outcome { kOk, kNotTwoGiven, kTermMissing, kOutOfRange };

inline constexpr const char* kTwoFieldsMessage = "Es müssen / dürfen nur 2 Eingabefelder belegt werden!";
inline constexpr const char* kTermsMessage = "One of the terms is empty or negative!";
inline constexpr const char* kOutOfRangeMessage = "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";

// The message of an outcome ("" for kOk).
std::string Message(Outcome outcome);

// Solves from exactly two values greater than 0. A result that over- or underflows the doubles gives
// kOutOfRange; `texts` is written only for kOk.
Outcome SolveOhmsLaw(double u, double i, double r, double p, OhmTexts& texts);

// Xc = 1 / (2 pi f C) as a result with 4 decimals into `text` (only for kOk); kTermMissing unless both are
// greater than 0.
Outcome CapacitorReactance(double capacity, double frequency, std::string& text);

}  // namespace ohmwheel
