// The real program under the test display: the active tab on Return, the passive tab by click, the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "driver.h"

namespace {

const std::string kMainTitle = "Active Filter Calculation";

// Window coordinates: tabs on row 46, the passive fields at x 140 (R 161, C 193, f 225), the allpass phase at 244.
TEST(RolloffProgram, CalculatesPassiveAndAllpass) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);
  e2e::Activate(main);

  // Passive tab: option "Imped.", C 6n8, f 1k, Return.
  e2e::ClickAt(main, 80, 46);
  e2e::ClickAt(main, 22, 161);
  e2e::SetField(main, 140, 225, "1k");
  e2e::Key("Return");
  e2e::ClickAt(main, 22, 225);  // frees the computed field for reading
  EXPECT_EQ(e2e::ReadField(main, 140, 161), "23.4051k");

  // Allpass tab at its start values: the phase.
  e2e::ClickAt(main, 390, 46);
  e2e::SetField(main, 140, 244, "10");
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(main, 140, 244), "135.0");

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
