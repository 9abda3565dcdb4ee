/*
 * Converts between the ring state of a resistor, the number it stands for and the texts shown for
 * it. One colour table fills the cells and decides which tolerance clicks SetRingFromCell accepts;
 * its row number doubles as digit and as multiplier index, so the order of the rows matters.
 * RingsToValue, SmdCodeFromRings and RingValue read a RingState, while AnalyseValue goes from
 * typed text back to rings and checks its own result with RingValue. Nothing is remembered between
 * calls: the caller owns the state.
 */
#include "bandreader_calc.h"

#include <algorithm>
#include <cmath>

#include "numbertext.h"
#include "valuetext.h"

namespace bandreader {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// Rows 8 and 9 have one colour as a digit and another as multiplier or tolerance, so each use has
// its own field. A colour of 0 may be real black; an empty text, not the colour, marks a cell as
// unused.
struct ColourRow {
  uint32_t digit, mult, tol, tk;
  const char* multText;
  const char* tolText;  // "" when the colour has no tolerance
  const char* tkText;   // "" when the colour has no temperature coefficient
  bool multWhite, tolWhite, tkWhite;
};
constexpr ColourRow kTable[kRows] = {
    {0x000000, 0x000000, 0, 0x000000, "1", "", "± 250", true, false, true},
    {0x8C6300, 0x8C6300, 0x8C6300, 0x8C6300, "10", "1%", "± 100", true, true, true},
    {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, "100", "2%", "± 50", true, true, true},
    {0xFFAF00, 0xFFAF00, 0, 0xFFAF00, "1k", "", "± 15", false, false, false},
    {0xFFFF00, 0xFFFF00, 0, 0xFFFF00, "10k", "", "± 25", false, false, false},
    {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, "100k", "0.5%", "± 20", false, false, false},
    {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, "1M", "0.25%", "± 10", true, true, true},
    {0xA146FF, 0xA146FF, 0xA146FF, 0xA146FF, "10M", "0.1%", "± 5", true, true, true},
    {0xB9B9B9, 0xDCDC00, 0xDCDC00, 0xB9B9B9, "0.1", "5%", "± 1", false, false, false},
    {0xFFFFFF, 0xDCDCDC, 0xDCDCDC, 0, "0.01", "10%", "", false, false, false},
};

// The range test comes first, so any int may be passed.
bool HasTolerance(int row) { return row >= 0 && row < kRows && kTable[row].tolText[0] != '\0'; }

// The digit text of the rings: d1 d2 d3 or d2 d3.
std::string DigitText(const RingState& s) {
  std::string t;
  if (s.ringCount == 5) t += static_cast<char>('0' + s.d1);
  t += static_cast<char>('0' + s.d2);
  t += static_cast<char>('0' + s.d3);
  return t;
}

// The multiplier sequence by size: x0.01 (9), x0.1 (8), x1 (0) ... x10M (7).
int MultiplierUp(int m) { return m == 9 ? 8 : m == 8 ? 0 : m < 7 ? m + 1 : 7; }
// The reverse walk: 1 gives 0, 0 gives 8 (x0.1), 8 gives 9 (x0.01), and 9 stays as the lower end.
int MultiplierDown(int m) { return m == 0 ? 8 : m == 8 || m == 9 ? 9 : m - 1; }

}  // namespace

Cell ColourCell(int row, int column) {
  Cell c;
  // A row outside the table gives the plain uncoloured cell; the table drawing relies on this when
  // it passes -1.
  if (row < 0 || row >= kRows) return c;
  const ColourRow& r = kTable[row];
  switch (column) {
    case kColumnNumber: c.text = std::string(1, static_cast<char>('0' + row)); break;
    case kColumnRing1: case kColumnRing2: case kColumnRing3:
      c.coloured = true;
      c.back = r.digit;
      break;
    case kColumnMult:
      c = Cell{true, r.mult, r.multWhite ? kWhite : kBlack, r.multText};
      break;
    case kColumnTol:
      if (HasTolerance(row)) c = Cell{true, r.tol, r.tolWhite ? kWhite : kBlack, r.tolText};
      break;
    case kColumnTk:
      if (r.tkText[0] != '\0') c = Cell{true, r.tk, r.tkWhite ? kWhite : kBlack, r.tkText};
      break;
    default: break;
  }
  return c;
}

