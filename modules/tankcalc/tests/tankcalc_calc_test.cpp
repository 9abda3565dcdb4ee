#include "tankcalc_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tankcalc::Edited;
using tankcalc::Mode;

// Reads the three field texts as the window does and computes.
struct Reading {
  std::string x, a, b;        // normalised texts written back
  tankcalc::Outcome outcome;
};

Reading Calculate(Mode mode, Edited edited, const std::string& x, const std::string& a, const std::string& b) {
  Reading r;
  tankcalc::Values v;
  r.x = tankcalc::ReadValue(x, v.x);
  r.a = tankcalc::ReadValue(a, v.a);
  r.b = tankcalc::ReadValue(b, v.b);
  r.outcome = tankcalc::Compute(mode, edited, v);
  return r;
}

TEST(TankCalc, StatedExamples) {
  struct Case {
    Mode mode;
    Edited edited;
    const char *x, *a, *b;
    const char *wantX, *wantA, *wantB, *edited_text, *result;
  };
  const Case cases[] = {
      // Start values: X from C and f, the coil for them.
      {Mode::Coil, Edited::Reactance, "", "2n2", "6.6k", "", "2.2n", "6.6k", "10.96108k", "264.31980m"},
      {Mode::Frequency, Edited::Reactance, "", "100n", "10m", "", "100n", "10m", "316.22776", "5.03292k"},
      // Mended: format mode keeps the digits the cut keeps (the 10-decimal base-unit text showed "2.533µ").
      {Mode::Capacitor, Edited::Reactance, "", "10m", "1k", "", "10m", "1k", "62.83185", "2.53302µ"},
      // A typed minus sign is dropped.
      {Mode::Coil, Edited::Reactance, "", "2n2", "-6.6k", "", "2.2n", "6.6k", "10.96108k", "264.31980m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const Reading r = Calculate(c.mode, c.edited, c.x, c.a, c.b);
    EXPECT_EQ(r.x, c.wantX);
    EXPECT_EQ(r.a, c.wantA);
    EXPECT_EQ(r.b, c.wantB);
    ASSERT_TRUE(r.outcome.solved);
    EXPECT_EQ(r.outcome.editedText, c.edited_text);
    ASSERT_TRUE(r.outcome.resonance);
    EXPECT_EQ(r.outcome.resultText, c.result);
  }
}

// A computed capacitor keeps its full value for the resonance: C = 1/(2π·10k·1k) = 15.9155n shows as "15.91549n"
// (mended: the 10-decimal base-unit text showed "15.9n"), and the coil is X/(2π·f) = 15.9155m.
TEST(TankCalc, ComputedValueKeepsFullPrecision) {
  const Reading r = Calculate(Mode::Coil, Edited::First, "1k", "", "10k");
  ASSERT_TRUE(r.outcome.resonance);
  EXPECT_EQ(r.outcome.editedText, "15.91549n");
  EXPECT_EQ(r.outcome.resultText, "15.91549m");
  EXPECT_NEAR(r.outcome.values.a, 1.5915494309e-8, 1e-18);

  // Frequency mode: L = X²·C = 15.9155n shows "15.91549n"; the resonance 1/(2π·X·C) stays 10 MHz.
  const Reading f = Calculate(Mode::Frequency, Edited::Second, "1", "15.91549430919n", "");
  ASSERT_TRUE(f.outcome.resonance);
  EXPECT_EQ(f.outcome.editedText, "15.91549n");
  EXPECT_NEAR(f.outcome.result / 1e7, 1.0, 1e-9);
}

// Every solve undoes itself: from a consistent triple, each quantity comes back from the other two.
TEST(TankCalc, EachEditedQuantityFromTheOtherTwo) {
  const double c = 2.2e-9, l = 0.0471, f = 6600;
  const struct {
    Mode mode;
    tankcalc::Values v;
  } triples[] = {
      {Mode::Coil, {1 / (tankcalc::kTwoPi * f * c), c, f}},
      {Mode::Capacitor, {tankcalc::kTwoPi * f * l, l, f}},
      {Mode::Frequency, {std::sqrt(l / c), c, l}},
  };
  for (const auto& t : triples) {
    for (Edited e : {Edited::Reactance, Edited::First, Edited::Second}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(t.mode)) + "/" + std::to_string(static_cast<int>(e)));
      tankcalc::Values v = t.v;
      double& target = e == Edited::Reactance ? v.x : e == Edited::First ? v.a : v.b;
      const double want = target;
      target = 0;
      ASSERT_TRUE(tankcalc::SolveEdited(t.mode, e, v));
      EXPECT_NEAR(target / want, 1.0, 1e-12);
    }
  }
}

