/*
 * Checks the solver and the capacitor reactance as plain functions, without a window. A table
 * covers the six pairs of given quantities and compares all eight result texts, so formula,
 * decimals and unit prefix are checked together. The other two tests go through refused input as
 * well, where the outcome has to match and the caller's text has to stay untouched.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ohmwheel_calc.h"

namespace {

using ohmwheel::OhmTexts;
using ohmwheel::Outcome;

// A 0 stands for a quantity that is not given. The texts in `want` follow the member order of
// OhmTexts: u, i, r, p, up, upp, ip, ipp.
struct SolveCase {
  double u, i, r, p;
  OhmTexts want;
};

// GoogleTest finds this function through the namespace of SolveCase and names a failing case by
// its inputs; without it the struct would be printed as raw bytes.
void PrintTo(const SolveCase& c, std::ostream* os) {
  *os << "U " << c.u << ", I " << c.i << ", R " << c.r << ", P " << c.p;
}

class Solve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solve, GivesTheOtherTwoAndThePeakValues) {
  const SolveCase& c = GetParam();
  OhmTexts t;
  // A wrong outcome stops the case here, since the texts would still be empty and eight more
  // failures would say nothing new.
  ASSERT_EQ(ohmwheel::SolveOhmsLaw(c.u, c.i, c.r, c.p, t), Outcome::kOk);
  EXPECT_EQ(t.u, c.want.u);
  EXPECT_EQ(t.i, c.want.i);
  EXPECT_EQ(t.r, c.want.r);
  EXPECT_EQ(t.p, c.want.p);
  EXPECT_EQ(t.up, c.want.up);
  EXPECT_EQ(t.upp, c.want.upp);
  EXPECT_EQ(t.ip, c.want.ip);
  // Decimals are cut, not rounded: 2.5 A gives 7.0710678, expected as 7.07106.
  EXPECT_EQ(t.ipp, c.want.ipp);
}

// Every pair of given quantities. Upp doubles the unrounded Up: 28.28427, not 2 x 14.14213.
INSTANTIATE_TEST_SUITE_P(EveryPair, Solve, ::testing::Values(
    SolveCase{10, 2.5, 0, 0, {"10", "2.5", "4", "25", "14.14213", "28.28427", "3.53553", "7.07106"}},
    SolveCase{10, 0, 4, 0, {"10", "2.5", "4", "25", "14.14213", "28.28427", "3.53553", "7.07106"}},
    SolveCase{0, 2, 4, 0, {"8", "2", "4", "16", "11.31370", "22.62741", "2.82842", "5.65685"}},
    SolveCase{10, 0, 0, 25, {"10", "2.5", "4", "25", "14.14213", "28.28427", "3.53553", "7.07106"}},
    SolveCase{0, 2.5, 0, 25, {"10", "2.5", "4", "25", "14.14213", "28.28427", "3.53553", "7.07106"}},
    SolveCase{0, 0, 4, 25, {"10", "2.5", "4", "25", "14.14213", "28.28427", "3.53553", "7.07106"}},
    SolveCase{10, 0, 10000, 0, {"10", "1m", "10k", "10m", "14.14213", "28.28427", "1.41421m", "2.82842m"}},
    SolveCase{230, 0, 0, 2000, {"230", "8.69565", "26.45", "2k", "325.26911", "650.53823", "12.29750",
                                "24.59501"}},
    // Values below 1a are shown as they are.
    SolveCase{1e-25, 0, 4, 0, {"1e-25", "2.5e-26", "4", "2.5e-51", "1.41421e-25", "2.82842e-25", "3.53553e-26",
                               "7.07106e-26"}}));

TEST(Solve, NeedsExactlyTwoQuantitiesAboveZeroAndResultsInRange) {
  struct Case {
    double u, i, r, p;
    Outcome want;
  };
  const Case cases[] = {
      {0, 0, 0, 0, Outcome::kNotTwoGiven},
      {10, 0, 0, 0, Outcome::kNotTwoGiven},
      {10, 1, 4, 0, Outcome::kNotTwoGiven},
      {10, 1, 4, 25, Outcome::kNotTwoGiven},
      // Zero and negative values count as not given.
      {-10, 0, 4, 0, Outcome::kNotTwoGiven},
      {-10, 0, 4, 25, Outcome::kOk},
      // Over- and underflow of the doubles.
      {0, 0, 1e-300, 1e-300, Outcome::kOutOfRange},  // P·R underflows: U 0, I infinite
      {1e200, 1e200, 0, 0, Outcome::kOutOfRange},    // P overflows
      {1e-200, 1e-200, 0, 0, Outcome::kOutOfRange},  // P underflows to 0
      {1.5e308, 0, 1, 0, Outcome::kOutOfRange},      // the peak values overflow
  };
  for (const Case& c : cases) {
    OhmTexts t;
    // The marker shows whether a refused calculation wrote to its output.
    t.u = "unchanged";
    EXPECT_EQ(ohmwheel::SolveOhmsLaw(c.u, c.i, c.r, c.p, t), c.want) << c.u << " " << c.i << " " << c.r << " " << c.p;
    if (c.want != Outcome::kOk) {
      EXPECT_EQ(t.u, "unchanged");
    }
  }
  EXPECT_EQ(ohmwheel::Message(Outcome::kOutOfRange),
            "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!");
}

// The four decimals count after the prefix is applied: 1 µF at 50 Hz is 3183.0989 Ω, expected as
// 3.1830k. In the last case 2 pi f C is about 6.3e-310, so its reciprocal overflows.
TEST(CapacitorReactance, OneOverTwoPiFC) {
  struct Case {
    double c, f;
    Outcome want;
    const char* text;
  };
  const Case cases[] = {
      {100e-9, 10e3, Outcome::kOk, "159.1549"},
      {1e-6, 50, Outcome::kOk, "3.1830k"},
      {10e-12, 1e9, Outcome::kOk, "15.9154"},
      {1e-11, 10e3, Outcome::kOk, "1.5915M"},
      {0, 10e3, Outcome::kTermMissing, ""},
      {100e-9, 0, Outcome::kTermMissing, ""},
      {-1e-9, 10e3, Outcome::kTermMissing, ""},
      {1e-300, 1e-10, Outcome::kOutOfRange, ""},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(ohmwheel::CapacitorReactance(c.c, c.f, text), c.want) << c.c << " " << c.f;
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