bool SetRingFromCell(RingState& s, int row, int column) {
  if (row < 0 || row >= kRows) return false;
  switch (column) {
    case kColumnRing1:
      if (s.ringCount != 5 || row < 1) return false;
      s.d1 = row;
      return true;
    case kColumnRing2:
      // With 4 rings this column is the first ring and must not be 0; with 5 rings it is the
      // middle digit, where 0 is fine.
      if (s.ringCount == 4 && row == 0) return false;
      s.d2 = row;
      return true;
    case kColumnRing3: s.d3 = row; return true;
    case kColumnMult: s.multIndex = row; return true;
    case kColumnTol:
      if (!HasTolerance(row)) return false;
      s.tolIndex = row;
      return true;
    default: return false;
  }
}

std::string RingsToValue(const RingState& s) {
  std::string t = DigitText(s);
  // Index 2 turns "47" into "4700". Index 8 puts the point before the last digit, index 9 before
  // the last two; there are at least two digits, so the position cannot go below 0.
  if (s.multIndex <= 7) t.append(static_cast<size_t>(s.multIndex), '0');
  else t.insert(t.size() - (s.multIndex == 8 ? 1 : 2), ".");
  return t;
}

std::string SmdCodeFromRings(const RingState& s) {
  std::string t = DigitText(s);
  // The index itself is the last character: "470" with index 1 gives "4701". For 8 and 9 the R
  // marks the decimal point and no multiplier digit follows.
  if (s.multIndex <= 7) t += static_cast<char>('0' + s.multIndex);
  else t.insert(t.size() - (s.multIndex == 8 ? 1 : 2), "R");
  return t;
}

double RingValue(const RingState& s) {
  double digits = s.d2 * 10 + s.d3;
  if (s.ringCount == 5) digits += s.d1 * 100;
  // Dividing 47 by 10 gives the double nearest to 4.7; multiplying by an inexact 0.1 could be off
  // in the last place.
  if (s.multIndex == 8) return digits / 10;
  if (s.multIndex == 9) return digits / 100;
  for (int i = 0; i < s.multIndex; ++i) digits *= 10;
  return digits;
}

void SwitchRingCount(RingState& s, int ringCount) {
  // Without this return a repeated call with the same count would shift the digits again.
  if (ringCount == s.ringCount) return;
  if (ringCount == 4) {
    // d3 must take d2 before d2 is overwritten. 470 x10 becomes 47 x100; d1 keeps its old digit,
    // which is not read with 4 rings.
    s.d3 = s.d2;
    s.d2 = s.d1;
    s.multIndex = MultiplierUp(s.multIndex);
  } else {
    s.d1 = s.d2;
    s.d2 = s.d3;
    s.d3 = 0;
    s.multIndex = MultiplierDown(s.multIndex);
  }
  s.ringCount = ringCount;
}

std::optional<double> TypedFieldValue(std::string_view typed) {
  const size_t first = typed.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return 0.0;
  const size_t last = typed.find_last_not_of(" \t\r\n");
  // Only the trimmed part is checked, so a blank between two digits is refused while blanks at the
  // ends pass.
  if (typed.substr(first, last - first + 1).find_first_not_of("0123456789.,") != std::string_view::npos) return {};
  return vt::ReadTypedNumber(typed);
}