// The three resonance forms agree with each other: f0 of (C, L) gives back L from (C, f0) and C from (L, f0).
TEST(TankCalc, ResonanceForms) {
  const double c = 100e-9, l = 10e-3;
  double f0 = 0, back = 0;
  ASSERT_TRUE(tankcalc::Resonance(Mode::Frequency, c, l, f0));
  EXPECT_NEAR(f0, 5032.921210448704, 1e-9);
  ASSERT_TRUE(tankcalc::Resonance(Mode::Coil, c, f0, back));
  EXPECT_NEAR(back / l, 1.0, 1e-12);
  ASSERT_TRUE(tankcalc::Resonance(Mode::Capacitor, l, f0, back));
  EXPECT_NEAR(back / c, 1.0, 1e-12);
}

// Zero divisors stop: nothing is computed (and the fields past the read stay untouched).
TEST(TankCalc, ZeroDivisorsStop) {
  struct Case {
    Mode mode;
    Edited edited;
    const char *x, *a, *b;
    bool solved;
  };
  const Case cases[] = {
      {Mode::Coil, Edited::Reactance, "", "2n2", "", false},     // f empty
      {Mode::Coil, Edited::Reactance, "", "", "6.6k", false},    // C empty
      {Mode::Coil, Edited::First, "", "", "6.6k", false},        // X empty
      {Mode::Coil, Edited::Second, "1k", "", "", false},         // C empty
      {Mode::Capacitor, Edited::First, "1k", "", "", false},     // f empty
      {Mode::Capacitor, Edited::Second, "1k", "", "", false},    // L empty
      {Mode::Frequency, Edited::Reactance, "", "", "10m", false},  // C not above 0
      {Mode::Frequency, Edited::First, "", "", "10m", false},      // X empty
      // Computed as 0, then the resonance divisor is 0.
      {Mode::Capacitor, Edited::Reactance, "", "10m", "", true},
      {Mode::Frequency, Edited::Second, "", "100n", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.x + "|" + c.a + "|" + c.b);
    const Reading r = Calculate(c.mode, c.edited, c.x, c.a, c.b);
    EXPECT_EQ(r.outcome.solved, c.solved);
    EXPECT_FALSE(r.outcome.resonance);
    if (c.solved) {
      EXPECT_EQ(r.outcome.editedText, "");  // a computed 0 shows as an empty field
    }
  }
}

// Values out of every range never reach a field as infinity or NaN.
TEST(TankCalc, NonFiniteResultsStop) {
  tankcalc::Values v{0, 1e-300, 1e-300};
  EXPECT_FALSE(tankcalc::SolveEdited(Mode::Coil, Edited::Reactance, v));
  EXPECT_EQ(v.x, 0);
  v = {1e200, 0, 1e300};
  ASSERT_TRUE(tankcalc::SolveEdited(Mode::Frequency, Edited::First, v));  // L / X² is 0
  EXPECT_EQ(v.a, 0);
  v = {1e200, 0, 0};
  EXPECT_FALSE(tankcalc::SolveEdited(Mode::Frequency, Edited::Second, v));  // X²·0 is NaN
  double result = 0;
  EXPECT_FALSE(tankcalc::Resonance(Mode::Coil, 1e-300, 1e-10, result));
}

TEST(TankCalc, ValueTextOfThisProgram) {
  struct Case {
    const char* text;
    const char* want;
    double value;
  };
  const Case cases[] = {
      {"", "", 0}, {"-6.6k", "6.6k", 6600}, {"2n2", "2.2n", 2.2e-9}, {"10e3", "10k", 1e4}, {" .", "", 0},
      {"0", "0", 0}, {"1e-25", "1e-25", 1e-25},
  };
  for (const Case& c : cases) {
    double v = 123;
    EXPECT_EQ(tankcalc::ReadValue(c.text, v), c.want) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
  EXPECT_EQ(tankcalc::ShowValue(0), "");
  EXPECT_EQ(tankcalc::ShowValue(1e-20), "1e-20");
  EXPECT_EQ(tankcalc::ShowValue(12345.678), "12.34567k");
}

TEST(TankCalc, ModeCaptions) {
  const auto check = [](Mode m, std::vector<std::string> want) {
    const tankcalc::Captions c = tankcalc::ModeCaptions(m);
    EXPECT_EQ((std::vector<std::string>{c.optionA, c.unitA, c.optionB, c.unitB, c.resultName, c.resultUnit}),
              want);
  };
  check(Mode::Coil, {"Kondensator", "F", "Frequenz", "Hz", "Resonanz-Spule", "H"});
  check(Mode::Capacitor, {"Spule", "H", "Frequenz", "Hz", "Resonanz-Kondensator", "F"});
  check(Mode::Frequency, {"Kondensator", "F", "Spule", "H", "Resonanz", "Hz"});
}

}  // namespace
