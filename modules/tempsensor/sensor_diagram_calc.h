// The data of the two diagrams: sample points, scales, pixels and label texts. Everything that can be non-finite
// or degenerate is settled here, so the drawing only sees finite pixels. No GTK.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platinum_fit_calc.h"

namespace tempsensor {

struct CurvePoint {
  double t = 0;            // °C
  double r = 0;            // Ω
  double basicT = 0;       // deviation diagram: T from R with the basic coefficients
  double individualT = 0;  // and with the individual ones
};

// x and y ranges of a diagram and the size of its plot in pixels. Spans are finite and positive.
struct DiagramScale {
  double xMin = 0, xMax = 1, xSpan = 1;
  double yMin = 0, yMax = 1, ySpan = 1;
  int plotWidth = 0, plotHeight = 0;
};

struct Pixel {
  int x = 0, y = 0;
  bool operator==(const Pixel&) const = default;
};

// The text padded with blanks on the left to `width` characters, or its first `width` characters.
std::string PadLeft(const std::string& text, size_t width);

// The labels of one axis: a label that would cover one already placed is left out.
class LabelRow {
 public:
  explicit LabelRow(int imageWidth) : imageWidth_(imageWidth) {}
  // The left edge of a label w × h at (x, y), moved inside the image; nullopt when it would cover another.
  std::optional<int> Place(int x, int y, int w, int h);

 private:
  struct Box { int x, y, w, h; };
  int imageWidth_;
  std::vector<Box> placed_;
};

// ---- Thermistor curve: x is T, y is R -------------------------------------------------------------------------

struct ThermistorPlot {
  std::vector<CurvePoint> points;  // largest R first; only points with a finite temperature
  DiagramScale scale;
  bool narrowRange = false;        // the calibration resistances span less than 4 % of R2
};

// Samples `temperature` geometrically from half the lower calibration resistance (at least 1 Ω) to the upper one
// plus the span: at most 13 points.
ThermistorPlot SampleThermistorCurve(const std::array<double, 3>& r, const std::function<double(double)>& temperature,
                                     int plotWidth, int plotHeight);
// The pixel of (t, r); nullopt when it has none (a non-finite value).
std::optional<Pixel> ThermistorPixel(const DiagramScale& s, double t, double r);
// R as the point's left label: the nearest integer, 6 characters.
std::string ThermistorRLabel(double r);

// ---- Platinum deviations: x is the calibration temperature, y the deviation in K -----------------------------

struct DeviationPlot {
  std::vector<CurvePoint> points;  // in row order
  DiagramScale scale;
  int decimals = 1;                // of the deviation labels
  int labelStep = 1;               // every labelStep-th point gets its temperature label
};

DeviationPlot SampleDeviations(std::span<const CalibrationPair> pairs, const std::function<double(double)>& basicT,
                               const std::function<double(double)>& individualT, int plotWidth, int plotHeight);
// The pixel of a deviation d at t; nullopt when it has none.
std::optional<Pixel> DeviationPixel(const DiagramScale& s, double t, double d);
// The x position of the temperature label of t in an image w pixels wide; nullopt when it has none.
std::optional<int> DeviationLabelX(const DiagramScale& s, double t, int w);
// The three deviation labels, top to bottom, padded to their widths.
std::array<std::string, 3> DeviationLabels(const DeviationPlot& p);

}  // namespace tempsensor
