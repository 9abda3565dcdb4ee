/*
 * Solves the divider in both directions and turns its numbers into field texts, without any state
 * of its own. A chain and the wanted taps come in as plain structs; each solver reports an error
 * code, which ErrorText puts into words, and its figures count only with kNone. Resistors come
 * from a single factor in ohms per volt, applied to the voltage across each of them.
 */
#include "dividercalc_calc.h"

#include <cmath>

#include "numbertext.h"
#include "valuetext.h"

namespace dividercalc {

std::string ErrorText(DividerError e) {
  switch (e) {
    case DividerError::kNone: return "";
    case DividerError::kNoTotal: return "No computing possible with a total resistance of '0'!";
    case DividerError::kNoVoltage: return "No computing possible without an operation voltage ;-)!";
    case DividerError::kNegativeTotal: return "Negative resistor?";
    case DividerError::kOutOfRange: return "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";
  }
  return "";
}

double ChainTotal(const Chain& c) { return c.r1 + c.r2 + c.r3 + c.r4; }

double ChainCurrent(const Chain& c) {
  const double total = ChainTotal(c);
  return total == 0 ? 0 : (c.uin - c.ugnd) / total;
}

// With 7500, 125, 125 and 7250 ohms for r1 to r4 between -15 and 15 V, i is 30 / 15000 = 0.002 A
// and the taps are 0.5, 0.25 and 0 V. On an error taps keeps its former values.
DividerError CalcTapVoltages(const Chain& c, Taps& taps) {
  if (ChainTotal(c) == 0) return DividerError::kNoTotal;
  const double i = ChainCurrent(c);
  const Taps t{i * (c.r1 + c.r2 + c.r3) + c.ugnd, i * (c.r1 + c.r2) + c.ugnd, i * c.r1 + c.ugnd};
  if (!std::isfinite(t.u1) || !std::isfinite(t.u2) || !std::isfinite(t.u3)) return DividerError::kOutOfRange;
  taps = t;
  return DividerError::kNone;
}

ResistorResult CalcResistors(const ResistorRequest& q) {
  ResistorResult r;
  const Chain& c = q.chain;
  // Voltages relative to Ugnd.
  const double ut = c.uin - c.ugnd;
  const double u1 = q.taps.u1 - c.ugnd;
  const double u3 = q.taps.u3 - c.ugnd;
  double u2 = q.taps.u2 - c.ugnd;
  if (q.taps.u2 == 0) {
    u2 = (u1 + u3) / 2;
    r.u2Replaced = true;
    r.u2 = u2 + c.ugnd;
  }
  // Stays 0 for a locked potentiometer that lacks a half or has U1 equal to U3; the four resistors
  // then come out as 0.
  double k = 0;  // ohms per volt
  switch (q.mode) {
    case ScaleMode::kKeepTotal:
      if (ut == 0) r.error = DividerError::kNoVoltage;
      // With ut at 0 this k is unusable, but the error return after the switch comes before k is
      // applied.
      k = ChainTotal(c) / ut;
      break;
    case ScaleMode::kGivenTotal:
      if (q.givenTotal < 0) r.error = DividerError::kNegativeTotal;
      else if (ut == 0) r.error = DividerError::kNoVoltage;
      k = q.givenTotal / ut;
      break;
    case ScaleMode::kLockedPot:
      if (c.r2 > 0 && c.r3 > 0 && u1 != u3) k = (c.r2 + c.r3) / (u1 - u3);
      break;
  }
  if (r.error != DividerError::kNone) return r;
  r.r1 = k * u3;
  r.r2 = k * (u2 - u3);
  r.r3 = k * (u1 - u2);
  r.r4 = k * (ut - u1);
  for (double x : {r.r1, r.r2, r.r3, r.r4}) {
    if (!std::isfinite(x)) r.error = DividerError::kOutOfRange;
    if (x < 0) r.negative = true;
  }
  if (!std::isfinite(r.u2)) r.error = DividerError::kOutOfRange;
  return r;
}

std::string TapText(double u) { return vt::WriteNumber(u, 3); }
std::string ResistorText(double r) { return vt::WriteNumber(r, 1); }
std::string CurrentText(double i) { return vt::WriteNumber(i, 5); }
std::string TotalText(double r) { return vt::WriteNumber(r, 1); }

// Item 1 is 0; items 2 to 37 run through six steps in six decades. Item 12 has index 10: step 10 %
// 6 = 4 gives 47, and decade 10 / 6 = 1 makes it 470.
int PotValue(int item) {
  if (item < 1 || item > kPotCount) return 0;
  if (item == 1) return 0;
  static constexpr int kSteps[] = {10, 20, 22, 25, 47, 50};
  int v = kSteps[(item - 2) % 6];
  for (int decade = (item - 2) / 6; decade > 0; --decade) v *= 10;
  return v;
}

std::string PotHalfText(std::string_view itemText) { return vt::WriteNumber(vt::ReadNumber(itemText) / 2); }

std::string CombinationArgumentOf(std::string_view fieldText) {
  const std::optional<double> v = vt::ReadValueText(fieldText, 1);
  if (!v || !(*v > 0)) return "";
  const std::string argument = vt::WriteNumber(*v);
  return vt::ReadNumber(argument) > 0 ? argument : "";  // below 1e-10 it would arrive as 0
}

std::string PowerText(double current, double r) {
  return "Current power on focussed R:\n" + vt::WriteNumber(current * current * r, 5) + " W";
}

}  // namespace dividercalc
