// Reads and writes a 10 000-row tube table and opens tubecalc's windows with it. Needs DISPLAY.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <string>

#include "gui.h"
#include "tubecalc_calc.h"
#include "tubecalc_window.h"

namespace {

constexpr int kRows = 10000;

std::string PreampText() {
  std::string text;
  // Six tab-separated fields per row, matching the 6 that BM_ParseAndWrite passes to the parser.
  for (int i = 0; i < kRows; ++i) text += "ECC8" + std::to_string(i) + "\t100\t62500\t0.0016\t1.7\t1.6\n";
  return text;
}

void BM_ParseAndWrite(benchmark::State& state) {
  const std::string text = PreampText();
  for (auto _ : state) {
    const auto rows = tubecalc::ParseTubeTable(text, 6);
    benchmark::DoNotOptimize(tubecalc::WriteTubeTable(rows));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParseAndWrite)->Unit(benchmark::kMillisecond);

void BM_OpenWindows(benchmark::State& state) {
  for (auto _ : state) {
    // Closing is inside the timed loop, so the result covers closing, building and handling the
    // pending events together.
    for (int w : {6, 4, 1, 3, 2, 5, 0}) gui::CloseWindow(w);
    tubecalc::BuildWindows();
    gui::ProcessPending();
  }
  // One check after the loop: a fast run that did not fill the list with all rows is reported as
  // an error, not as a good time.
  if (gui::CountItems(133) != kRows) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!gui::Init(&argc, &argv)) return 1;
  gchar* tmp = g_dir_make_tmp("tubecalc-bench-XXXXXX", nullptr);
  const std::string dir = tmp != nullptr ? tmp : "";
  g_free(tmp);
  // Data is created relative to the working directory, so the change into the new temporary
  // directory has to succeed first.
  if (dir.empty() || chdir(dir.c_str()) != 0) return 1;
  g_mkdir("Data", 0700);
  const std::string pre = PreampText();
  g_file_set_contents(tubecalc::kPreampFile, pre.data(), static_cast<gssize>(pre.size()), nullptr);
  g_file_set_contents(tubecalc::kPowerFile, "EL34\t25\t350\t800\n", -1, nullptr);
  // Comes after both table files are written and before the benchmarks build windows.
  tubecalc::LoadResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  g_remove(tubecalc::kPreampFile);
  g_remove(tubecalc::kPowerFile);
  // A directory must be empty to be removed, hence the order: files, Data, then the temporary
  // directory.
  g_rmdir("Data");
  g_rmdir(dir.c_str());
  return 0;
}
