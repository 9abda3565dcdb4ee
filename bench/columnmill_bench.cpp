// Clipboard import, the conversion of each row operation type and the export of the list converter over 100 000
// and 1 000 000 lines, and the table tool's import and export of a three-column table as long, each beside a bare
// GtkListStore fill of as many rows (one column, and three for the table) in the same run. Needs DISPLAY.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "columnmill_window.h"
#include "gui.h"
#include "list_floor.h"
#include "peak_memory.h"

namespace cm = columnmill;

namespace {

std::string ListText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::to_string(100 + i % 400) + "," + std::to_string(i % 10) + "\n";
  return text;
}

void BM_ImportFromClipboard(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const int lines = static_cast<int>(state.range(0));
  gui::SetClipboardText(ListText(lines));
  gui::ProcessPending();
  for (auto _ : state) {
    cm::ImportList(0);
    gui::ProcessPending();
  }
  if (gui::CountItems(cm::kList) != lines) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * lines);
}

// Range 0: the operation type; range 1: the operation; range 2: the rows.
void BM_ConvertRows(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const int type = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(2));
  cm::ImportText(ListText(lines));
  gui::SetState(cm::kTypeCombo, type);
  gui::SetState(cm::kFirstOperationCombo + type, static_cast<int>(state.range(1)));
  gui::SetText(cm::kParamA, type == 2 ? "5" : "4k7");
  for (auto _ : state) {
    cm::CalcEngine();
    gui::ProcessPending();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_ExportToClipboard(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const int lines = static_cast<int>(state.range(0));
  cm::ImportText(ListText(lines));
  cm::CalcEngine();
  for (auto _ : state) {
    cm::ExportList();
    gui::ProcessPending();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

std::string TableText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += std::to_string(i) + "\t" + std::to_string(i % 97) + ".5\t" + std::to_string(i % 13) + "\r\n";
  return text;
}

void BM_ImportTable(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const int lines = static_cast<int>(state.range(0));
  const std::string text = TableText(lines);
  for (auto _ : state) {
    cm::ImportTableText(text);
    gui::ProcessPending();
  }
  if (gui::CountItems(cm::kTable) != lines) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_ExportTable(benchmark::State& state) {
  bench::PeakMemory peak(state);
  const int lines = static_cast<int>(state.range(0));
  cm::ImportTableText(TableText(lines));
  gui::SetState(cm::kExportDecimalCombo, 1);  // every middle cell changes its decimal
  for (auto _ : state) {
    cm::ExportTable();
    gui::ProcessPending();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

BENCHMARK(bench::BM_BareListStoreFill)->ArgsProduct({{100000, 1000000}, {1, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFromClipboard)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// x · a, ln(x), round to n decimals, POSIX date to ISO text, and a moving average (whose output fills the rows).
BENCHMARK(BM_ConvertRows)
    ->ArgsProduct({{0}, {2}, {100000, 1000000}})
    ->ArgsProduct({{1}, {6}, {100000, 1000000}})
    ->ArgsProduct({{4}, {3}, {100000, 1000000}})
    ->ArgsProduct({{6}, {2}, {100000, 1000000}})
    ->ArgsProduct({{2}, {0}, {100000, 1000000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportToClipboard)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: the benchmark needs DISPLAY.\n");
    return 1;
  }
  gui::SetDialogResponder([](const gui::DialogRecord&) { return std::string(); });
  cm::PrepareConverter();
  cm::BuildConverterWindow();
  cm::TableToolWindow();
  cm::InOutSettings();
  gui::ProcessPending();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gui::Shutdown();
  return 0;
}
