// The real program under the test display: the handed-over value, Return, a click on the first row, the close box.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "driver.h"

namespace {

const std::string kMainTitle = "E-Series-Combination";

// Centres in the client area.
constexpr int kRequiredX = 175, kRequiredY = 63;
constexpr int kFirstRowX = 60, kFirstRowY = 165;
constexpr int kCombinedX = 175, kResultY = 333, kOhmsX = 420, kPercentX = 420, kPercentY = 363;

// Reads a field until it holds text (the calculation runs after the key press).
std::string ReadWhenFilled(unsigned long window, int x, int y) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)).empty() && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(CombifinderProgram, HandedOverValueThenSearchAndSelect) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH, {"7250"}));
  unsigned long main = app.WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);
  EXPECT_EQ(e2e::ReadField(main, kRequiredX, kRequiredY), "7250");
  e2e::Close(main);
  ASSERT_NE(app.WaitExit(5000), -1);

  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  main = app.WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);
  e2e::Activate(main);
  e2e::Key("Return");
  EXPECT_EQ(e2e::ReadField(main, kRequiredX, kRequiredY), "7.9k");
  e2e::ClickAt(main, kFirstRowX, kFirstRowY);
  EXPECT_EQ(ReadWhenFilled(main, kCombinedX, kResultY), "7800.000");
  EXPECT_EQ(e2e::ReadField(main, kOhmsX, kResultY), "100.000");
  EXPECT_EQ(e2e::ReadField(main, kPercentX, kPercentY), "1.266");

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// xdotool's "--shell" output ("X=12\nWIDTH=300\n...") as numbers.
std::map<std::string, int> Geometry(unsigned long window) {
  std::map<std::string, int> g;
  std::istringstream in(e2e::Run({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}));
  for (std::string line; std::getline(in, line);)
    if (const size_t eq = line.find('='); eq != std::string::npos) g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  return g;
}

// 5000 pasted digits: the message quotes a short head, fits the screen, its text can be selected, and the program
// goes on.
TEST(CombifinderProgram, PastedLongValueGivesAMessageWithinTheScreen) {
  const std::string file = testing::TempDir() + "combifinder_paste.txt";
  std::ofstream(file) << std::string(5000, '9');
  e2e::App clipboard;  // serves the text in the foreground until the test ends
  gchar* xclip = g_find_program_in_path("xclip");
  ASSERT_NE(xclip, nullptr);
  const std::string xclipPath = xclip;
  g_free(xclip);
  ASSERT_TRUE(clipboard.Start(xclipPath, {"-selection", "clipboard", "-quiet", "-i", file}));
  int screenW = 0, screenH = 0;
  std::istringstream(e2e::Run({"xdotool", "getdisplaygeometry"})) >> screenW >> screenH;
  ASSERT_GT(screenW, 0);

  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = app.WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);
  e2e::Activate(main);
  e2e::ClickAt(main, kRequiredX, kRequiredY);
  e2e::Key("ctrl+a");
  e2e::Key("ctrl+v");
  e2e::Key("Return");
  const unsigned long message = app.WaitWindow("");  // the message has no caption
  ASSERT_NE(message, 0u);
  auto g = Geometry(message);
  EXPECT_GE(g["X"], 0);
  EXPECT_GE(g["Y"], 0);
  EXPECT_LE(g["X"] + g["WIDTH"], screenW);
  EXPECT_LE(g["Y"] + g["HEIGHT"], screenH);
  e2e::Run({"xdotool", "mousemove", "--window", std::to_string(message), "100", "30", "click", "--repeat", "3", "1"});
  e2e::Run({"xdotool", "mousemove", "--window", std::to_string(message), "60", "25", "mousedown", "1", "mousemove",
            "--window", std::to_string(message), std::to_string(g["WIDTH"] - 10), "60", "mouseup", "1"});
  e2e::Sleep(200);
  EXPECT_TRUE(app.Running());
  e2e::Key("Escape");
  ASSERT_TRUE(e2e::WaitWindowGone(message));
  EXPECT_TRUE(app.Running());

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
