// The real program under the test display: typed resistors, Return, the tap voltages; the combination finder
// started with the focused value and ended with the program; the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <glib.h>

#include <chrono>
#include <string>
#include <vector>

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
  // In a process view of its own the program sees no combination finder but its own, whatever else runs.
  const std::string noView = e2e::ProcessViewProblem();
  e2e::App app;
  ASSERT_TRUE(noView.empty() ? app.StartIsolated(PROGRAM_PATH) : app.Start(PROGRAM_PATH));
  const unsigned long main = app.WaitWindow(kTitle);
  ASSERT_NE(main, 0u);

  e2e::SetField(main, kR1X, kR1Y, "15000");  // R1 15k of 22.5k in all
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, kU3X, kU3Y, "5.000"), "5.000");
  EXPECT_EQ(e2e::ReadField(main, kU3X, kU1Y), "5.333");

  // The offer hands the focused field's value to the combination finder, which ends with this program.
  if (!noView.empty()) GTEST_SKIP() << "the combination finder step needs a process view of its own: " << noView;
  e2e::SetField(main, kR1X, kR4Y, "7250");
  e2e::ClickAt(main, kOfferX, kOfferY);
  const unsigned long finder = app.WaitWindow(kFinderTitle);
  ASSERT_NE(finder, 0u);
  EXPECT_EQ(e2e::ReadField(finder, kRequiredX, kRequiredY), "7250");

  // The view holds every process until the App ends: the finder goes only when the program ends it.
  e2e::Close(main);
  EXPECT_TRUE(e2e::WaitWindowGone(finder, 5000));
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Serves `text` as the clipboard until it has been pasted once (the check that it is served is the first request).
void ServeClipboard(e2e::App& clip, const std::string& text) {
  const std::string file = testing::TempDir() + "dividercalc_paste.txt";
  ASSERT_TRUE(g_file_set_contents(file.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr));
  gchar* xclip = g_find_program_in_path("xclip");
  ASSERT_NE(xclip, nullptr);
  const std::string path = xclip;
  g_free(xclip);
  ASSERT_TRUE(clip.Start(path, {"-quiet", "-loops", "2", "-selection", "clipboard", "-i", file}));
  std::string served;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((served = e2e::Run({"xclip", "-o", "-selection", "clipboard"})) != text &&
         std::chrono::steady_clock::now() < end) {
    e2e::Sleep(20);
  }
  ASSERT_EQ(served, text);
}

// A key or paste a field refuses is undone quietly, the selection kept: the keys typed after it go on into the
// field, and no message comes up.
TEST(DividercalcProgram, RefusedKeysAndPastesAreUndoneQuietly) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = app.WaitWindow(kTitle);
  ASSERT_NE(main, 0u);
  const std::vector<std::string> titles = e2e::WindowTitles();
  const struct {
    const char* before;
    bool selectAll;
    const char* paste;  // pasted with ctrl+v before the keys when not null
    const char* keys;
    const char* after;
  } cases[] = {
      {"", false, nullptr, "12a57", "1257"},
      {"", false, nullptr, "-7", "7"},
      {"", false, nullptr, "123456789", "12345678"},
      {"", false, nullptr, "4,7", "4.7"},  // a decimal comma is a point
      {"22", true, nullptr, "k5", "5"},  // the letter leaves text and selection: the digit replaces both
      {"22", true, "4k7\n", "5", "5"},
      {"22", false, "680 \n", "1", "221"},
      {"22", false, "160n\r\n", "1", "221"},
      {"22", true, "680\n", "1", "6801"},  // accepted without the line break, the cursor at its end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + (c.paste ? c.paste : "") + c.keys);
    e2e::SetField(main, kR1X, kR4Y, c.before);
    if (c.selectAll) e2e::Key("ctrl+a");
    if (c.paste) {
      e2e::App clip;
      ServeClipboard(clip, c.paste);
      e2e::Key("ctrl+v");
      ASSERT_NE(clip.WaitExit(10000), -1) << "the paste was never asked for";
      ASSERT_TRUE(e2e::WaitIdle(main));
    }
    e2e::Type(c.keys);
    EXPECT_EQ(e2e::WindowTitles(), titles);
    EXPECT_EQ(e2e::ReadField(main, kR1X, kR4Y), c.after);
  }

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
