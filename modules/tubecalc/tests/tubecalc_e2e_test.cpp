/*
 * Drives the real program through its windows with clicks and keys, from the start window to a
 * clean exit. One test reads calculated fields off the preamp window; the other runs a copy of the
 * program beside a large table to see that an early click still opens that window. Each test
 * closes the calculator first and then quits from the start window, and the process must end by
 * itself with status 0.
 */
#include <gtest/gtest.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "driver.h"

namespace {

TEST(TubecalcE2E, PreampCalculatesOnReturn) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long start = e2e::WaitWindow("DizaZudar");
  ASSERT_NE(start, 0u);
  e2e::ClickAt(start, 72, 81);  // "Tube-Preamp-Calc."
  const unsigned long w = e2e::WaitWindow("Tube Preamp Calculator");
  ASSERT_NE(w, 0u);
  e2e::Activate(w);
  // Nothing is typed before, so the results come from the values the window opens with.
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(w, 147, 293), "31.847");
  EXPECT_EQ(e2e::ReadField(w, 317, 293), "61.538");
  e2e::Close(w);
  e2e::Activate(start);
  e2e::ClickAt(start, 19, 15);  // quit
  const int status = app.WaitExit(5000);
  // A crash by signal is not a normal exit, and the exit code below has a meaning only after one.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A program folder of its own: a copy of the program beside a preamp table of `rows` rows.
class BigTableFolder {
 public:
  explicit BigTableFolder(int rows) {
    // GLib replaces the XXXXXX with a unique ending, so parallel runs get separate folders. The
    // returned string belongs to the caller and is freed after the copy.
    gchar* dir = g_dir_make_tmp("tubecalc-e2e-XXXXXX", nullptr);
    folder_ = dir;
    g_free(dir);
    exe_ = folder_ + "/tubecalcX64";
    gchar* program = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(PROGRAM_PATH, &program, &size, nullptr)) return;
    g_file_set_contents(exe_.c_str(), program, static_cast<gssize>(size), nullptr);
    g_free(program);
    // The copy is written as an ordinary file without execute permission, so it could not be
    // started without this.
    g_chmod(exe_.c_str(), 0755);
    g_mkdir((folder_ + "/Data").c_str(), 0700);
    std::string table;
    for (int i = 0; i < rows; ++i) table += "T" + std::to_string(i) + "\t100\t62500\t0.0016\t1.6\t1.6\n";
    g_file_set_contents((folder_ + "/Data/PreTubeData.csv").c_str(), table.c_str(), -1, nullptr);
    g_file_set_contents((folder_ + "/Data/PwrTubeData.csv").c_str(), "EL34\t25\t350\t800\n", -1, nullptr);
  }
  ~BigTableFolder() {
    // Files go first, since g_rmdir removes only empty folders.
    for (const char* f : {"/Data/PreTubeData.csv", "/Data/PwrTubeData.csv", "/tubecalcX64"}) g_remove((folder_ + f).c_str());
    g_rmdir((folder_ + "/Data").c_str());
    g_rmdir(folder_.c_str());
  }
  const std::string& exe() const { return exe_; }

 private:
  std::string folder_, exe_;
};

// A click the moment the start window shows is not lost, however long the tables take to load.
TEST(TubecalcE2E, ClickAsSoonAsTheStartWindowShows) {
  BigTableFolder folder(4900);
  e2e::App app;
  ASSERT_TRUE(app.Start(folder.exe()));
  unsigned long start = 0;
  // Polling every 2 ms brings the click as close as possible to the window's appearance; the 60
  // seconds only keep a failed start from hanging the test.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((start = e2e::FindWindow("DizaZudar")) == 0 && std::chrono::steady_clock::now() < end) e2e::Sleep(2);
  ASSERT_NE(start, 0u);
  e2e::ClickAt(start, 72, 81);  // "Tube-Preamp-Calc.", at once
  // The longer limit leaves time for loading 4900 rows before the queued click is handled.
  const unsigned long w = e2e::WaitWindow("Tube Preamp Calculator", 30000);
  ASSERT_NE(w, 0u);
  e2e::Close(w);
  e2e::Activate(start);
  e2e::ClickAt(start, 19, 15);  // quit
  const int status = app.WaitExit(10000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
