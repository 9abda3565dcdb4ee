// The list conversion tab on 100 000 and 1 000 000 pasted rows: paste and convert with each model (the list
// shown), and the copy of the results, each beside a bare GtkListStore fill of as many rows in the same run.
// Needs DISPLAY.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "gui.h"
#include "list_floor.h"
#include "peak_memory.h"
#include "tempsensor_window.h"

namespace {

namespace ts = tempsensor;

void Click(int control) {
  gui::PostEvent(gui::ControlEvent, ts::kMainWindow, control);
  for (gui::Event e = gui::PollEvent(); e.code != 0; e = gui::PollEvent()) ts::HandleEvent(e);
}

BENCHMARK(bench::BM_BareListStoreFill)->ArgsProduct({{100000, 1000000}, {1}})->Unit(benchmark::kMillisecond);

// Values that suit every model (Ω, °C or mV).
std::string PasteText(int rows) {
  std::string text;
  for (int i = 0; i < rows; ++i) text += std::to_string(50 + i % 150) + "." + std::to_string(i % 1000) + "\r\n";
  return text;
}

// Range 0: the conversion index of the list tab; range 1: the rows.
void BM_PasteConvertShow(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const int rows = static_cast<int>(state.range(1));
  ts::BuildSensorWindow();
  gui::SetState(ts::kTabPanel, ts::kTabList);
  gui::SetState(ts::kListConversion, static_cast<int>(state.range(0)));
  gui::ProcessPending();  // the window drawn once before the timing
  const std::string text = PasteText(rows);
  for (auto _ : state) {
    state.PauseTiming();
    gui::SetClipboardText(text);
    gui::ProcessPending();
    state.ResumeTiming();
    Click(ts::kListPaste);
    Click(ts::kListCalculate);
    gui::ProcessPending();  // the list shown
  }
  if (gui::CountItems(ts::kList) != rows || gui::GetItemText(ts::kList, rows - 1, 1).empty())
    state.SkipWithError("rows not converted");
  state.SetItemsProcessed(state.iterations() * rows);
  gui::CloseWindow(ts::kMainWindow);
}
BENCHMARK(BM_PasteConvertShow)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {100000, 1000000}})
    ->Unit(benchmark::kMillisecond);

void BM_CopyResults(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const int rows = static_cast<int>(state.range(0));
  ts::BuildSensorWindow();
  gui::SetState(ts::kListConversion, 3);
  std::string text;
  for (int i = 0; i < rows; ++i) text += std::to_string(i % 500) + "\n";
  gui::SetClipboardText(text);
  Click(ts::kListPaste);
  Click(ts::kListCalculate);
  for (auto _ : state) Click(ts::kListCopy);
  state.SetItemsProcessed(state.iterations() * rows);
  gui::CloseWindow(ts::kMainWindow);
}
BENCHMARK(BM_CopyResults)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
