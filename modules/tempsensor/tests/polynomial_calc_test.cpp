/*
 * Checks PolynomialEvaluate, which takes a form number, a coefficient set and both R and T, and
 * uses the input that the form calls for. Results are compared as texts with five decimals, and
 * the form texts are checked against the direction each form calculates. Two kinds of failure are
 * kept apart: no value for a form that does not exist, and NaN for an input the form cannot
 * handle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numbertext.h"
#include "polynomial_calc.h"

namespace ts = tempsensor;

namespace {

// Form 7 yields an absolute temperature from these, and the offset of -273.15 turns it into °C.
ts::PolynomialCoefficients StartSet() {
  ts::PolynomialCoefficients k;
  k.a = 0.0011308321392;
  k.b = 0.00026134434026;
  k.c = -6.7113171862E-07;
  k.d = 1.5407455243E-07;
  k.offset = -273.15;
  return k;
}

// "(nothing)" stands for an empty result, which differs from a calculated "NaN".
std::string Field(int form, const ts::PolynomialCoefficients& k, double r, double t) {
  auto v = ts::PolynomialEvaluate(form, k, r, t);
  return v ? vt::WriteNumber(*v, 5) : "(nothing)";
}

}  // namespace

TEST(Polynomial, StartSetGives22Degrees) { EXPECT_EQ(Field(7, StartSet(), 4739.522, 0), "22.00000"); }

TEST(Polynomial, FormsAndTheirInputs) {
  ts::PolynomialCoefficients k;
  k.a = 1; k.b = 2; k.c = 3; k.d = 4;
  // The 99 sits in the input that the form must ignore; if it were used, the result would change.
  // Form 1 at R = 2 adds 4·2³ = 32 to the 17 of form 0. For form 5, -273.15 is still calculated,
  // while form 3 refuses -273.16.
  struct Case { int form; double r, t; std::string expected; } cases[] = {
      {0, 2, 99, "17.00000"},  // 1 + 4 + 12
      {1, 2, 99, "49.00000"},  // + 32
      {2, 2, 99, "49.00000"},  // e..k not ticked
      {3, 99, 2, "17.00000"},
      {4, 99, 2, "49.00000"},
      {5, 99, -273.15, vt::WriteNumber(1 - 2 * 273.15 + 3 * 273.15 * 273.15 + 4 * std::pow(-273.15, 3), 5)},
      {3, 99, -273.16, "NaN"},  // computes nothing: NaN, not the last answer
      {9, 99, 1, vt::WriteNumber(std::exp(1 + 2 + 4), 5)},  // c is not used
      {10, 99, 1, vt::WriteNumber(std::exp(1 + 2 + 3 + 4), 5)},
      {6, 1, 1, "(nothing)"},
      {11, 1, 1, "(nothing)"},
      {-1, 1, 1, "(nothing)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Field(c.form, k, c.r, c.t), c.expected) << c.form;
  ts::PolynomialCoefficients o = k;
  o.offset = -273.15;
  // 273.15 plus the offset is exactly 0, for which the exponential forms have no result.
  EXPECT_EQ(Field(9, o, 0, 273.15), "NaN");
  EXPECT_EQ(Field(10, o, 0, 273.15), "NaN");
  // Form 7 takes ln(R), which does not exist for -1.
  EXPECT_EQ(Field(7, o, -1, 0), "NaN");
}

TEST(Polynomial, HigherTermsCountOnlyWhenTicked) {
  ts::PolynomialCoefficients k;
  k.a = 1;
  k.higher[0] = 2;   // e, ticked: the window passes the value times 1
  k.higher[6] = 0;   // k, unticked: 0 whatever its field holds
  // e belongs to the fourth power: 1 + 2·2⁴ = 33.
  EXPECT_EQ(Field(2, k, 2, 0), "33.00000");
  EXPECT_EQ(Field(5, k, 0, 2), "33.00000");
  EXPECT_EQ(Field(8, StartSet(), 4739.522, 0), "22.00000");  // e = 0 leaves form 8 equal to form 7
}

TEST(Polynomial, FormTexts) {
  ASSERT_EQ(ts::PolynomialFormTexts().size(), 11u);
  EXPECT_STREQ(ts::PolynomialFormTexts()[6], " ---");
  EXPECT_STREQ(ts::PolynomialFormTexts()[7], "T = (1 / (a + b·ln(R) + c·(ln(R))² + d·(ln(R))³)) + O₀");
  // Ties the displayed formula to the calculation: a text starting with T must belong to a form
  // that calculates T. The " ---" of form 6 starts with a blank and counts as not calculating T.
  for (int f = 0; f <= 10; ++f) EXPECT_EQ(ts::PolynomialComputesT(f), ts::PolynomialFormTexts()[f][0] == 'T') << f;
}
