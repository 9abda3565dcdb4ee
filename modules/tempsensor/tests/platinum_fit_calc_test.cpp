/*
 * Checks the step from calibration rows to sensor coefficients: FitPrtCoefficients turns
 * resistance and temperature pairs into R0, A and B as texts, or into an error with a message, and
 * ParseCalibrationImport splits a text into such rows. Fits are compared as exact strings, so
 * number format and rounding are part of what is tested.
 */
#include "platinum_fit_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace tempsensor;
using Pairs = std::vector<CalibrationPair>;

// Each pair is resistance in Ω first, then temperature in °C.
const Pairs kStartRows = {{103.98621, 9.999}, {107.8895, 19.999}, {111.77292, 30.001}};

// Resistances of a sensor R0 = 100 Ω, A = 3.9083e-3, B = -5.775e-7 at the given temperatures.
Pairs OnQuadratic(const std::vector<double>& temperatures) {
  Pairs p;
  for (double t : temperatures) p.push_back({100 * (1 + 3.9083e-3 * t - 5.775e-7 * t * t), t});
  return p;
}

// Three unknowns need three different temperatures; rows lying on a known curve must return its
// coefficients however many there are. The repeated pair still leaves three temperatures.
TEST(PrtFit, ReturnsTheCoefficientTexts) {
  struct Case { const char* name; Pairs pairs; const char* r0; const char* a; const char* b; };
  for (const Case& c : std::vector<Case>{
           {"starting rows", kStartRows, "100.062669", "3.931790588e-3", "-1.031553536e-6"},
           {"three pairs on the curve", OnQuadratic({0, 50, 100}), "100.000000", "3.908300000e-3", "-5.775000000e-7"},
           {"more pairs on the curve", OnQuadratic({-20, 0, 40, 100, 200, 400}), "100.000000", "3.908300000e-3",
            "-5.775000000e-7"},
           {"a repeated pair", OnQuadratic({0, 0, 50, 100}), "100.000000", "3.908300000e-3", "-5.775000000e-7"}}) {
    SCOPED_TRACE(c.name);
    const PrtFitResult fit = FitPrtCoefficients(c.pairs);
    ASSERT_EQ(fit.error, PrtFitError::kNone);
    EXPECT_EQ(fit.r0, c.r0);
    EXPECT_EQ(fit.a, c.a);
    EXPECT_EQ(fit.b, c.b);
  }
}

// Distinct temperatures count, not rows: four rows at 0 and 25 °C are too few. 10 and 10 + 1e-14
// are different doubles and pass that count, but leave the equations singular. Zero resistances
// give R0 = 0, from which A and B cannot be determined.
TEST(PrtFit, RefusesListsWithoutAUniqueSolution) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { const char* name; Pairs pairs; PrtFitError error; };
  for (const Case& c : std::vector<Case>{
           {"empty list", {}, PrtFitError::kTooFewTemperatures},
           {"one pair", {{100, 0}}, PrtFitError::kTooFewTemperatures},
           {"two temperatures", {{100, 0}, {110, 25}, {120, 25}, {101, 0}}, PrtFitError::kTooFewTemperatures},
           {"duplicate rows", {{100, 0}, {110, 25}, {110, 25}}, PrtFitError::kTooFewTemperatures},
           {"temperatures equal to 12 decimals", {{100, 10}, {100, 10 + 1e-14}, {110, 20}}, PrtFitError::kSingular},
           {"infinite temperature", {{100, 0}, {110, 25}, {120, inf}}, PrtFitError::kNotFinite},
           {"zero resistances", {{0, 0}, {0, 25}, {0, 50}}, PrtFitError::kNotFinite}}) {
    SCOPED_TRACE(c.name);
    const PrtFitResult fit = FitPrtCoefficients(c.pairs);
    EXPECT_EQ(fit.error, c.error);
    // A refused fit leaves no partial coefficients behind.
    EXPECT_TRUE(fit.r0.empty() && fit.a.empty() && fit.b.empty());
    EXPECT_FALSE(PrtFitMessage(fit.error).empty());
  }
}

TEST(CalibrationImport, SplitsLinesAtTabsAndSemicolons) {
  const auto rows = ParseCalibrationImport("103.9\t9.9\n107.8;19.9\n\n111.7\t30.0\textra\r\nonly\n");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].line, 1);
  EXPECT_EQ((*rows)[1].r, "107.8");
  EXPECT_EQ((*rows)[1].t, "19.9");
  EXPECT_EQ((*rows)[2].line, 4);
  EXPECT_EQ((*rows)[2].t, "30.0");  // further fields and the CR of a CR LF line end dropped

  // In turn: a semicolon instead of a tab in the first line, no line end, and no text at all.
  for (const char* refused : {"103.9;9.9\n107.8\t19.9\n", "103.9\t9.9", ""}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(ParseCalibrationImport(refused));
  }
  // Lines with empty fields are accepted and give zero rows, which the caller can tell apart from
  // a refused text.
  const auto empty = ParseCalibrationImport("\t\n\t\n");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

}  // namespace
