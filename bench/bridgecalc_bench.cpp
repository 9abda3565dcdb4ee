// The bridge's list converter on 100 000 pasted rows: paste, both directions, copy. Needs DISPLAY.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bridgecalc_calc.h"
#include "bridgecalc_window.h"
#include "gui.h"

namespace {

constexpr int kRows = 100000;

void Fill(bool resistors) {
  std::string text;
  for (int i = 0; i < kRows; ++i)
    text += resistors ? std::to_string(5000 + i % 9000) + "\r\n" : "-" + std::to_string(i % 3) + ".5\r\n";
  gui::SetClipboardText(text);
  gui::ProcessPending();
}

void BM_PasteConvertCopy(benchmark::State& state) {
  const bool solve = state.range(0) == 1;
  bridgecalc::BuildBridgeWindow();
  gui::SetState(bridgecalc::kDirection, solve ? bridgecalc::kCalcR : bridgecalc::kCalcU);
  if (solve) gui::SetState(bridgecalc::kVarR3, 0);
  for (auto _ : state) {
    state.PauseTiming();
    Fill(!solve);  // the copy of the last round replaced it
    state.ResumeTiming();
    bridgecalc::PasteValueList();
    if (solve) bridgecalc::SolveBridgeResistors(1);
    else bridgecalc::CalcBridgeVoltages(1);
    bridgecalc::CopyResultList();
    gui::ProcessPending();
  }
  if (gui::CountItems(bridgecalc::kList) != kRows || gui::GetItemText(bridgecalc::kList, kRows - 1, 1).empty())
    state.SkipWithError("rows not converted");
  state.SetItemsProcessed(state.iterations() * kRows);
  gui::CloseWindow(0);
}
BENCHMARK(BM_PasteConvertCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The conversion alone, without the list view.
void BM_ConvertRows(benchmark::State& state) {
  std::vector<std::string> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(std::to_string(5000 + i % 9000) + ".000000");
  const bridgecalc::BridgeCircuit c{15, -15, 100, 100, 10000, 8200, 8200, 10000};
  for (auto _ : state) benchmark::DoNotOptimize(bridgecalc::VoltagesOfList(c, true, true, -1, rows));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ConvertRows)->Unit(benchmark::kMillisecond);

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
