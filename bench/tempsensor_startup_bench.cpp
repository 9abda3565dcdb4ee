// Exec to window mapped of tempsensor, measured the same way as the programs of startup_bench.
#include "startup_bench.cpp"

namespace {

void BM_Tempsensor(benchmark::State& state) { StartToMapped(state, TEMPSENSOR_PATH); }
BENCHMARK(BM_Tempsensor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace
