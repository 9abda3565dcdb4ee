/*
 * Calculates the bridge in both directions on plain doubles and keeps no state between calls.
 * CalcVoltages tests its input, lets BridgeState do the arithmetic and passes the result on only
 * if Finite accepts it. SolveVariable goes the other way, from a wanted differential voltage to a
 * resistor. The two list functions read each text, send it through one of these directions and
 * write the result with ListCellText, stopping at the first error. Errors travel as BridgeError
 * values, which ErrorText turns into messages.
 */
#include "bridgecalc_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numbertext.h"
#include "valuetext.h"

namespace bridgecalc {

// There is no default label, so a compiler can warn about an enumerator without a text. The return
// after the switch serves values outside the enumeration.
std::string ErrorText(BridgeError e) {
  switch (e) {
    case BridgeError::kNone: return "";
    case BridgeError::kNoVoltage: return "No computing possible without an operation voltage ;-)!";
    case BridgeError::kBadResistor:
      return "One or more resistors have/has a negative, or a value of '0'. No calculation is possible!";
    case BridgeError::kZeroFactor: return "With a factor '0' you can't get a real input voltage ;-)!";
    case BridgeError::kUnequalR1R4: return "With 2 variable resistors R1 and R4 must have the same value!";
    case BridgeError::kUnreachable: return "The wanted voltage can't be reached with these resistors!";
    case BridgeError::kOutOfRange: return "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";
  }
  return "";
}

// The two ticks are separate bits: 1 for R2 and 2 for R3, together 3, which is kVariableBoth.
int VariableOf(bool r2Ticked, bool r3Ticked) {
  return (r2Ticked ? kVariableR2 : 0) | (r3Ticked ? kVariableR3 : 0);
}

// With 15 V and -15 V, Rv1 = Rv2 = 100, R1 = R4 = 10000 and R2 = R3 = 8200, both branches are
// 18200, rb is 9100 and the total 9300. The current is 30 / 9300 = 3.226 mA, the taps lie at
// -1.4516 V and 1.4516 V, and v is -2.9032 V. A branch of 0 ohms ends in 0 / 0, a NaN that Finite
// finds.
BridgeVoltages BridgeState(const BridgeCircuit& c) {
  BridgeVoltages b;
  const double b1 = c.r1 + c.r2;
  const double b2 = c.r3 + c.r4;
  const double rb = 1 / (1 / b1 + 1 / b2);
  const double u = c.ubPlus - c.ubMinus;
  b.total = c.rv1 + rb + c.rv2;
  b.current = u / b.total;
  b.ubMinus = b.current * c.rv2 + c.ubMinus;
  b.ubPlus = b.current * (c.rv2 + rb) + c.ubMinus;
  const double across = b.current * rb;
  // R2 and R4 are the lower resistors of their branches, so each tap is its share of the bridge
  // voltage counted up from the minus rail.
  b.vp = across * c.r2 / b1 + b.ubMinus;
  b.vn = across * c.r4 / b2 + b.ubMinus;
  b.v = b.vp - b.vn;
  const double i = b.current;
  const double i1 = (b.ubPlus - b.ubMinus) / b1;
  const double i2 = (b.ubPlus - b.ubMinus) / b2;
  // The order must match PowerIndex, which is used to pick single powers.
  b.powers = {i * i * c.rv1, i1 * i1 * c.r1, i1 * i1 * c.r2, i2 * i2 * c.r3, i2 * i2 * c.r4, i * i * c.rv2};
  return b;
}

bool Finite(const BridgeVoltages& b) {
  for (double x : {b.v, b.vp, b.vn, b.ubPlus, b.ubMinus, b.current, b.total})
    if (!std::isfinite(x)) return false;
  return true;
}

BridgeError CalcVoltages(const BridgeCircuit& c, BridgeVoltages& out) {
  if (c.ubPlus - c.ubMinus == 0) return BridgeError::kNoVoltage;
  // Written as a negated "greater than 0", so that a NaN counts as a bad resistor as well. out is
  // written only when all tests have passed.
  if (!(c.r1 > 0 && c.r2 > 0 && c.r3 > 0 && c.r4 > 0)) return BridgeError::kBadResistor;
  const BridgeVoltages b = BridgeState(c);
  if (!Finite(b)) return BridgeError::kOutOfRange;
  out = b;
  return BridgeError::kNone;
}

// The bridge current splits into two branches; its voltage is U·Rb / (Rv + Rb) with Rv = Rv1 + Rv2. Written out,
// the differential voltage is linear in the sum B of the branch that holds the variable resistor, so that sum
// follows in closed form:
//   R2 variable: B1 = B2·(U·R1 + V·Rv) / (U·R3 - V·(Rv + B2))
//   R3 variable: B2 = B1·(U·R4 + V·Rv) / (U·R2 - V·(Rv + B1))
//   both (R2 = R3 = X, R1 = R4 = R): X = (U·R + V·(R + 2·Rv)) / (U - V)
// Without series resistors these are the balance formulas of the plain bridge.
BridgeError SolveVariable(const BridgeCircuit& c, int variable, double v, double& r) {
  const double u = c.ubPlus - c.ubMinus;
  if (u == 0) return BridgeError::kNoVoltage;
  const double rv = c.rv1 + c.rv2;
  switch (variable) {
    case kVariableR2: {
      const double b2 = c.r3 + c.r4;
      // With the figures of the example in BridgeState and v = -2.9032: 18200 · 299419 / 299419 -
      // 10000 gives back R2 = 8200.
      r = b2 * (u * c.r1 + v * rv) / (u * c.r3 - v * (rv + b2)) - c.r1;
      break;
    }
    case kVariableR3: {
      const double b1 = c.r1 + c.r2;
      r = b1 * (u * c.r4 + v * rv) / (u * c.r2 - v * (rv + b1)) - c.r4;
      break;
    }
    case kVariableBoth:
      // One common value for R2 and R3 exists in this form only when R1 equals R4; r is left
      // untouched otherwise.
      if (c.r1 != c.r4) return BridgeError::kUnequalR1R4;
      r = (u * c.r1 + v * (c.r1 + 2 * rv)) / (u - v);
      break;
    // With nothing variable there is nothing to solve. This returns before the test below, since r
    // was not set.
    default: return BridgeError::kNone;
  }
  // A zero denominator gives an infinity or NaN, and a voltage outside the reach of the bridge a
  // value of 0 or below. r already holds that number, so a caller may use it only after kNone.
  if (!(std::isfinite(r) && r > 0)) return BridgeError::kUnreachable;
  return BridgeError::kNone;
}

VoltageTexts FormatVoltages(const BridgeVoltages& b, double x) {
  VoltageTexts t;
  t.v = vt::WriteNumber(b.v, 6);
  // The product uses the unrounded voltage, not the text of t.v.
  t.xv = vt::WriteNumber(x * b.v, 5);
  t.vp = vt::WriteNumber(b.vp, 4);
  t.vn = vt::WriteNumber(b.vn, 4);
  t.ubPlus = vt::WriteNumber(b.ubPlus, 4);
  t.ubMinus = vt::WriteNumber(b.ubMinus, 4);
  t.current = vt::WriteNumber(b.current, 6);
  t.total = vt::WriteNumber(b.total, 2);
  return t;
}

std::string SolvedColumnTitle(bool r2Ticked, bool r3Ticked) {
  // R2 alone first gives "Output R2+"; the loop takes off the plus that has no R3 after it.
  std::string t = std::string("Output ") + (r2Ticked ? "R2+" : "") + (r3Ticked ? "R3" : "");
  while (!t.empty() && t.back() == '+') t.pop_back();
  return t;
}

ListResult VoltagesOfList(const BridgeCircuit& c, bool r2Ticked, bool r3Ticked, double x,
                          const std::vector<std::string>& inputs) {
  ListResult res;
  res.outputs.reserve(inputs.size());
  // The copy keeps the fixed resistors, while the ticked ones are overwritten for each row. With
  // neither ticked, every row gives the same output.
  BridgeCircuit row = c;
  for (const std::string& input : inputs) {
    const double value = vt::ReadNumber(input);
    if (r2Ticked) row.r2 = value;
    if (r3Ticked) row.r3 = value;
    BridgeVoltages b;
    res.error = CalcVoltages(row, b);
    // A finite voltage can still overflow when multiplied by the factor.
    if (res.error == BridgeError::kNone && !std::isfinite(x * b.v)) res.error = BridgeError::kOutOfRange;
    if (res.error != BridgeError::kNone) break;
    res.outputs.push_back(ListCellText(x * b.v));
  }
  return res;
}

ListResult ResistorsOfList(const BridgeCircuit& c, int variable, double x, const std::vector<std::string>& inputs) {
  ListResult res;
  // The factor is tested once before the loop because every row is divided by it.
  if (x == 0) {
    res.error = BridgeError::kZeroFactor;
    return res;
  }
  if (!std::isfinite(x)) {
    res.error = BridgeError::kOutOfRange;
    return res;
  }
  res.outputs.reserve(inputs.size());
  for (const std::string& input : inputs) {
    double r = 0;
    res.error = SolveVariable(c, variable, vt::ReadNumber(input) / x, r);
    if (res.error != BridgeError::kNone) break;
    // With no variable resistor the row gets an empty text, so outputs and inputs stay in step.
    res.outputs.push_back(variable == kVariableNone ? "" : ListCellText(r));
  }
  return res;
}

std::string ListCellText(double x) {
  int decimals = 6;
  // For 0.0000015 the logarithm rounds down to -6, giving 5 + 6 = 11 decimals and so six
  // significant digits; 8200 stays at 6 decimals. Zero is kept out because its logarithm is minus
  // infinity, which has no int value.
  if (x != 0 && std::isfinite(x)) decimals = std::max(6, 5 - static_cast<int>(std::floor(std::log10(std::fabs(x)))));
  return vt::WriteNumber(x, decimals);
}

std::optional<double> ReadListValue(std::string_view text) {
  // Plain numbers, by far the most lines, need no value-text pass.
  if (const std::optional<double> v = vt::ReadTypedNumber(text); v && std::isfinite(*v)) return v;
  return vt::ReadValueText(text, 1);
}

int LeadingInteger(std::string_view text) { return ClampedInteger(vt::ReadNumber(text)); }

// The limits are tested before the cast, since casting a double outside the int range is
// undefined. NaN fails both comparisons with 0 and gives 0; -1.9 gives -1.
int ClampedInteger(double v) {
  if (!std::isfinite(v)) return v > 0 ? std::numeric_limits<int>::max() : v < 0 ? std::numeric_limits<int>::min() : 0;
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace bridgecalc
