// User formulas of the polynomial tab: power series in R or T and extended Steinhart-Hart forms.
#pragma once

#include <optional>
#include <span>

namespace tempsensor {

// Entries of the formula combo, by index; index 6 is the separator " ---".
std::span<const char* const> PolynomialFormTexts();
inline constexpr int kPolynomialSeparator = 6;

// Whether form computes T from R (0, 1, 2, 7, 8); the other forms but the separator compute R from T.
bool PolynomialComputesT(int form);

struct PolynomialCoefficients {
  double a = 0, b = 0, c = 0, d = 0;
  double higher[7] = {};  // e to k, already multiplied by their check boxes (0 when not ticked)
  double offset = 0;      // O₀
};

// One evaluation of form with input r (T forms) or t (R forms). No result for the separator or an index outside
// the combo. NaN where the form computes nothing: T below -273.15 °C, or T + O₀ = 0 in forms 9 and 10.
std::optional<double> PolynomialEvaluate(int form, const PolynomialCoefficients& k, double r, double t);

}  // namespace tempsensor
