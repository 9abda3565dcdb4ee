#include "duojoin_calc.h"

#include <cmath>

#include "numbertext.h"

namespace duojoin {

std::string PartLetter(PartType type) {
  switch (type) {
    case kCapacitor: return "C";
    case kCoil: return "L";
    default: return "R";
  }
}

int PresenceMask(double part1, double part2, double total) {
  return (part1 > 0 ? 1 : 0) | (part2 > 0 ? 2 : 0) | (total > 0 ? 8 : 0);
}

Solution Solve(PartType type, bool series, double part1, double part2, double total) {
  Solution s;
  s.part1 = part1;
  s.part2 = part2;
  s.total = total;
  const int mask = PresenceMask(part1, part2, total);
  if (mask != 3 && mask != 9 && mask != 10) {
    s.message = kTwoFieldsMessage;
    return s;
  }
  // Resistors and coils add in series, capacitors in parallel.
  const bool sum = (type == kCapacitor) != series;
  const std::string connection = series ? "serieller" : "paralleler";
  const double given = mask == 9 ? part1 : part2;
  if (sum) {
    if (mask != 3 && total < given) {
      s.message = "Bei " + connection + " Beschaltung können die einzelnen Bauteile nicht größer als der Gesamtwert sein!";
      return s;
    }
    if (mask == 3) s.total = part1 + part2;
    else if (mask == 9) s.part2 = total - part1;
    else s.part1 = total - part2;
  } else {
    if (mask != 3 && !(total < given)) {
      s.message = "Bei " + connection + " Beschaltung können die einzelnen Bauteile nicht kleiner als der Gesamtwert sein!";
      return s;
    }
    if (mask == 3) s.total = 1 / (1 / part1 + 1 / part2);
    else if (mask == 9) s.part2 = 1 / (1 / total - 1 / part1);
    else s.part1 = 1 / (1 / total - 1 / part2);
  }
  // The reciprocal form of values above 0 is above 0: 0 means a reciprocal overflowed. The shares divide by
  // the sum of the parts.
  const double computed = mask == 3 ? s.total : mask == 9 ? s.part2 : s.part1;
  const bool inRange = std::isfinite(computed) && (sum || computed > 0) &&
                       (type == kCoil || std::isfinite(s.part1 + s.part2));
  if (!inRange) {
    s.message = kOutOfRangeMessage;
    s.part1 = part1;
    s.part2 = part2;
    s.total = total;
    return s;
  }
  s.ok = true;
  return s;
}

Shares ShareTexts(PartType type, bool series, double part1, double part2) {
  Shares r;
  if (type == kCoil) return r;
  r.shown = true;
  const std::string prefix = series ? "P/U: " : "P/I: ";
  r.color = series ? 0x0000FF : 0xFF0000;
  // Scaled after the division, so that large parts do not overflow.
  const double a = part1 / (part1 + part2) * 100;
  const double b = part2 / (part1 + part2) * 100;
  // A resistor in series and a capacitor in parallel take the share of their own value, the others the
  // share of the other part.
  const bool own = (type == kResistor) == series;
  r.first = prefix + vt::WriteNumber(own ? a : b, 3) + "%";
  r.second = prefix + vt::WriteNumber(own ? b : a, 3) + "%";
  return r;
}

}  // namespace duojoin
