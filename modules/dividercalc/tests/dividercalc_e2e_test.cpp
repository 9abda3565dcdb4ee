// The real program under the test display: typed resistors, Return, the tap voltages; the combination finder
// started with the focused value and ended with the program; the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "driver.h"

namespace {

const std::string kTitle = "Voltage divider";
// Centres of fields in the client area (the chain box starts at 5,35).
constexpr int kR1X = 125, kR1Y = 278, kU3X = 200, kU3Y = 248, kU1Y = 150, kR4Y = 118;
constexpr int kOfferX = 325, kOfferY = 218;  // "Use E-Series-Modul..."
const std::string kFinderTitle = "E-Series-Combination";
constexpr int kRequiredX = 175, kRequiredY = 63;  // the finder's "Required Value"

std::string ReadWhen(unsigned long window, int x, int y, const std::string& expected) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)) != expected && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(DividercalcProgram, CalculatesTapsOnReturn) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kTitle);
  ASSERT_NE(main, 0u);

  e2e::SetField(main, kR1X, kR1Y, "15000");  // R1 15k of 22.5k in all
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, kU3X, kU3Y, "5.000"), "5.000");
  EXPECT_EQ(e2e::ReadField(main, kU3X, kU1Y), "5.333");

  // The offer hands the focused field's value to the combination finder, which ends with this program.
  if (!e2e::Run({"ps", "-C", "combifinderX64", "-o", "pid="}).empty()) GTEST_SKIP() << "a combination finder runs";
  e2e::SetField(main, kR1X, kR4Y, "7250");
  e2e::ClickAt(main, kOfferX, kOfferY);
  const unsigned long finder = e2e::WaitWindow(kFinderTitle);
  ASSERT_NE(finder, 0u);
  EXPECT_EQ(e2e::ReadField(finder, kRequiredX, kRequiredY), "7250");

  e2e::Close(main);
  EXPECT_TRUE(e2e::WaitWindowGone(kFinderTitle, 5000));
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Keys a field refuses leave it as it was, even over a selection, and the message says so: the keys typed behind
// a refused one go to the message, never glue digits onto the old text. Valid typing shows no message.
TEST(DividercalcProgram, RefusedKeysLeaveTheFieldAsItWas) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kTitle);
  ASSERT_NE(main, 0u);
  const struct { const char* keys; const char* after; } cases[] = {
      {"-6", "22"}, {"k47", "22"}, {"2k2", "2"}, {"1e+15", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    e2e::SetField(main, kR1X, kR4Y, "22");
    ASSERT_TRUE(e2e::WaitIdle(main));
    ASSERT_EQ(e2e::FindWindow(""), 0u);
    e2e::Key("ctrl+a");
    e2e::Type(c.keys);
    const unsigned long message = e2e::WaitWindow("", 10000);
    ASSERT_NE(message, 0u);
    e2e::Activate(message);
    e2e::Key("Return");
    ASSERT_TRUE(e2e::WaitWindowGone(""));
    EXPECT_EQ(e2e::ReadField(main, kR1X, kR4Y), c.after);
  }
  // A decimal comma typed is a point; no message.
  e2e::SetField(main, kR1X, kR4Y, "4,7");
  ASSERT_TRUE(e2e::WaitIdle(main));
  EXPECT_EQ(e2e::FindWindow(""), 0u);
  EXPECT_EQ(e2e::ReadField(main, kR1X, kR4Y), "4.7");

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
