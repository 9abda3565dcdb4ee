// The on-error report: a fault signal ends the program after a message box that names the fault.
#pragma once

#include <csignal>
#include <string>

namespace tk {

// Number of the source line running last; -1 in programs that track no lines.
extern volatile sig_atomic_t g_sourceLine;
#define OHMIX_LINE() (::tk::g_sourceLine = __LINE__)

// "Segmentation violation" for SIGSEGV, ..., "Unknown error code" for any other number.
std::string FaultMessage(int signal);
// The text of the report.
std::string ErrorReportText(const std::string& message, int code, int line);

// Installs OnErrorReport for the fault signals. The caption of the report is shortTitle + "-Error".
void InstallErrorReport(const std::string& shortTitle);

// The fault handler. It records the fault, shows the report from a fresh process of the same program (no GTK
// runs inside the handler) and waits for it, then ends the program with status 128 + signal.
void OnErrorReport(int signal);

// Call first in main. When the program was started to show a report, shows it and returns true: main then
// returns 0.
bool RunErrorReportMode(int argc, char** argv);

}  // namespace tk
