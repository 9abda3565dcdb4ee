// tankcalc calculations: reactance of an LC pair and its resonance.
#pragma once

#include <string>

#include "valuetext.h"

namespace tankcalc {

inline constexpr double kTwoPi = 6.283185307179586;

// What the resonance gives (the right option group); it fixes the meaning of A and B.
enum class Mode {
  Coil = 4,       // A capacitance, B frequency, result inductance
  Capacitor = 5,  // A inductance, B frequency, result capacitance
  Frequency = 6,  // A capacitance, B inductance, result frequency
};

// The quantity that is computed from the other two (the left option group).
enum class Edited { Reactance = 1, First = 2, Second = 3 };

// The value text of this program: zero shows as an empty field, no signs.
inline constexpr vt::Options kValueText{.decimals = 6, .formatZeroAsZero = false, .cleanedZeroAsZero = false};

// Reads a field text into value (which starts at 0) and returns the normalised text. Invalid characters show
// the value-text message with the focus to `control` and leave the value 0.
std::string ReadValue(const std::string& text, double& value, int control = -1);

// A computed value as shown in its field: format mode, cut to 5 decimals. The value itself is not changed.
std::string ShowValue(double value);

struct Values {
  double x = 0;  // reactance
  double a = 0;
  double b = 0;
};

// Computes the edited quantity from the other two. False (values unchanged) when its divisor is 0 or the
// result is not a finite number.
bool SolveEdited(Mode mode, Edited edited, Values& v);

// The resonance quantity from A and B. False when its divisor is 0 or the result is not a finite number.
bool Resonance(Mode mode, double a, double b, double& result);

// What a calculation shows once X, A and B are read: the edited quantity's text, then the result's text
// (empty for a result of 0). A stop leaves the fields not yet reached as they were.
struct Outcome {
  bool solved = false;      // the edited quantity was computed
  std::string editedText;
  bool resonance = false;   // the resonance was computed
  std::string resultText;
  Values values;            // full precision, with the edited quantity
  double result = 0;
};
Outcome Compute(Mode mode, Edited edited, const Values& read);

// The captions a mode gives the windows: option 2, unit of A, option 3, unit of B, result name, result unit.
struct Captions {
  const char* optionA;
  const char* unitA;
  const char* optionB;
  const char* unitB;
  const char* resultName;
  const char* resultUnit;
};
Captions ModeCaptions(Mode mode);

}  // namespace tankcalc
