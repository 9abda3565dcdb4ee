// Main of the GUI test programs: opens the display, answers dialogs by script and fails every test in which GTK or
// GLib reports a critical or a warning.
#include <gtest/gtest.h>
#include <glib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "harness.h"

namespace {
class DialogScript : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    testkit::Dialogs().Clear();
    gui::FlushEvents();
  }
};

int g_reportsOutsideTests = 0;

std::string Field(const GLogField* fields, gsize count, const char* key) {
  for (gsize i = 0; i < count; ++i) {
    if (std::strcmp(fields[i].key, key) != 0 || !fields[i].value) continue;
    const char* v = static_cast<const char*>(fields[i].value);
    return fields[i].length < 0 ? std::string(v) : std::string(v, static_cast<size_t>(fields[i].length));
  }
  return "";
}

// Every log message still goes to standard error as usual; criticals and warnings also fail the running test.
GLogWriterOutput FailOnCriticalsAndWarnings(GLogLevelFlags level, const GLogField* fields, gsize count,
                                             gpointer data) {
  if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
    const std::string report = Field(fields, count, "GLIB_DOMAIN") +
                               ((level & G_LOG_LEVEL_WARNING) ? "-WARNING: " : "-CRITICAL: ") +
                               Field(fields, count, "MESSAGE");
    if (::testing::UnitTest::GetInstance()->current_test_info()) ADD_FAILURE() << report;
    else ++g_reportsOutsideTests;
  }
  return g_log_writer_default(level, fields, count, data);
}
}  // namespace

int main(int argc, char** argv) {
  g_log_set_writer_func(FailOnCriticalsAndWarnings, nullptr, nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: GUI tests need DISPLAY (./test starts Xvfb).\n");
    return 1;
  }
  if (testkit::WindowManagerRequired() && !testkit::WindowManagerRunning()) {
    std::fprintf(stderr, "needs a running window manager (./test starts openbox)\n");
    return 1;
  }
  testkit::UseScriptedDialogs();
  ::testing::UnitTest::GetInstance()->listeners().Append(new DialogScript);
  const int result = RUN_ALL_TESTS();
  if (g_reportsOutsideTests > 0) {
    std::fprintf(stderr, "%d GTK/GLib critical(s) or warning(s) outside the tests (see above)\n",
                 g_reportsOutsideTests);
    return 1;
  }
  return result;
}
