// Pastes a clipboard column of 100 000 values into a list view. Needs DISPLAY.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "columnpaste.h"
#include "gui.h"

namespace {

// Times a paste from the clipboard into a list view, including the redraw. The window, its
// controls and the clipboard text are set up once, and the pending events are handled before the
// loop so that this work stays out of the time. Each round then pastes the same text again, and
// the final row count must equal the number of lines.
void BM_PasteColumn(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  gui::OpenWindow(0, -1, -1, 420, 300, "Paste", gui::kWindowNormal);
  gui::ListView(118, 10, 10, 250, 250, "Input", 120);
  gui::Button(115, 270, 10, 100, 28, "Convert");
  gui::Button(116, 270, 45, 100, 28, "Copy");
  gui::Label(119, 270, 80, 100, 20, "");
  gui::Label(120, 270, 110, 100, 20, "");
  gui::SetState(120, 6);
  std::string text;
  // Lines run from "100.0" for row 0 to "499.9" for row 99999, each ended by a carriage return and
  // a line feed.
  for (int i = 0; i < lines; ++i) text += std::to_string(100 + i % 400) + "." + std::to_string(i % 10) + "\r\n";
  gui::SetClipboardText(text);
  gui::ProcessPending();
  for (auto _ : state) {
    tk::PasteColumnFromClipboard();
    gui::ProcessPending();  // the list is drawn once
  }
  if (gui::CountItems(118) != lines) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * lines);
  gui::CloseWindow(0);
}
BENCHMARK(BM_PasteColumn)->Arg(100000)->Unit(benchmark::kMillisecond);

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
