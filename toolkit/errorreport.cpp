#include "errorreport.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "gui.h"

extern char** environ;

namespace tk {

volatile sig_atomic_t g_sourceLine = -1;

namespace {

constexpr const char* kReportFlag = "--ohmix-error-report";
constexpr int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// Prepared at install time: the handler only copies numbers into fixed buffers.
char g_exe[PATH_MAX];
char g_caption[512];
char g_flag[32];
sigset_t g_faultSet;
volatile sig_atomic_t g_reporting = 0;

void WriteInt(char* out, long v) {
  char tmp[24];
  int n = 0;
  const bool neg = v < 0;
  unsigned long u = neg ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    tmp[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u && n < 22);
  int i = 0;
  if (neg) out[i++] = '-';
  while (n) out[i++] = tmp[--n];
  out[i] = '\0';
}

long ReadInt(const char* s) {
  long v = 0;
  bool neg = false;
  if (*s == '-') { neg = true; ++s; }
  for (int n = 0; *s >= '0' && *s <= '9' && n < 10; ++s, ++n) v = v * 10 + (*s - '0');
  return neg ? -v : v;
}

}  // namespace

std::string FaultMessage(int signal) {
  switch (signal) {
    case SIGILL: return "Illegal instruction";
    case SIGTRAP: return "Trace trap";
    case SIGABRT: return "Abort signal";
    case SIGBUS: return "BUS Error";
    case SIGFPE: return "Floating-point exception";
    case SIGSEGV: return "Segmentation violation";
    case SIGSYS: return "Bad system call";
    default: return "Unknown error code";
  }
}

std::string ErrorReportText(const std::string& message, int code, int line) {
  return "A program error was detected:\n\n"
         "Error Message:   " + message + "\n"
         "Error Code:      " + std::to_string(code) + "\n"
         "Sourcecode line: " + std::to_string(line) + "\n";
}

void OnErrorReport(int signal) {
  if (g_reporting) _exit(128 + signal);  // a second fault while the report shows
  g_reporting = 1;
  const long line = g_sourceLine;
  char code[24], lineText[24];
  WriteInt(code, signal);
  WriteInt(lineText, line);
  // A raw clone runs no fork handlers (they may take locks the faulting code holds); the child only execs. It
  // stays in the program's process group, so stopping that group stops the report too.
  const long pid = syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
  if (pid == 0) {
    // The handler blocks the fault signals and exec keeps the mask: the report must start without it.
    sigprocmask(SIG_UNBLOCK, &g_faultSet, nullptr);
    char* argv[] = {g_exe, g_flag, g_caption, code, lineText, nullptr};
    execve(g_exe, argv, environ);
    _exit(127);
  }
  if (pid > 0) {
    int status;
    while (waitpid(static_cast<pid_t>(pid), &status, 0) < 0 && errno == EINTR) {
    }
  }
  _exit(128 + signal);
}

void InstallErrorReport(const std::string& shortTitle) {
  const ssize_t n = readlink("/proc/self/exe", g_exe, sizeof g_exe - 1);
  g_exe[n > 0 ? n : 0] = '\0';
  const std::string caption = shortTitle + "-Error";
  std::strncpy(g_caption, caption.c_str(), sizeof g_caption - 1);
  std::strncpy(g_flag, kReportFlag, sizeof g_flag - 1);
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnErrorReport;
  sigemptyset(&g_faultSet);
  for (int s : kFaultSignals) sigaddset(&g_faultSet, s);
  sa.sa_mask = g_faultSet;
  for (int s : kFaultSignals) sigaction(s, &sa, nullptr);
}

bool RunErrorReportMode(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[1], kReportFlag) != 0) return false;
  const int code = static_cast<int>(ReadInt(argv[3]));
  const int line = static_cast<int>(ReadInt(argv[4]));
  if (gui::Init()) {
    gui::MessageBox(argv[2], ErrorReportText(FaultMessage(code), code, line),
                    gui::kMessageOk | gui::kMessageError | gui::kMessageMonospace);
    gui::Shutdown();
  }
  return true;
}

}  // namespace tk
