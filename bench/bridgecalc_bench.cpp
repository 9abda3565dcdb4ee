// The bridge's list converter on 100 000 and 1 000 000 pasted rows: paste, both directions and copy, beside a
// bare GtkListStore fill of as many rows in the same run. Needs DISPLAY.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "bridgecalc_calc.h"
#include "bridgecalc_window.h"
#include "gui.h"
#include "list_floor.h"
#include "peak_memory.h"

namespace {

BENCHMARK(bench::BM_BareListStoreFill)->ArgsProduct({{100000, 1000000}, {1}})->Unit(benchmark::kMillisecond);

std::string PasteText(int rows, bool resistors) {
  std::string text;
  for (int i = 0; i < rows; ++i)
    text += resistors ? std::to_string(5000 + i % 9000) + "\r\n" : "-" + std::to_string(i % 3) + ".5\r\n";
  return text;
}

// Range 0: 0 "Calc U" on resistor values, 1 "Calc R(s)" on voltages; range 1: the rows.
void BM_PasteConvertCopy(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const bool solve = state.range(0) == 1;
  const int rows = static_cast<int>(state.range(1));
  bridgecalc::BuildBridgeWindow();
  gui::SetState(bridgecalc::kDirection, solve ? bridgecalc::kCalcR : bridgecalc::kCalcU);
  if (solve) gui::SetState(bridgecalc::kVarR3, 0);
  gui::ProcessPending();  // the window drawn once before the timing
  const std::string text = PasteText(rows, !solve);
  for (auto _ : state) {
    state.PauseTiming();
    gui::SetClipboardText(text);  // the copy of the last round replaced it
    gui::ProcessPending();
    state.ResumeTiming();
    bridgecalc::PasteValueList();
    if (solve) bridgecalc::SolveBridgeResistors(1);
    else bridgecalc::CalcBridgeVoltages(1);
    bridgecalc::CopyResultList();
    gui::ProcessPending();
  }
  if (gui::CountItems(bridgecalc::kList) != rows || gui::GetItemText(bridgecalc::kList, rows - 1, 1).empty())
    state.SkipWithError("rows not converted");
  state.SetItemsProcessed(state.iterations() * rows);
  gui::CloseWindow(0);
}
BENCHMARK(BM_PasteConvertCopy)->ArgsProduct({{0, 1}, {100000, 1000000}})->Unit(benchmark::kMillisecond);

// The conversion alone, without the list view.
void BM_ConvertRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::vector<std::string> inputs;
  for (int i = 0; i < rows; ++i) inputs.push_back(std::to_string(5000 + i % 9000) + ".000000");
  const bridgecalc::BridgeCircuit c{15, -15, 100, 100, 10000, 8200, 8200, 10000};
  for (auto _ : state) benchmark::DoNotOptimize(bridgecalc::VoltagesOfList(c, true, true, -1, inputs));
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ConvertRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: the benchmark needs DISPLAY.\n");
    return 1;
  }
  gui::SetDialogResponder([](const gui::DialogRecord& d) {
    std::fprintf(stderr, "message: %s\n", d.text.c_str());
    return std::string();
  });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gui::Shutdown();
  return 0;
}
