// Exec to window mapped of coilwind, measured the same way as the programs of startup_bench.
#include "startup_bench.cpp"

namespace {

void BM_Coilwind(benchmark::State& state) { StartToMapped(state, COILWIND_PATH); }
BENCHMARK(BM_Coilwind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace
