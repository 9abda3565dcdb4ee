/*
 * Checks the solver and its helper conversions without a window. Most results are compared as the
 * texts a user would see, so the tests fix the formatting as well as the arithmetic. A Levels
 * initializer lists output, dB, ratio and reference in this order, and 0 means not given. Two
 * tables cover solvable and refused inputs; later tests feed results back in as new input and
 * sweep extreme values.
 */
#include "levelcalc_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace levelcalc {
namespace {

// The prefix is applied first and the digits after n decimals are cut: 0.7745966692 with n = 5
// becomes 774.59666m, where rounding would give 774.59667m.
std::string Shown(double x, int n) { return vt::FormatResult(x, n, 1, kValueText); }

// A 0 in `in` marks a quantity to calculate. The expected texts have at most 6, 7, 6 and 5
// decimals, as the window writes them.
struct SolveCase {
  const char* name;
  int system;
  Levels in;
  const char* uout;
  const char* db;
  const char* ratio;
  const char* ref;
};

TEST(LevelcalcSolve, EveryWorkablePairGivesTheOthers) {
  const double dbm600 = *DbmReference(600);
  // dB is 20·log10 of an amplitude ratio but 10·log10 of a power ratio: 2 / 0.1 = 20 gives 26.0206
  // dB, while 2 W against 1 W gives 3.0103 dB. A missing reference is output / ratio, so output 2
  // with 6 dB gives 2 / 1.995262 = 1.00237.
  const std::vector<SolveCase> cases = {
      {"relative start values", kSystemRelative, {2, 0, 0, 0.1}, "2", "26.0205999", "20", "100m"},
      // Against 1 mW into 600 Ω exactly (0.7745967 V); the rounded 0.7746 V would give 2.2184501.
      {"dBm output 1", kSystemDbm, {1, 0, 0, dbm600}, "1", "2.2184874", "1.290994", "774.59666m"},
      {"dBuV output 1", kSystemDbMicroVolt, {1, 0, 0, 1e-06}, "1", "120", "1M", "1µ"},
      {"dBW output 2", kSystemDbW, {2, 0, 0, 1}, "2", "3.0102999", "2", "1"},
      {"output and dB", kSystemRelative, {2, 6, 0, 0}, "2", "6", "1.995262", "1.00237"},
      {"output and ratio", kSystemRelative, {2, 0, 4, 0}, "2", "12.0411998", "4", "500m"},
      {"dB and reference", kSystemRelative, {0, 6, 0, 1}, "1.995262", "6", "1.995262", "1"},
      {"negative dB", kSystemDbW, {0, -3, 0, 2}, "1.002374", "-3", "501.187233m", "2"},
      {"ratio and reference", kSystemRelative, {0, 0, 10, 0.1}, "1", "20", "10", "100m"},
      {"output, dB and ratio agreeing", kSystemRelative, {2, 20, 10, 0}, "2", "20", "10", "200m"},
      {"dB, ratio and reference agreeing", kSystemDbW, {0, 10, 10, 2}, "20", "10", "10", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because Solve writes its results into its argument.
    Levels v = c.in;
    ASSERT_EQ(Solve(c.system, v), Outcome::kOk);
    EXPECT_EQ(Shown(v.uout, 6), c.uout);
    EXPECT_EQ(Shown(v.db, 7), c.db);
    EXPECT_EQ(Shown(v.ratio, 6), c.ratio);
    EXPECT_EQ(Shown(v.ref, 5), c.ref);
  }
}

struct FailCase {
  const char* name;
  int system;
  Levels in;
  Outcome outcome;
};

// Each refusal must report the right outcome and leave the argument exactly as it was, hence the
// plain equality on doubles below.
TEST(LevelcalcSolve, FailuresLeaveTheValuesAlone) {
  const double inf = std::numeric_limits<double>::infinity();
  // A fixed reference cannot be the unknown, so output with dB or ratio alone is refused there.
  // With all four given nothing is left to calculate, and a dB of 0 counts as missing, so the
  // output stands alone. 7000 dB would be a ratio of 10^350, beyond the largest double of about
  // 1.8·10^308, and 1e300 / 1e-300 overflows too.
  const std::vector<FailCase> cases = {
      {"output and dB, fixed reference", kSystemDbMicroVolt, {2, 6, 0, 0}, Outcome::kNoUserReference},
      {"output and ratio, fixed reference", kSystemDbm, {2, 0, 4, 0}, Outcome::kNoUserReference},
      // The reference is tested before dB and ratio are compared.
      {"three disagreeing, fixed reference", kSystemDbm, {2, 6, 2, 0}, Outcome::kNoUserReference},
      {"output, dB and ratio disagree", kSystemRelative, {2, 6, 2, 0}, Outcome::kDisagree},
      {"dB, ratio and reference disagree", kSystemDbW, {0, 3, 3, 1}, Outcome::kDisagree},
      // The tolerance follows the shown digits: 1.001m is 0.0087 dB off -60 dB.
      {"small ratio disagrees", kSystemRelative, {0, -60, 1.001e-3, 1}, Outcome::kDisagree},
      {"all four", kSystemRelative, {2, 26, 20, 0.1}, Outcome::kUnsolvable},
      {"reference only", kSystemRelative, {0, 0, 0, 0.1}, Outcome::kUnsolvable},
      {"nothing", kSystemRelative, {0, 0, 0, 0}, Outcome::kUnsolvable},
      {"output and dB 0", kSystemDbMicroVolt, {2, 0, 0, 0}, Outcome::kUnsolvable},
      {"negative output", kSystemRelative, {-2, 0, 0, 0.1}, Outcome::kNegative},
      {"negative ratio", kSystemRelative, {0, 0, -20, 0.1}, Outcome::kNegative},
      {"negative reference", kSystemDbW, {2, 0, 0, -1}, Outcome::kNegative},
      {"dB too large", kSystemRelative, {0, 7000, 0, 1}, Outcome::kOutOfRange},
      {"dB too small", kSystemDbW, {0, -7000, 0, 1}, Outcome::kOutOfRange},
      {"ratio overflows", kSystemRelative, {1e300, 0, 0, 1e-300}, Outcome::kOutOfRange},
      {"infinite output", kSystemRelative, {inf, 0, 0, 1}, Outcome::kOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Levels v = c.in;
    EXPECT_EQ(Solve(c.system, v), c.outcome);
    EXPECT_EQ(v.uout, c.in.uout);
    EXPECT_EQ(v.db, c.in.db);
    EXPECT_EQ(v.ratio, c.in.ratio);
    EXPECT_EQ(v.ref, c.in.ref);
    // CalcDecibel puts this text into a message box, so a refusal without one would tell the user
    // nothing.
    EXPECT_FALSE(Message(c.outcome).empty());
  }
}

// Reads a result the way the program shows it and reads it back from its field.
double ShownAndRead(double x, int decimals) {
  double value = 0;
  vt::NormalizeSIValue(Shown(x, decimals), value, 1, -1, kValueText);
  return value;
}

// Every dB and ratio pair the program writes is accepted when the output or the reference is cleared and the
// program calculates again.
TEST(LevelcalcSolve, AcceptsItsOwnOutput) {
  // Output 2 against 0.1m: 86.0205999 dB and 20k; without the output, 2 again.
  Levels first{2, 0, 0, 0.1e-3};
  ASSERT_EQ(Solve(kSystemRelative, first), Outcome::kOk);
  EXPECT_EQ(Shown(first.db, kDecibelDecimals), "86.0205999");
  EXPECT_EQ(Shown(first.ratio, kRatioDecimals), "20k");
  // The output is the unknown. dB and ratio are both given, so Solve must first accept that their
  // shortened values agree.
  Levels again{0, ShownAndRead(first.db, kDecibelDecimals), ShownAndRead(first.ratio, kRatioDecimals),
               ShownAndRead(first.ref, 5)};
  ASSERT_EQ(Solve(kSystemRelative, again), Outcome::kOk);
  EXPECT_EQ(Shown(again.uout, 6), "2");

  // The fixed seed makes a failure repeatable. With output and reference each between 1e-12 and
  // 1e12, ratios run from about 1e-24 to 1e24.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-12, 12);
  for (int system : {kSystemRelative, kSystemDbm, kSystemDbMicroVolt, kSystemDbW}) {
    for (int k = 0; k < 2000; ++k) {
      Levels v{std::pow(10.0, exponent(random)), 0, 0, std::pow(10.0, exponent(random))};
      // In these two systems the user cannot enter a reference, so the random one gives way to the
      // one the program uses.
      if (system == kSystemDbm) v.ref = *DbmReference(600);
      if (system == kSystemDbMicroVolt) v.ref = kDbMicroVoltReference;
      ASSERT_EQ(Solve(system, v), Outcome::kOk);
      const double db = ShownAndRead(v.db, kDecibelDecimals);
      const double ratio = ShownAndRead(v.ratio, kRatioDecimals);
      // A reference the user cannot enter is not read back from a field, so it keeps its full
      // precision.
      const double ref = HasUserReference(system) ? ShownAndRead(v.ref, 5) : v.ref;
      SCOPED_TRACE("system " + std::to_string(system) + " dB " + Shown(v.db, kDecibelDecimals) + " ratio " +
                   Shown(v.ratio, kRatioDecimals));
      Levels withoutOutput{0, db, ratio, ref};
      EXPECT_EQ(Solve(system, withoutOutput), Outcome::kOk);
      // Clearing the reference is tried only where Solve may calculate it; elsewhere the answer
      // would be kNoUserReference.
      if (HasUserReference(system)) {
        Levels withoutReference{ShownAndRead(v.uout, 6), db, ratio, 0};
        EXPECT_EQ(Solve(system, withoutReference), Outcome::kOk);
      }
    }
  }
}

// Runs 4 systems × 8^4 mixes = 16384 inputs. Refused ones are skipped whatever the reason. In an
// accepted one, output, ratio and reference must be above 0, as the logarithm needs a positive
// ratio; dB may have either sign.
TEST(LevelcalcSolve, ResultsAreNeverNaN) {
  // Any mix of signs, zeros and extremes gives finite results or a message.
  const double values[] = {0, 1, -1, 1e-300, 1e300, 6, -6, 400};
  for (int system : {kSystemRelative, kSystemDbm, kSystemDbMicroVolt, kSystemDbW})
    for (double a : values)
      for (double b : values)
        for (double c : values)
          for (double d : values) {
            Levels v{a, b, c, d};
            if (Solve(system, v) != Outcome::kOk) continue;
            EXPECT_TRUE(std::isfinite(v.uout) && std::isfinite(v.db) && std::isfinite(v.ratio) &&
                        std::isfinite(v.ref));
            EXPECT_GT(v.uout, 0);
            EXPECT_GT(v.ratio, 0);
            EXPECT_GT(v.ref, 0);
          }
}

TEST(LevelcalcValues, PeakOfASine) {
  // The peak of a sine voltage is √2 times its effective value: 2 × 1.414214 = 2.828427.
  double volts = PeakValue(kSystemRelative, 2);
  EXPECT_EQ(Shown(volts, 5), "2.82842");
  // The power of a sine swings between 0 and twice its mean.
  double watts = PeakValue(kSystemDbW, 2);
  EXPECT_EQ(Shown(watts, 5), "4");
}

// The reference is √(0.001 × impedance), so 50 Ω gives √0.05 = 0.2236 V. Unlike Shown,
// DbmReferenceText rounds and uses no prefix: 4 Ω gives 0.0632456, shown as 0.06325.
TEST(LevelcalcValues, DbmReferenceFromTheImpedance) {
  EXPECT_NEAR(*DbmReference(600), 0.7745966692, 1e-10);
  EXPECT_EQ(DbmReferenceText(*DbmReference(600)), "0.7746");
  EXPECT_EQ(DbmReferenceText(*DbmReference(50)), "0.2236");
  EXPECT_EQ(DbmReferenceText(*DbmReference(4)), "0.06325");
  EXPECT_EQ(DbmReferenceText(*DbmReference(5000)), "2.2361");
  // An impedance that gives no usable voltage yields an empty optional, which CalcDecibel answers
  // with its impedance message.
  for (double bad : {0.0, -600.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(DbmReference(bad).has_value()) << bad;
  }
}

// The text is dB times 0.11513, rounded to five decimals: -6 gives -0.69078. Trailing zeros stay,
// even for 0.
TEST(LevelcalcValues, NeperText) {
  EXPECT_EQ(NeperText(26.0205999132796), "≈ 2.99575");
  EXPECT_EQ(NeperText(-6), "≈ -0.69078");
  EXPECT_EQ(NeperText(0), "≈ 0.00000");
}

}  // namespace
}  // namespace levelcalc
