/*
 * Checks the arithmetic behind the two sensor diagrams without drawing anything. Sampling
 * functions take calibration values and conversion callbacks and return points with a scale; pixel
 * functions then map a point through that scale, and LabelRow decides where axis labels fit. Much
 * of the testing concerns poor input, where the scale must stay finite and positive and pixel
 * conversion must stay defined.
 */
#include "sensor_diagram_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platinum_calc.h"
#include "tempsensor_calc.h"

namespace {

using namespace tempsensor;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Temperature falls as resistance rises, which the corner checks below rely on.
double StartCurve(double r) {
  SteinhartHart m;
  m.a = 1.124836634e-3;
  m.b = 2.347130797e-4;
  m.c = 8.621688296e-8;
  return ThermistorTemperature(m, r);
}

// A span of zero or infinity could not map values to pixels.
bool Usable(const DiagramScale& s) {
  return std::isfinite(s.xSpan) && s.xSpan > 0 && std::isfinite(s.ySpan) && s.ySpan > 0;
}

TEST(ThermistorDiagram, StartingCalibrationGivesThirteenPointsAcrossThePlot) {
  const ThermistorPlot p = SampleThermistorCurve({15710, 11420, 8410}, StartCurve, 329, 239);
  EXPECT_FALSE(p.narrowRange);
  ASSERT_EQ(p.points.size(), 13u);
  // The curve reaches beyond the calibration: 23010 is 15710 plus the 7300 between the outer
  // resistances, and 4205 is half of 8410.
  EXPECT_NEAR(p.points.front().r, 23010, 1e-6);  // largest first
  EXPECT_DOUBLE_EQ(p.points.back().r, 4205);
  // Points are spaced by equal ratios, not equal differences: 13 points make 12 steps, each a
  // factor of about 1.152.
  EXPECT_NEAR(p.points[0].r / p.points[1].r, std::pow(23010.0 / 4205, 1.0 / 12), 1e-12);
  // Largest R at the top, smallest at the bottom; the coldest point (largest R of an NTC) at the left.
  EXPECT_EQ(ThermistorPixel(p.scale, p.points.front().t, p.points.front().r), (Pixel{45, 5}));
  // The plot area starts 45 pixels from the left and 5 from the top, so its far corner is (374,
  // 244).
  EXPECT_EQ(ThermistorPixel(p.scale, p.points.back().t, p.points.back().r), (Pixel{45 + 329, 239 + 5}));
  EXPECT_EQ(ThermistorRLabel(p.points.back().r), "  4205");
  // Labels are six characters wide: short numbers are padded on the left, longer ones are cut off
  // and not rounded.
  EXPECT_EQ(ThermistorRLabel(1234567.4), "123456");
}

TEST(ThermistorDiagram, NarrowRangeIsReported) {
  // The outer resistances lie just 3 % apart.
  EXPECT_TRUE(SampleThermistorCurve({10000, 10100, 10300}, StartCurve, 329, 239).narrowRange);
}

TEST(ThermistorDiagram, DegenerateInputGivesFiniteScalesAndNoUndefinedPixels) {
  struct Case { const char* name; std::array<double, 3> r; double (*t)(double); size_t maxPoints; };
  for (const Case& c : std::vector<Case>{
           {"start and end coincide", {1, 1, 1}, StartCurve, 13},
           {"resistances below 1 Ω", {0.5, 0.7, 0.9}, StartCurve, 13},
           {"infinite resistance", {kInf, 5, 1000}, StartCurve, 0},
           {"NaN resistance", {kNaN, kNaN, kNaN}, StartCurve, 0},
           {"curve without temperatures", {15710, 11420, 8410}, [](double) { return kNaN; }, 0},
           {"constant curve", {15710, 11420, 8410}, [](double) { return 25.0; }, 13},
           {"huge temperatures", {15710, 11420, 8410}, [](double r) { return r > 9000 ? 1e308 : -1e308; }, 13}}) {
    SCOPED_TRACE(c.name);
    const ThermistorPlot p = SampleThermistorCurve(c.r, c.t, 329, 239);
    // An upper bound, since points may be left out; the cases with 0 must produce none at all.
    EXPECT_LE(p.points.size(), c.maxPoints);
    EXPECT_TRUE(Usable(p.scale));
    // The result is not needed. The call itself matters, as converting a huge or NaN coordinate to
    // an integer would be undefined without a guard.
    for (const CurvePoint& point : p.points) ThermistorPixel(p.scale, point.t, point.r);  // defined for any value
  }
  const ThermistorPlot constant = SampleThermistorCurve({15710, 11420, 8410}, [](double) { return 25.0; }, 329, 239);
  // A curve with a single temperature is centred: 45 + 329/2 = 209.5, rounded to 210.
  EXPECT_EQ(ThermistorPixel(constant.scale, 25, constant.points.front().r)->x, 210);  // the middle
  EXPECT_FALSE(ThermistorPixel(constant.scale, kNaN, 100));
  // Far-off coordinates are limited to a value that an integer holds, while NaN above gives no
  // pixel.
  EXPECT_EQ(ThermistorPixel(constant.scale, 1e300, 100)->x, 1000000);
}

TEST(AxisLabels, LabelsCoveringAPlacedOneAreLeftOut) {
  LabelRow row(380);
  EXPECT_EQ(row.Place(100, 258, 24, 12), 100);
  // The placed label covers x from 100 to 124, so one starting at 110 would overlap it.
  EXPECT_FALSE(row.Place(110, 258, 24, 12));
  EXPECT_EQ(row.Place(124, 258, 24, 12), 124);  // touching is fine
  // 370 + 24 would pass the width of 380, so the label moves left to 380 - 24 = 356.
  EXPECT_EQ(row.Place(370, 258, 24, 12), 356);  // moved inside the image
  // This label ends at y = 252, above the other labels' top edge at 258, so the shared x range
  // does not matter.
  EXPECT_EQ(row.Place(110, 240, 24, 12), 110);  // another line
}

// The individual model holds the coefficients that the fit test expects for the starting rows, so
// its deviations at those rows should almost vanish.
struct PrtModels {
  PrtModel basic = StandardPrt(100, 0.0039083, -5.775e-7);
  PrtModel individual{100.062669, 3.931790588e-3, -1.031553536e-6, 0};
  DeviationPlot Sample(const std::vector<CalibrationPair>& pairs) const {
    return SampleDeviations(
        pairs, [this](double r) { return PrtTemperature(basic, r); },
        [this](double r) { return PrtTemperature(individual, r); }, 319, 108);
  }
};

TEST(DeviationDiagram, StartingRowsWithPt100) {
  const DeviationPlot p = PrtModels{}.Sample({{103.98621, 9.999}, {107.8895, 19.999}, {111.77292, 30.001}});
  // The temperature range is widened to whole degrees: 9.999 goes down to 9 and 30.001 up to 31.
  EXPECT_EQ(p.scale.xMin, 9);
  EXPECT_EQ(p.scale.xMax, 31);
  EXPECT_EQ(p.scale.yMax, 1);
  EXPECT_EQ(DeviationLabels(p), (std::array<std::string, 3>{"  1.0", "   0", "  -1.0"}));
  EXPECT_EQ(p.labelStep, 1);
  for (const CurvePoint& c : p.points) {
    EXPECT_GT(c.basicT - c.t, 0.2);
    EXPECT_LT(c.basicT - c.t, 0.27);
    // The 108 pixels cover -1 to 1 °C, about 0.019 °C each, with zero at 54. The fitted curve
    // stays within half a pixel of it.
    EXPECT_EQ(DeviationPixel(p.scale, c.t, c.individualT - c.t)->y, 54);  // on the zero line
  }
  EXPECT_EQ(DeviationPixel(p.scale, 9, 1), (Pixel{55, 0}));
  EXPECT_EQ(DeviationPixel(p.scale, 31, -1), (Pixel{55 + 319, 108}));
  EXPECT_EQ(DeviationLabelX(p.scale, 31, 380), 380 - 55 + 28);
}

TEST(DeviationDiagram, ScaleStepsAndLabelSpacing) {
  PrtModels m;
  m.basic = m.individual;  // no deviation at all
  const DeviationPlot small =
      m.Sample({{PrtResistance(m.individual, 5), 5}, {PrtResistance(m.individual, 25), 25}});
  // With no deviation the scale stops at this smallest step, as a range of zero could not be
  // drawn.
  EXPECT_EQ(small.scale.yMax, 0.001);
  EXPECT_EQ(DeviationLabels(small), (std::array<std::string, 3>{"0.001", "   0", "-0.001"}));
  std::vector<CalibrationPair> ten;
  for (int k = 0; k < 10; ++k) ten.push_back({100 + 4.0 * k, 10.0 * k});
  // Ten rows from 0 to 90 °C are too close for a label at each, so every second one gets one.
  EXPECT_EQ(PrtModels{}.Sample(ten).labelStep, 2);
}

TEST(DeviationDiagram, DegenerateListsGiveFiniteScales) {
  // A single whole degree is widened on both sides, while 10.2 and 10.4 already span 10 to 11.
  // Rows below 0 °C give the same range as an empty list. A finite temperature still counts for
  // the range when its resistance is NaN or infinite.
  struct Case { const char* name; std::vector<CalibrationPair> pairs; double xMin, xMax; };
  for (const Case& c : std::vector<Case>{
           {"empty list", {}, 0, 1},
           {"one row", {{103.9, 10.0}}, 9, 11},
           {"all on one whole degree", {{103.9, 10.2}, {104.0, 10.4}}, 10, 11},
           {"all below 0 °C", {{90, -25}, {95, -12}}, 0, 1},
           {"NaN and infinite cells", {{kNaN, 10}, {100, kNaN}, {kInf, 20}, {100, kInf}}, 10, 20},
           {"resistance far off the curve", {{1e300, 10}, {-5, 20}}, 10, 20}}) {
    SCOPED_TRACE(c.name);
    const DeviationPlot p = PrtModels{}.Sample(c.pairs);
    EXPECT_TRUE(Usable(p.scale));
    EXPECT_EQ(p.scale.xMin, c.xMin);
    EXPECT_EQ(p.scale.xMax, c.xMax);
    EXPECT_GE(p.labelStep, 1);
    for (const CurvePoint& point : p.points) DeviationPixel(p.scale, point.t, point.basicT - point.t);
  }
  // A whole degree beyond the doubles' integer precision still gets a range around it.
  const DeviationPlot far = PrtModels{}.Sample({{111, 9292777777777784.0}});
  EXPECT_TRUE(Usable(far.scale));
  EXPECT_LT(far.scale.xMin, 9292777777777784.0);
}

}  // namespace
