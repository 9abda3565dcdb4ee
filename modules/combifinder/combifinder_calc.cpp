#include "combifinder_calc.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "valuetext.h"

namespace combifinder {

namespace {

// No tail clean-up and no "-" (so a negative exponent is refused); down-letter texts without trailing zeros.
constexpr vt::Options kValueText{.decimals = 7,
                                 .formatZeroAsZero = false,
                                 .cleanedZeroAsZero = false,
                                 .lenientCharacters = false,
                                 .fixedDownDecimals = false};

// The serial search picks while the rest exceeds this many ohms, the parallel one while the remaining
// conductance is below this many siemens.
constexpr double kSearchLimit = 0.09;

// The smallest wanted values the schemes search, as the no-combination message names them: "Serial" from
// kSerialFloor on, "Parallel" above kParallelFloor (1 / kSearchLimit = 11.111… rounded up to the two decimals
// shown). Below them the search would pick nothing or stop at a rest the message does not explain.
constexpr double kSerialFloor = 0.09;
constexpr double kParallelFloor = 11.12;

// What the serial search adds to the rest, so that a pick equal to the rest is taken despite rounding.
constexpr double kSerialAllowance = 0.00001;
// Rests below this are no deviation (rounding of the stored cells).
constexpr double kSmallestRest = 0.000009;
// Rounding of the series values scaled to a decade: a value this close to the rest counts as reached, so a wanted
// value that is itself a series value is found; a rest this small relative to the wanted value is no deviation.
constexpr double kRelativeRounding = 1e-12;

// A plain number cell as the search stores it and the ranking reads it back: 10 decimals, no sign.
double StoredCell(double x) { return std::fabs(vt::ReadNumber(vt::WriteNumber(x))); }

// The series values in ascending order from their texts ("4.7"): the serial set is one tenth of the standard
// values (read as "0.47", so that it is the double nearest to 0.47), the parallel set the values themselves.
std::vector<double> SeriesValues(std::span<const std::string_view> texts, Scheme scheme) {
  std::vector<double> values;
  values.reserve(texts.size());
  for (std::string_view text : texts) {
    if (scheme == Scheme::kParallel) {
      values.push_back(vt::ReadNumber(text));
      continue;
    }
    std::string digits(text);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    values.push_back(vt::ReadNumber("0." + digits));
  }
  return values;
}

// One candidate as stored in the list: resistor cells (nullopt = empty) and the rest cell.
struct Candidate {
  std::optional<double> r[3];
  std::optional<double> rest;
};

// 10 to the power of the exponent rounded down, or nothing when it is no finite number. (Rounded toward zero, a
// rest between 0.09 and 0.1 would be looked up in the decade above and get a pick larger than itself.)
std::optional<double> DecadeScale(double logarithm) {
  const double e = std::floor(logarithm);
  const double scale = std::pow(10.0, e);
  if (!std::isfinite(e) || !std::isfinite(scale) || scale == 0) return std::nullopt;
  return scale;
}

// Candidate k starts with the k-th value counted down from the largest one not above r; every further pick
// is the largest value not above what remains. A serial combination never exceeds r.
std::vector<Candidate> SearchSerial(double r, const std::vector<double>& m, int n) {
  const int size = static_cast<int>(m.size());
  std::vector<Candidate> rows;
  for (int k = 1; k <= size; ++k) {
    Candidate c;
    double rest = r + kSerialAllowance;
    double sum = 0;
    for (int j = 1; j <= n && std::fabs(rest) > kSearchLimit; ++j) {
      const auto scale = DecadeScale(std::log10(rest / m[0]) + 0.000001);
      if (!scale) break;
      int idx = 0;  // number of series values of this decade that rest reaches
      while (idx < size && rest * (1 + kRelativeRounding) >= m[static_cast<size_t>(idx)] * *scale) ++idx;
      if (j == 1) idx -= k - 1;
      const double pick = idx < 1 ? m[static_cast<size_t>(idx + size - 1)] * *scale / 10
                                  : m[static_cast<size_t>(idx - 1)] * *scale;
      sum += pick;
      rest = r - sum + kSerialAllowance;
      if (rows.empty()) rows.resize(static_cast<size_t>(size) + 1);
      c.r[j - 1] = StoredCell(pick);
    }
    if (rows.empty()) return rows;
    c.rest = StoredCell(rest);
    rows[static_cast<size_t>(k - 1)] = c;
  }
  return rows;
}

// Candidate k starts with the k-th value counted up from the smallest one not below r; every further pick is
// the smallest value not below the reciprocal of the remaining conductance. A parallel combination never falls
// below r.
std::vector<Candidate> SearchParallel(double r, const std::vector<double>& m, int n) {
  const int size = static_cast<int>(m.size());
  std::vector<double> c(m.size());
  for (size_t i = 0; i < m.size(); ++i) c[i] = 1 / m[i];  // descending
  const double g = 1 / r;
  std::vector<Candidate> rows;
  for (int k = 1; k <= size; ++k) {
    Candidate row;
    double rest = g;
    double sum = 0;
    for (int j = 1; j <= n && std::fabs(rest) < kSearchLimit && rest > 0; ++j) {
      const auto scale = DecadeScale(std::log10(1 / rest) + 0.0000001);
      if (!scale) break;
      int i = size;  // the smallest index whose conductance does not exceed rest is i + 1
      while (i > 0 && rest * (1 + kRelativeRounding) >= c[static_cast<size_t>(i - 1)] / *scale) --i;
      int idx = i + 1;
      if (j == 1) idx += k - 1;
      const double picked = idx > size ? c[static_cast<size_t>(idx - size - 1)] / *scale * 0.1
                                       : c[static_cast<size_t>(idx - 1)] / *scale;
      sum += picked;
      rest = g - sum;
      if (rows.empty()) rows.resize(static_cast<size_t>(size) + 1);
      if (1 / picked < 1e15) row.r[j - 1] = StoredCell(1 / picked);
    }
    if (rows.empty()) return rows;
    if (sum != 0) row.rest = StoredCell(1 / g - 1 / sum);
    rows[static_cast<size_t>(k - 1)] = row;
  }
  return rows;
}

std::string ValueText(double x) {
  double v = x;
  return NormalizeValue("", v).text;
}

struct Ranked {
  double r[3] = {0, 0, 0};  // descending
  double deviation = 0;     // 0 when no rest is shown
};

// Orders the candidates by their deviation, equal deviations by their second resistor (both stable), and writes
// them as value text without empty rows and without a row equal to the one above it.
std::vector<Row> Rank(const std::vector<Candidate>& candidates, double wanted, Scheme scheme) {
  std::vector<Ranked> ranked;
  ranked.reserve(candidates.size());
  for (const Candidate& c : candidates) {
    Ranked k;
    for (int i = 0; i < 3; ++i) k.r[i] = c.r[i].value_or(0);
    std::sort(k.r, k.r + 3, [](double a, double b) { return a > b; });
    // The serial rest carries its allowance; the parallel rest is exact.
    const double rest = c.rest.value_or(0);
    const double deviation = scheme == Scheme::kSerial ? std::fabs(rest - kSerialAllowance) : rest;
    if (rest >= kSmallestRest && deviation >= wanted * kRelativeRounding) k.deviation = deviation;
    ranked.push_back(k);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.deviation != b.deviation ? a.deviation < b.deviation : a.r[1] < b.r[1];
  });

