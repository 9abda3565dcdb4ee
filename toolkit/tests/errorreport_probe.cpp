// Faults on request: "segv" after installing the report, with a tracked line.
#include <csignal>
#include <cstring>

#include "errorreport.h"
#include "gui.h"

int main(int argc, char** argv) {
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  tk::InstallErrorReport("Probe");
  if (argc > 1 && std::strcmp(argv[1], "segv") == 0) {
    OHMIX_LINE();
    std::raise(SIGSEGV);
  }
  return 0;
}
