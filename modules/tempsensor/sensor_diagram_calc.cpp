#include "sensor_diagram_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numbertext.h"

namespace tempsensor {

namespace {

// MinD and MaxD of the toolkit: a NaN argument b gives b (MinD) or a (MaxD).
double MinD(double a, double b) { return b > a ? a : b; }
double MaxD(double a, double b) { return b >= a ? b : a; }

// Pixels lie far outside any image at this distance; clamping keeps the integer conversion defined.
constexpr double kPixelLimit = 1e6;

std::optional<int> ToPixel(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return static_cast<int>(std::lround(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

// A span that is usable as a divisor: finite and positive.
double UsableSpan(double span) {
  return std::isfinite(span) ? span : std::numeric_limits<double>::max();
}

// Widens an empty range [lo, hi] around its value: one unit, or a millionth of a large value, on each side.
void Widen(double& lo, double& hi, double& span) {
  if (!(hi > lo)) {
    const double d = std::max(1.0, std::fabs(lo) * 1e-6);
    lo -= d;
    hi = lo + 2 * d;
  }
  span = UsableSpan(hi - lo);
}

}  // namespace

std::string PadLeft(const std::string& text, size_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

std::optional<int> LabelRow::Place(int x, int y, int w, int h) {
  x = std::max(0, std::min(x, imageWidth_ - w));
  for (const Box& b : placed_)
    if (x < b.x + b.w && b.x < x + w && y < b.y + b.h && b.y < y + h) return std::nullopt;
  placed_.push_back({x, y, w, h});
  return x;
}

ThermistorPlot SampleThermistorCurve(const std::array<double, 3>& r, const std::function<double(double)>& temperature,
                                     int plotWidth, int plotHeight) {
  ThermistorPlot p;
  p.scale.plotWidth = plotWidth;
  p.scale.plotHeight = plotHeight;
  const double rHigh = MaxD(r[0], r[2]);
  const double rLow = MaxD(MinD(r[0], r[2]), 1.0);
  const double span = rHigh - rLow;
  p.narrowRange = span / r[1] < 0.04;
  const double start = MaxD(rLow - rLow / 2, 1.0);
  const double end = rHigh + span;
  if (std::isfinite(start) && std::isfinite(end)) {
    double factor = std::pow(end / start, 1.0 / 12);
    if (factor > 1.2) factor = std::pow(end / start, 1.0 / 9);
    // At most 13 samples, also when start and end coincide (factor 1).
    int count = 0;
    for (double x = start; x >= start && x <= end && count < 13; x *= factor, ++count) {
      const double t = temperature(x);
      if (std::isfinite(t)) p.points.push_back({t, x, 0, 0});
    }
  }
  DiagramScale& s = p.scale;
  if (!p.points.empty()) {
    s.xMin = s.yMin = std::numeric_limits<double>::max();
    s.xMax = s.yMax = std::numeric_limits<double>::lowest();
    for (const CurvePoint& c : p.points) {
      s.xMin = std::min(s.xMin, c.t);
      s.xMax = std::max(s.xMax, c.t);
      s.yMin = std::min(s.yMin, c.r);
      s.yMax = std::max(s.yMax, c.r);
    }
  }
  Widen(s.xMin, s.xMax, s.xSpan);
  Widen(s.yMin, s.yMax, s.ySpan);
  std::stable_sort(p.points.begin(), p.points.end(),
                   [](const CurvePoint& a, const CurvePoint& b) { return a.r > b.r; });
  return p;
}

std::optional<Pixel> ThermistorPixel(const DiagramScale& s, double t, double r) {
  const auto x = ToPixel(45 + (t - s.xMin) * s.plotWidth / s.xSpan);
  const auto y = ToPixel(s.plotHeight - (r - s.yMin) * s.plotHeight / s.ySpan + 5);
  if (!x || !y) return std::nullopt;
  return Pixel{*x, *y};
}

std::string ThermistorRLabel(double r) { return PadLeft(vt::WriteNumber(r, 0), 6); }

DeviationPlot SampleDeviations(std::span<const CalibrationPair> pairs, const std::function<double(double)>& basicT,
                               const std::function<double(double)>& individualT, int plotWidth, int plotHeight) {
  DeviationPlot p;
  DiagramScale& s = p.scale;
  s.plotWidth = plotWidth;
  s.plotHeight = plotHeight;
  double tMax = -1e16, tMin = 1e16, dMax = -1e16, dMin = 1e16;
  p.points.reserve(pairs.size());
  for (const CalibrationPair& c : pairs) {
    const CurvePoint point{c.t, c.r, basicT(c.r), individualT(c.r)};
    p.points.push_back(point);
    if (!std::isfinite(c.t)) continue;
    tMax = MaxD(tMax, c.t);
    tMin = MaxD(MinD(tMin, c.t), 0);  // the axis never starts below 0 °C
    const double d = point.basicT - c.t;
    if (std::isfinite(d)) {
      dMin = std::min(dMin, d);
      dMax = std::max(dMax, d);
    }
  }
  if (tMax >= tMin) {
    s.xMax = std::ceil(tMax);
    s.xMin = std::floor(tMin);
  } else {
    // No row, or every row below 0 °C: one degree from 0 °C.
    s.xMin = std::max(0.0, std::floor(tMin == 1e16 ? 0 : tMin));
    s.xMax = s.xMin;
  }
  if (!(s.xMax > s.xMin)) {
    // Every temperature on one whole degree: that degree in the middle (one degree, or a millionth of a large
    // value, to each side), the axis still not below 0 °C.
    const double d = std::max(1.0, std::fabs(s.xMin) * 1e-6);
    s.xMax = s.xMin + d;
    if (s.xMin >= d && tMax >= tMin) s.xMin -= d;
  }
  s.xSpan = UsableSpan(s.xMax - s.xMin);

  double y = dMax >= dMin ? std::max(dMax, std::fabs(dMin)) : 0;
  if (y < 0.001) y = 0.001;
  else if (y < 0.01) y = 0.01;
  else if (y < 0.1) y = 0.1;
  else y = std::ceil(y);
  s.yMax = y;
  s.yMin = -y;
  s.ySpan = UsableSpan(2 * y);
  p.decimals = y == 0.001 ? 3 : y == 0.01 ? 2 : 1;
  p.labelStep = std::max<int>(1, static_cast<int>((p.points.size() + 4) / 5));
  return p;
}

std::optional<Pixel> DeviationPixel(const DiagramScale& s, double t, double d) {
  const auto x = ToPixel(55 + (t - s.xMin) * s.plotWidth / s.xSpan);
  const auto y = ToPixel(s.plotHeight / 2 - d * s.plotHeight / s.ySpan);
  if (!x || !y) return std::nullopt;
  return Pixel{*x, *y};
}

std::optional<int> DeviationLabelX(const DiagramScale& s, double t, int w) {
  return ToPixel((t - s.xMin) * (w - 55) / s.xSpan + 28);
}

std::array<std::string, 3> DeviationLabels(const DeviationPlot& p) {
  return {PadLeft(vt::WriteNumber(p.scale.yMax, p.decimals), 5), PadLeft("0", 4),
          PadLeft(vt::WriteNumber(-p.scale.yMax, p.decimals), 6)};
}

}  // namespace tempsensor
