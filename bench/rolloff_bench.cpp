// The passive response of rolloff: 71 points from 1 Hz to 10 MHz and their clipboard text; the stage list.
#include <benchmark/benchmark.h>

#include "rolloff_calc.h"

namespace {

void BM_Response(benchmark::State& state) {
  const double r = state.range(0) == 0 ? 4700 : 1e300;  // 1e300 Ω gives a span of about 6000 dB
  for (auto _ : state) {
    rolloff::Response response;
    benchmark::DoNotOptimize(
        rolloff::ComputeResponse(rolloff::Parts::CR, rolloff::PassType::LowPass, r, 6.8e-9, 1, 10000000, response));
    benchmark::DoNotOptimize(rolloff::ResponseText(response));
  }
}
BENCHMARK(BM_Response)->Arg(0)->Arg(1);

void BM_Stages(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(rolloff::ActiveStages(rolloff::Character::Cheby05, 10, state.range(0) == 1, 4700,
                                                   4.7e-9, 1000, "4700", "4.7"));
}
BENCHMARK(BM_Stages)->Arg(0)->Arg(1);

}  // namespace
