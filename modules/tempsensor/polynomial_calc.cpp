/*
 * Evaluates the selectable sensor polynomials, giving T from R or R from T depending on the form.
 * The form number is the index into the text list and also the case number in the functions below,
 * so the three must change together.
 */
#include "polynomial_calc.h"

#include <cmath>

namespace tempsensor {
namespace {

constexpr const char* kForms[] = {
    "T = a + b·R + c·R²",
    "T = a + b·R + c·R² + d·R³",
    "T = a + b·R + c·R² + d·R³ + e·R⁴ + ...",
    "R = a + b·T + c·T²",
    "R = a + b·T + c·T² + d·T³",
    "R = a + b·T + c·T² + d·T³ + e·T⁴ + ...",
    " ---",
    "T = (1 / (a + b·ln(R) + c·(ln(R))² + d·(ln(R))³)) + O₀",
    "T = (1 / (a + b·ln(R) + c·(ln(R))² + d·(ln(R))³ + e·(ln(R))⁴)) + O₀",
    "R = exp(a + b·1/(T+O₀) + d·(1/(T+O₀))²)",
    "R = exp(a + b·1/(T+O₀) + c·(1/(T+O₀))² + d·(1/(T+O₀))³)",
};

// a + b·x + c·x² ... up to the given power, summed from the lowest power upward.
double Series(const PolynomialCoefficients& k, double x, int highestPower) {
  // The index is the power of x, so a through d are followed by the higher terms up to x¹⁰.
  const double coefficient[11] = {k.a, k.b, k.c, k.d, k.higher[0], k.higher[1], k.higher[2],
                                  k.higher[3], k.higher[4], k.higher[5], k.higher[6]};
  double sum = coefficient[0];
  for (int i = 1; i <= highestPower; ++i) sum += coefficient[i] * std::pow(x, i);
  return sum;
}

}  // namespace

std::span<const char* const> PolynomialFormTexts() { return kForms; }

bool PolynomialComputesT(int form) { return form == 0 || form == 1 || form == 2 || form == 7 || form == 8; }

// Forms that give T return from the first switch and ignore t; those that give R go on below. The
// separator and unknown numbers give nullopt.
std::optional<double> PolynomialEvaluate(int form, const PolynomialCoefficients& k, double r, double t) {
  switch (form) {
    case 0: return Series(k, r, 2);
    case 1: return Series(k, r, 3);
    case 2: return Series(k, r, 10);
    case 7: return 1 / Series(k, std::log(r), 3) + k.offset;
    case 8: return 1 / Series(k, std::log(r), 4) + k.offset;
    case 3: case 4: case 5: case 9: case 10: break;
    default: return std::nullopt;
  }
  // Written as a negation so that a NaN temperature is refused along with values below absolute
  // zero.
  if (!(t >= -273.15)) return NAN;
  switch (form) {
    case 3: return Series(k, t, 2);
    case 4: return Series(k, t, 3);
    case 5: return Series(k, t, 10);
    default: break;
  }
  const double x = t + k.offset;
  // With offset 0, t = 0 would divide by zero.
  if (x == 0) return NAN;
  if (form == 9) return std::exp(k.a + k.b / x + k.d / (x * x));
  return std::exp(k.a + k.b / x + k.c / (x * x) + k.d / (x * x * x));
}

}  // namespace tempsensor
