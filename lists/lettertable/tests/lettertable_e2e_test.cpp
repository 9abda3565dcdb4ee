// The real program: a double click on the first row puts its letters on the clipboard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

namespace {

TEST(LettertableProgram, DoubleClickCopiesAndCloses) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH, {}, "/"));
  const unsigned long w = e2e::WaitWindow("Table Greek");
  ASSERT_NE(w, 0u);
  e2e::ClickAt(w, 60, 45);
  e2e::Run({"xdotool", "click", "--repeat", "2", "--delay", "60", "1"});
  std::string text;
  for (int i = 0; i < 30 && (text = e2e::Run({"xclip", "-selection", "clipboard", "-o"})) != "Αα"; ++i) e2e::Sleep(100);
  EXPECT_EQ(text, "Αα");
  EXPECT_TRUE(e2e::Screenshot(w, "/tmp/ohmix-lettertable.png"));
  e2e::Close(w);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
