// The real program under the test display: typed values, Return, the result read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

namespace {

const char* kTitle = "OP Calculation";
// Client-area centres: the tab titles, the Mixed tab's U+ and Ua fields, the Low-Z tab's V and output fields.
constexpr int kTabLowZX = 228, kTabY = 46;
constexpr int kUPlusX = 50, kUPlusY = 218;
constexpr int kMixedOutX = 364, kMixedOutY = 168;
constexpr int kGainX = 364, kGainY = 215;
constexpr int kLowZOutX = 226, kLowZOutY = 236;

TEST(AmpcalcEndToEnd, TypeAndCalculateOnTwoTabs) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long w = e2e::WaitWindow(kTitle);
  ASSERT_NE(w, 0u);
  e2e::SetField(w, kUPlusX, kUPlusY, "1");
  e2e::Key("Return");
  // Up = 3 + (1 - 3) / 2 = 2: Ua = -0.666667 + 2.666667 * 2.5.
  EXPECT_EQ(e2e::ReadField(w, kMixedOutX, kMixedOutY), "6.000000");

  e2e::ClickAt(w, kTabLowZX, kTabY);
  e2e::SetField(w, kGainX, kGainY, "1.02");
  e2e::Key("KP_Enter");
  EXPECT_EQ(e2e::ReadField(w, kLowZOutX, kLowZOutY), "-1.02");

  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
