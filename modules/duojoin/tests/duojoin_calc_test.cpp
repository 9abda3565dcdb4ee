/*
 * Runs Solve and ShareTexts on plain numbers, with no window involved. One table holds pairs of
 * values that can be solved, together with both parts and the total expected back. A second table
 * holds input that must be refused, with the exact message for each row. The last test starts from
 * two known parts and checks the percentage texts, which part gets which share, and the colour.
 */
#include "duojoin_calc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace duojoin {
namespace {

// Solve takes 0 as a value that is not given, so the one input left at 0 in each solvable row is
// the one to be calculated.
constexpr double kEmpty = 0;

// All three values are expected back, so a row also checks that the two given ones come through
// the calculation.
struct SolveCase {
  PartType type;
  bool series;
  double p1, p2, t;
  double e1, e2, et;  // expected values
};

TEST(DuojoinSolve, EveryRowAndMask) {
  // About 3197.28. It is the expected total of one row and the given total of two others, which
  // must lead back to the missing part.
  const double par = 1 / (1 / 10e3 + 1 / 4.7e3);
  const SolveCase cases[] = {
      // R and L in series, C in parallel add up.
      {kResistor, true, 10e3, 4.7e3, kEmpty, 10e3, 4.7e3, 14.7e3},
      {kResistor, true, 10e3, kEmpty, 14.7e3, 10e3, 4.7e3, 14.7e3},
      {kCoil, true, kEmpty, 10e-3, 32e-3, 22e-3, 10e-3, 32e-3},
      {kCapacitor, false, 100e-9, 22e-9, kEmpty, 100e-9, 22e-9, 122e-9},
      {kCapacitor, false, kEmpty, 22e-9, 122e-9, 100e-9, 22e-9, 122e-9},
      // R and L in parallel, C in series take the reciprocal form.
      {kResistor, false, 10e3, 4.7e3, kEmpty, 10e3, 4.7e3, par},
      {kResistor, false, 10e3, kEmpty, par, 10e3, 4.7e3, par},
      {kCoil, false, kEmpty, 4.7e3, par, 10e3, 4.7e3, par},
      {kCapacitor, true, 100e-9, 22e-9, kEmpty, 100e-9, 22e-9, 1 / (1 / 100e-9 + 1 / 22e-9)},
      {kCapacitor, true, 100e-9, kEmpty, 1 / (1 / 100e-9 + 1 / 22e-9), 100e-9, 22e-9, 1 / (1 / 100e-9 + 1 / 22e-9)},
      // A total equal to the given part is accepted where the parts add up.
      {kResistor, true, 10e3, kEmpty, 10e3, 10e3, 0, 10e3},
      {kCapacitor, false, kEmpty, 22e-9, 22e-9, 0, 22e-9, 22e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PartLetter(c.type) + (c.series ? " series " : " parallel ") + std::to_string(c.p1) + " " +
                 std::to_string(c.p2) + " " + std::to_string(c.t));
    const Solution s = Solve(c.type, c.series, c.p1, c.p2, c.t);
    // A refused row ends the whole test here, since the numbers of a failed Solution are not worth
    // comparing; the message tells why it was refused.
    ASSERT_TRUE(s.ok) << s.message;
    // The tolerance is relative because the values run from nanofarads to kiloohms. Where 0 is
    // expected, as for part 2 of 10e3 with total 10e3, it shrinks to 0 and the result must be
    // exact.
    EXPECT_NEAR(s.part1, c.e1, std::fabs(c.e1) * 1e-12);
    EXPECT_NEAR(s.part2, c.e2, std::fabs(c.e2) * 1e-12);
    EXPECT_NEAR(s.total, c.et, std::fabs(c.et) * 1e-12);
  }
}

// Equality is the borderline. Resistors in series with part and total both 10e3 leave 0 and are
// accepted, but in parallel 1/10e3 - 1/10e3 = 0 has no reciprocal and is refused. For capacitors
// the two connections swap roles.
TEST(DuojoinSolve, RejectsImpossibleTotals) {
  const std::string serialBigger =
      "Bei serieller Beschaltung können die einzelnen Bauteile nicht größer als der Gesamtwert sein!";
  const std::string parallelSmaller =
      "Bei paralleler Beschaltung können die einzelnen Bauteile nicht kleiner als der Gesamtwert sein!";
  const std::string serialSmaller =
      "Bei serieller Beschaltung können die einzelnen Bauteile nicht kleiner als der Gesamtwert sein!";
  const std::string parallelBigger =
      "Bei paralleler Beschaltung können die einzelnen Bauteile nicht größer als der Gesamtwert sein!";
  struct Case {
    PartType type;
    bool series;
    double p1, p2, t;
    std::string message;
  };
  // A value below zero counts as not given: -1 beside 4.7e3 leaves one usable value and gets the
  // two-fields message.
  const Case cases[] = {
      {kResistor, true, 10e3, kEmpty, 9e3, serialBigger},
      {kCoil, true, kEmpty, 10e-3, 5e-3, serialBigger},
      {kResistor, false, 10e3, kEmpty, 12e3, parallelSmaller},
      {kResistor, false, 10e3, kEmpty, 10e3, parallelSmaller},  // equal: no finite part 2
      {kCoil, false, kEmpty, 10e-3, 10e-3, parallelSmaller},
      {kCapacitor, true, 100e-9, kEmpty, 100e-9, serialSmaller},
      {kCapacitor, true, kEmpty, 22e-9, 30e-9, serialSmaller},
      {kCapacitor, false, 100e-9, kEmpty, 50e-9, parallelBigger},
      // Not exactly two values.
      {kResistor, false, 10e3, 4.7e3, 3e3, kTwoFieldsMessage},
      {kResistor, false, 10e3, kEmpty, kEmpty, kTwoFieldsMessage},
      {kCapacitor, true, kEmpty, kEmpty, kEmpty, kTwoFieldsMessage},
      {kCoil, true, -1, 4.7e3, kEmpty, kTwoFieldsMessage},
      // Results, and the sum the shares divide by, out of the range of the doubles.
      {kResistor, true, 1e308, 1e308, kEmpty, kOutOfRangeMessage},
      {kCapacitor, false, 1e308, 1e308, kEmpty, kOutOfRangeMessage},
      {kResistor, false, 1e-308, 1e-308, kEmpty, kOutOfRangeMessage},   // 1/P overflows: total 0
      {kResistor, false, 1e308, 1e308, kEmpty, kOutOfRangeMessage},     // P1 + P2 overflows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PartLetter(c.type) + (c.series ? " series " : " parallel ") + std::to_string(c.p1) + " " +
                 std::to_string(c.p2) + " " + std::to_string(c.t));
    const Solution s = Solve(c.type, c.series, c.p1, c.p2, c.t);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, c.message);
  }
  // Coils show no shares, so only their total counts.
  EXPECT_TRUE(Solve(kCoil, false, 1e308, 1e308, kEmpty).ok);
}

