#include "ohmwheel_calc.h"

#include <cmath>
#include <initializer_list>

#include "valuetext.h"

namespace ohmwheel {

int PresenceMask(double u, double i, double r, double p) {
  return (u > 0 ? kGivenU : 0) | (i > 0 ? kGivenI : 0) | (r > 0 ? kGivenR : 0) | (p > 0 ? kGivenP : 0);
}

std::string Message(Outcome outcome) {
  switch (outcome) {
    case Outcome::kOk: return "";
    case Outcome::kNotTwoGiven: return kTwoFieldsMessage;
    case Outcome::kTermMissing: return kTermsMessage;
    case Outcome::kOutOfRange: return kOutOfRangeMessage;
  }
  return "";
}

namespace {

// Results of values above 0 are above 0; 0 or a value that is not finite means the doubles over- or underflowed.
bool InRange(std::initializer_list<double> results) {
  for (double x : results) {
    if (!(x > 0 && std::isfinite(x))) return false;
  }
  return true;
}

}  // namespace

Outcome SolveOhmsLaw(double u, double i, double r, double p, OhmTexts& texts) {
  switch (PresenceMask(u, i, r, p)) {
    case kGivenU | kGivenI: r = u / i; p = u * i; break;
    case kGivenU | kGivenR: i = u / r; p = u * i; break;
    case kGivenI | kGivenR: u = i * r; p = u * i; break;
    case kGivenU | kGivenP: i = p / u; r = u / i; break;
    case kGivenI | kGivenP: u = p / i; r = u / i; break;
    case kGivenR | kGivenP: u = std::sqrt(p * r); i = p / u; break;
    default: return Outcome::kNotTwoGiven;
  }
  if (!InRange({u, i, r, p, 2 * std::sqrt(2.0) * u, 2 * std::sqrt(2.0) * i})) return Outcome::kOutOfRange;
  OhmTexts t;
  t.u = vt::FormatResult(u, 5);
  t.i = vt::FormatResult(i, 5);
  t.r = vt::FormatResult(r, 5);
  t.p = vt::FormatResult(p, 5);
  // The peak-to-peak values double the peak values as stored back by the output convention (13 decimals),
  // not their 5-decimal texts: 10 V gives Up 14.14213 and Upp 28.28427.
  double up = u * std::sqrt(2.0);
  t.up = vt::FormatResult(up, 5);
  double upp = 2 * up;
  t.upp = vt::FormatResult(upp, 5);
  double ip = i * std::sqrt(2.0);
  t.ip = vt::FormatResult(ip, 5);
  double ipp = 2 * ip;
  t.ipp = vt::FormatResult(ipp, 5);
  texts = t;
  return Outcome::kOk;
}

Outcome CapacitorReactance(double capacity, double frequency, std::string& text) {
  if (!(capacity > 0 && frequency > 0)) return Outcome::kTermMissing;
  double xc = 1 / (kTwoPi * frequency * capacity);
  if (!InRange({xc})) return Outcome::kOutOfRange;
  text = vt::FormatResult(xc, 4);
  return Outcome::kOk;
}

}  // namespace ohmwheel
