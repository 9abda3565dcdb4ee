// Moving filters over 1 000 000 rows, and the statistics of 1 000 000 values (mean, sample variance, median,
// geometric and harmonic mean) three ways: from the values, from their text, and by datamash reading the same
// text (skipped when datamash is not installed).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "columnmill_filters_calc.h"
#include "numbertext.h"

// Compares the cost of the moving filters and of five statistics on one shared set of random
// numbers. Values() holds the numbers, ValueText() derives the text from them and ValueFile()
// writes that text to disk; each is built on first use and then kept. The in-process benchmarks
// read the first two, while the datamash one starts a child process on the file. The main function
// deletes the file at the end.
extern char** environ;

namespace {

constexpr std::size_t kRows = 1000000;

const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    // The fixed seed gives the same numbers in every run, so times can be compared between runs.
    // All values are at least 1, which keeps the geometric and harmonic means defined.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(1, 1000);
    std::vector<double> v(kRows);
    for (double& x : v) x = value(random);
    return v;
  }();
  return values;
}

// The values as a column text, one per line, and the same text in a temporary file for datamash.
const std::string& ValueText() {
  static const std::string text = [] {
    std::string t;
    for (double x : Values()) t += vt::WriteNumber(x, 6) + "\n";
    return t;
  }();
  return text;
}

const std::string& ValueFile() {
  static const std::string path = [] {
    // A writable array is needed because mkstemp replaces the six X characters in place with the
    // name it picked.
    char name[] = "/tmp/columnmill_stats_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
      const std::string& t = ValueText();
      (void)!write(fd, t.data(), t.size());
      close(fd);
    }
    return std::string(name);
  }();
  return path;
}

void BM_Filter(benchmark::State& state) {
  const int op = static_cast<int>(state.range(0));
  // Benchmark arguments are integers, so the fraction 0.5 cannot be passed as one; for
  // kExponential the second argument is ignored.
  const double b = op == columnmill::kExponential ? 0.5 : static_cast<double>(state.range(1));
  std::vector<double> y;
  for (auto _ : state) {
    if (!columnmill::MovingFilter(Values(), op, b, y)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(y.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
// The two products give 8 and 6 cases and the single Args lines add 2, so 16 cases run in all.
BENCHMARK(BM_Filter)
    ->ArgNames({"op", "B"})
    ->ArgsProduct({{0, 1, 7, 8}, {3, 1001}})
    ->ArgsProduct({{2, 3}, {3, 101, 10001}})
    ->Args({4, 0})
    ->Args({5, 20})
    ->Unit(benchmark::kMillisecond);

// The sum has no meaning of its own. It folds the five results into one value, so that none of the
// calculations can be dropped as unused.
double Statistics(const std::vector<double>& x) {
  return columnmill::MeanArithmetic(x) + columnmill::SampleVariance(x) + columnmill::MedianValue(x) +
         columnmill::MeanGeometric(x) + columnmill::MeanHarmonic(x);
}

void BM_StatisticsOfValues(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Statistics(Values()));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StatisticsOfValues)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatisticsOfText(benchmark::State& state) {
  const std::string_view text = ValueText();
  std::vector<double> x;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so rounds after the first do not pay for growing it
    // again.
    x.clear();
    // Each value must end in a line feed, as ValueText() writes it. For "12.5\n7\n" the ends are
    // found at 4 and 6, giving "12.5" and "7"; the next search starts at 7, finds nothing and ends
    // the loop.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
      x.push_back(vt::ReadNumber(text.substr(start, end - start)));
    benchmark::DoNotOptimize(Statistics(x));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StatisticsOfText)->Unit(benchmark::kMillisecond)->UseRealTime();

// datamash reading the same text from a file, its output discarded; the time includes starting it (wall time,
// as the work happens in the child).
void BM_StatisticsDatamash(benchmark::State& state) {
  // Fetched before the loop so that writing the file is not part of the measured time.
  const std::string& file = ValueFile();
  // Each operation is followed by the column it works on, here always 1. The casts are there
  // because posix_spawnp takes pointers to non-const char, and the null pointer ends the list.
  char* argv[] = {const_cast<char*>("datamash"), const_cast<char*>("mean"),     const_cast<char*>("1"),
                  const_cast<char*>("svar"),     const_cast<char*>("1"),        const_cast<char*>("median"),
                  const_cast<char*>("1"),        const_cast<char*>("geomean"),  const_cast<char*>("1"),
                  const_cast<char*>("harmmean"), const_cast<char*>("1"),        nullptr};
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "datamash", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: after a failed start there is no child to wait for, so waitpid is not
    // reached. Otherwise it reaps the child in each round, and only a normal exit with status 0
    // counts.
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("datamash is not installed or failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StatisticsDatamash)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!ValueFile().empty()) std::remove(ValueFile().c_str());
  return 0;
}
