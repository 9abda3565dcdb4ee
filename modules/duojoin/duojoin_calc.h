// Series and parallel combination of two resistors, capacitors or coils: the solver and the share texts.
#pragma once

#include <cstdint>
#include <string>

namespace duojoin {

enum PartType { kResistor = 1, kCapacitor = 2, kCoil = 3 };

// "R", "C" or "L".
std::string PartLetter(PartType type);

// Presence mask of the three fields: 1 part 1, 2 part 2, 8 total (each when greater than 0).
int PresenceMask(double part1, double part2, double total);

inline constexpr const char* kTwoFieldsMessage = "Es müssen / dürfen nur 2 Eingabefelder belegt werden!";
inline constexpr const char* kOutOfRangeMessage = "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";

struct Solution {
  bool ok = false;
  std::string message;  // when !ok
  double part1 = 0, part2 = 0, total = 0;
};

// Computes the missing one of part 1, part 2 and the total from the two others (values <= 0 count as empty).
// A result, or for resistors and capacitors the sum of the parts that the shares divide by, that over- or
// underflows the doubles gives kOutOfRangeMessage.
Solution Solve(PartType type, bool series, double part1, double part2, double total);

struct Shares {
  bool shown = false;    // false for coils: the labels are emptied and keep their colour
  std::string first, second;
  uint32_t color = 0;
};

// Share of voltage (series) or current (parallel) that each part carries: P1 / (P1 + P2) in percent.
Shares ShareTexts(PartType type, bool series, double part1, double part2);

}  // namespace duojoin
