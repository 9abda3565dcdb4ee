// A reference table of 10 000 rows: reading its file, and opening its window until the rows are drawn.
// Needs DISPLAY.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "gui.h"
#include "viewer_window.h"

namespace {

std::string g_folder;

// A footprints table of `rows` rows in <folder>/Data/SMD-Size.csv, every second row without inch code.
void WriteTable(int rows) {
  char name[] = "/tmp/ohmix-lists-bench-XXXXXX";
  g_folder = mkdtemp(name);
  mkdir((g_folder + "/Data").c_str(), 0755);
  std::ofstream f(g_folder + "/Data/" + lists::kFootprints.dataFile, std::ios::binary);
  f << "Code [inch]\tCode [mm]\tlen\twidth\tpower\tvoltage\n";
  for (int i = 0; i < rows; ++i)
    f << (i % 2 ? "" : std::to_string(1000 + i)) << '\t' << 2000 + i << "\t3.2\t1.6\t0.25\t200\n";
}

void BM_ReadListFile(benchmark::State& state) {
  for (auto _ : state) {
    const lists::LoadResult r = lists::LoadListFile(lists::kFootprints, g_folder);
    benchmark::DoNotOptimize(r.records.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadListFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// Window opened, file read, list filled and the window drawn with its first rows.
void BM_OpenTableWindow(benchmark::State& state) {
  for (auto _ : state) {
    lists::OpenListWindow(lists::kFootprints);
    lists::LoadListData(g_folder);
    gui::ProcessPending();
    state.PauseTiming();
    if (gui::CountItems(lists::kFootprints.listControl) != state.range(0)) state.SkipWithError("wrong row count");
    gui::CloseWindow(lists::kListWindow);
    gui::ProcessPending();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenTableWindow)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: the benchmark needs DISPLAY.\n");
    return 1;
  }
  gui::SetDialogResponder([](const gui::DialogRecord&) { return std::string(); });
  WriteTable(10000);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gui::Shutdown();
  unlink((g_folder + "/Data/" + lists::kFootprints.dataFile).c_str());
  rmdir((g_folder + "/Data").c_str());
  rmdir(g_folder.c_str());
  return 0;
}
