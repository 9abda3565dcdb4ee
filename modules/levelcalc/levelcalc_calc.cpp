#include "levelcalc_calc.h"

#include <algorithm>
#include <cmath>

namespace levelcalc {

double DbFactor(int system) { return system == kSystemDbW ? 10.0 : 20.0; }

bool HasUserReference(int system) { return system == kSystemRelative || system == kSystemDbW; }

std::optional<double> DbmReference(double ohms) {
  if (!std::isfinite(ohms) || ohms <= 0) return std::nullopt;
  const double volts = std::sqrt(1e-03 * ohms);
  if (!std::isfinite(volts) || volts <= 0) return std::nullopt;
  return volts;
}

std::string DbmReferenceText(double volts) {
  int decimals = 4;
  if (volts > 0 && std::isfinite(volts)) {
    decimals = std::max(4, 3 - static_cast<int>(std::floor(std::log10(volts))));
  }
  return vt::WriteNumber(volts, decimals);
}

double ShownUnit(double x, int decimals) {
  const double a = std::fabs(x);
  if (a == 0 || !std::isfinite(a)) return 0;
  // Behind a prefix letter the number part lies between 1 and 1000; below 1a and from 1000T up the text carries an
  // exponent.
  const double exponent = std::floor(std::log10(a));
  const double magnitude = a < 1e-18 || a >= 1e15 ? std::pow(10.0, exponent)
                                     : std::pow(1000.0, std::clamp(std::floor(exponent / 3), -6.0, 4.0));
  // The output convention rounds to 13 decimals, or to 6 significant digits below 1e-8.
  const double rounding = std::pow(10.0, -std::max(13.0, 5 - exponent));
  return std::max(magnitude * std::pow(10.0, -decimals), rounding);
}

bool DecibelAgreesWithRatio(double db, double ratio, double factor) {
  const double fromDb = std::pow(10.0, db / factor);
  // The ratio changes by ln(10) / factor of itself per decibel. Twice the units allow for the rounding of the
  // values before they were cut.
  const double tolerance =
      2 * (ShownUnit(ratio, kRatioDecimals) + fromDb * std::log(10.0) / factor * ShownUnit(db, kDecibelDecimals));
  return std::fabs(fromDb - ratio) <= tolerance;
}

int PresenceMask(const Levels& v) {
  return (v.uout != 0 ? 1 : 0) | (v.db != 0 ? 2 : 0) | (v.ratio != 0 ? 4 : 0) | (v.ref != 0 ? 8 : 0);
}

Outcome Solve(int system, Levels& v) {
  // A level, a ratio or a reference below zero has no logarithm.
  if (v.uout < 0 || v.ratio < 0 || v.ref < 0) return Outcome::kNegative;

  const double f = DbFactor(system);
  const bool userReference = HasUserReference(system);
  const auto agree = [&] { return DecibelAgreesWithRatio(v.db, v.ratio, f); };
  Levels r = v;
  switch (PresenceMask(v)) {
    case 3:
      if (!userReference) return Outcome::kNoUserReference;
      r.ref = r.uout / std::pow(10.0, r.db / f);
      r.ratio = r.uout / r.ref;
      break;
    case 5:
      if (!userReference) return Outcome::kNoUserReference;
      r.ref = r.uout / r.ratio;
      r.db = f * std::log10(r.uout / r.ref);
      break;
    case 9:
      r.db = f * std::log10(r.uout / r.ref);
      r.ratio = r.uout / r.ref;
      break;
    case 10:
      r.ratio = std::pow(10.0, r.db / f);
      r.uout = r.ref * r.ratio;
      break;
    case 12:
      r.db = f * std::log10(r.ratio);
      r.uout = r.ref * r.ratio;
      break;
    case 7:
      if (!userReference) return Outcome::kNoUserReference;
      if (!agree()) return Outcome::kDisagree;
      r.ref = r.uout / r.ratio;
      r.ratio = r.uout / r.ref;
      break;
    case 14:
      if (!agree()) return Outcome::kDisagree;
      r.uout = r.ref * r.ratio;
      r.ratio = r.uout / r.ref;
      break;
    default:
      return Outcome::kUnsolvable;
  }

  // Overflow or underflow of the powers: no value that a field could show.
  const bool positive = r.uout > 0 && r.ratio > 0 && r.ref > 0;
  const bool finite = std::isfinite(r.uout) && std::isfinite(r.db) && std::isfinite(r.ratio) && std::isfinite(r.ref);
  if (!positive || !finite) return Outcome::kOutOfRange;
  v = r;
  return Outcome::kOk;
}

std::string Message(Outcome outcome) {
  switch (outcome) {
    case Outcome::kOk: return "";
    case Outcome::kNegative:
      return "Spannung, Leistung, Ratio und Referenz dürfen nicht negativ sein!";
    case Outcome::kNoUserReference:
      return "Gewählte Referenz kann als Eingangsspannung nicht berechnet werden!";
    case Outcome::kDisagree:
      return "Decibel und Ratio sind gleichzeitig mit unterschiedlichen Werten belegt!";
    case Outcome::kUnsolvable:
      return "Anhand der belegten Felder können die zu berechnenden Werte nicht ermittelt werden!";
    case Outcome::kOutOfRange:
      return "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";
  }
  return "";
}

double PeakValue(int system, double uout) {
  // The instantaneous power of a sine peaks at twice its mean.
  return system == kSystemDbW ? 2.0 * uout : uout * std::sqrt(2.0);
}

std::string NeperText(double db) { return "≈ " + vt::WriteNumber(db * kNeperPerDecibel, 5); }

}  // namespace levelcalc
