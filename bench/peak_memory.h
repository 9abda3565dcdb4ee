// The peak resident memory of a benchmark: freed heap is handed back and the kernel's high-water mark reset when a
// benchmark starts, so the counter it reports holds that benchmark's own peak (setup included).
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

inline void ResetPeakMemory() {
  malloc_trim(0);
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// VmHWM in MiB, 0 when it cannot be read.
inline double PeakMemoryMiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      kib = std::strtol(line + 6, nullptr, 10);
      break;
    }
  std::fclose(f);
  return static_cast<double>(kib) / 1024;
}

// Starts the measurement when constructed; reports "peak_MiB" when the benchmark ends.
class PeakMemory {
 public:
  explicit PeakMemory(benchmark::State& state) : state_(state) { ResetPeakMemory(); }
  ~PeakMemory() { state_.counters["peak_MiB"] = PeakMemoryMiB(); }
  PeakMemory(const PeakMemory&) = delete;
  PeakMemory& operator=(const PeakMemory&) = delete;

 private:
  benchmark::State& state_;
};

}  // namespace bench
