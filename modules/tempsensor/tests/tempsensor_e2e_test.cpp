// The real program under the test display: the thermistor calculator and fit, the unit converter, the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "driver.h"

namespace {

const std::string kTitle = "Temperature sensors";

// Client-area position of a point of a tab page (the page starts below the tab row).
constexpr int kPageX = 7, kPageY = 60;
int X(int pageX) { return kPageX + pageX; }
int Y(int pageY) { return kPageY + pageY; }

std::string ReadWhen(unsigned long window, int x, int y, const std::string& want) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)) != want && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(TempsensorProgram, CalculatesFitsAndConvertsAsTyped) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kTitle);
  ASSERT_NE(main, 0u);

  // Calculator: R typed, the arrow button gives T.
  e2e::SetField(main, X(83), Y(167), "10000");
  e2e::SetField(main, X(290), Y(167), "");
  e2e::ClickAt(main, X(193), Y(167));
  EXPECT_EQ(ReadWhen(main, X(290), Y(167), "25.00265"), "25.00265");

  // Return refits the coefficients from the calibration pairs.
  e2e::SetField(main, X(415), Y(46), "1");
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, X(415), Y(46), "1.124836634e-3"), "1.124836634e-3");

  // Thermocouple tab: the arrow gives T of type K for the start voltage.
  for (int k = 0; k < 2; ++k) e2e::Key("ctrl+Next");
  e2e::ClickAt(main, X(241), Y(203));
  EXPECT_EQ(ReadWhen(main, X(348), Y(203), "24.98860"), "24.98860");

  // Polynomial tab: Return calculates T of the start set.
  e2e::Key("ctrl+Next");
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, X(348), Y(473), "22.00000"), "22.00000");

  // Converter tab: Celsius typed, Kelvin follows.
  for (int k = 0; k < 2; ++k) e2e::Key("ctrl+Next");
  e2e::SetField(main, X(175), Y(58), "100");
  EXPECT_EQ(ReadWhen(main, X(175), Y(23), "373.15"), "373.15");
  EXPECT_EQ(e2e::ReadField(main, X(175), Y(93)), "212");

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A key the calibration field R1 refuses is undone quietly: the keys typed after it go on into the field and no
// message comes up.
TEST(TempsensorProgram, RefusedKeysAreUndoneQuietly) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kTitle);
  ASSERT_NE(main, 0u);
  const std::vector<std::string> titles = e2e::WindowTitles();
  const struct { const char* keys; const char* after; } cases[] = {{"12a57", "1257"}, {"-7", "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    e2e::SetField(main, X(93), Y(46), c.keys);
    EXPECT_EQ(e2e::WindowTitles(), titles);
    EXPECT_EQ(e2e::ReadField(main, X(93), Y(46)), c.after);
  }
  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string Clipboard() { return e2e::Run({"xclip", "-selection", "clipboard", "-o"}); }

// A right click on a formula button, quick (press and release back to back) or held, opens its menu, which stays
// open: Down and Return choose its first item, whose formula for the typed cell reaches the clipboard.
TEST(TempsensorProgram, FormulaButtonsOpenTheirMenuOnAQuickOrHeldRightClick) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kTitle);
  ASSERT_NE(main, 0u);
  e2e::Activate(main);
  struct Case {
    const char* what;
    int x, y;  // the button's centre on its page
    bool held;
    const char* cell;
    const char* formula;  // the start of the first item's formula
  } cases[] = {
      {"thermistor, quick", 414, 227, false, "B2", "=1/(1.124836634e-3+2.347130797e-4*LN(B2)"},
      {"thermistor, held", 414, 227, true, "C3", "=1/(1.124836634e-3+2.347130797e-4*LN(C3)"},
      {"platinum, quick", 351, 220, false, "D4", "="},
      {"platinum, held", 351, 220, true, "E5", "="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "platinum, quick") e2e::Key("ctrl+Next");
    if (c.held) {
      e2e::Run({"xdotool", "mousemove", "--window", std::to_string(main), std::to_string(X(c.x)),
                std::to_string(Y(c.y)), "mousedown", "3", "sleep", "0.15", "mouseup", "3"});
      e2e::WaitIdle(main);
    } else {
      e2e::ClickAt(main, X(c.x), Y(c.y), 3);
    }
    e2e::Key("Down");
    e2e::Key("Return");
    const unsigned long box = e2e::WaitWindow("Copy formula for spreadsheet", 10000);
    ASSERT_NE(box, 0u) << "no menu stayed open";
    e2e::Key("ctrl+a");
    e2e::Type(c.cell);
    e2e::Key("Return");
    ASSERT_TRUE(e2e::WaitWindowGone("Copy formula for spreadsheet"));
    e2e::WaitIdle(main);
    const std::string formula = Clipboard();
    EXPECT_EQ(formula.rfind(c.formula, 0), 0u) << formula;
    EXPECT_NE(formula.find(c.cell), std::string::npos) << formula;
  }
  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
