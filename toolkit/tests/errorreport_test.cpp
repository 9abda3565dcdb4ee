// Real faults in the probe program: the report process is started, and its caption and text name the fault.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

namespace {

// One run of the probe: kind and marker become its arguments, signal and message are what the
// report must then show.
struct FaultCase {
  const char* kind;
  bool marker;
  int signal;
  const char* message;
};

class ErrorReportFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ErrorReportFault, ReportNamesSignalAndLine) {
  const FaultCase& c = GetParam();
  gchar* argv[] = {const_cast<gchar*>(PROBE_PATH), const_cast<gchar*>(c.kind),
                   const_cast<gchar*>(c.marker ? "line" : "none"), nullptr};
  // g_environ_setenv takes over the copied environment and returns the array to use from then on,
  // so only env is freed. This process's own environment stays unchanged.
  gchar** env = g_environ_setenv(g_get_environ(), "PROBE_REPORT_TO_STDOUT", "1", TRUE);
  gchar* out = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const gboolean ran = g_spawn_sync(nullptr, argv, env, G_SPAWN_DEFAULT, nullptr, nullptr, &out, nullptr, &status,
                                    &error);
  g_strfreev(env);
  // Checked before out is read: after a failed spawn out is still null and could not become a
  // string.
  ASSERT_TRUE(ran) << (error ? error->message : "");
  std::string text = out;
  g_free(out);

  // Without a marker the report shows -1 as the line.
  std::string line = "-1";
  if (c.marker) {
    // The probe names the line it marked before the faulting statement.
    const size_t end = text.find('\n');
    ASSERT_EQ(text.rfind("line ", 0), 0u) << text;
    line = text.substr(5, end - 5);
    EXPECT_GT(std::stoi(line), 0);
    text.erase(0, end + 1);
  }
  EXPECT_EQ(text, "Probe-Error|A program error was detected:\n\n"
                  "Error Message:   " + std::string(c.message) + "\n"
                  "Error Code:      " + std::to_string(c.signal) + "\n"
                  "Sourcecode line: " + line + "\n");
  ASSERT_TRUE(WIFEXITED(status)) << status;
  // The faulting program must end by a normal exit, not by the signal itself: SIGSEGV (11) gives
  // 139.
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
}

INSTANTIATE_TEST_SUITE_P(, ErrorReportFault,
                         ::testing::Values(FaultCase{"segv", true, SIGSEGV, "Segmentation violation"},
                                           FaultCase{"segv", false, SIGSEGV, "Segmentation violation"},
                                           FaultCase{"fpe", true, SIGFPE, "Floating-point exception"},
                                           FaultCase{"fpe", false, SIGFPE, "Floating-point exception"}),
                         [](const auto& info) {
                           // Gives names such as "segv_marked", which must be unique within the
                           // suite.
                           return std::string(info.param.kind) + (info.param.marker ? "_marked" : "_unmarked");
                         });

}  // namespace
