// The summing amplifier with 1 000 inputs: reading and normalising every row, pure and through the window's list.
// The window benchmark needs DISPLAY.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ampcalc_calc.h"
#include "ampcalc_window.h"
#include "gui.h"

namespace {

std::string Cells(int i) {
  return std::to_string(1 + i % 97) + "k\n" + (i % 2 ? "-" : "") + std::to_string(i % 13) + ",5";
}

void BM_SumInputs(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::vector<ampcalc::SummingRow> typed;
  for (int i = 0; i < rows; ++i) {
    const std::string c = Cells(i);
    const size_t lf = c.find('\n');
    typed.push_back({c.substr(0, lf), c.substr(lf + 1)});
  }
  for (auto _ : state) {
    std::vector<ampcalc::SummingRow> list = typed;
    benchmark::DoNotOptimize(ampcalc::SumInputs(10e3, list));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SumInputs)->Arg(1000)->Unit(benchmark::kMillisecond);

// Calculate on the "Summing Amp" tab: cells read from the list, normalised texts written back, result shown.
void BM_CalcSummingAmplifier(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  if (!ampcalc::BuildOpAmpWindow()) {
    state.SkipWithError("no window");
    return;
  }
  gui::SetState(ampcalc::kTabPanel, ampcalc::kTabSumming);
  for (auto _ : state) {
    state.PauseTiming();
    gui::BeginUpdate(ampcalc::kInputList);
    gui::ClearItems(ampcalc::kInputList);
    for (int i = 0; i < rows; ++i) gui::AddItem(ampcalc::kInputList, -1, Cells(i));
    gui::EndUpdate(ampcalc::kInputList);
    gui::ProcessPending();
    state.ResumeTiming();
    ampcalc::CalcSummingAmplifier();
    gui::ProcessPending();  // the rewritten list is drawn
  }
  if (gui::GetText(ampcalc::kSummingOutput).empty()) state.SkipWithError("no result");
  state.SetItemsProcessed(state.iterations() * rows);
  gui::CloseWindow(ampcalc::kMainWindow);
}
BENCHMARK(BM_CalcSummingAmplifier)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!gui::Init(&argc, &argv)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
