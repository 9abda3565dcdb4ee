// The list conversion tab on 100 000 pasted rows: paste, convert with each model, show, copy. Needs DISPLAY.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "gui.h"
#include "tempsensor_window.h"

namespace {

namespace ts = tempsensor;

constexpr int kRows = 100000;

void Click(int control) {
  gui::PostEvent(gui::ControlEvent, ts::kMainWindow, control);
  for (gui::Event e = gui::PollEvent(); e.code != 0; e = gui::PollEvent()) ts::HandleEvent(e);
}

// Range 0: the conversion index of the list tab; the values suit every model (Ω, °C or mV).
void BM_PasteConvertShow(benchmark::State& state) {
  ts::BuildSensorWindow();
  gui::SetState(ts::kTabPanel, ts::kTabList);
  gui::SetState(ts::kListConversion, static_cast<int>(state.range(0)));
  std::string text;
  for (int i = 0; i < kRows; ++i) text += std::to_string(50 + i % 150) + "." + std::to_string(i % 1000) + "\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    gui::SetClipboardText(text);
    gui::ProcessPending();
    state.ResumeTiming();
    Click(ts::kListPaste);
    Click(ts::kListCalculate);
    gui::ProcessPending();  // the list shown
  }
  if (gui::CountItems(ts::kList) != kRows || gui::GetItemText(ts::kList, kRows - 1, 1).empty())
    state.SkipWithError("rows not converted");
  state.SetItemsProcessed(state.iterations() * kRows);
  gui::CloseWindow(ts::kMainWindow);
}
BENCHMARK(BM_PasteConvertShow)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_CopyResults(benchmark::State& state) {
  ts::BuildSensorWindow();
  gui::SetState(ts::kListConversion, 3);
  std::string text;
  for (int i = 0; i < kRows; ++i) text += std::to_string(i % 500) + "\n";
  gui::SetClipboardText(text);
  Click(ts::kListPaste);
  Click(ts::kListCalculate);
  for (auto _ : state) Click(ts::kListCopy);
  state.SetItemsProcessed(state.iterations() * kRows);
  gui::CloseWindow(ts::kMainWindow);
}
BENCHMARK(BM_CopyResults)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: the benchmark needs DISPLAY.\n");
    return 1;
  }
  ts::PrepareSensorModule();
  gui::SetDialogResponder([](const gui::DialogRecord&) { return std::string(); });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gui::Shutdown();
  return 0;
}
