/*
 * Checks a filter parameter, smooths a column by moving windows, an exponential recursion or a
 * Gauss kernel, and computes column statistics and line reductions. MovingFilter asks
 * FilterRefusal first, and the window helpers rely on the bounds checked there. For windowed
 * operations Slide moves one window down the rows and reports entering and leaving rows to a tree
 * of ranks or to running sums and counts. The statistics and reductions are independent of the
 * filters and keep nothing between calls.
 */
#include "columnmill_filters_calc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "numbertext.h"

namespace columnmill {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct GaussEntry {
  int key;  // sigma * 100
  int h;    // half width
};
constexpr std::array<GaussEntry, 17> kGaussTable{{{50, 1},   {75, 1},   {100, 2},  {150, 3},   {200, 5},   {250, 6},
                                                  {300, 8},  {400, 11}, {500, 14}, {600, 17},  {700, 20},  {800, 23},
                                                  {900, 26}, {1000, 29}, {1200, 35}, {1500, 44}, {2000, 59}}};

bool IsWindowed(int op) {
  return op == kLagAverage || op == kCentredAverage || op == kLagMedian || op == kCentredMedian ||
         op == kMovingDeviation || op == kMovingVariance;
}

// sigma of a key with at least one decimal: 50 -> "0.5", 75 -> "0.75", 100 -> "1.0".
std::string SigmaText(int key) {
  std::string text = std::to_string(key / 100) + ".";
  const int frac = key % 100;
  if (frac % 10 == 0) return text + std::to_string(frac / 10);
  return text + (frac < 10 ? "0" : "") + std::to_string(frac);
}

// Orders NaN after every number, so sorting never sees an inconsistent comparison.
bool TotalLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

// A running sum with Neumaier compensation; removing a value adds its negative.
struct CompensatedSum {
  double sum = 0, carry = 0;
  void Add(double v) {
    const double t = sum + v;
    // The larger operand comes first, so the bracket recovers the digits of the smaller one that t
    // lost. Adding 1e16, 1 and -1e16 leaves sum 0 and carry 1, hence Value() 1. Reordering this
    // arithmetic would cancel the correction.
    carry += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
    sum = t;
  }
  double Value() const { return sum + carry; }
};

// Counts of values by rank (0 .. n-1) with k-th smallest lookup, both O(log n).
class RankTree {
 public:
  // top_ becomes the largest power of two not above n, where the descent in Find starts.
  explicit RankTree(std::size_t n) : tree_(n + 1, 0) {
    while (top_ * 2 <= n) top_ *= 2;
  }
  void Change(std::size_t rank, int delta) {
    // i & (~i + 1) is the lowest set bit of i. Index 0 has none and would never advance, hence
    // rank + 1.
    for (std::size_t i = rank + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }
  // The rank of the k-th smallest counted value, k from 1.
  std::size_t Find(int k) const {
    // Skips the blocks whose counts together stay below k. With ranks 1 and 3 counted of n = 4 and
    // k = 2, step 4 is refused, step 2 skips one value and step 1 skips none, which gives rank 3.
    // k must not exceed the number of counted values.
    std::size_t pos = 0;
    for (std::size_t step = top_; step > 0; step /= 2) {
      if (pos + step < tree_.size() && tree_[pos + step] < k) {
        pos += step;
        k -= tree_[pos];
      }
    }
    return pos;  // 0-based rank
  }

 private:
  std::vector<int> tree_;
  std::size_t top_ = 1;
};

// The window [first, last] of row i for a windowed operation with integer bandwidth b over n rows.
struct Window {
  std::size_t first, last;
};
// Windows are cut at both ends of the column, so rows near them average over fewer values. With b
// = 5 inside the column, the lag average covers 6 rows and the other operations 5; with b = 4 the
// centred median covers 3. The medians need b >= 1, or b - 1 would wrap.
Window WindowOf(int op, std::size_t i, std::size_t b, std::size_t n) {
  auto back = [&](std::size_t k) { return i >= k ? i - k : 0; };
  auto ahead = [&](std::size_t k) { return std::min(n - 1, i + k); };
  switch (op) {
    case kLagAverage: return {back(b), i};
    case kLagMedian: return {back(b - 1), i};
    case kCentredMedian: return {back((b - 1) / 2), ahead((b - 1) / 2)};
    default: return {back(b / 2), ahead(b / 2)};  // centred average, deviation, variance
  }
}

// Slides the window over the rows: add(j) and remove(j) keep the window's state, value(first, end) gives y(i)
// for the window of rows [first, end).
template <typename Add, typename Remove, typename Value>
void Slide(int op, std::size_t b, std::size_t n, std::vector<double>& y, Add add, Remove remove, Value value) {
  std::size_t first = 0, end = 0;  // rows [first, end) are in the window
  for (std::size_t i = 0; i < n; ++i) {
    // Neither bound moves back as i grows, so a row enters once and leaves at most once. Adding
    // before removing keeps the window from running empty in between.
    const Window w = WindowOf(op, i, b, n);
    while (end <= w.last) add(end++);
    while (first < w.first) remove(first++);
    y[i] = value(first, end);
  }
}

void SlidingMedian(std::span<const double> x, int op, std::size_t b, std::vector<double>& y) {
  const std::size_t n = x.size();
  std::vector<std::pair<double, std::size_t>> sorted(n);
  for (std::size_t j = 0; j < n; ++j) sorted[j] = {x[j], j};
  std::sort(sorted.begin(), sorted.end(), [](const auto& p, const auto& q) {
    // Equal values are ordered by row, so every row has a rank of its own and removing one leaves
    // its duplicates counted.
    return TotalLess(p.first, q.first) || (!TotalLess(q.first, p.first) && p.second < q.second);
  });
  std::vector<std::size_t> rank(n);
  std::vector<double> byRank(n);
  for (std::size_t r = 0; r < n; ++r) {
    rank[sorted[r].second] = r;
    byRank[r] = sorted[r].first;
  }
  RankTree tree(n);
  Slide(
      op, b, n, y, [&](std::size_t j) { tree.Change(rank[j], 1); }, [&](std::size_t j) { tree.Change(rank[j], -1); },
      [&](std::size_t first, std::size_t end) {
        const std::size_t count = end - first;
        // Find counts from 1: a window of 5 rows asks for the 3rd value, one of 4 rows averages
        // the 2nd and 3rd. NaN ranks last and shows only when a middle position reaches it.
        const double low = byRank[tree.Find(static_cast<int>((count + 1) / 2))];
        if (count % 2 == 1) return low;
        return (low + byRank[tree.Find(static_cast<int>(count / 2 + 1))]) / 2;
      });
}

void SlidingMeanOrVariance(std::span<const double> x, int op, std::size_t b, std::vector<double>& y) {
  // Values are taken relative to the mean of the finite ones, which keeps the sum of squares free of
  // cancellation when the values lie far from zero.
  double shift = 0, finite = 0;
  for (double v : x)
    if (std::isfinite(v)) {
      shift += v;
      ++finite;
    }
  shift = finite > 0 && std::isfinite(shift) ? shift / finite : 0;
  // Infinite and NaN values stay out of the running sums (they would spoil every later window) and are counted;
  // a window holding one has the mean the direct sum would give, and a NaN variance.
  CompensatedSum s1, s2;
  long nans = 0, ups = 0, downs = 0;
  const bool mean = op == kLagAverage || op == kCentredAverage;
  auto change = [&](std::size_t j, int sign) {
    const double v = x[j];
    if (std::isnan(v)) {
      nans += sign;
    } else if (std::isinf(v)) {
      (v > 0 ? ups : downs) += sign;
    } else {
      const double d = v - shift;
      s1.Add(sign * d);
      s2.Add(sign * d * d);
    }
  };
  Slide(
      op, b, x.size(), y, [&](std::size_t j) { change(j, 1); }, [&](std::size_t j) { change(j, -1); },
      [&](std::size_t first, std::size_t end) {
        const double c = static_cast<double>(end - first);
        if (nans + ups + downs > 0) {
          if (!mean || nans > 0 || (ups > 0 && downs > 0)) return kNaN;
          return ups > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
        }
        const double m = s1.Value() / c;
        if (mean) return m + shift;
        // The mean square minus the squared mean, divided by the row count and not by one less as
        // in SampleVariance. Rounding can push a constant window slightly below 0, where the
        // square root would give NaN.
        const double var = std::max(0.0, s2.Value() / c - m * m);
        return op == kMovingVariance ? var : std::sqrt(var);
      });
}

}  // namespace

std::vector<double> GaussKernel(int key) {
  const auto it = std::find_if(kGaussTable.begin(), kGaussTable.end(), [&](const GaussEntry& e) { return e.key == key; });
  if (it == kGaussTable.end()) return {};
  const double sigma = key / 100.0;
  std::vector<double> w;
  double sum = 0;
  for (int k = -it->h; k <= it->h; ++k) {
    w.push_back(std::exp(-(k * k) / (2 * sigma * sigma)));
    sum += w.back();
  }
  for (double& v : w) v /= sum;
  return w;
}

double FilterParameter(std::string_view text) { return vt::ReadTypedNumber(text).value_or(kNaN); }

std::string FilterRefusal(int op, double b, std::size_t n) {
  if (IsWindowed(op)) {
    // Written as a negation so that NaN, for which every comparison fails, is refused too.
    if (!(b > 1)) return "Bandwidth: 'B' must be > 1";
    // 21 rows allow b up to 10. The count is converted before the subtraction, so 0 rows give -0.5
    // instead of wrapping.
    if (b > (static_cast<double>(n) - 1) / 2) return "Bandwidth: 'B' is too high";
  } else if (op == kExponential) {
    if (!(b > 0 && b < 1)) return "'α' (= 'Bandwidth') must be between '0' and '1'!";
  } else if (op == kGauss) {
    if (!(b >= 0.5 && b <= 20)) {
      std::string text =
          "'σ' (= 'Bandwidth') must be ≥ '0.5' (B ± 1) and ≤ '20' (B ± 59)!\nAt the moment the following values "
          "are accepted:\n";
      for (const GaussEntry& e : kGaussTable) text += (e.key == 50 ? "" : ", ") + SigmaText(e.key);
      return text;
    }
    // The range check above keeps this cast in range. Rounding absorbs small errors of the
    // product, so 1.004 becomes key 100, while 0.6 becomes key 60, which the table lacks.
    if (GaussKernel(static_cast<int>(std::nearbyint(b * 100))).empty())
      return "No calculation. Somethings wrong with data or the 'sigma/bandwidth'!";
  }
  return "";
}

bool MovingFilter(std::span<const double> x, int op, double b, std::vector<double>& y) {
  if (!FilterRefusal(op, b, x.size()).empty()) return false;
  const std::size_t n = x.size();
  // y must not be the storage that x views, because it is zeroed here before x is read.
  y.assign(n, 0.0);
  if (n == 0) return true;
  const auto bw = static_cast<std::size_t>(b);  // b is finite and above 1 for the windowed operations
  switch (op) {
    case kLagAverage:
    case kCentredAverage:
    case kMovingDeviation:
    case kMovingVariance:
      SlidingMeanOrVariance(x, op, bw, y);
      break;
    case kLagMedian:
    case kCentredMedian:
      SlidingMedian(x, op, bw, y);
      break;
    case kExponential:
      y[0] = x[0];
      // With b = 0.5 the values 2, 4, 8 give 2, 3, 5.5.
      for (std::size_t i = 1; i < n; ++i) y[i] = b * x[i] + (1 - b) * y[i - 1];
      break;
    case kGauss: {
      const std::vector<double> w = GaussKernel(static_cast<int>(std::nearbyint(b * 100)));
      const std::size_t m = w.size(), h = m / 2;
      // A column shorter than the kernel has no row with a full window; y keeps its zeros and the
      // call still succeeds.
      if (n < m) break;
      for (std::size_t i = h; i + h < n; ++i) {
        double sum = 0;
        for (std::size_t k = 0; k < m; ++k) sum += x[i - h + k] * w[k];
        y[i] = sum;
      }
      // The h rows at each end lack a full window and repeat the nearest computed value.
      std::fill(y.begin(), y.begin() + h, y[h]);
      std::fill(y.end() - h, y.end(), y[n - 1 - h]);
      break;
    }
    default:
      break;
  }
  return true;
}

double SumValues(std::span<const double> x) {
  double sum = 0;
  for (double v : x) sum += v;
  return sum;
}

double MeanArithmetic(std::span<const double> x) {
  return x.empty() ? kNaN : SumValues(x) / static_cast<double>(x.size());
}

double MeanGeometric(std::span<const double> x) {
  // A single value is its own mean, even a negative one, which the sign test below would refuse.
  if (x.size() == 1) return x[0] == 0 ? kNaN : x[0];
  double logs = 0;
  bool negative = false;
  for (double v : x) {
    if (v == 0) return kNaN;
    // Only the parity of the negative values matters: -2 and -8 have the product 16 and give 4.
    if (v < 0) negative = !negative;
    logs += std::log(std::fabs(v));
  }
  if (negative) return kNaN;
  return x.empty() ? 1.0 : std::exp(logs / static_cast<double>(x.size()));
}

double MeanHarmonic(std::span<const double> x) {
  double sum = 0;
  for (double v : x) {
    if (v == 0) return kNaN;
    sum += 1 / v;
  }
  return x.empty() ? kNaN : static_cast<double>(x.size()) / sum;
}

double MedianValue(std::span<const double> x) {
  if (x.empty()) return kNaN;
  std::vector<double> v(x.begin(), x.end());
  const std::size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + mid, v.end(), TotalLess);
  if (v.size() % 2 == 1) return v[mid];
  // nth_element leaves nothing greater than v[mid] before it, so the largest there is the lower
  // middle value.
  const double below = *std::max_element(v.begin(), v.begin() + mid, TotalLess);
  return (below + v[mid]) / 2;
}

