/*
 * Converts the series texts to numbers once, on first use, and tests membership by scaling a value
 * into one decade and comparing it with the entries.
 */
#include "eseries.h"

#include <cmath>
#include <map>

#include "numbertext.h"

namespace eseries {

const std::vector<double>& Values(int series) {
  static const std::map<int, std::vector<double>> table = [] {
    std::map<int, std::vector<double>> t;
    for (int s : kSeries) {
      for (std::string_view text : Texts(s)) t[s].push_back(vt::ReadNumber(text));
    }
    return t;
  }();
  // Unknown series share this empty vector, so the returned reference stays valid.
  static const std::vector<double> none;
  auto it = table.find(series);
  return it == table.end() ? none : it->second;
}

bool Contains(int series, double value) {
  if (!(value > 0) || !std::isfinite(value)) return false;
  // 4700 has floor(log10) = 3, giving 4700 / 1000 = 4.7.
  double mantissa = value / std::pow(10.0, std::floor(std::log10(value)));
  if (mantissa >= 10.0) mantissa /= 10.0;  // log10 rounding just below a power of ten
  if (mantissa < 1.0) mantissa *= 10.0;
  for (double v : Values(series)) {
    if (std::fabs(v - mantissa) <= 1e-9 * v) return true;
  }
  return false;
}

}  // namespace eseries
