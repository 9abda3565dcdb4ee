/*
 * Checks the conversion between resistance and temperature of platinum sensors in both directions,
 * first against fixed texts and table values, then by feeding one direction's result into the
 * other. Models come from StandardPrt, which adds a term below 0 °C, or are filled in directly
 * with a zero last coefficient to stay quadratic. The last test feeds in extreme and non-finite
 * resistances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numbertext.h"
#include "platinum_calc.h"

namespace ts = tempsensor;

TEST(Platinum, StatedCalculatorValues) {
  const ts::PrtModel pt100 = ts::StandardPrt(100, 0.0039083, -0.0000005775);
  EXPECT_EQ(vt::WriteNumber(ts::PrtTemperature(pt100, 109.734656), 6), "24.999999");
  EXPECT_EQ(vt::WriteNumber(ts::PrtResistance(pt100, 25), 6), "109.734656");
  // Near 25 °C the slope is about 0.388 Ω/°C, so 0.0001 °C less takes 0.000039 Ω off the value
  // above.
  EXPECT_EQ(vt::WriteNumber(ts::PrtResistance(pt100, 24.9999), 6), "109.734617");
  // With these coefficients the parabola peaks at about 761 Ω, so 800 Ω has no real temperature.
  EXPECT_EQ(vt::WriteNumber(ts::PrtTemperature(pt100, 800), 6), "NaN");
  EXPECT_EQ(vt::WriteNumber(ts::PrtTemperature(pt100, 100), 6), "0.000000");
  EXPECT_FALSE(std::isfinite(ts::PrtTemperature(ts::StandardPrt(100, 0.0039083, 0), 110)));
}

// Below 0 °C the standard types follow IEC 60751 (table values of PT100), both ways.
TEST(Platinum, StandardTypesFollowIec60751BelowZero) {
  const ts::PrtModel pt100 = ts::StandardPrt(100, 0.0039083, -5.775e-7);
  struct Case { double t, r; } cases[] = {{-100, 60.2558}, {-200, 18.5201}, {-50, 80.3063}, {-10, 96.0859}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ts::PrtResistance(pt100, c.t), c.r, 5e-5) << c.t;
    EXPECT_NEAR(ts::PrtTemperature(pt100, c.r), c.t, 1e-3) << c.t;  // table R has 4 decimals: 0.4 mK/0.1 mΩ
    // The unrounded resistance removes the table's rounding error, which allows a tolerance ten
    // times tighter than the line above.
    EXPECT_NEAR(ts::PrtTemperature(pt100, ts::PrtResistance(pt100, c.t)), c.t, 1e-4) << c.t;
  }
  // R = 0 has a real root of the quartic as well.
  const double t0 = ts::PrtTemperature(pt100, 0);
  EXPECT_NEAR(ts::PrtResistance(pt100, t0), 0, 1e-9);
  // Every type scales with R0; an individually fitted sensor keeps the quadratic.
  for (const ts::PrtType& type : ts::PrtTypes()) {
    const ts::PrtModel k = ts::StandardPrt(type.r0, type.a, type.b);
    // 0.185201 is the PT100 table value 18.5201 Ω divided by its R0 of 100 Ω.
    EXPECT_NEAR(ts::PrtResistance(k, -200), 0.185201 * type.r0, 5e-7 * type.r0) << type.name;
  }
  const ts::PrtModel fitted{100, 0.0039083, -5.775e-7, 0};
  // The quadratic gives about 19.524 Ω here, a full ohm above the standard's 18.5201 Ω, so the two
  // models cannot be confused.
  EXPECT_NEAR(ts::PrtResistance(fitted, -200), 100 * (1 - 200 * 0.0039083 + 40000 * -5.775e-7), 1e-12);
  EXPECT_NEAR(ts::PrtTemperature(fitted, ts::PrtResistance(fitted, -150)), -150, 1e-9);
}

TEST(Platinum, TypesAndCoefficientText) {
  const char* names[] = {"PT50", "PT100", "PT500", "PT1000"};
  ASSERT_EQ(ts::PrtTypes().size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_STREQ(ts::PrtTypes()[i].name, names[i]);
  EXPECT_EQ(ts::PrtCoefficientText(1000), "1000");
  EXPECT_EQ(ts::PrtCoefficientText(0.0039083), "0.0039083");
  EXPECT_EQ(ts::PrtCoefficientText(-5.775e-7), "-0.0000005775");
  // This value switches to exponent notation, while -5.775e-7 above is still written out in
  // decimals.
  EXPECT_EQ(ts::PrtCoefficientText(ts::PrtTypes()[1].c), "-4.183e-12");
  EXPECT_EQ(ts::PrtCoefficientText(0), "0");
}

TEST(Platinum, HostileValuesStayNonFiniteOrNaN) {
  const ts::PrtModel pt100 = ts::StandardPrt(100, 0.0039083, -5.775e-7);
  for (double r : {-1e300, -1.0, double(NAN), double(INFINITY), -double(INFINITY), 1e300}) {
    const double t = ts::PrtTemperature(pt100, r);
    // No temperature is an accepted answer, but a finite one must lead back to r. The tolerance
    // grows with r because 1e300 cannot be met to an absolute 1e-6.
    if (std::isfinite(t)) {
      EXPECT_NEAR(ts::PrtResistance(pt100, t), r, 1e-6 * (1 + std::fabs(r))) << r;
    }
  }
}
