// Exec to window mapped: starts a program as a process and waits, on the X server, until a window of that
// process is viewable. Needs DISPLAY (a window manager may run or not).
//   build/bench/startup_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

class XWatch {
 public:
  XWatch() : d_(XOpenDisplay(nullptr)) {
    if (!d_) return;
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
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == MapNotify && Viewable(pid, root_, 0)) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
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

void StartToMapped(benchmark::State& state, const char* exe, const char* arg = nullptr) {
  XWatch x;
  if (!x.ok()) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    pid_t pid = -1;
    char* argv[] = {const_cast<char*>(exe), const_cast<char*>(arg), nullptr};
    if (posix_spawn(&pid, exe, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    const bool mapped = x.WaitMapped(pid, 10000);
    state.PauseTiming();
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    x.Drain();
    state.ResumeTiming();
    if (!mapped) {
      state.SkipWithError("no window appeared");
      return;
    }
  }
}

void BM_BareGtkWindow(benchmark::State& state) { StartToMapped(state, BARE_WINDOW_PATH); }
void BM_BareGtkWindowWithText(benchmark::State& state) { StartToMapped(state, BARE_WINDOW_PATH, "--text"); }
void BM_Ohmwheel(benchmark::State& state) { StartToMapped(state, OHMWHEEL_PATH); }

BENCHMARK(BM_BareGtkWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_BareGtkWindowWithText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_Ohmwheel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
