// combifinder calculations: two or three resistors of one E-series whose series or parallel connection comes
// close to a wanted value.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace combifinder {

enum class Scheme { kSerial = 0, kParallel = 1 };

inline constexpr const char* kInvalidValueMessage = "Ungültige Zeichen im Wert! ";

// The value text of this program: no sign, and "-" is refused inside a value (so "1e-3" is invalid); 0 shows
// as an empty text; 7 decimals. `text` empty formats `value`.
struct ReadResult {
  std::string text;      // normalised text; on invalid input the cleaned text
  bool invalid = false;  // invalid characters: `value` is left unchanged
};
ReadResult NormalizeValue(std::string_view text, double& value);

// The wanted value handed over on the command line: its leading number written with up to 10 decimals ("0.50"
// -> "0.5", "1e3" -> "1000"); empty when it reads 0 or is not a finite number.
std::string StartValue(std::string_view argument);

// One row of the result list: "Resistance 1" .. "Resistance 3" and "Rest", as value text.
using Row = std::array<std::string, 4>;

// The greedy search over every first pick of the series (the texts of its N values in one decade, ascending,
// "1.0" .. "9.88"), then the ranking: rows ordered by their rest, rows of equal rest by their second resistor,
// empty and repeated neighbouring rows removed. Empty when no resistor can be picked for the wanted value r (r
// too small for the scheme, or not a usable number).
std::vector<Row> SearchCombinations(double r, Scheme scheme, std::span<const std::string_view> series,
                                    int resistors);

// Why a search found nothing: the smallest wanted value the scheme searches (the serial search needs a rest
// above 0.09 ohm, the parallel one a conductance below 0.09 S).
std::string NoCombinationMessage(Scheme scheme);

// The shown results of a selected row for the wanted value r and the scheme selected now: combined value,
// deviation in percent and deviation in ohms, each with 3 decimals. The percentage is empty when r is 0.
struct Evaluation {
  std::string combined;
  std::string percent;
  std::string ohms;
};
Evaluation EvaluateRow(double r, Scheme scheme, const Row& row);

}  // namespace combifinder
