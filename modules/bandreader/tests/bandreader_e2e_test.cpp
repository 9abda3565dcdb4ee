// The real program under the test display: a click into the colour table, a typed value, Return, the value
// text; the E-series table started, raised and ended with the program; the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "driver.h"

namespace {

const std::string kTitle = "Resistor color-codes";
constexpr int kValueX = 157, kValueY = 33, kUnitX = 245, kUnitY = 33;
// A cell of the colour table: the multiplier column (4 rings) in the orange row.
constexpr int kMultX = 155, kOrangeY = 266;
constexpr int kTableX = 322, kTableY = 139;  // ">>"
const std::string kTableTitle = "Table E-Series";

std::string ReadWhen(unsigned long window, int x, int y, const std::string& expected) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)) != expected && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(BandreaderProgram, ShowsTheRingsOfATypedValue) {
  // In a process view of its own the program sees no E-series table but its own, whatever else runs.
  const std::string noView = e2e::ProcessViewProblem();
  e2e::App app;
  ASSERT_TRUE(noView.empty() ? app.StartIsolated(PROGRAM_PATH) : app.Start(PROGRAM_PATH));
  const unsigned long main = app.WaitWindow(kTitle);
  ASSERT_NE(main, 0u);
  EXPECT_EQ(e2e::ReadField(main, kUnitX, kUnitY), "4.7k");

  // Orange in the multiplier column: 47 x 1k.
  e2e::ClickAt(main, kMultX, kOrangeY);
  EXPECT_EQ(ReadWhen(main, kValueX, kValueY, "47000"), "47000");
  EXPECT_EQ(e2e::ReadField(main, kUnitX, kUnitY), "47k");

  e2e::SetField(main, kValueX, kValueY, "0,47");
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, kValueX, kValueY, ".47"), ".47");
  EXPECT_EQ(e2e::ReadField(main, kUnitX, kUnitY), "470m");

  // ">>" starts the E-series table once; a second click raises it; it ends with this program.
  if (!noView.empty()) GTEST_SKIP() << "the E-series table step needs a process view of its own: " << noView;
  e2e::ClickAt(main, kTableX, kTableY);
  const unsigned long table = app.WaitWindow(kTableTitle);
  ASSERT_NE(table, 0u);
  e2e::Activate(main);
  e2e::ClickAt(main, kTableX, kTableY);
  EXPECT_EQ(app.Windows(kTableTitle), std::vector<unsigned long>{table});

  // The view holds every process until the App ends: the table goes only when the program ends it.
  e2e::Close(main);
  EXPECT_TRUE(e2e::WaitWindowGone(table, 5000));
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
