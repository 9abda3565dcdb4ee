// The first process of a PID namespace the end-to-end driver starts a program in (see e2e::App::StartIsolated).
//
//   e2e_view_init PROGRAM [ARGUMENT...]   with descriptor 3 open for reading (the hold) and 4 for writing (the report)
//   e2e_view_init --probe                 exits 0 when it is the first process of a namespace with its own /proc
//
// It runs the program, reaps every process of the namespace, writes the program's wait status (an int) to the
// report when the program ends, and stays until the hold reads end-of-file (released, or the test ended). When it
// returns the kernel ends every process left in the namespace.
#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr int kHold = 3, kReport = 4;

bool OwnProcFs() {
  char self[16] = {};
  return getpid() == 1 && readlink("/proc/self", self, sizeof self - 1) == 1 && self[0] == '1';
}

// Moves the namespace's next pids to a random place, so a pid this namespace's programs write into their windows
// (_NET_WM_PID) is unlikely to be one another namespace's programs write. Best effort.
void SpreadPids() {
  long max = 32768;
  if (FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
    if (std::fscanf(f, "%ld", &max) != 1) max = 32768;
    std::fclose(f);
  }
  if (max < 20000) return;
  std::random_device random;
  const long last = 10000 + static_cast<long>(random() % static_cast<unsigned long>(max - 20000));
  if (FILE* f = std::fopen("/proc/sys/kernel/ns_last_pid", "w")) {
    std::fprintf(f, "%ld", last);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--probe") == 0) return OwnProcFs() ? 0 : 1;
  if (argc < 2 || fcntl(kHold, F_GETFD) < 0 || fcntl(kReport, F_GETFD) < 0) {
    std::fprintf(stderr, "e2e_view_init: usage: e2e_view_init PROGRAM [ARGUMENT...] with descriptors 3 and 4\n");
    return 2;
  }
  fcntl(kHold, F_SETFD, FD_CLOEXEC);
  fcntl(kReport, F_SETFD, FD_CLOEXEC);
  std::signal(SIGPIPE, SIG_IGN);  // a test that stopped reading the report
  sigset_t childSignal, before;
  sigemptyset(&childSignal);
  sigaddset(&childSignal, SIGCHLD);
  sigprocmask(SIG_BLOCK, &childSignal, &before);
  const int children = signalfd(-1, &childSignal, SFD_CLOEXEC);
  if (children < 0) {
    std::perror("e2e_view_init: signalfd");
    return 2;
  }
  SpreadPids();

  const pid_t program = fork();
  if (program < 0) {
    std::perror("e2e_view_init: fork");
    return 2;
  }
  if (program == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "e2e_view_init: cannot start %s: %s\n", argv[1], std::strerror(errno));
    _exit(127);
  }

  bool reported = false;
  for (;;) {
    pollfd fds[2] = {{kHold, POLLIN, 0}, {children, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return 2;
    }
    if (fds[1].revents & POLLIN) {
      signalfd_siginfo info;
      if (read(children, &info, sizeof info) < 0 && errno != EAGAIN && errno != EINTR) return 2;
      int status = 0;
      for (pid_t ended; (ended = waitpid(-1, &status, WNOHANG)) > 0;) {
        if (ended != program || reported) continue;
        reported = true;
        if (write(kReport, &status, sizeof status) != static_cast<ssize_t>(sizeof status)) {}
        close(kReport);
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char c;
      const ssize_t n = read(kHold, &c, 1);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return 0;  // released
    }
  }
}
