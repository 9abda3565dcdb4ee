/*
 * Checks the list filters, the column statistics, the row reduction and the zero filling on plain
 * vectors, without a window. Results are mostly compared as formatted text, so rounding noise
 * below the ninth decimal does not matter and NaN can be compared at all. The filters are tested
 * twice: against short hand-checked lists, and against a slow recomputation of each window on
 * random data. Refused parameters are checked both by their message and by the output vector,
 * which a refusal must leave as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "columnmill_calc.h"
#include "columnmill_filters_calc.h"

namespace cm = columnmill;

namespace {

using Values = std::vector<double>;
using Texts = std::vector<std::string>;

// Filter results as the result column shows them (9 decimals).
Texts Filtered(const Values& x, int op, double b) {
  // The parameter must be one the filter accepts: a refusal fails the test here, and y would then
  // stay empty.
  Values y;
  EXPECT_TRUE(cm::MovingFilter(x, op, b, y));
  Texts out;
  for (double v : y) out.push_back(cm::FormatValue(v, 9, true));
  return out;
}

// The window of row i straight from its definition, and the mean, median or population variance over it.
double Direct(const Values& x, int op, std::size_t b, std::size_t i) {
  // x must not be empty, since size() - 1 would wrap around. An op not named below falls through
  // to the deviation over rows 0 to i.
  const std::size_t last = x.size() - 1;
  std::size_t lo = 0, hi = i;
  auto centred = [&](std::size_t h) {
    lo = i >= h ? i - h : 0;
    hi = std::min(last, i + h);
  };
  // The lagging average covers b + 1 values, the lagging median only b. With b = 2, row 2 of 1, 2,
  // 3 averages all three to 2, while row 2 of 1, 9, 2 takes the median of 9 and 2, which is 5.5.
  if (op == cm::kLagAverage) lo = i >= b ? i - b : 0;
  if (op == cm::kLagMedian) lo = i >= b - 1 ? i - (b - 1) : 0;
  // Half the bandwidth goes to each side, rounded down: b = 2 and b = 3 both reach one row up and
  // one row down. Near the ends the window shrinks instead of being padded, so row 0 of 1, 2, 3
  // averages 1 and 2 to 1.5.
  if (op == cm::kCentredAverage || op == cm::kMovingVariance || op == cm::kMovingDeviation) centred(b / 2);
  if (op == cm::kCentredMedian) centred((b - 1) / 2);
  // hi is the last row inside the window, hence the + 1 for the end iterator.
  Values w(x.begin() + lo, x.begin() + hi + 1);
  double mean = 0;
  for (double v : w) mean += v;
  mean /= w.size();
  if (op == cm::kLagMedian || op == cm::kCentredMedian) {
    std::sort(w.begin(), w.end());
    // An even count has no middle value, so the two beside the middle are averaged; this happens
    // even for odd bandwidths where the window is cut at an end.
    return w.size() % 2 ? w[w.size() / 2] : (w[w.size() / 2 - 1] + w[w.size() / 2]) / 2;
  }
  if (op == cm::kLagAverage || op == cm::kCentredAverage) return mean;
  double var = 0;
  for (double v : w) var += (v - mean) * (v - mean);
  var /= w.size();
  return op == cm::kMovingVariance ? var : std::sqrt(var);
}

}  // namespace

TEST(ColumnmillFilters, StatedResults) {
  // The Gauss case with one 10 among zeros shows the edge rule: the kernel for σ = 1 reaches two
  // rows each way, so rows 2 to 4 are the ones with a full window, and the rows outside repeat the
  // nearest of them. For the exponential filter the first value is the start: 0, then 0.5 · 2 +
  // 0.5 · 0 = 1, then 0.5 · 2 + 0.5 · 1 = 1.5.
  struct Case { int op; double b; Values x; Texts expected; } cases[] = {
      {cm::kCentredAverage, 2, {1, 2, 3, 4, 5}, {"1.5", "2", "3", "4", "4.5"}},
      {cm::kLagAverage, 2, {1, 2, 3, 4, 5}, {"1", "1.5", "2", "3", "4"}},
      {cm::kLagMedian, 2, {1, 9, 2, 8, 3}, {"1", "5", "5.5", "5", "5.5"}},
      {cm::kCentredMedian, 3, {1, 9, 2, 8, 3, 7, 4}, {"5", "2", "8", "3", "7", "4", "5.5"}},
      {cm::kExponential, 0.5, {0, 2, 2}, {"0", "1", "1.5"}},
      {cm::kMovingVariance, 2, {1, 3, 5, 7, 9}, {"1", "2.666666667", "2.666666667", "2.666666667", "1"}},
      {cm::kMovingDeviation, 2, {1, 3, 5, 7, 9}, {"1", "1.632993162", "1.632993162", "1.632993162", "1"}},
      {cm::kGauss, 1, {0, 0, 0, 10, 0, 0, 0},
       {"2.44201342", "2.44201342", "2.44201342", "4.026199469", "2.44201342", "2.44201342", "2.44201342"}},
      {cm::kGauss, 2, {1, 2, 3}, {"0", "0", "0"}},  // shorter than the kernel: nothing computed
      {cm::kFilterSeparator, 0, {4, 5}, {"0", "0"}},
      // a non-finite value reaches only the windows that hold it
      {cm::kLagAverage, 2, {1, 2, INFINITY, 4, 5, 6, 7}, {"1", "1.5", "+Infinity", "+Infinity", "+Infinity", "5", "6"}},
      {cm::kMovingVariance, 2, {1, NAN, 1, 1, 1, 3, 3}, {"NaN", "NaN", "NaN", "0", "0.888888889", "0.888888889", "0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Filtered(c.x, c.op, c.b), c.expected) << "op " << c.op << " B " << c.b;
}

TEST(ColumnmillFilters, GaussKernels) {
  // The argument is σ times 100 as a whole number, so 50 stands for σ = 0.5. The length is twice
  // the reach plus one, and the largest weight sits in the middle: 0.787 + 2 · 0.1065 gives 1.
  const Values half = cm::GaussKernel(50);
  ASSERT_EQ(half.size(), 3u);
  EXPECT_NEAR(half[0], 0.10650697891920102, 1e-15);
  EXPECT_NEAR(half[1], 0.786986042161599, 1e-15);
  const Values one = cm::GaussKernel(100);
  ASSERT_EQ(one.size(), 5u);
  EXPECT_NEAR(one[0], 0.05448868454964301, 1e-15);
  EXPECT_NEAR(one[2], 0.40261994689424807, 1e-15);
  const Values twenty = cm::GaussKernel(2000);
  ASSERT_EQ(twenty.size(), 119u);
  EXPECT_NEAR(twenty[59], 0.020005669151454002, 1e-15);
  // σ = 1.1 lies inside the range but is not one of the accepted values, which an empty kernel
  // reports.
  EXPECT_TRUE(cm::GaussKernel(110).empty());
}

TEST(ColumnmillFilters, RefusedParametersLeaveTheOutput) {
  const std::string gaussRange =
      "'σ' (= 'Bandwidth') must be ≥ '0.5' (B ± 1) and ≤ '20' (B ± 59)!\nAt the moment the following values are "
      "accepted:\n0.5, 0.75, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 12.0, 15.0, 20.0";
  // NaN must end in the "must be > 1" message, so that check has to fail for a value that compares
  // false with everything. With 5 rows a centred bandwidth of 2 passes and 2.5 is refused.
  struct Case { int op; double b; std::size_t n; std::string message; } cases[] = {
      {cm::kLagAverage, 1, 5, "Bandwidth: 'B' must be > 1"},
      {cm::kCentredMedian, NAN, 5, "Bandwidth: 'B' must be > 1"},
      {cm::kMovingVariance, 2.5, 5, "Bandwidth: 'B' is too high"},
      {cm::kCentredAverage, 2, 5, ""},
      {cm::kLagMedian, 2, 0, "Bandwidth: 'B' is too high"},
      {cm::kExponential, 1, 3, "'α' (= 'Bandwidth') must be between '0' and '1'!"},
      {cm::kExponential, 0, 3, "'α' (= 'Bandwidth') must be between '0' and '1'!"},
      {cm::kGauss, 0.4, 7, gaussRange},
      {cm::kGauss, 20.5, 7, gaussRange},
      {cm::kGauss, 1.1, 7, "No calculation. Somethings wrong with data or the 'sigma/bandwidth'!"},
      {cm::kGauss, 0.749, 7, ""},  // rounds to the key 75
      {cm::kGauss, 0.745, 7, "No calculation. Somethings wrong with data or the 'sigma/bandwidth'!"},  // 74.5 -> 74
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cm::FilterRefusal(c.op, c.b, c.n), c.message) << "op " << c.op << " B " << c.b;
    // Braces make this one element with the value 7, a marker that a refused call must leave in
    // place.
    Values y{7};
    EXPECT_EQ(cm::MovingFilter(Values(c.n, 1.0), c.op, c.b, y), c.message.empty());
    if (!c.message.empty()) {
      EXPECT_EQ(y, Values{7});
    }
  }
}

// The bandwidth, α or σ from field a: "," is a decimal point, and a text that is not wholly a number is refused
// with the filter's own message rather than read by its leading digits.
TEST(ColumnmillFilters, ParameterFromTheFieldText) {
  const std::string alpha = "'α' (= 'Bandwidth') must be between '0' and '1'!";
  // Suffix notation such as "500m" or "4k7" is refused here, and so is an empty text. Each refusal
  // shows up as the message of the chosen op, because the parsed value goes straight into the
  // range check.
  struct Case { int op; const char* text; std::string message; } cases[] = {
      {cm::kExponential, "0,5", ""},        {cm::kExponential, "0.5", ""},     {cm::kExponential, " ,25 ", ""},
      {cm::kExponential, "0,5x", alpha},    {cm::kExponential, "", alpha},     {cm::kExponential, "500m", alpha},
      {cm::kLagAverage, "2,0", ""},         {cm::kLagAverage, "4k7", "Bandwidth: 'B' must be > 1"},
      {cm::kGauss, "1,5", ""},              {cm::kGauss, "1,5k", "'σ' (= 'Bandwidth') must be ≥ '0.5' (B ± 1) and "
                                            "≤ '20' (B ± 59)!\nAt the moment the following values are accepted:\n0.5, "
                                            "0.75, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 12.0, "
                                            "15.0, 20.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cm::FilterRefusal(c.op, cm::FilterParameter(c.text), 9), c.message) << c.op << " \"" << c.text << '"';
  }
  EXPECT_EQ(cm::FilterParameter("0,5"), 0.5);
}

// The sliding windows against the direct definition, on random data with repeated values and several bandwidths.
TEST(ColumnmillFilters, SlidingWindowsEqualTheDefinition) {
  // The fixed seed gives the same data on every run, so a failing row can be reproduced.
  std::mt19937 random(17);
  std::uniform_real_distribution<double> value(-50, 1000);
  Values x(2000);
  // About one value in five is exactly 42, so a sliding median has to drop one of several equal
  // values without losing the others.
  for (double& v : x) v = random() % 5 == 0 ? 42 : value(random);
  for (int op : {0, 1, 2, 3, 7, 8}) {
    for (double b : {2.0, 3.0, 4.7, 10.0, 99.0, 999.0}) {
      Values y;
      ASSERT_TRUE(cm::MovingFilter(x, op, b, y));
      for (std::size_t i = 0; i < x.size(); ++i) {
        // Fractional bandwidths count by their whole part: 4.7 is compared with the window for 4.
        const double d = Direct(x, op, static_cast<std::size_t>(b), i);
        // The tolerance grows with the result but not below 1e-9: a variance of 50000 may differ
        // by 5e-5. The assertion ends the test at the first bad row instead of reporting
        // thousands.
        ASSERT_NEAR(y[i], d, 1e-9 * std::max(1.0, std::fabs(d))) << "op " << op << " B " << b << " row " << i;
      }
    }
  }
}

TEST(ColumnmillStatistics, Values) {
  // The results for empty lists differ by function: 1 for the geometric mean, 0 for sum and
  // variance, NaN for the others. The modal value counts whole numbers after rounding halves to
  // even, so 2.5 and 2.4 both count as 2; without a repeated value it is NaN.
  struct Case { double (*f)(std::span<const double>); Values x; std::string expected; } cases[] = {
      {cm::MeanGeometric, {2, 8}, "4"},
      {cm::MeanGeometric, {2, 0, 8}, "NaN"},
      {cm::MeanGeometric, {-2, 8}, "NaN"},
      {cm::MeanGeometric, {-2, -8}, "4"},
      {cm::MeanGeometric, Values(400, 10.0), "10"},  // a product would overflow
      {cm::MeanGeometric, {-5}, "-5"},
      {cm::MeanGeometric, {}, "1"},
      {cm::MeanHarmonic, {1, 2, 4}, "1.714285714"},
      {cm::MeanHarmonic, {1, 0}, "NaN"},
      {cm::MeanHarmonic, {}, "NaN"},
      {cm::MeanArithmetic, {1, 2, 4}, "2.333333333"},
      {cm::MeanArithmetic, {}, "NaN"},
      {cm::MedianValue, {5, 1, 3}, "3"},
      {cm::MedianValue, {5, 1, 3, 2}, "2.5"},
      {cm::MedianValue, {}, "NaN"},
      {cm::SampleVariance, {1, 3, 5}, "4"},
      {cm::SampleVariance, {1}, "NaN"},
      {cm::SampleVariance, {}, "0"},
      {cm::ModalValue, {1.4, 1.2, 3}, "1"},
      {cm::ModalValue, {1, 2, 3}, "NaN"},
      {cm::ModalValue, {2.5, 2.4, 7}, "2"},
      {cm::ModalValue, {0.2, -0.3, 5}, "0"},
      {cm::ModalValue, {}, "NaN"},
      {cm::SumValues, {1, 2, 4}, "7"},
      {cm::SumValues, {}, "0"},
  };
  // Comparing the texts lets an expected NaN match, which a numeric comparison would never do.
  for (const Case& c : cases) EXPECT_EQ(cm::FormatValue(c.f(c.x), 9, true), c.expected) << c.x.size() << " values";
}

TEST(ColumnmillStatistics, ExtremesAtFirstPosition) {
  // Positions count from 1, and among equal extremes the first one is reported.
  std::size_t at = 0;
  EXPECT_EQ(cm::MinimumAt(Values{3, 1, 1}, &at), 1);
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(cm::MaximumAt(Values{3, 1, 3}, &at), 3);
  EXPECT_EQ(at, 1u);
  // An empty list returns 0 and does not touch the position, so it still holds the 1 of the call
  // before.
  EXPECT_EQ(cm::MaximumAt(Values{}, &at), 0);
  EXPECT_EQ(at, 1u);
}

TEST(ColumnmillReduction, KeptRows) {
  auto kept = [](int mode, int n) {
    // Seven rows are shown as the letters A to G, so each expectation reads as the list of rows
    // that remain.
    const std::vector<bool> keep = cm::ReductionKeeps(7, mode, n);
    std::string rows;
    for (std::size_t i = 0; i < keep.size(); ++i)
      if (keep[i]) rows += static_cast<char>('A' + i);
    return rows;
  };
  EXPECT_EQ(kept(1, 0), "ACEG");
  EXPECT_EQ(kept(2, 0), "BDF");
  EXPECT_EQ(kept(3, 3), "CF");
  // The sign of the distance is ignored.
  EXPECT_EQ(kept(3, -3), "CF");
  EXPECT_EQ(kept(4, 3), "BCEF");
  // Dropping each first row would leave nothing, so this distance keeps all rows instead.
  EXPECT_EQ(kept(4, 1), "ABCDEFG");
  // A distance beyond the accepted range also keeps all rows; the refusal itself is asked for
  // separately.
  EXPECT_EQ(kept(3, -250), "ABCDEFG");
  EXPECT_TRUE(cm::ReductionDistanceRefused(250));
  EXPECT_FALSE(cm::ReductionDistanceRefused(200));
}

TEST(ColumnmillFillZeros, TakesTheValueAbove) {
  // Cells are compared as text: "0" and the empty cell are filled, "0.0" is not. Filling runs
  // downwards, so the third cell takes the 5 just written into the second.
  Texts cells{"5", "0", "", "7", "0", "0.0"};
  cm::FillZeros(cells);
  EXPECT_EQ(cells, (Texts{"5", "5", "5", "7", "7", "0.0"}));
  Texts empty;
  cm::FillZeros(empty);
  EXPECT_TRUE(empty.empty());
}
