// tempsensor's calibration list from clipboard text: the import, the fit of the individual coefficients to the
// rows, and both diagrams' scales and pixels from the values read. Traps on an unusable scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "numbertext.h"
#include "platinum_calc.h"
#include "platinum_fit_calc.h"
#include "sensor_diagram_calc.h"
#include "tempsensor_calc.h"

namespace {

// Drives calibration text through import, coefficient fit and both diagrams. The rows become
// number pairs, which feed the fit and then the plots; each plot's scale must pass the check here
// before points are turned into pixels with it. Text the import refuses ends the run early.
void CheckScale(const tempsensor::DiagramScale& s) {
  // Infinity would pass the > 0 test alone, so finiteness is tested too; NaN, zero and negative
  // spans also trap.
  if (!(std::isfinite(s.xSpan) && s.xSpan > 0 && std::isfinite(s.ySpan) && s.ySpan > 0)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tempsensor;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rows = ParseCalibrationImport(text);
  if (!rows) return 0;
  std::vector<CalibrationPair> pairs;
  for (const CalibrationRow& row : *rows) pairs.push_back({vt::ReadNumber(row.r), vt::ReadNumber(row.t)});
  const PrtFitResult fit = FitPrtCoefficients(pairs);
  // These values stay in place when the fit reports an error, so the deviation plot still gets a
  // second model to sample.
  PrtModel individual{100.062669, 3.931790588e-3, -1.031553536e-6, 0};
  if (fit.error == PrtFitError::kNone) {
    individual.r0 = vt::ReadNumber(fit.r0);
    individual.a = vt::ReadNumber(fit.a);
    individual.b = vt::ReadNumber(fit.b);
  }
  const PrtModel basic = StandardPrt(100, 0.0039083, -5.775e-7);
  const DeviationPlot d = SampleDeviations(
      pairs, [&](double r) { return PrtTemperature(basic, r); },
      [&](double r) { return PrtTemperature(individual, r); }, 319, 108);
  CheckScale(d.scale);
  if (d.labelStep < 1) __builtin_trap();
  for (const CurvePoint& p : d.points) {
    // The plotted height is model temperature minus measured: 100.2 against 100 gives 0.2.
    DeviationPixel(d.scale, p.t, p.basicT - p.t);
    DeviationPixel(d.scale, p.t, p.individualT - p.t);
    DeviationLabelX(d.scale, p.t, 380);
  }
  // The thermistor curve takes exactly three resistances, so fewer pairs skip this part.
  if (pairs.size() >= 3) {
    // The platinum coefficients are scaled down to serve as thermistor ones; an a of 0.0039
    // becomes 0.0000039, and the third coefficient is always 0.
    const SteinhartHart m{individual.a * 1e-3, individual.b, 0, individual.r0 * 1e-9};
    const ThermistorPlot t = SampleThermistorCurve({pairs[0].r, pairs[1].r, pairs[2].r},
                                                   [&](double r) { return ThermistorTemperature(m, r); }, 329, 239);
    CheckScale(t.scale);
    if (t.points.size() > 13) __builtin_trap();
    for (const CurvePoint& p : t.points) ThermistorPixel(t.scale, p.t, p.r);
    // The scale was built from the first three pairs only, so later ones may lie outside it and
    // still must map without a crash.
    for (const CalibrationPair& p : pairs) ThermistorPixel(t.scale, p.t, p.r);
  }
  return 0;
}
