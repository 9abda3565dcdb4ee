// The largest search combifinder offers: E192 with three resistors, serial and parallel, for wanted values across
// twelve decades; then the same through the window, which fills the list detached. Needs DISPLAY.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "combifinder_calc.h"
#include "combifinder_window.h"
#include "eseries.h"
#include "gui.h"

namespace {

// Times the same kind of resistor search twice, once as a bare calculation and once driven through
// the window's fields and list. Both benchmarks take their wanted values from this array and their
// scheme from the benchmark argument, 0 or 1. One round of the first covers all eleven values,
// whereas one round of the second covers a single value, so their times per round are not directly
// comparable.
constexpr double kWanted[] = {12.5, 97.3, 470, 1234.5, 7900, 33333, 2.2e5, 9.99e5, 4.7e6, 1e9, 3.3e12};

void BM_SearchE192Three(benchmark::State& state) {
  const auto scheme = static_cast<combifinder::Scheme>(state.range(0));
  size_t rows = 0;
  for (auto _ : state) {
    for (double r : kWanted) rows += combifinder::SearchCombinations(r, scheme, eseries::Texts(192), 3).size();
  }
  benchmark::DoNotOptimize(rows);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kWanted)));
  // A rate that is then inverted gives time per search: 100 rounds are 1100 searches, and if they
  // take 2.2 s the counter shows 2 ms.
  state.counters["per_search_us"] = benchmark::Counter(
      static_cast<double>(state.iterations() * std::size(kWanted)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_SearchE192Three)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WindowSearchE192Three(benchmark::State& state) {
  combifinder::BuildCombinationWindow();
  gui::SetState(combifinder::kComboScheme, static_cast<int>(state.range(0)));
  gui::SetState(combifinder::kComboNumber, 1);
  gui::SetState(combifinder::kComboSeries, 5);
  gui::ProcessPending();
  int i = 0;
  for (auto _ : state) {
    // The index wraps, so the twelfth round starts again at 12.5. The field receives six decimals,
    // for example "12.500000".
    gui::SetText(combifinder::kFieldRequired, std::to_string(kWanted[i++ % std::size(kWanted)]));
    combifinder::SearchCombinations();
    gui::ProcessPending();  // the list is drawn once
  }
  if (gui::CountItems(combifinder::kList) < 2) state.SkipWithError("no rows");
  gui::CloseWindow(combifinder::kMainWindow);
}
BENCHMARK(BM_WindowSearchE192Three)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: the benchmark needs DISPLAY.\n");
    return 1;
  }
  gui::SetDialogResponder([](const gui::DialogRecord&) { return std::string(); });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gui::Shutdown();
  return 0;
}