double SampleVariance(std::span<const double> x) {
  if (x.empty()) return 0;
  if (x.size() == 1) return kNaN;
  const double mean = MeanArithmetic(x);
  double sum = 0;
  for (double v : x) sum += (v - mean) * (v - mean);
  return sum / static_cast<double>(x.size() - 1);
}

double ModalValue(std::span<const double> x) {
  std::vector<double> rounded;
  rounded.reserve(x.size());
  for (double v : x)
    if (!std::isnan(v)) rounded.push_back(std::nearbyint(v));
  std::sort(rounded.begin(), rounded.end());
  double best = kNaN;
  // Starting at 1 requires a value to occur twice, and the strict comparison below keeps the
  // smaller value on a tie.
  std::size_t bestCount = 1;
  for (std::size_t i = 0; i < rounded.size();) {
    std::size_t j = i;
    while (j < rounded.size() && rounded[j] == rounded[i]) ++j;
    if (j - i > bestCount) {
      bestCount = j - i;
      best = rounded[i];
    }
    i = j;
  }
  return best;
}

namespace {
template <typename Better>
double ExtremeAt(std::span<const double> x, std::size_t* position, Better better) {
  *position = 1;
  if (x.empty()) return 0;
  std::size_t at = 0;
  for (std::size_t i = 1; i < x.size(); ++i)
    if (better(x[i], x[at])) at = i;
  *position = at + 1;
  return x[at];
}
}  // namespace

double MinimumAt(std::span<const double> x, std::size_t* position) {
  return ExtremeAt(x, position, [](double a, double b) { return a < b; });
}

double MaximumAt(std::span<const double> x, std::size_t* position) {
  return ExtremeAt(x, position, [](double a, double b) { return a > b; });
}

bool ReductionDistanceRefused(int n) { return n > 200; }

std::vector<bool> ReductionKeeps(std::size_t rows, int mode, int n) {
  std::vector<bool> keep(rows, true);
  const long distance = std::labs(static_cast<long>(n));
  const bool periodic = mode == kKeepEveryNth || mode == kRemoveEveryNth;
  if (periodic && (distance < 2 || distance > 200)) return keep;
  for (std::size_t i = 0; i < rows; ++i) {
    switch (mode) {
      case kKeepOdd: keep[i] = i % 2 == 0; break;
      case kKeepEven: keep[i] = i % 2 == 1; break;
      case kKeepEveryNth: keep[i] = (i + 1) % distance == 0; break;
      case kRemoveEveryNth: keep[i] = i % distance != 0; break;
      default: break;
    }
  }
  return keep;
}

void FillZeros(std::vector<std::string>& cells) {
  if (cells.empty()) return;
  std::string previous = cells[0];
  for (std::size_t i = 1; i < cells.size(); ++i) {
    // Only the exact text "0" counts as zero; "0.0" is kept and becomes the value carried down.
    if (cells[i].empty() || cells[i] == "0")
      cells[i] = previous;
    else
      previous = cells[i];
  }
}

}  // namespace columnmill
