// Whole-list procedures of the list converter: moving filters, statistics of a column, periodic line reduction
// and filling zeros with the value above. Pure C++; the window reads the list into values and writes back.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace columnmill {

// Filter operations of type 2.
enum FilterOp { kLagAverage = 0, kCentredAverage = 1, kLagMedian = 2, kCentredMedian = 3, kExponential = 4,
                kGauss = 5, kFilterSeparator = 6, kMovingDeviation = 7, kMovingVariance = 8 };

inline constexpr char kFilterCaption[] = "MovingAverage";

// Parameter b (bandwidth, α or σ) from the text of field a: a plain number with "," or "." as the decimal point.
// A text that is not wholly a number ("4k7", "0.5x", an empty one) gives NaN, which every filter refuses.
double FilterParameter(std::string_view text);

// The message that refuses parameter b of operation op over n rows; empty when b is accepted.
std::string FilterRefusal(int op, double b, std::size_t n);

// Filters x with operation op and parameter b into y (resized to x's size, zeros where nothing is computed).
// Returns false and leaves y alone when FilterRefusal refuses b.
// Windows slide: the means and variances keep compensated running sums, the medians an order-statistic tree,
// so a pass is O(n log n) whatever the bandwidth.
bool MovingFilter(std::span<const double> x, int op, double b, std::vector<double>& y);

// The Gauss kernel of sigma = key / 100 (weights for k = -h .. h, summing to 1); empty when key is not one of the
// 17 accepted keys.
std::vector<double> GaussKernel(int key);

// Statistics of a column. An empty column gives: arithmetic and harmonic mean, median and modal value NaN,
// geometric mean 1, sum and sample variance 0, minimum and maximum 0 at position 1.
double SumValues(std::span<const double> x);
double MeanArithmetic(std::span<const double> x);
// By the mean of logarithms, so long columns do not overflow; NaN with a 0 or with a negative product.
double MeanGeometric(std::span<const double> x);
// NaN with a 0 in the column.
double MeanHarmonic(std::span<const double> x);
double MedianValue(std::span<const double> x);
// Divides by n - 1; NaN for one value.
double SampleVariance(std::span<const double> x);
// The most frequent value after rounding to integers (halves to even), the smallest among equally frequent
// ones; NaN when no rounded value occurs twice.
double ModalValue(std::span<const double> x);
// The first smallest (largest) value and its 1-based position.
double MinimumAt(std::span<const double> x, std::size_t* position);
double MaximumAt(std::span<const double> x, std::size_t* position);

// Line reduction modes.
enum ReductionMode { kKeepOdd = 1, kKeepEven = 2, kKeepEveryNth = 3, kRemoveEveryNth = 4 };

inline constexpr char kReductionCaption[] = "LineReduction";
inline constexpr char kReductionDistanceMessage[] = "'Distance must be between 1 and 200'";

// Whether distance n is refused (n > 200): the message is then shown and nothing is removed.
bool ReductionDistanceRefused(int n);

// For each of the rows, whether LineReduction(mode, n) keeps it. Modes 3 and 4 use |n| and keep every row unless
// it lies between 2 and 200; an unknown mode keeps every row.
std::vector<bool> ReductionKeeps(std::size_t rows, int mode, int n);

// Going down from the second cell, a cell that is "0" or empty takes the value of the last other cell above it.
void FillZeros(std::vector<std::string>& cells);

}  // namespace columnmill
