// The real program with the suite's code table: a search by code typed and started with Return.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

namespace {

TEST(MarkfinderProgram, SearchesOnReturnAndCloses) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH, {}, "/"));
  const unsigned long w = e2e::WaitWindow("SMD Code-Finder");
  ASSERT_NE(w, 0u);
  e2e::SetField(w, 127, 18, "1a");
  e2e::Key("Return");
  EXPECT_EQ(e2e::WindowTitles().size(), 1u);  // no message: the table was found beside the program
  EXPECT_TRUE(e2e::Screenshot(w, "/tmp/ohmix-markfinder.png"));
  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
