// Resistor colour codes: the rings of a 4- or 5-ring resistor, the value they show, its SMD code, the value
// text with an SI prefix, and the rings for a typed value. Pure C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "valuetext.h"

namespace bandreader {

// The shown code. With 5 rings the digits are d1, d2, d3; with 4 rings d2 and d3.
struct RingState {
  int ringCount = 4;
  int d1 = 0, d2 = 4, d3 = 7;
  int multIndex = 2;  // 0..7: x10^multIndex; 8: x0.1; 9: x0.01
  int tolIndex = 1;   // row of the tolerance colour
};

// ---- The colour table: rows 0..9 (colour r), columns 0 "#", 1..3 digits, 4 "Mult.", 5 "Tol.", 6 "TK. [mK]".
inline constexpr int kRows = 10, kColumns = 7;
enum Column { kColumnNumber = 0, kColumnRing1 = 1, kColumnRing2 = 2, kColumnRing3 = 3, kColumnMult = 4,
              kColumnTol = 5, kColumnTk = 6 };
struct Cell {
  bool coloured = false;
  uint32_t back = 0xFFFFFF;
  uint32_t front = 0x000000;
  std::string text;
};
Cell ColourCell(int row, int column);

// Takes the colour of cell (row, column) as the ring of that column. Returns false when refused: a black first
// ring, a tolerance colour that has no tolerance, the column 0 or 6.
bool SetRingFromCell(RingState& s, int row, int column);

// The value as field 3 shows it: the digits with the multiplier's zeros or decimal point ("4700", "4.7", ".47").
std::string RingsToValue(const RingState& s);
// The 3- or 4-digit SMD code ("472", "4701", "4R7", "R47").
std::string SmdCodeFromRings(const RingState& s);
// The value the rings show, in ohms.
double RingValue(const RingState& s);

// Switches the ring count keeping the value where the digits allow it: to 4 rings the third digit is dropped
// and the multiplier steps one decade up, to 5 rings a zero digit is appended and it steps one decade down,
// along the sequence x0.01, x0.1, x1, x10 ... x10M (clamped at both ends).
void SwitchRingCount(RingState& s, int ringCount);

// ---- A typed value into rings.
enum class RingOutcome {
  kRings,           // digits and multiplier below
  kInvalidCharacters,
  kInvalid,
  kTooSmall,
  kTooHigh,
  kAskFiveRings,    // 4 rings with a third significant digit
  kNotShowable,     // more significant digits than the rings hold
};
struct RingAnalysis {
  RingOutcome outcome = RingOutcome::kInvalid;
  int d1 = 0, d2 = 0, d3 = 0, multIndex = 0;
};
RingAnalysis AnalyseValue(std::string_view typed, int ringCount);
// The message for an outcome other than kRings ("" for kRings).
std::string OutcomeText(RingOutcome o, int ringCount);

// The value of field 3 as typed, for the tolerance limits: digits with "," or "." as the decimal point, blanks around
// them allowed, an empty text 0. Anything else (a sign, a prefix, "4k7") gives nothing.
std::optional<double> TypedFieldValue(std::string_view typed);

// ---- Value text of this program: 6 decimals, 0 as an empty text, automatic decimals after a down letter.
vt::Options ValueTextOptions();
// A value written normalised to an SI prefix ("4.653k", "470m"); 0 gives an empty text.
std::string BandValueText(double value);

// The tolerance limits "≥ 4.653k" and "≤ 4.747k" of value v with tolerance t percent; blank after the sign
// when `blank`.
std::string LowerLimitText(double v, double percent, bool blank);
std::string UpperLimitText(double v, double percent, bool blank);

// The E-series holding the value, " E6 E12 E24 E192" for 4700, "-" for none.
std::string ESeriesMembership(double value);

}  // namespace bandreader