  std::vector<Row> rows;
  for (const Ranked& k : ranked) {
    Row row;
    row[0] = ValueText(k.r[0]);
    if (k.r[1] != 0) row[1] = ValueText(k.r[1]);
    if (k.r[2] != 0) row[2] = ValueText(k.r[2]);
    if (k.deviation != 0) row[3] = ValueText(k.deviation);
    const bool empty = std::all_of(row.begin(), row.end(), [](const std::string& t) { return t.empty(); });
    if (empty || (!rows.empty() && rows.back() == row)) continue;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

ReadResult NormalizeValue(std::string_view text, double& value) {
  const bool format = text.empty();
  std::string s(text);
  std::replace(s.begin(), s.end(), ',', '.');
  const size_t first = s.find_first_not_of(' ');
  s = first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
  while (s.ends_with('_')) s.pop_back();

  if (!format && s.empty()) {
    value = 0;
    return {"", false};
  }

  // The shared reader leaves the value untouched exactly when it refuses the text or the text is "0".
  double read = format ? value : std::nan("");
  const std::string out = vt::NormalizeSIValue(s, read, 0, -1, kValueText);
  if (out == "0") return {"", false};
  if (std::isnan(read)) return {out, true};
  value = read;
  if (read == 0) return {"", false};
  return {out, false};
}

std::string StartValue(std::string_view argument) {
  const double x = vt::ReadNumber(argument);
  if (x == 0 || !std::isfinite(x)) return "";
  return vt::WriteNumber(x);
}

std::vector<Row> SearchCombinations(double r, Scheme scheme, std::span<const std::string_view> series,
                                    int resistors) {
  const std::vector<double> m = SeriesValues(series, scheme);
  const bool usable = !m.empty() && std::all_of(m.begin(), m.end(), [](double v) { return v > 0; }) &&
                      std::is_sorted(m.begin(), m.end());
  if (!usable || !(r > 0) || !std::isfinite(r) || resistors < 1 || resistors > 3) return {};
  if (scheme == Scheme::kSerial ? !(r >= kSerialFloor) : !(r > kParallelFloor)) return {};
  const std::vector<Candidate> candidates =
      scheme == Scheme::kSerial ? SearchSerial(r, m, resistors) : SearchParallel(r, m, resistors);
  return Rank(candidates, r, scheme);
}

std::string NoCombinationMessage(Scheme scheme) {
  if (scheme == Scheme::kParallel)
    return "Für diesen Wert gibt es keine Kombination: das Schema \"Parallel\" sucht nur Werte über " +
           vt::WriteNumber(kParallelFloor, 2) + " Ohm.";
  return "Für diesen Wert gibt es keine Kombination: das Schema \"Serial\" sucht nur Werte ab " +
         vt::WriteNumber(kSerialFloor, 2) + " Ohm.";
}

Evaluation EvaluateRow(double r, Scheme scheme, const Row& row) {
  double v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4; ++i) NormalizeValue(row[i], v[i]);
  // Empty cells are no resistor (not a very large or very small one, which would show in the result).
  double combined = 0;
  for (int i = 0; i < 3; ++i) {
    if (v[i] != 0) combined += scheme == Scheme::kParallel ? 1 / v[i] : v[i];
  }
  if (scheme == Scheme::kParallel && combined != 0) combined = 1 / combined;
  Evaluation e;
  e.combined = vt::WriteNumber(combined, 3);
  if (r != 0) e.percent = vt::WriteNumber(v[3] * 100 / r, 3);
  e.ohms = vt::WriteNumber(v[3], 3);
  return e;
}

}  // namespace combifinder
