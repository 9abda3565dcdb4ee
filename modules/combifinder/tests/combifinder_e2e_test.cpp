// The real program under the test display: the handed-over value, Return, a click on the first row, the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "driver.h"

namespace {

const std::string kMainTitle = "E-Series-Combination";

// Centres in the client area.
constexpr int kRequiredX = 175, kRequiredY = 63;
constexpr int kFirstRowX = 60, kFirstRowY = 165;
constexpr int kCombinedX = 175, kResultY = 333, kOhmsX = 420, kPercentX = 420, kPercentY = 363;

// Reads a field until it holds text (the calculation runs after the key press).
std::string ReadWhenFilled(unsigned long window, int x, int y) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)).empty() && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(CombifinderProgram, HandedOverValueThenSearchAndSelect) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH, {"7250"}));
  unsigned long main = e2e::WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);
  EXPECT_EQ(e2e::ReadField(main, kRequiredX, kRequiredY), "7250");
  e2e::Close(main);
  ASSERT_NE(app.WaitExit(5000), -1);

  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  main = e2e::WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);
  e2e::Activate(main);
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(main, kRequiredX, kRequiredY), "7.9k");
  e2e::ClickAt(main, kFirstRowX, kFirstRowY);
  EXPECT_EQ(ReadWhenFilled(main, kCombinedX, kResultY), "7800.000");
  EXPECT_EQ(e2e::ReadField(main, kOhmsX, kResultY), "100.000");
  EXPECT_EQ(e2e::ReadField(main, kPercentX, kPercentY), "1.266");

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
