// Start-up of every program beside a bare GTK 2 window and ohmwheel, in one run. Each iteration starts the
// program as a process and takes two times from the start:
//   map    a window of the process is viewable on the X server;
//   drawn  the process is drawn and idle: after the map, its CPU time (all threads) has not grown and none of its
//          threads was runnable for 100 ms; drawn is the moment its CPU time last grew.
// The table also gives the CPU time the program used until drawn, which a loaded machine disturbs less.
// The benchmark time is drawn; map is the counter map_ms. At the end a table gives the median map and drawn of
// every program and their ratios to ohmwheel's. The launcher paces its module buttons 15 ms apart; its row also
// shows drawn less that pacing. Needs DISPLAY (a window manager may run or not). Interleave the programs so that a
// changing machine load touches all of them alike:
//   build/bench/startup_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//                             --benchmark_report_aggregates_only=true
// --startup_runs=N starts each program N times in a repetition (10 when not given); --startup_runs=1 with
// --benchmark_repetitions=5 and interleaving gives medians of 5 starts spread over the run.
// --startup_other=<copy of build/Ohmix> adds every program of that copy as "<Name>@other" (ratios to its own ohmwheel).
// --benchmark_filter=<regex> picks programs as usual (keep Ohmwheel in it for the ratios).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A window that is destroyed while the tree is walked (another program's) is not an error of the benchmark.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class XWatch {
 public:
  XWatch() : d_(XOpenDisplay(nullptr)) {
    if (!d_) return;
    XSetErrorHandler(IgnoreXError);
    root_ = DefaultRootWindow(d_);
    pidAtom_ = XInternAtom(d_, "_NET_WM_PID", False);
    // Frames of a window manager and unmanaged top-level windows are both children of the root.
    XSelectInput(d_, root_, SubstructureNotifyMask);
    XSync(d_, False);
  }
  ~XWatch() {
    if (d_) XCloseDisplay(d_);
  }
  bool ok() const { return d_ != nullptr; }

  // Waits until a viewable window carries _NET_WM_PID == pid. False on timeout.
  bool WaitMapped(pid_t pid, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == MapNotify && Viewable(pid, root_, 0)) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return Viewable(pid, root_, 0);
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left.count()));
    }
  }
  void Drain() {
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
    }
  }

 private:
  bool Viewable(pid_t pid, Window w, int depth) {
    Window rootRet, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d_, w, &rootRet, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned k = 0; k < n && !found; ++k) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d_, children[k], &a) || a.map_state != IsViewable) continue;
      found = PidOf(children[k]) == pid || (depth < 2 && Viewable(pid, children[k], depth + 1));
    }
    if (children) XFree(children);
    return found;
  }
  long PidOf(Window w) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data && items == 1 && format == 32)
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }

  Display* d_;
  Window root_ = 0;
  Atom pidAtom_ = 0;
};

// CPU time in ns of all threads of a process, and whether one of them is runnable now.
struct CpuSample {
  unsigned long long ns = 0;
  bool runnable = false;
};

std::string ReadSmall(const std::string& path) {
  char buf[512];
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  return std::string(buf, n);
}

CpuSample SampleCpu(pid_t pid) {
  CpuSample s;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return s;
  while (dirent* d = readdir(dir)) {
    if (d->d_name[0] == '.') continue;
    const std::string base = tasks + "/" + d->d_name;
    s.ns += std::strtoull(ReadSmall(base + "/schedstat").c_str(), nullptr, 10);
    // The state follows the command name in parentheses.
    const std::string stat = ReadSmall(base + "/stat");
    const size_t close = stat.rfind(')');
    if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'R') s.runnable = true;
  }
  closedir(dir);
  return s;
}

// Polls the process until it has been quiet for quietMs; returns the moment its CPU time last grew and sets cpuNs
// to the CPU time it had used by then.
Clock::time_point WaitIdle(pid_t pid, Clock::time_point mapped, int quietMs, int timeoutMs,
                           unsigned long long* cpuNs) {
  CpuSample last = SampleCpu(pid);
  Clock::time_point lastBusy = mapped;
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    usleep(500);
    const auto now = Clock::now();
    const CpuSample s = SampleCpu(pid);
    if (s.ns != last.ns || s.runnable) lastBusy = now;
    last = s;
    if (now - lastBusy >= std::chrono::milliseconds(quietMs) || now > end) {
      *cpuNs = last.ns;
      return lastBusy;
    }
  }
}

struct Samples {
  std::vector<double> map, drawn, cpu;
};
std::map<std::string, Samples>& Results() {
  static std::map<std::string, Samples> r;
  return r;
}
std::vector<std::string>& Order() {
  static std::vector<std::string> o;
  return o;
}

// The time the launcher spends pacing its module buttons: 15 ms for each line of its module list.
double LauncherPacingMs(const std::string& exe) {
  const std::string folder = exe.substr(0, exe.rfind('/') + 1);
  std::ifstream in(folder + "Ohmix-Modules.ini");
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++n;
  return 15.0 * n;
}

