#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

TEST(Driver, TypesReadsAndClosesARealProgram) {
  e2e::App app;
  ASSERT_TRUE(app.Start(ECHO_APP));
  const unsigned long w = e2e::WaitWindow("E2E Echo");
  ASSERT_NE(w, 0u);
  EXPECT_EQ(e2e::ReadField(w, 60, 20), "start");
  e2e::SetField(w, 60, 20, "4k7");
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(w, 60, 20), "[4k7]");
  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(e2e::WaitWindowGone("E2E Echo", 2000));
}
