// The individual coefficients of a platinum sensor fitted to its calibration pairs, and the calibration list's
// clipboard import. No GTK.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tempsensor {

struct CalibrationPair {
  double r = 0;  // Ω
  double t = 0;  // °C
};

enum class PrtFitError { kNone, kTooFewTemperatures, kSingular, kNotFinite };

struct PrtFitResult {
  PrtFitError error = PrtFitError::kNone;
  // R0 with 6 decimals, A and B in the coefficient fields' exponent form; set when error is kNone.
  std::string r0, a, b;
};

// Least-squares fit of R = R0·(1 + A·T + B·T²) through the normal equations, solved with the exact-number
// matrices (Real elements) and read back from their text with 8 decimals.
PrtFitResult FitPrtCoefficients(std::span<const CalibrationPair> pairs);
// The message shown for a refused fit.
std::string PrtFitMessage(PrtFitError error);

// One row of an imported calibration list: its clipboard line number and the first two fields of the line.
struct CalibrationRow {
  int line = 0;
  std::string r, t;
};

// Rows of a clipboard text whose lines hold a resistance and a temperature separated by TAB or ";"; a line
// without both fields is skipped and leaves a gap in the numbering. nullopt (change nothing) when the text has no
// line feed or its first line no TAB.
std::optional<std::vector<CalibrationRow>> ParseCalibrationImport(std::string_view text);

}  // namespace tempsensor
