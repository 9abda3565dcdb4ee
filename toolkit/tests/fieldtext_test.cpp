// The pure text rules of edited cells, the numeric filter and the clipboard column.
#include <gtest/gtest.h>

#include "columnpaste.h"
#include "listview.h"
#include "numericfilter.h"

namespace {

// Only line feeds at the end are removed: the leading one in "\n5" stays, and "2,2\r\n" keeps its
// carriage return.
TEST(EditedCellText, CommaBecomesPointAndTrailingLineFeedsGo) {
  const struct { const char* in; const char* out; } cases[] = {
      {"3,5", "3.5"}, {"1,2,3", "1.2.3"}, {"4.7\n\n", "4.7"}, {"\n5", "\n5"}, {"", ""}, {"2,2\r\n", "2.2\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::EditedCellText(c.in), c.out) << c.in;
}

constexpr int kUnsigned = 1;
constexpr int kSigned = 2;

class FilterText : public ::testing::Test {
 protected:
  // Patterns are stored under a number that FilterNumericText later takes, so they are compiled
  // once here, before the suite's first test. Number 99 in the table below is deliberately left
  // without one.
  static void SetUpTestSuite() {
    // Up to eight digits, then optionally a point with up to six decimals. "12." and the empty
    // text must match too, because the filter sees each state in between while a number is typed.
    ASSERT_TRUE(tk::CompileFilterPattern(kUnsigned, R"(^\d{1,8}$|^\d{1,8}\.\d{0,6}$|^$)"));
    // Also allows a leading minus, and a lone "-" so that a negative number can be begun.
    ASSERT_TRUE(tk::CompileFilterPattern(kSigned, R"(^\-?\d{1,8}$|^\-?\d{1,8}\.\d{0,6}$|^$|^\-$)"));
  }
};

// Accepted text becomes the new lastValid, with setText only where it had to be changed, as from
// "12," to "12.". Refused text is replaced by lastValid and the cursor goes back by one, but not
// below 0: "1a2.5" with the cursor at 2 gives "12.5" with the cursor at 1. The comma is replaced
// before matching, so "1,2," is refused for its second point.
TEST_F(FilterText, DecidesEveryChange) {
  struct Case {
    int pattern;
    const char* text;
    int cursor;
    const char* lastValid;
    bool accepted;
    bool setText;
    const char* result;
    int resultCursor;
  };
  const Case cases[] = {
      {kUnsigned, "1", 1, "", true, false, "1", 1},
      {kUnsigned, "12,", 3, "12", true, true, "12.", 3},           // comma typed at the end
      {kUnsigned, "1,25", 2, "125", true, true, "1.25", 2},         // comma typed in the middle
      {kUnsigned, "12.5\n", 5, "", true, true, "12.5", -1},         // pasted line
      {kUnsigned, "12.5\n\n", 6, "3", false, true, "3", 5},
      {kUnsigned, "123456789", 9, "12345678", false, true, "12345678", 8},
      {kUnsigned, "1.1234567", 9, "1.123456", false, true, "1.123456", 8},
      {kUnsigned, "1a2.5", 2, "12.5", false, true, "12.5", 1},
      {kUnsigned, "a", 0, "7", false, true, "7", 0},                // never before the start
      {kUnsigned, "", 0, "7", true, false, "", 0},                  // clearing is accepted
      {kUnsigned, "-5", 1, "5", false, true, "5", 0},
      {kUnsigned, "1,2,", 4, "1.2", false, true, "1.2", 3},
      {kUnsigned, "1\xff", 2, "1", false, true, "1", 1},            // not UTF-8
      {kSigned, "-", 1, "", true, false, "-", 1},
      {kSigned, "-12.5", 5, "-12.", true, false, "-12.5", 5},
      {kSigned, "--", 2, "-", false, true, "-", 1},
      {99, "1", 1, "", false, true, "", 0},                         // unknown pattern
  };
  for (const Case& c : cases) {
    const tk::FilterStep s = tk::FilterNumericText(c.pattern, c.text, c.cursor, c.lastValid);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(s.accepted, c.accepted);
    EXPECT_EQ(s.setText, c.setText);
    EXPECT_EQ(s.text, c.result);
    EXPECT_EQ(s.cursor, c.resultCursor);
    // After a refusal lastValid must stay as it was, since the next refusal falls back on it
    // again.
    EXPECT_EQ(s.lastValid, c.accepted ? c.result : c.lastValid);
  }
}

// The group is left open. Number 3 keeps this attempt away from the two patterns that the other
// test uses.
TEST_F(FilterText, BadPatternIsRefused) { EXPECT_FALSE(tk::CompileFilterPattern(3, "^(\\d")); }

// A line whose first column is no number still gives a row, a formatted zero, so that later rows
// keep their places; noValue then reports it. "100\n\n110\n" with one decimal gives "100.0",
// "0.0", "110.0". A number too large for a double, such as "1e400", counts as no value, and only
// an empty text gives no rows.
TEST(SplitColumnText, OneRowPerLine) {
  struct Case {
    const char* text;
    int decimals;
    std::vector<std::string> rows;
    bool noValue;
    bool tab;
  };
  const Case cases[] = {
      {"100\r\n110\r\n120\r\n", 6, {"100.000000", "110.000000", "120.000000"}, false, false},
      {"100\r110\r", 0, {"100", "110"}, false, false},
      {"100\n110", 6, {"100.000000", "110.000000"}, false, false},  // last line without line end
      {"100", 3, {"100.000"}, false, false},
      {"abc", 6, {"0.000000"}, true, false},
      {"abc\n", 6, {"0.000000"}, true, false},
      {"100\t5\n110\t6\n", 6, {"100.000000", "110.000000"}, false, true},
      {"100\n110\t6\n", 0, {"100", "110"}, false, false},            // only the first line decides
      {"100\n\n110\n", 1, {"100.0", "0.0", "110.0"}, true, false},
      {"100\r\n110\n", 0, {"100", "110"}, false, false},             // CR LF separates; the rest is one line
      // Mended: "," is a decimal point; a first column that is not wholly a number is refused as no value.
      {" 4.7 \n-2.5e3\n1,5\n", 2, {"4.70", "-2500.00", "1.50"}, false, false},
      {"0,5\n4,7\t5\n-6\n1e+15\n", 1, {"0.5", "4.7", "-6.0", "1e+15"}, false, false},
      {"4.7 Ohm\n4,7\n", 1, {"0.0", "4.7"}, true, false},
      {"1,5k\n", 1, {"0.0"}, true, false},
      {"2k2\n", 1, {"0.0"}, true, false},
      {"1T\n", 1, {"0.0"}, true, false},
      {"1e400\n5\n", 1, {"0.0", "5.0"}, true, false},
      {"\n", 2, {"0.00"}, true, false},
      {"", 6, {}, false, false},
  };
  for (const Case& c : cases) {
    const tk::ColumnRows r = tk::SplitColumnText(c.text, c.decimals);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(r.rows, c.rows);
    EXPECT_EQ(r.noValue, c.noValue);
    EXPECT_EQ(r.firstLineHasTab, c.tab);
  }
}

}  // namespace
