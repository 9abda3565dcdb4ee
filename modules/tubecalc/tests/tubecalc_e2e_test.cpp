#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

namespace {

TEST(TubecalcE2E, PreampCalculatesOnReturn) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long start = e2e::WaitWindow("DizaZudar");
  ASSERT_NE(start, 0u);
  e2e::ClickAt(start, 72, 81);  // "Tube-Preamp-Calc."
  const unsigned long w = e2e::WaitWindow("Tube Preamp Calculator");
  ASSERT_NE(w, 0u);
  e2e::Activate(w);
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(w, 147, 293), "31.847");
  EXPECT_EQ(e2e::ReadField(w, 317, 293), "61.538");
  e2e::Close(w);
  e2e::Activate(start);
  e2e::ClickAt(start, 19, 15);  // quit
  const int status = app.WaitExit(5000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
