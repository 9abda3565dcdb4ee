/*
 * Builds the membership text by asking eseries::Contains for one series after another; zero,
 * negative and non-finite values skip the search and give "-".
 */
#include <cmath>

#include "bandreader_calc.h"
#include "eseries.h"

namespace bandreader {

std::string ESeriesMembership(double value) {
  std::string r;
  if (value > 0 && std::isfinite(value)) {
    for (int n : {6, 12, 24, 48, 96, 192})
      if (eseries::Contains(n, value)) r += " E" + std::to_string(n);
  }
  return r.empty() ? "-" : r;
}

}  // namespace bandreader