TEST(DuojoinShares, PrefixOrderAndColour) {
  struct Case {
    PartType type;
    bool series;
    std::string first, second;
    uint32_t color;
  };
  // With 10e3 and 4.7e3 the larger share is 10 / 14.7 = 68.027%. Resistors in series split the
  // voltage in proportion to their values; in parallel the smaller one carries more current.
  // Capacitors behave the other way round in both cases.
  const Case cases[] = {
      {kResistor, true, "P/U: 68.027%", "P/U: 31.973%", 0x0000FF},
      {kResistor, false, "P/I: 31.973%", "P/I: 68.027%", 0xFF0000},
      {kCapacitor, true, "P/U: 31.973%", "P/U: 68.027%", 0x0000FF},
      {kCapacitor, false, "P/I: 68.027%", "P/I: 31.973%", 0xFF0000},
  };
  for (const auto& c : cases) {
    const Shares s = ShareTexts(c.type, c.series, 10e3, 4.7e3);
    EXPECT_TRUE(s.shown);
    EXPECT_EQ(s.first, c.first);
    EXPECT_EQ(s.second, c.second);
    EXPECT_EQ(s.color, c.color);
  }
  // Large parts: the division comes before the scaling.
  const Shares large = ShareTexts(kResistor, true, 1e307, 1e307);
  // 100 · 1e307 would pass the largest double, about 1.8e308, while 1e307 / 2e307 is simply 0.5.
  EXPECT_EQ(large.first, "P/U: 50.000%");
  EXPECT_EQ(large.second, "P/U: 50.000%");
  // A part of 0 is a valid result of Solve, so the shares must cope with it; the sum they divide
  // by is still 10e3.
  const Shares zero = ShareTexts(kResistor, true, 10e3, 0);
  EXPECT_EQ(zero.first, "P/U: 100.000%");
  EXPECT_EQ(zero.second, "P/U: 0.000%");
  // Coils get neither texts nor a shown flag, whichever way they are connected.
  for (bool series : {true, false}) {
    const Shares coil = ShareTexts(kCoil, series, 22e-3, 10e-3);
    EXPECT_FALSE(coil.shown);
    EXPECT_EQ(coil.first, "");
    EXPECT_EQ(coil.second, "");
  }
}

}  // namespace
}  // namespace duojoin
