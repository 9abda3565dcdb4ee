// The real program under the test display: typed values, Return, the formula wheel, the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "driver.h"

namespace {

const std::string kMainTitle = "Ohm's law / P-U-I-R calculations";
const std::string kWheelTitle = "Ohm's law / P-U-I-R wheel";

// Centres of the fields in the client area.
constexpr int kFieldX = 135, kU = 78, kI = 108, kR = 138, kP = 168;

// Reads a field until it holds text (the calculation runs after the key press).
std::string ReadWhenFilled(unsigned long window, int x, int y) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)).empty() && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(OhmwheelProgram, SolvesTypedFieldsOnReturnAndShowsTheWheel) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);

  e2e::SetField(main, kFieldX, kU, "10");
  e2e::SetField(main, kFieldX, kR, "10000");
  e2e::Key("Return");
  EXPECT_EQ(ReadWhenFilled(main, kFieldX, kI), "1m");
  EXPECT_EQ(e2e::ReadField(main, kFieldX, kP), "10m");
  EXPECT_EQ(e2e::ReadField(main, kFieldX, kR), "10k");

  // The wheel closes on Escape, on a click into it and when another window is activated.
  e2e::ClickAt(main, 555, 217);
  unsigned long wheel = e2e::WaitWindow(kWheelTitle);
  ASSERT_NE(wheel, 0u);
  e2e::Key("Escape");
  EXPECT_TRUE(e2e::WaitWindowGone(kWheelTitle, 3000));

  e2e::ClickAt(main, 555, 217);
  wheel = e2e::WaitWindow(kWheelTitle);
  ASSERT_NE(wheel, 0u);
  e2e::ClickAt(wheel, 180, 180);
  EXPECT_TRUE(e2e::WaitWindowGone(kWheelTitle, 3000));

  e2e::ClickAt(main, 555, 217);
  ASSERT_NE(e2e::WaitWindow(kWheelTitle), 0u);
  e2e::Activate(main);
  EXPECT_TRUE(e2e::WaitWindowGone(kWheelTitle, 3000));

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
