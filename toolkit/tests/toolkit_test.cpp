/*
 * Checks toolkit functions that need no window: splitting a font setting, the smaller and larger
 * of two doubles, and the wording of the error report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include "buttons.h"
#include "errorreport.h"

namespace {

// A size is cut to a whole number, 11.5 to 11, and is 10 where none is usable. In "Sans 0" the
// zero is no size and stays in the name.
TEST(FontSetting, SplitsFamilyAndSize) {
  struct Case { const char* setting; const char* name; int size; };
  const Case cases[] = {
      {"DejaVu Sans 10", "DejaVuSans", 10}, {"Sans 12", "Sans", 12},       {"Ubuntu", "Ubuntu", 10},
      {"Cantarell 11.5", "Cantarell", 11},  {"Sans 0", "Sans 0", 10},      {"Sans x5", "Sans", 10},
      {"Sans 5x", "Sans 5x", 10},           {"", "", 10},                  {"DejaVu Sans Bold 9", "DejaVuSansBold", 9},
      {"12", "", 12},
  };
  for (const auto& c : cases) {
    const auto r = tk::ParseFontSetting(c.setting);
    EXPECT_EQ(r.name, c.name) << c.setting;
    EXPECT_EQ(r.size, c.size) << c.setting;
  }
}

// A NaN loses to the number beside it, as with fmin and fmax.
TEST(MinMax, ReturnsTheRightArgument) {
  EXPECT_EQ(tk::MinD(1, 2), 1);
  EXPECT_EQ(tk::MinD(2, 1), 1);
  EXPECT_EQ(tk::MaxD(1, 2), 2);
  EXPECT_EQ(tk::MaxD(2, 1), 2);
  EXPECT_EQ(tk::MinD(NAN, 3), 3);
  EXPECT_EQ(tk::MaxD(3, NAN), 3);
}

TEST(ErrorReport, TextLinesUp) {
  EXPECT_EQ(tk::FaultMessage(SIGSEGV), "Segmentation violation");
  EXPECT_EQ(tk::FaultMessage(SIGFPE), "Floating-point exception");
  EXPECT_EQ(tk::FaultMessage(SIGBUS), "BUS Error");
  EXPECT_EQ(tk::FaultMessage(99), "Unknown error code");
  // The line number is printed as given, even -1.
  EXPECT_EQ(tk::ErrorReportText("Segmentation violation", 11, -1),
            "A program error was detected:\n\n"
            "Error Message:   Segmentation violation\n"
            "Error Code:      11\n"
            "Sourcecode line: -1\n");
}

}  // namespace
