// Opens coilwind's core table from a 100 000-row file and filters it by name. Needs DISPLAY.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "coilwind_tables.h"
#include "coilwind_window.h"
#include "gui.h"

namespace {

// Measures how long a large core table takes to load and to filter through the real windows. The
// main function writes the table into a temporary folder and makes that the working directory
// before any window is built, because the window builders are given no path. Both benchmarks
// depend on that order, and the file is removed after they have run.
constexpr int kRows = 100000;

// A temporary folder with Data/L-Cores.csv of kRows rows becomes the working directory.
std::string MakeTable() {
  gchar* tmp = g_dir_make_tmp("coilwind-bench-XXXXXX", nullptr);
  const std::string dir = tmp ? tmp : "";
  g_free(tmp);
  g_mkdir((dir + "/Data").c_str(), 0755);
  std::string text = "Kern\tAL\tWerkst.\tTol+\tTol-\tSpalt\tLoch\tHuelse\tNummer\n";
  // The columns repeat with different periods while the last one stays unique: row 99999 becomes
  // RM89 with AL 199 and number K-99999.
  for (int i = 0; i < kRows; ++i)
    text += "RM" + std::to_string(i % 97) + "\t" + std::to_string(40 + i % 960) + "\tMZ20\t3\t3\t0.25\tja\tnein\tK-" +
            std::to_string(i) + "\n";
  // The length -1 makes GLib take the text up to its terminating null.
  g_file_set_contents((dir + "/" + coilwind::kCoreFile).c_str(), text.c_str(), -1, nullptr);
  if (chdir(dir.c_str()) != 0) return "";
  return dir;
}

void BM_OpenCoreTable(benchmark::State& state) {
  for (auto _ : state) {
    coilwind::BuildCoreListWindow();
    gui::ProcessPending();
  }
  // Checked after the timed loop, so a table that did not load in full ends as an error and not as
  // a fast time.
  if (gui::CountItems(coilwind::kCoreTable) != kRows) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenCoreTable)->Unit(benchmark::kMillisecond);

void BM_FilterCoresByName(benchmark::State& state) {
  coilwind::BuildCoreListWindow();
  gui::SetText(coilwind::kCoreFindName, "rm9");
  for (auto _ : state) {
    coilwind::FilterCoreByName();
    gui::ProcessPending();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FilterCoresByName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: the benchmark needs DISPLAY.\n");
    return 1;
  }
  gui::SetDialogResponder([](const gui::DialogRecord&) { return std::string(); });
  const std::string dir = MakeTable();
  coilwind::BuildCoilWindow();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The file goes first, then Data, then the folder itself, because g_rmdir removes only empty
  // directories.
  g_remove((dir + "/" + coilwind::kCoreFile).c_str());
  g_rmdir((dir + "/Data").c_str());
  g_rmdir(dir.c_str());
  gui::Shutdown();
  return 0;
}
