/*
 * Turns field texts into numbers, solves an LC pair for one quantity and its resonance, and
 * formats the results. Compute ties the steps together: it solves the selected quantity first and
 * feeds that unrounded value into the resonance, stopping at the first step that has no finite
 * result. Nothing here touches a control directly or keeps state between calls.
 */
#include "tankcalc_calc.h"

#include <cmath>

namespace tankcalc {

std::string ReadValue(const std::string& text, double& value, int control) {
  value = 0;
  return vt::NormalizeSIValue(text, value, 0, control, kValueText);
}

std::string ShowValue(double value) {
  double shown = value;  // format mode stores the rounded value back; the caller keeps full precision
  return vt::LimitDecimals(vt::NormalizeSIValue("", shown, 0, -1, kValueText), 5);
}

namespace {

// 1 / divisor, or nothing when the divisor is 0.
bool Reciprocal(double divisor, double& out) {
  if (divisor == 0) return false;
  out = 1 / divisor;
  return true;
}

// The meaning of a and b changes with the mode, as noted at each case. A false return means a zero
// divisor; overflow is left to the caller to check.
bool Solve(Mode mode, Edited edited, const Values& v, double& out) {
  switch (mode) {
    case Mode::Coil:  // A = C, B = f
      switch (edited) {
        case Edited::Reactance: return Reciprocal(kTwoPi * v.b * v.a, out);
        case Edited::First: return Reciprocal(kTwoPi * v.b * v.x, out);
        case Edited::Second: return Reciprocal(kTwoPi * v.x * v.a, out);
      }
      break;
    case Mode::Capacitor:  // A = L, B = f
      switch (edited) {
        case Edited::Reactance: out = kTwoPi * v.b * v.a; return true;
        case Edited::First:
          if (v.b == 0) return false;
          out = v.x / (kTwoPi * v.b);
          return true;
        case Edited::Second:
          if (v.a == 0) return false;
          out = v.x / (kTwoPi * v.a);
          return true;
      }
      break;
    case Mode::Frequency:  // A = C, B = L
      switch (edited) {
        case Edited::Reactance:
          // Written as a negated comparison so that NaN is refused along with zero and negative
          // values. With C = 100n and L = 10m the root gives 316.22776 ohms.
          if (!(v.a > 0)) return false;
          out = std::sqrt(v.b / v.a);
          return true;
        case Edited::First:
          if (v.x == 0) return false;
          out = v.b / (v.x * v.x);
          return true;
        case Edited::Second: out = v.x * v.x * v.a; return true;
      }
      break;
  }
  return false;
}

}  // namespace

bool SolveEdited(Mode mode, Edited edited, Values& v) {
  double out = 0;
  // The result goes to a local first, so a failure leaves v as it was.
  if (!Solve(mode, edited, v, out) || !std::isfinite(out)) return false;
  switch (edited) {
    case Edited::Reactance: v.x = out; break;
    case Edited::First: v.a = out; break;
    case Edited::Second: v.b = out; break;
  }
  return true;
}

bool Resonance(Mode mode, double a, double b, double& result) {
  double out = 0;
  // Coil and Capacitor share one formula, because 1 / (ω² · C) is L and 1 / (ω² · L) is C. For C =
  // 2.2n at 6.6k this gives 264.3198m.
  const bool ok = mode == Mode::Frequency ? Reciprocal(kTwoPi * std::sqrt(b * a), out)
                                          : Reciprocal((kTwoPi * b) * (kTwoPi * b) * a, out);
  if (!ok || !std::isfinite(out)) return false;
  result = out;
  return true;
}

Outcome Compute(Mode mode, Edited edited, const Values& read) {
  Outcome o;
  o.values = read;
  Values& v = o.values;
  if (!SolveEdited(mode, edited, v)) return o;
  o.solved = true;
  switch (edited) {
    case Edited::Reactance: o.editedText = ShowValue(v.x); break;
    case Edited::First: o.editedText = ShowValue(v.a); break;
    case Edited::Second: o.editedText = ShowValue(v.b); break;
  }
  // The resonance takes the computed value at full precision, not its rounded text.
  if (!Resonance(mode, v.a, v.b, o.result)) return o;
  o.resonance = true;
  // A divisor that overflows to infinity gives 1 / infinity = 0, which is finite: the resonance
  // then counts as computed but its text is empty.
  o.resultText = o.result != 0 ? ShowValue(o.result) : "";
  return o;
}

Captions ModeCaptions(Mode mode) {
  switch (mode) {
    case Mode::Capacitor: return {"Spule", "H", "Frequenz", "Hz", "Resonanz-Kondensator", "F"};
    case Mode::Frequency: return {"Kondensator", "F", "Spule", "H", "Resonanz", "Hz"};
    case Mode::Coil: break;
  }
  // Also reached by a number outside the enum, which a cast from int can produce.
  return {"Kondensator", "F", "Frequenz", "Hz", "Resonanz-Spule", "H"};
}

}  // namespace tankcalc