void StartToDrawn(benchmark::State& state, const std::string& name, const std::string& exe, const char* arg) {
  XWatch x;
  if (!x.ok()) {
    state.SkipWithError("no X display");
    return;
  }
  Samples& out = Results()[name];
  double mapSum = 0;
  for (auto _ : state) {
    pid_t pid = -1;
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(arg), nullptr};
    const auto start = Clock::now();
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    const bool mapped = x.WaitMapped(pid, 10000);
    const auto mapTime = Clock::now();
    unsigned long long cpuNs = 0;
    const auto drawnTime = mapped ? WaitIdle(pid, mapTime, 100, 10000, &cpuNs) : mapTime;
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    x.Drain();
    if (!mapped) {
      state.SkipWithError("no window appeared");
      return;
    }
    const double map = Ms(mapTime - start), drawn = Ms(drawnTime - start);
    out.map.push_back(map);
    out.drawn.push_back(drawn);
    out.cpu.push_back(static_cast<double>(cpuNs) / 1e6);
    mapSum += map;
    state.SetIterationTime(drawn / 1000.0);
  }
  state.counters["map_ms"] = benchmark::Counter(mapSum / static_cast<double>(state.iterations()));
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PrintTable() {
  auto& r = Results();
  std::printf("\nMedians over all iterations (ms); x: ratio to ohmwheel in this run (of the same suite); cpu: the "
              "program's CPU time until drawn\n");
  std::printf("%-26s %5s %8s %6s %8s %6s %8s %6s\n", "program", "runs", "map", "x", "drawn", "x", "cpu", "x");
  for (const auto& name : Order()) {
    const auto it = r.find(name);
    if (it == r.end() || it->second.drawn.empty()) continue;
    const size_t at = name.find('@');
    const auto ohm = r.find(at == std::string::npos ? "Ohmwheel" : "Ohmwheel" + name.substr(at));
    const double ohmMap = ohm != r.end() ? Median(ohm->second.map) : 0;
    const double ohmDrawn = ohm != r.end() ? Median(ohm->second.drawn) : 0;
    const double ohmCpu = ohm != r.end() ? Median(ohm->second.cpu) : 0;
    const double map = Median(it->second.map), drawn = Median(it->second.drawn), cpu = Median(it->second.cpu);
    std::printf("%-26s %5zu %8.1f %6.2f %8.1f %6.2f %8.1f %6.2f\n", name.c_str(), it->second.drawn.size(), map,
                ohmMap > 0 ? map / ohmMap : 0, drawn, ohmDrawn > 0 ? drawn / ohmDrawn : 0, cpu,
                ohmCpu > 0 ? cpu / ohmCpu : 0);
  }
  const auto ohm = r.find("Ohmwheel");
  const double ohmDrawn = ohm != r.end() ? Median(ohm->second.drawn) : 0;
  if (const auto l = r.find("Launcher"); l != r.end() && !l->second.drawn.empty()) {
    const double pacing = LauncherPacingMs(LAUNCHER_PATH);
    const double drawn = Median(l->second.drawn) - pacing;
    std::printf("%-26s %5s %8s %6s %8.1f %6.2f\n", "Launcher less pacing", "", "", "", drawn,
                ohmDrawn > 0 ? drawn / ohmDrawn : 0);
  }
}

// Starts of each program in one repetition (--startup_runs=N).
int& Runs() {
  static int runs = 10;
  return runs;
}

// Another copy of the suite's run-time folder "Ohmix" (--startup_other=<folder>): its programs run in the same
// benchmark as "<Name>@other", so two builds are compared under one load.
std::string& Other() {
  static std::string other;
  return other;
}

void Register(const std::string& name, const std::string& exe, const char* arg = nullptr) {
  Order().push_back(name);
  benchmark::RegisterBenchmark(name.c_str(),
                               [name, exe, arg](benchmark::State& s) { StartToDrawn(s, name, exe, arg); })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(Runs());
}

// "ohmwheel" -> "Ohmwheel"
std::string Title(std::string name) {
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  // --startup_runs=N is ours; the other arguments are the benchmark library's.
  int kept = 1;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a.rfind("--startup_runs=", 0) == 0) Runs() = std::max(1, std::atoi(a.c_str() + 15));
    else if (a.rfind("--startup_other=", 0) == 0) Other() = a.substr(16);
    else argv[kept++] = argv[k];
  }
  argc = kept;
  Register("BareGtkWindow", BARE_WINDOW_PATH);
  Register("BareGtkWindowWithText", BARE_WINDOW_PATH, "--text");
  // Each suite: its programs under "<name><suffix>", their paths with the run-time folder "Ohmix" moved to folder.
  auto suite = [](const std::string& suffix, const std::string& folder) {
    auto path = [&](const std::string& built) {
      const size_t at = built.rfind("/Ohmix/");
      return folder.empty() || at == std::string::npos ? built : folder + built.substr(at + 6);
    };
    Register("Ohmwheel" + suffix, path(OHMWHEEL_PATH));
    // "name=path,name=path,..." of every program but ohmwheel.
    std::stringstream programs(PROGRAM_PATHS);
    std::string entry;
    while (std::getline(programs, entry, ',')) {
      const size_t eq = entry.find('=');
      if (eq != std::string::npos) Register(Title(entry.substr(0, eq)) + suffix, path(entry.substr(eq + 1)));
    }
  };
  suite("", "");
  if (!Other().empty()) suite("@other", Other());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
