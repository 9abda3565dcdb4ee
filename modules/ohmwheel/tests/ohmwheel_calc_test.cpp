#include <gtest/gtest.h>

#include <ostream>

#include "ohmwheel_calc.h"

namespace {

using ohmwheel::OhmTexts;

struct SolveCase {
  double u, i, r, p;
  OhmTexts want;
};

void PrintTo(const SolveCase& c, std::ostream* os) {
  *os << "U " << c.u << ", I " << c.i << ", R " << c.r << ", P " << c.p;
}

class Solve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solve, GivesTheOtherTwoAndThePeakValues) {
  const SolveCase& c = GetParam();
  const auto t = ohmwheel::SolveOhmsLaw(c.u, c.i, c.r, c.p);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->u, c.want.u);
  EXPECT_EQ(t->i, c.want.i);
  EXPECT_EQ(t->r, c.want.r);
  EXPECT_EQ(t->p, c.want.p);
  EXPECT_EQ(t->up, c.want.up);
  EXPECT_EQ(t->upp, c.want.upp);
  EXPECT_EQ(t->ip, c.want.ip);
  EXPECT_EQ(t->ipp, c.want.ipp);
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
                                "24.59501"}}));

TEST(Solve, NeedsExactlyTwoQuantitiesAboveZero) {
  EXPECT_FALSE(ohmwheel::SolveOhmsLaw(0, 0, 0, 0));
  EXPECT_FALSE(ohmwheel::SolveOhmsLaw(10, 0, 0, 0));
  EXPECT_FALSE(ohmwheel::SolveOhmsLaw(10, 1, 4, 0));
  EXPECT_FALSE(ohmwheel::SolveOhmsLaw(10, 1, 4, 25));
  // Zero and negative values count as not given.
  EXPECT_FALSE(ohmwheel::SolveOhmsLaw(-10, 0, 4, 0));
  EXPECT_TRUE(ohmwheel::SolveOhmsLaw(-10, 0, 4, 25));
}

TEST(CapacitorReactance, OneOverTwoPiFC) {
  EXPECT_EQ(ohmwheel::CapacitorReactance(100e-9, 10e3), "159.1549");
  EXPECT_EQ(ohmwheel::CapacitorReactance(1e-6, 50), "3.1830k");
  EXPECT_EQ(ohmwheel::CapacitorReactance(10e-12, 1e9), "15.9154");
  EXPECT_FALSE(ohmwheel::CapacitorReactance(0, 10e3));
  EXPECT_FALSE(ohmwheel::CapacitorReactance(100e-9, 0));
  EXPECT_FALSE(ohmwheel::CapacitorReactance(-1e-9, 10e3));
}

}  // namespace
