/*
 * Times three calculations on synthetic calibration data of 1000 to 100000 points: parsing pasted
 * text, fitting coefficients and sampling deviations. Pairs makes the data, and each benchmark
 * prepares its input before its loop, so the loop times just the call under test. The point count
 * is reported after the loop so that the library can fit a complexity curve.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "numbertext.h"
#include "platinum_calc.h"
#include "platinum_fit_calc.h"
#include "sensor_diagram_calc.h"

namespace {

using namespace tempsensor;

const PrtModel kSensor = StandardPrt(100, 0.0039083, -5.775e-7);

std::vector<CalibrationPair> Pairs(int n) {
  std::vector<CalibrationPair> p;
  for (int i = 0; i < n; ++i) {
    // 600.0 * i is a double, so the division does not truncate: n = 1000 gives steps of 0.6,
    // ending at 599.4.
    const double t = 600.0 * i / n;
    // The added 0 to 0.006 keeps the points slightly off the ideal curve.
    p.push_back({PrtResistance(kSensor, t) + 0.001 * (i % 7), t});
  }
  return p;
}

void BM_ImportCalibrationList(benchmark::State& state) {
  std::string text;
  for (const CalibrationPair& p : Pairs(static_cast<int>(state.range(0))))
    text += vt::WriteNumber(p.r, 5) + "\t" + vt::WriteNumber(p.t, 3) + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(ParseCalibrationImport(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportCalibrationList)->Range(1000, 100000)->Complexity();

void BM_FitPrtCoefficients(benchmark::State& state) {
  const std::vector<CalibrationPair> pairs = Pairs(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FitPrtCoefficients(pairs));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FitPrtCoefficients)->Range(1000, 100000)->Complexity();

void BM_SampleDeviations(benchmark::State& state) {
  const std::vector<CalibrationPair> pairs = Pairs(static_cast<int>(state.range(0)));
  auto t = [](double r) { return PrtTemperature(kSensor, r); };
  for (auto _ : state) benchmark::DoNotOptimize(SampleDeviations(pairs, t, t, 319, 108));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SampleDeviations)->Range(1000, 100000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
