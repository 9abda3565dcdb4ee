// The real program: opens its table from any working directory and ends with its window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

namespace {

TEST(DecadetableProgram, OpensAndCloses) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH, {}, "/"));
  const unsigned long w = app.WaitWindow("Table E-Series");
  ASSERT_NE(w, 0u);
  EXPECT_TRUE(e2e::Screenshot(w, "/tmp/ohmix-decadetable.png"));
  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
