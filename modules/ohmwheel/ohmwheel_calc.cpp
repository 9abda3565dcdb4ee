#include "ohmwheel_calc.h"

#include <cmath>

#include "valuetext.h"

namespace ohmwheel {

int PresenceMask(double u, double i, double r, double p) {
  return (u > 0 ? kGivenU : 0) | (i > 0 ? kGivenI : 0) | (r > 0 ? kGivenR : 0) | (p > 0 ? kGivenP : 0);
}

std::optional<OhmTexts> SolveOhmsLaw(double u, double i, double r, double p) {
  switch (PresenceMask(u, i, r, p)) {
    case kGivenU | kGivenI: r = u / i; p = u * i; break;
    case kGivenU | kGivenR: i = u / r; p = u * i; break;
    case kGivenI | kGivenR: u = i * r; p = u * i; break;
    case kGivenU | kGivenP: i = p / u; r = u / i; break;
    case kGivenI | kGivenP: u = p / i; r = u / i; break;
    case kGivenR | kGivenP: u = std::sqrt(p * r); i = p / u; break;
    default: return std::nullopt;
  }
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
  return t;
}

std::optional<std::string> CapacitorReactance(double capacity, double frequency) {
  if (!(capacity > 0 && frequency > 0)) return std::nullopt;
  double xc = 1 / (kTwoPi * frequency * capacity);
  return vt::FormatResult(xc, 4);
}

}  // namespace ohmwheel
