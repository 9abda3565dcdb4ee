// The real program under the test display: typed values, Return, the result read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

namespace {

const char* kTitle = "RCL parallel or serial";
// Centres of the fields and the toggle in the client area.
constexpr int kFieldX = 175;
constexpr int kPart1Y = 168, kPart2Y = 198, kTotalY = 258;
constexpr int kToggleX = 103, kToggleY = 258;

TEST(DuojoinEndToEnd, TypeTwoValuesAndCalculate) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long w = e2e::WaitWindow(kTitle);
  ASSERT_NE(w, 0u);
  e2e::SetField(w, kFieldX, kPart1Y, "22k");
  e2e::SetField(w, kFieldX, kPart2Y, "47k");
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(w, kFieldX, kTotalY), "14.98550k");

  // Series: the toggle, an emptied total, the keypad Enter.
  e2e::ClickAt(w, kToggleX, kToggleY);
  e2e::SetField(w, kFieldX, kTotalY, "");
  e2e::Key("KP_Enter");
  EXPECT_EQ(e2e::ReadField(w, kFieldX, kTotalY), "69k");

  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
