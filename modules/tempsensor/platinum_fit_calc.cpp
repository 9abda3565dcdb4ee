/*
 * Fits R0, A and B of a platinum sensor to calibration pairs and, independently, splits pasted
 * text into calibration rows. The fit gathers power sums in double, passes them as text to the
 * exact-number matrices, and reads the solution back from text. It solves for R0, R0·A and R0·B,
 * which are linear in the sums, and divides by R0 at the end. Bad input ends in an error code with
 * the texts left empty.
 */
#include "platinum_fit_calc.h"

#include <algorithm>
#include <cmath>

#include "exactnum/numbermatrix.h"
#include "numbertext.h"
#include "tempsensor_calc.h"

namespace tempsensor {

namespace {

std::string Sum(double x) { return vt::WriteNumber(x, 12); }

// The lines of a matrix text, each read as its number.
std::vector<double> ReadLines(std::string_view text) {
  // Returns at least one value, even for an empty text. A surplus line would add a value, which
  // the size check in FitPrtCoefficients refuses.
  std::vector<double> values;
  size_t start = 0;
  while (true) {
    const size_t lf = text.find('\n', start);
    values.push_back(vt::ReadNumber(text.substr(start, lf == std::string_view::npos ? lf : lf - start)));
    if (lf == std::string_view::npos) return values;
    start = lf + 1;
  }
}

}  // namespace

PrtFitResult FitPrtCoefficients(std::span<const CalibrationPair> pairs) {
  PrtFitResult result;
  std::vector<double> temperatures;
  temperatures.reserve(pairs.size());
  double sr = 0, st = 0, st2 = 0, st3 = 0, st4 = 0, srt = 0, srt2 = 0;
  for (const CalibrationPair& p : pairs) {
    temperatures.push_back(p.t);
    sr += p.r;
    st += p.t;
    st2 += std::pow(p.t, 2);
    st3 += std::pow(p.t, 3);
    st4 += std::pow(p.t, 4);
    srt += p.r * p.t;
    srt2 += p.r * std::pow(p.t, 2);
  }
  std::sort(temperatures.begin(), temperatures.end());
  // std::unique drops only adjacent duplicates, hence the sort. Temperatures 0, 0, 100 count as
  // two and are refused, since three unknowns need three distinct points.
  if (std::unique(temperatures.begin(), temperatures.end()) - temperatures.begin() < 3) {
    result.error = PrtFitError::kTooFewTemperatures;
    return result;
  }
  // Checked before the sums become matrix text; a temperature of 1e80 already overflows the fourth
  // power.
  for (double s : {sr, st, st2, st3, st4, srt, srt2}) {
    if (!std::isfinite(s)) {
      result.error = PrtFitError::kNotFinite;
      return result;
    }
  }

  using namespace exactnum;
  const std::string n = std::to_string(pairs.size());
  // Commas separate columns and "|" rows. Temperatures 0, 100 and 200 give 3,300,50000 |
  // 300,50000,9000000 | 50000,9000000,1700000000.
  MatrixPtr m = ParseMatrix(n + "," + Sum(st) + "," + Sum(st2) + "|" + Sum(st) + "," + Sum(st2) + "," + Sum(st3) +
                                "|" + Sum(st2) + "," + Sum(st3) + "," + Sum(st4),
                            kReal);
  // InvertMatrix works in place, so it gets a copy.
  MatrixPtr k = m ? CopyMatrix(*m) : nullptr;
  MatrixPtr v = ParseMatrix(Sum(sr) + "|" + Sum(srt) + "|" + Sum(srt2), kReal);
  if (!k || !v || !InvertMatrix(*k)) {
    result.error = PrtFitError::kSingular;
    return result;
  }
  MatrixPtr x = MultiplyMatrix(*k, *v);
  const std::vector<double> xs = x ? ReadLines(MatrixToText(*x, 8)) : std::vector<double>{};
  // The size test must come first, as it guards the indexing; a failed multiplication arrives here
  // as an empty list.
  if (xs.size() != 3 || xs[0] == 0 || !std::isfinite(xs[0]) || !std::isfinite(xs[1] / xs[0]) ||
      !std::isfinite(xs[2] / xs[0])) {
    result.error = PrtFitError::kNotFinite;
    return result;
  }
  result.r0 = vt::WriteNumber(xs[0], 6);
  // With 18 decimals a value near 5.775e-7 still has about 12 significant digits, enough for the 9
  // kept.
  result.a = SignificantDigits(vt::WriteNumber(xs[1] / xs[0], 18), 9);
  result.b = SignificantDigits(vt::WriteNumber(xs[2] / xs[0], 18), 9);
  return result;
}

std::string PrtFitMessage(PrtFitError error) {
  switch (error) {
    case PrtFitError::kNone: return "";
    case PrtFitError::kTooFewTemperatures:
      return "At least 3 calibration pairs with different temperatures are needed!";
    case PrtFitError::kSingular: return "The calibration pairs give no unique solution!";
    case PrtFitError::kNotFinite: return "The calibration pairs give no valid coefficients!";
  }
  return "";
}

std::optional<std::vector<CalibrationRow>> ParseCalibrationImport(std::string_view text) {
  const size_t firstLf = text.find('\n');
  // Only a TAB in the first line qualifies the text, so "100;0" there changes nothing although
  // later lines may use ";".
  if (firstLf == std::string_view::npos || text.substr(0, firstLf).find('\t') == std::string_view::npos)
    return std::nullopt;
  std::vector<CalibrationRow> rows;
  size_t start = 0;
  for (int line = 1;; ++line) {
    const size_t lf = text.find('\n', start);
    std::string_view l = text.substr(start, lf == std::string_view::npos ? lf : lf - start);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);  // CR LF line ends of spreadsheets
    const size_t sep1 = l.find_first_of("\t;");
    if (sep1 != std::string_view::npos) {
      const std::string_view rest = l.substr(sep1 + 1);
      const std::string_view r = l.substr(0, sep1);
      const std::string_view t = rest.substr(0, rest.find_first_of("\t;"));
      if (!r.empty() && !t.empty()) rows.push_back({line, std::string(r), std::string(t)});
    }
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return rows;
}

}  // namespace tempsensor
