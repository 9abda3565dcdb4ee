// Faults on request after installing the report: "segv" (a write through a null pointer) or "fpe" (an integer
// division by zero); a second argument "line" sets the line marker on the faulting statement and prints
// "line <n>" first. With PROBE_REPORT_TO_STDOUT set, the report prints "caption|text" instead of showing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "errorreport.h"
#include "gui.h"

namespace {

__attribute__((no_sanitize("address", "undefined"))) void Fault(const char* kind) {
  if (std::strcmp(kind, "fpe") == 0) {
    volatile int dividend = 1, divisor = 0;
    volatile int quotient = dividend / divisor;
    (void)quotient;
  } else {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("PROBE_REPORT_TO_STDOUT"))
    gui::SetDialogResponder([](const gui::DialogRecord& r) {
      std::printf("%s|%s", r.caption.c_str(), r.text.c_str());
      return std::string();
    });
  if (tk::RunErrorReportMode(argc, argv)) return 0;
  tk::InstallErrorReport("Probe");
  if (argc < 2) return 0;
  if (argc > 2 && std::strcmp(argv[2], "line") == 0) {
    OHMIX_LINE();
    std::printf("line %d\n", static_cast<int>(tk::g_sourceLine));
    std::fflush(stdout);
    Fault(argv[1]);
  } else {
    Fault(argv[1]);
  }
  return 0;
}
