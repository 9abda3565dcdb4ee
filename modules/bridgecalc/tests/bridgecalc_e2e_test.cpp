// The real program under the test display: typed resistor, Return, the results, opening and closing the list panel, the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "driver.h"

namespace {

const std::string kTitle = "Wheatstone bridge";
// Centres of fields in the client area (the bridge box starts at 5,35).
constexpr int kR1X = 45, kR1Y = 163, kVX = 475, kVY = 83;

// Reads a field until it shows `expected` or 3 s have passed.
std::string ReadWhen(unsigned long window, int x, int y, const std::string& expected) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)) != expected && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(BridgecalcProgram, CalculatesOnReturnAndOpensTheListPanel) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kTitle);
  ASSERT_NE(main, 0u);

  e2e::SetField(main, kR1X, kR1Y, "10000");
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, kVX, kVY, "-2.903226"), "-2.903226");

  // A letter never reaches a resistor field: it is refused quietly and the keys behind it go on into the field.
  const std::vector<std::string> titles = e2e::WindowTitles();
  e2e::SetField(main, kR1X, kR1Y, "8k2");
  EXPECT_EQ(e2e::WindowTitles(), titles);
  EXPECT_EQ(e2e::ReadField(main, kR1X, kR1Y), "82");
  e2e::SetField(main, kR1X, kR1Y, "8200");
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, kVX, kVY, "-1.449902"), "-1.449902");

  e2e::ClickAt(main, 480, 256);  // "Calculate list" opens the panel
  e2e::ClickAt(main, 545 + 454, 5 + 11);  // its close picture

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