RingAnalysis AnalyseValue(std::string_view typed, int ringCount) {
  RingAnalysis a;
  std::string t(typed);
  for (char& c : t)
    if (c == ',') c = '.';
  // Leading zeros would be taken for ring digits: "00470" becomes "470" and "0.47" becomes ".47".
  // A text of zeros only becomes empty and ends as kInvalid below.
  t.erase(0, t.find_first_not_of('0') == std::string::npos ? t.size() : t.find_first_not_of('0'));
  for (char c : t) {
    if (!((c >= '0' && c <= '9') || c == '.')) {
      a.outcome = RingOutcome::kInvalidCharacters;
      return a;
    }
  }
  const size_t points = static_cast<size_t>(std::count(t.begin(), t.end(), '.'));
  if (points > 1 || t.empty() || vt::ReadNumber(t) == 0) return a;  // kInvalid
  // Zeros after the point carry no value and would be counted as tens below: "4.70" becomes "4.7".
  // The point itself stops the loop.
  if (points == 1)
    while (t.back() == '0') t.pop_back();
  const double v = vt::ReadNumber(t);
  if (!std::isfinite(v)) {  // more digits than a double holds
    a.outcome = RingOutcome::kTooHigh;
    return a;
  }

  // Values below the first decade of the digits need x0.1 or x0.01.
  int smallMultiplier = -1;
  // The smallest value with a non-zero first digit: 100 x0.01 = 1 with 5 rings, 10 x0.01 = 0.1
  // with 4.
  const double low = ringCount == 5 ? 1 : 0.1;
  if (v < low) {
    a.outcome = RingOutcome::kTooSmall;
    return a;
  }
  // With 4 rings 0.47 lies below 1 and takes x0.01, 4.7 lies below 10 and takes x0.1.
  if (v < low * 10) smallMultiplier = 9;
  else if (v < low * 100) smallMultiplier = 8;
  std::erase(t, '.');

  const size_t shown = ringCount == 5 ? 3 : 2;
  size_t zeros = 0;
  int decade = 0;  // digits beyond the shown ones
  if (t.size() > shown - 1) {
    while (zeros < t.size() && t[t.size() - 1 - zeros] == '0') ++zeros;
    // For "4700" on 4 rings: two trailing zeros, 4 - 2 = 2 digits beyond the shown ones, so x100.
    // "10" gives 0, which is x1.
    decade = zeros > 0 ? static_cast<int>(t.size()) - static_cast<int>(shown) : 0;
  }
  // Missing digits read as 0, so "1" on 4 rings becomes 1 and 0 with x0.1.
  auto digit = [&t](size_t i) { return i < t.size() ? t[i] - '0' : 0; };
  if (ringCount == 5) {
    a.d1 = digit(0);
    a.d2 = digit(1);
    a.d3 = digit(2);
  } else {
    a.d2 = digit(0);
    a.d3 = digit(1);
  }
  if (zeros > 0 && decade > 7) {
    a.outcome = RingOutcome::kTooHigh;
    return a;
  }
  // "475" and "4.75" need a third digit. "4705" has a 0 there and goes on to the comparison below,
  // which rejects it.
  if (ringCount == 4 && digit(2) != 0) {
    a.outcome = RingOutcome::kAskFiveRings;
    return a;
  }
  a.multIndex = zeros > 0 ? decade : smallMultiplier >= 0 ? smallMultiplier : 0;
  const RingState shownState{ringCount, a.d1, a.d2, a.d3, a.multIndex, 1};
  // The rings are turned back into a number to catch digits that were cut off: 4705 would show as
  // 47. The relative tolerance absorbs the rounding of decimal fractions.
  a.outcome = std::fabs(RingValue(shownState) - v) <= 1e-9 * v ? RingOutcome::kRings : RingOutcome::kNotShowable;
  return a;
}

std::string OutcomeText(RingOutcome o, int ringCount) {
  switch (o) {
    case RingOutcome::kRings: return "";
    case RingOutcome::kInvalidCharacters:
      return "Ungültige Zeichen im eingegebenen Wert!\nNur Zahlen und Komma/Punkt erlaubt!";
    case RingOutcome::kInvalid: return "Eingegebener Wert ungültig!";
    case RingOutcome::kTooSmall: return "Eingegebener Wert ungültig!\nEvtl. zu klein für Anzahl Ringe!";
    case RingOutcome::kTooHigh: return "Eingegebener Wert zu hoch!";
    case RingOutcome::kAskFiveRings:
      return "Eingegebener Wert mit 4 Ringen nicht darstellbar!\nMit 5 Ringen darstellen?";
    case RingOutcome::kNotShowable:
      return "Eingegebener Wert mit " + std::to_string(ringCount) + " Ringen nicht darstellbar!";
  }
  // Reached only by a value outside the enum.
  return "";
}

vt::Options ValueTextOptions() {
  vt::Options o;
  o.decimals = 6;
  o.formatZeroAsZero = false;
  o.cleanedZeroAsZero = false;
  o.fixedDownDecimals = false;
  return o;
}

std::string BandValueText(double value) {
  // Zero and non-finite values give an empty text, so a limit built on them shows the sign alone.
  if (value == 0 || !std::isfinite(value)) return "";
  return vt::NormalizeSIValue("", value, 0, -1, ValueTextOptions());
}

std::string LowerLimitText(double v, double percent, bool blank) {
  return std::string("≥") + (blank ? " " : "") + BandValueText(v - percent / 100 * v);
}

std::string UpperLimitText(double v, double percent, bool blank) {
  return std::string("≤") + (blank ? " " : "") + BandValueText(v + percent / 100 * v);
}

}  // namespace bandreader
