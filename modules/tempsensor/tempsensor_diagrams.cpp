// The thermistor curve and the platinum deviation diagram, drawn off-screen into their images.
#include <cairo.h>

#include <cmath>

#include "errorreport.h"
#include "numbertext.h"
#include "platinum_calc.h"
#include "sensor_diagram_calc.h"
#include "tempsensor_calc.h"
#include "tempsensor_window.h"

namespace tempsensor {

namespace {

constexpr uint32_t kBackground = 0xFFFFF5;
constexpr uint32_t kCurve = 0x7F7FFF;
constexpr uint32_t kGrid = 0xCCCCCC;
// Sampled model points in the thermistor diagram, the individual coefficients in the deviation
// diagram.
constexpr uint32_t kSample = 0x6496FF;
constexpr uint32_t kMarkerCentre = 0xFFFFB9;
// The three calibration points in the thermistor diagram, the basic coefficients in the deviation
// diagram.
constexpr uint32_t kCalibration = 0xFF0000;
constexpr uint32_t kCalibrationCentre = 0xFFFF00;
constexpr uint32_t kUnits = 0x0000FF;
constexpr uint32_t kFrame = 0x0000B9;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The plot size of a diagram: its control's displayed size less the margins.
void PlotSize(int control, int image, int marginX, int marginY, int& plotWidth, int& plotHeight) {
  int w = gui::ControlWidth(control), h = gui::ControlHeight(control);
  if (w <= marginX || h <= marginY) {  // not placed yet: the image inside its sunken frame
    w = gui::ImageWidth(image) + 4;
    h = gui::ImageHeight(image) + 4;
  }
  plotWidth = w - marginX;
  plotHeight = h - marginY;
}

// A marker: a filled circle of radius 4 with a centre of radius 2, on the pixel's centre.
void Marker(gui::Drawing& d, Pixel p, uint32_t outer, uint32_t centre) {
  // Smoothing is switched back off at the end because the lines and boxes that follow rely on the
  // setting made by StartDrawing.
  cairo_t* cr = d.cairo();
  if (cr) cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  d.Circle(p.x + 0.5, p.y + 0.5, 4, outer);
  d.Circle(p.x + 0.5, p.y + 0.5, 2, centre);
  if (cr) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
}

// Lines and boxes are drawn pixel by pixel in their exact colours; only the round markers are smoothed.
void StartDrawing(gui::Drawing& d) {
  if (cairo_t* cr = d.cairo()) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
}

// A line two pixels thick: the second one pixel lower.
void ThickLine(gui::Drawing& d, Pixel a, Pixel b, uint32_t rgb) {
  d.Line(a.x, a.y, b.x, b.y, rgb);
  d.Line(a.x, a.y + 1, b.x, b.y + 1, rgb);
}

// A box filled with the vertical gradient of the plots, running from top colour at y0 to bottom colour at y1.
void PlotGradient(gui::Drawing& d, double x, double y, double w, double h, double y0, double y1) {
  cairo_t* cr = d.cairo();
  if (!cr) return;
  // The gradient's span is independent of the box: cairo extends the end colours past y0 and y1 by
  // default, so a box may reach beyond them.
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(pattern, 0, 0xDA / 255.0, 0xED / 255.0, 1);
  cairo_pattern_add_color_stop_rgb(pattern, 1, 1, 1, 1);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  // Releases only this function's reference; the context holds its own since cairo_set_source.
  cairo_pattern_destroy(pattern);
}

// The background is a signed 64-bit value so that −1 can be passed beside the 24-bit colours.
void Label(gui::Drawing& d, int x, int y, const std::string& text, uint32_t front, int64_t back = kWhite) {
  d.Text(x, y, text, front, back, kFontDiagram);
}

// An axis label, black on white, unless it would cover a label of its row or run into one without a gap.
void AxisLabel(gui::Drawing& d, LabelRow& row, int x, int y, const std::string& text) {
  constexpr int kGap = 4;
  // The gap counts as part of the label's width, which keeps the next label at a distance. Place
  // decides the x position, and if it gives none the label is dropped.
  if (const std::optional<int> at =
          row.Place(x, y, d.TextWidth(text, kFontDiagram) + kGap, d.TextHeight(text, kFontDiagram)))
    Label(d, *at, y, text, kBlack);
}

}  // namespace

// All input is read before drawing starts, so a missing field or coefficient returns with the
// diagram unchanged.
void ThermistorCurve() {
  OHMIX_LINE();
  const int image = kImageThermistorDiagram;
  const int w = gui::ImageWidth(image), h = gui::ImageHeight(image);
  int plotWidth = 0, plotHeight = 0;
  PlotSize(kThermistorDiagram, image, 55, 35, plotWidth, plotHeight);
  std::array<double, 3> r{}, t{};
  const int rFields[] = {kFieldR1, kFieldR2, kFieldR3}, tFields[] = {kFieldT1, kFieldT2, kFieldT3};
  for (int k = 0; k < 3; ++k) {
    // T is read only once its R was readable, so testing tk alone covers both fields.
    const std::optional<double> rk = FieldValue(rFields[k]), tk = rk ? FieldValue(tFields[k]) : std::nullopt;
    if (!tk) return;
    r[k] = *rk;
    t[k] = *tk;
  }
  std::optional<SteinhartHart> model = ReadThermistorCoefficients();
  if (!model) return;
  model->a2 = 0;  // the curve is the three-coefficient model
  const ThermistorPlot plot = SampleThermistorCurve(
      r, [&model](double x) { return ThermistorTemperature(*model, x); }, plotWidth, plotHeight);
  if (plot.narrowRange) Message("You should use a wider temperature range!");

  {
    // The block ends the Drawing's lifetime before SetImage hands the image to the control.
    gui::Drawing d(image);
    StartDrawing(d);
    d.Box(0, 0, w, h, kBackground);
    PlotGradient(d, 45, 0, w - 45, h - 20, 10, h - 40);
    std::optional<Pixel> previous;
    // One row per axis, so that R labels and T labels do not displace each other.
    LabelRow rLabels(w), tLabels(w);
    for (size_t k = 0; k < plot.points.size(); ++k) {
      const CurvePoint& c = plot.points[k];
      const std::optional<Pixel> p = ThermistorPixel(plot.scale, c.t, c.r);
      // A point without a pixel is skipped while previous stays, so the curve joins its neighbours
      // directly across it.
      if (!p) continue;
      // Painting order matters: the segment comes first, then the grid lines, then the markers,
      // which would otherwise be crossed by both.
      if (previous) ThickLine(d, *previous, *p, kCurve);
      d.Line(47, p->y, 47 + plotWidth - 2, p->y, kGrid);
      if (previous) {
        d.Line(p->x, 6, p->x, 6 + plotHeight - 2, kGrid);
        Marker(d, *previous, kSample, kMarkerCentre);  // again, over the grid
      }
      Marker(d, *p, kSample, kMarkerCentre);
      AxisLabel(d, rLabels, 2, p->y - 5, ThermistorRLabel(c.r));
      AxisLabel(d, tLabels, p->x - 7, h - 12, vt::WriteNumber(c.t, 1));
      previous = p;
    }
    // Drawn after the whole curve so that the calibration points lie on top of the sampled ones.
    for (int k = 0; k < 3; ++k) {
      if (const std::optional<Pixel> p = ThermistorPixel(plot.scale, t[k], r[k]))
        Marker(d, *p, kCalibration, kCalibrationCentre);
    }
    Label(d, 1, h - 26, "Ω", kUnits, -1);
    Label(d, 10, h - 12, "°C", kUnits, -1);
    // Only R1 and R3 decide here: with R1 = 10000 and R3 = 1000 the legend reads NTC and starts at
    // x = 286, otherwise it reads PTC at x = 60.
    const int legendX = r[2] < r[0] ? 286 : 60;
    const char* model_name = r[2] < r[0] ? "Model (NTC)" : "Model (PTC)";
    d.Circle(legendX, 15, 4, kSample);
    Label(d, legendX + 8, 10, model_name, kSample, -1);
    d.Circle(legendX, 29, 4, kCalibration);
    Label(d, legendX + 8, 24, "coefficients", kCalibration, -1);
    // The frame comes last because the gradient, grid and markers could paint over it.
    d.Box(45, 0, w - 45, h - 20, kFrame, false);
  }
  gui::SetImage(kThermistorDiagram, image);
}

void PrtDeviationPlot() {
  OHMIX_LINE();
  const int image = kImageDeviationDiagram;
  const int w = gui::ImageWidth(image), h = gui::ImageHeight(image);
  int plotWidth = 0, plotHeight = 0;
  PlotSize(kDeviationDiagram, image, 65, 20, plotWidth, plotHeight);
  // Passing false takes the cell texts straight from the list, unlike the fit, which reads them
  // through DecimalPointText.
  const std::optional<std::vector<CalibrationPair>> pairs = CalibrationPairs(false);
  if (!pairs) return;
  const std::optional<PrtModel> basic = PrtCoefficientSet(0);
  // The individual set is asked for only if the basic one was readable, so one test below covers
  // both.
  const std::optional<PrtModel> individual = basic ? PrtCoefficientSet(1) : std::nullopt;
  if (!individual) return;
  // Both models turn the same calibration resistance into a temperature; the diagram shows how far
  // each lands from the calibrated T.
  const DeviationPlot plot = SampleDeviations(
      *pairs, [&basic](double r) { return PrtTemperature(*basic, r); },
      [&individual](double r) { return PrtTemperature(*individual, r); }, plotWidth, plotHeight);
  const int half = plotHeight / 2;

  {
    gui::Drawing d(image);
    StartDrawing(d);
    d.Box(0, 0, w, h, kBackground);
    PlotGradient(d, 55, 0, w - 55, plotHeight, 10, plotHeight);
    d.Line(55, plotHeight / 4, w, plotHeight / 4, kGrid);
    d.Line(55, 3 * (plotHeight / 4), w, 3 * (plotHeight / 4), kGrid);
    // The middle line stands for zero deviation, in black to set it off from the quarter lines.
    d.Line(55, half, w, half, kBlack);
    std::optional<Pixel> previousBasic, previousIndividual;
    LabelRow tLabels(w);
    for (size_t k = 0; k < plot.points.size(); ++k) {
      const CurvePoint& c = plot.points[k];
      // The height is model temperature less calibrated temperature: 100.3 °C computed for a
      // calibrated 100 °C plots as +0.3.
      const std::optional<Pixel> b = DeviationPixel(plot.scale, c.t, c.basicT - c.t);
      const std::optional<Pixel> i = DeviationPixel(plot.scale, c.t, c.individualT - c.t);
      // Clipping keeps lines and markers of large deviations out of the label margins. It is
      // lifted again within each pass because the axis label lies below the plot.
      d.Clip(55, 0, w - 55, plotHeight);
      if (const std::optional<Pixel> x = DeviationPixel(plot.scale, c.t, 0))
        d.Line(x->x, 1, x->x, plotHeight - 1, kGrid);
      // The individual curve is drawn first, so where the two coincide the basic one covers it.
      if (i && previousIndividual) ThickLine(d, *i, *previousIndividual, kSample);
      if (b && previousBasic) ThickLine(d, *b, *previousBasic, kCalibration);
      if (i) Marker(d, *i, kSample, kMarkerCentre);
      if (b) Marker(d, *b, kCalibration, kMarkerCentre);
      d.Unclip();
      // Thins out the labels by point index: a step of 3 labels points 0, 3 and 6. AxisLabel may
      // still drop one that would overlap.
      if (k % static_cast<size_t>(plot.labelStep) == 0) {
        if (const std::optional<int> x = DeviationLabelX(plot.scale, c.t, w))
          AxisLabel(d, tLabels, *x, h - 12, vt::WriteNumber(c.t, 2) + "►");
      }
      // Stored even when empty, so a point without a pixel breaks its curve, unlike in
      // ThermistorCurve, where the line bridges it.
      previousBasic = b;
      previousIndividual = i;
    }
    const auto labels = DeviationLabels(plot);
    Label(d, 22, 0, labels[0], kBlack);
    Label(d, 22, half - 6, labels[1], kBlack);
    Label(d, 16, plotHeight - 12, labels[2], kBlack);
    // Turned by 90°, the text takes up its width vertically, so that width is subtracted from the
    // y position.
    d.Text(1, h - 16 - d.TextWidth("Δ°C", kFontDiagram), "Δ°C", kUnits, -1, kFontDiagram, 90);
    Label(d, 15, h - 12, "°C", kUnits, -1);
    d.Circle(61, plotHeight - 26, 4, kCalibration);
    Label(d, 69, plotHeight - 31, "basic coefficients", kCalibration, -1);
    d.Circle(61, plotHeight - 10, 4, kSample);
    Label(d, 69, plotHeight - 15, "indiv. coefficients", kSample, -1);
    d.Box(55, 0, w - 55, plotHeight + 1, kFrame, false);
  }
  gui::SetImage(kDeviationDiagram, image);
}

}  // namespace tempsensor
