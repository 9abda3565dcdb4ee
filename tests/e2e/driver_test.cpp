#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

TEST(Driver, TypesReadsAndClosesARealProgram) {
  e2e::App app;
  ASSERT_TRUE(app.Start(ECHO_APP));
  const unsigned long w = e2e::WaitWindow("E2E Echo");
  ASSERT_NE(w, 0u);
  EXPECT_EQ(e2e::ReadField(w, 60, 20), "start");
  e2e::SetField(w, 60, 20, "4k7");
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(w, 60, 20), "[4k7]");
  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(e2e::WaitWindowGone("E2E Echo", 2000));
}

// A GTK or GLib critical or warning fails the test, whether this program reports it or a program it started.
TEST(Driver, CriticalsAndWarningsFailTheTest) {
  EXPECT_NONFATAL_FAILURE(g_critical("assertion 'probe' failed"), "-CRITICAL: assertion 'probe' failed");
  EXPECT_NONFATAL_FAILURE(g_warning("probe warning"), "-WARNING: probe warning");
  EXPECT_NONFATAL_FAILURE(
      {
        e2e::App app;
        ASSERT_TRUE(app.Start("/bin/sh", {"-c", "echo '(probe:1): Gtk-CRITICAL **: 12:00:00.000: probe' >&2"}));
        app.WaitExit(5000);
      },
      "Gtk-CRITICAL **: 12:00:00.000: probe");
  e2e::App quiet;
  ASSERT_TRUE(quiet.Start("/bin/sh", {"-c", "echo '(probe:1): Gtk-Message: 12:00:00.000: only a message' >&2"}));
  EXPECT_EQ(quiet.WaitExit(5000), 0);
}
