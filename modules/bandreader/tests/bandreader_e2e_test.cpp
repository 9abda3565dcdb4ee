// The real program under the test display: a click into the colour table, a typed value, Return, the value
// text; the E-series table started, raised and ended with the program; the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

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
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kTitle);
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
  if (!e2e::Run({"ps", "-C", "decadetableX64", "-o", "pid="}).empty()) GTEST_SKIP() << "an E-series table runs";
  e2e::ClickAt(main, kTableX, kTableY);
  ASSERT_NE(e2e::WaitWindow(kTableTitle), 0u);
  e2e::Activate(main);
  e2e::ClickAt(main, kTableX, kTableY);
  int tables = 0;
  for (const std::string& t : e2e::WindowTitles()) tables += t == kTableTitle;
  EXPECT_EQ(tables, 1);

  e2e::Close(main);
  EXPECT_TRUE(e2e::WaitWindowGone(kTableTitle, 5000));
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
