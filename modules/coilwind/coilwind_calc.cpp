/*
 * Turns field texts into numbers, solves the coil and wire formulas and hands the results back as
 * texts ready for display. SolveCoil finds whichever of inductance, AL value and turns is 0, then
 * estimates how far the winding fills the former. SolveWireTexts checks typed texts and passes the
 * numbers to SolveWire. A refusal comes back as a non-empty message in the result, and no state is
 * kept between calls.
 */
#include "coilwind_calc.h"

#include <cmath>

namespace coilwind {

std::string ReadValue(const std::string& text, double& value, int control) {
  value = 0;
  return vt::NormalizeSIValue(text, value, 0, control, kValueText);
}

std::string FormatValue(double value) {
  double shown = value;  // format mode stores the rounded value back; the caller keeps full precision
  return vt::NormalizeSIValue("", shown, 0, -1, kValueText);
}

std::string TurnsText(double n) {
  // 3 decimals where they show the value; from 1000T up and for a value they would show as 0 the field's value
  // text with an exponent, so that the field reads back what it shows.
  const double shown = std::fabs(n);
  // An exact 0 fails the shown > 0 test and is written plainly, while 0.0004 takes the exponent
  // path.
  if (std::isfinite(n) && (shown >= 1e15 || (shown > 0 && shown < 0.0005))) return FormatValue(shown);
  return vt::WriteNumber(n, 3);
}

CoilResult SolveCoil(const CoilInput& in) {
  CoilResult r;
  const int zeroCoil = (in.l == 0) + (in.al == 0) + (in.n == 0);
  const int zeroWinding = (in.area == 0) + (in.wire == 0);
  if (zeroCoil == 0) {
    r.message = kNothingToCompute;
    return r;
  }
  if (zeroCoil > 1) {
    r.message = kTooFewCoilFields;
    return r;
  }
  if (zeroWinding > 0) {
    r.message = kWindingFieldsMissing;
    return r;
  }
  r.l = in.l;
  r.al = in.al;
  r.n = in.n;
  // Exactly one of the three is 0 here, so one of these lines applies, each a form of L = N² * AL.
  // With L = 0.1499715 and AL = 315e-9, N is sqrt(476100) = 690.
  if (r.l == 0) r.l = r.n * r.n * r.al;
  if (r.al == 0) r.al = r.l / (r.n * r.n);
  if (r.n == 0) r.n = std::sqrt(r.l / r.al);
  // Each turn is counted as a square of the wire diameter: 9.5 / 0.11² gives about 785 turns,
  // which 690 turns fill to about 87.9 %.
  r.nmax = in.area / (in.wire * in.wire);
  r.fill = r.nmax != 0 ? r.n * 100 / r.nmax : 0;
  // Products and quotients of extreme inputs can leave the range of numbers: show nothing then.
  const bool shown = std::isfinite(r.l) && std::isfinite(r.al) && std::isfinite(r.n) && std::isfinite(r.nmax) &&
                     std::isfinite(r.fill) && r.l != 0 && r.al != 0 && r.n != 0;
  if (!shown) {
    r.message = kOutOfRange;
    return r;
  }
  if (in.l == 0) r.lText = FormatValue(r.l);
  if (in.al == 0) r.alText = FormatValue(r.al);
  if (in.n == 0) r.nText = TurnsText(r.n);
  r.nmaxText = FormatValue(r.nmax);
  r.nmaxBack = r.n < r.nmax ? kFitsBack : kOverfullBack;
  if (r.nmax != 0) r.fillText = vt::WriteNumber(r.fill, 3);
  return r;
}

std::optional<std::string> RoundedTurns(const std::string& text, int control) {
  if (text.empty()) return std::nullopt;
  const std::optional<double> n = vt::ReadValueText(text, 0, kValueText);
  if (!n) {
    vt::ShowInvalidCharacters(control);
    return std::nullopt;
  }
  const double rounded = std::round(*n);
  return rounded >= 1e15 ? FormatValue(rounded) : vt::WriteNumber(rounded, 0);  // never a long digit string
}

// Diameters 6 and 9 give 7.5 * pi, about 23.562 mm.
double MeanTurnRound(double innerDiameter, double outerDiameter) {
  return (innerDiameter + outerDiameter) / 2 * kPi;
}

double MeanTurnRectangular(double innerWidth, double innerLength, double outerWidth, double outerLength) {
  return (2 * (innerWidth + innerLength) + 2 * (outerWidth + outerLength)) / 2;
}

WireResult SolveWireTexts(bool rectangular, const std::vector<std::string>& texts) {
  WireResult r;
  const size_t count = rectangular ? 6 : 4;
  // Slots without a text stay 0; the last two hold turns and resistance for both formers.
  std::vector<double> v(count, 0.0);
  for (size_t k = 0; k < count && k < texts.size(); ++k) {
    if (texts[k].find_first_not_of(" \t") == std::string::npos) continue;  // empty: 0
    const std::optional<double> typed = vt::ReadTypedNumber(texts[k]);
    if (!typed) r.message = vt::kInvalidCharactersMessage;
    else if (*typed < 0) r.message = kNegativeWireValue;
    // The first refused text ends the loop, so field names the earliest one.
    if (!r.message.empty()) {
      r.field = static_cast<int>(k);
      return r;
    }
    v[k] = *typed;
  }
  const double mean = rectangular ? MeanTurnRectangular(v[0], v[1], v[2], v[3]) : MeanTurnRound(v[0], v[1]);
  return SolveWire(mean, v[count - 2], v[count - 1]);
}

WireResult SolveWire(double meanTurn, double turns, double ohmPerMetre) {
  WireResult r;
  // mm to m: 551 turns of 23.562 mm give about 12.983 m, and at 2.687 ohm per metre about 34.884
  // ohm.
  const double length = meanTurn * turns / 1000;
  const double resistance = ohmPerMetre * length;
  if (meanTurn < 0 || turns < 0 || ohmPerMetre < 0) {
    r.message = kNegativeWireValue;
    return r;
  }
  if (!std::isfinite(meanTurn) || !std::isfinite(length) || !std::isfinite(resistance)) {
    r.message = kOutOfRange;
    return r;
  }
  r.meanText = vt::WriteNumber(meanTurn, 3);
  r.lengthText = vt::WriteNumber(length, 3);
  r.resistanceText = vt::WriteNumber(resistance, 3);
  return r;
}

}  // namespace coilwind
