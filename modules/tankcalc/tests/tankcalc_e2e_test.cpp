// The real program under the test display: Return on the start values, switching modes by click, the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "driver.h"

namespace {

const std::string kMainTitle = "RLC Calculation";

// Centres in the client area.
constexpr int kFieldCentre = 205, kX = 63, kA = 93, kB = 123, kResult = 178;
constexpr int kOptionColumn = 40, kEditReactance = 62, kEditFirst = 92;
constexpr int kModeColumn = 360, kModeFrequency = 122;

// Reads a field until it holds text (the calculation runs after the key press).
std::string ReadWhenFilled(unsigned long window, int x, int y) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)).empty() && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(TankcalcProgram, CalculatesOnReturnAcrossModes) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);

  e2e::Activate(main);
  e2e::Key("Return");
  EXPECT_EQ(ReadWhenFilled(main, kFieldCentre, kResult), "264.31980m");
  EXPECT_EQ(e2e::ReadField(main, kFieldCentre, kA), "2.2n");
  // X is disabled while it is the edited quantity; editing the capacitor instead frees it.
  e2e::ClickAt(main, kOptionColumn, kEditFirst);
  EXPECT_EQ(e2e::ReadField(main, kFieldCentre, kX), "10.96108k");

  e2e::ClickAt(main, kModeColumn, kModeFrequency);
  e2e::ClickAt(main, kOptionColumn, kEditReactance);
  e2e::SetField(main, kFieldCentre, kA, "100n");
  e2e::SetField(main, kFieldCentre, kB, "10m");
  e2e::Key("KP_Enter");
  EXPECT_EQ(e2e::ReadField(main, kFieldCentre, kResult), "5.03292k");
  e2e::ClickAt(main, kOptionColumn, kEditFirst);
  EXPECT_EQ(e2e::ReadField(main, kFieldCentre, kX), "316.22776");

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
