// Stands in for a module in the launcher tests: a program named "...shortX64" ends after a second by itself,
// "...crashX64" faults at once into its error report (caption "Stub-Error"), any other runs until it is killed (at
// most five minutes, so a failed test leaves nothing behind for long).
#include <unistd.h>

#include <cstring>

#include "errorreport.h"

namespace {
bool NameEndsWith(const char* name, const char* end) {
  const size_t n = std::strlen(name), m = std::strlen(end);
  return n >= m && std::strcmp(name + n - m, end) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  if (NameEndsWith(argv[0], "crashX64")) {
    tk::InstallErrorReport("Stub");
    raise(SIGSEGV);
  }
  sleep(NameEndsWith(argv[0], "shortX64") ? 1 : 300);
  return 0;
}
