// Stands in for a module in the launcher tests: a program named "...shortX64" ends after a second by itself,
// any other runs until it is killed (at most five minutes, so a failed test leaves nothing behind for long).
#include <unistd.h>

#include <cstring>

int main(int, char** argv) {
  const char* name = argv[0];
  const size_t n = std::strlen(name);
  const bool shortRun = n >= 8 && std::strcmp(name + n - 8, "shortX64") == 0;
  sleep(shortRun ? 1 : 300);
  return 0;
}
