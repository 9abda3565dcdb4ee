/*
 * Checks the calculation part of columnmill without any window: row operations, reading of cells,
 * date masks and the message about unreadable lines. Most row tests go through Convert, which
 * prepares an operation once from the first row and then applies it to the rows in order. Expected
 * values are exact texts, so rounding, decimals and trimming are tested together with the
 * arithmetic. The date tests call the mask functions directly and compare seconds since 1970 in
 * UTC.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "columnmill_calc.h"

namespace cm = columnmill;

namespace {

// Results of one operation over the rows, as the result column shows them (9 decimals, trimming as given).
std::vector<std::string> Convert(int type, int op, double a, std::vector<std::string> rows, bool trim = false) {
  // The first row takes part in the preparation because some operations depend on it. Type 0,
  // operation 10 subtracts it: 5 and 7.5 give 0 and 2.5. Type 6, operation 7 takes its date mask
  // from it, so after "05.03.2021" the row "2021-03-06" gives NaN. An empty list passes "" to
  // avoid reading rows[0].
  const cm::RowOperation o = cm::PrepareRowOperation(type, op, a, rows.empty() ? "" : rows[0], 9, trim);
  std::vector<std::string> out;
  // A row without a result becomes "(empty)", which keeps it distinct from NaN and from an empty
  // text.
  for (const std::string& row : rows) out.push_back(cm::RowResult(o, row).value_or("(empty)"));
  return out;
}

using Rows = std::vector<std::string>;

}  // namespace

TEST(ColumnmillRows, StatedExamples) {
  // Type and operation are positions, so renumbering operations breaks these rows. For 6,1 the day
  // number 44260 gives (44260 - 25569) * 86400 = 1614902400, while 25568 would fall before 1970
  // and gives NaN. In 1,9 the angles -270 and 450 are whole turns away from 90 and share its
  // +Infinity. Halves in 4,2 round away from zero, yet 1.005 in 4,3 gives 1.00 because its binary
  // value lies slightly below 1.005.
  struct Case { int type, op; double a; Rows rows; Rows expected; bool trim = false; } cases[] = {
      {0, 6, 0, {"4", "9", "-1"}, {"2.000000000", "3.000000000", "NaN"}},
      {0, 6, 0, {"4", "9", "-1"}, {"2", "3", "NaN"}, true},
      {0, 8, 0, {"0"}, {"0.000000000"}},
      {0, 3, 0, {"1", "2"}, {"NaN", "NaN"}},
      {0, 7, 0, {"0", "4"}, {"0.000000000", "0.250000000"}},
      {0, 0, 2000, {"1"}, {"2001.000000000"}},
      {0, 10, 0, {"5", "7.5", "2"}, {"0.000000000", "2.500000000", "-3.000000000"}},
      {1, 2, 3, {"-8"}, {"-2.000000000"}},
      {1, 2, 2, {"-8"}, {"NaN"}},
      {1, 2, 0, {"-8"}, {"NaN"}},
      {1, 3, 27, {"3", "0.5"}, {"3.000000000", "NaN"}},
      {1, 9, 0, {"90", "-270", "450", "270", "-90", "45"},
       {"+Infinity", "+Infinity", "+Infinity", "-Infinity", "-Infinity", "1.000000000"}},
      {1, 10, 0, {"2", "1"}, {"NaN", "90.000000000"}},
      {1, 5, 0, {"1000", "0", "-1"}, {"3.000000000", "NaN", "NaN"}},
      {4, 2, 0, {"2.5", "-2.5"}, {"3.000000000", "-3.000000000"}},
      {4, 3, 2, {"1.005"}, {"1.000000000"}},
      {4, 4, 0, {"-2.7", "1e19", "NaN"}, {"-2.000000000", "NaN", "NaN"}},
      {4, 5, 0, {"-2.75", "+Infinity"}, {"-0.750000000", "NaN"}},
      {6, 1, 0, {"25569", "25568", "44260"}, {"0", "NaN", "1614902400"}},
      {6, 0, 0, {"1614902400"}, {"44260.000000000"}},
      {6, 2, 0, {"0", "2147483648", "2147483647"}, {"1970-01-01 00:00:00", "NaN", "2038-01-19 03:14:07"}},
      {6, 3, 0, {"-2147483648"}, {"1901-12-13"}},
      {6, 7, 0, {"2021-03-05", "2021-03-06"}, {"1614902400", "1614988800"}},
      {6, 7, 0, {"05.03.2021", "2021-03-06"}, {"1614902400", "NaN"}},
      {6, 6, 0, {"2021-03-05"}, {"44260"}},
      {6, 7, 0, {"12:30"}, {"45000"}},
      {6, 8, 0, {"12:30"}, {"1970-01-01 12:30:00"}},
      {6, 8, 0, {"no date", "2021-03-05"}, {"NaN", "NaN"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Convert(c.type, c.op, c.a, c.rows, c.trim), c.expected) << c.type << "," << c.op << " " << c.rows[0];
  }
}

// The POSIX range check follows the rounding of the seconds (halves to even).
TEST(ColumnmillRows, DateRangeCheckedAfterRounding) {
  EXPECT_EQ(Convert(6, 2, 0, {"2147483647.4"}), Rows{"2038-01-19 03:14:07"});
  EXPECT_EQ(Convert(6, 2, 0, {"-2147483648.4"}), Rows{"1901-12-13 20:45:52"});
  // The tie lies between 2147483647 and the even 2147483648; it goes to the latter, which is past
  // the 32-bit limit. With .4 the value rounds back to the limit and is accepted.
  EXPECT_EQ(Convert(6, 2, 0, {"2147483647.5"}), Rows{"NaN"});
  EXPECT_EQ(Convert(6, 2, 0, {"0.5", "1.5"}), (Rows{"1970-01-01 00:00:00", "1970-01-01 00:00:02"}));
}

TEST(ColumnmillDates, MasksReadInTableOrder) {
  std::string mask;
  EXPECT_EQ(cm::DetectDateMask("21-03-05", &mask), 1614902400);
  EXPECT_EQ(mask, "%yy-%mm-%dd");
  EXPECT_EQ(cm::DetectDateMask("05.03.2021", &mask), 1614902400);
  EXPECT_EQ(mask, "%dd.%mm.%yyyy");
  // The slash form is read month first, and 10:00 adds 10 * 3600 = 36000 seconds.
  EXPECT_EQ(cm::DetectDateMask("03/05/21 10:00", &mask), 1614902400 + 36000);
  EXPECT_EQ(mask, "%mm/%dd/%yy %hh:%ii");
  // A result of -1 means no match or a date outside 1970 to 2038-01-19 03:14:07. The year 2000 is
  // a leap year, being divisible by 400, and 2100 is not. Single digits are accepted: "1:5" is
  // 3600 + 300 = 3900. Leftover or missing text fails.
  struct Case { const char* mask; const char* text; int64_t seconds; } cases[] = {
      {"%yyyy-%mm-%dd", "2024-02-29", 1709164800},  {"%yyyy-%mm-%dd", "2023-02-29", -1},
      {"%yyyy-%mm-%dd", "2000-02-29", 951782400},   {"%yyyy-%mm-%dd", "2100-02-29", -1},
      {"%yyyy-%mm-%dd", "2021-04-31", -1},          {"%yyyy-%mm-%dd", "1969-12-31", -1},
      {"%yyyy-%mm-%dd %hh:%ii:%ss", "2038-01-19 03:14:07", 2147483647},
      {"%yyyy-%mm-%dd %hh:%ii:%ss", "2038-01-19 03:14:08", -1},
      {"%yyyy-%mm-%dd", "2021-03-05x", -1},         {"%yyyy-%mm-%dd", "2021-03", -1},
      {"%hh:%ii", "24:00", -1},                     {"%hh:%ii", "1:5", 3900},
      {"", "1", -1},                                {"%hh", "", -1},
      {"%yyyy", "99999", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(cm::DateFromText(c.mask, c.text), c.seconds) << c.mask << " " << c.text;
  EXPECT_EQ(cm::DetectDateMask("tomorrow", &mask), -1);
  // Pins the number of masks, so adding or removing one needs a change here.
  EXPECT_EQ(cm::DateMaskTable().size(), 20u);
}

TEST(ColumnmillDates, TextRoundTrip) {
  // The step of 97 days plus 3607 seconds shifts both date and time of day. The 64-bit counter can
  // pass the last 32-bit value without overflow.
  for (int64_t s = -2147483648LL; s <= 2147483647LL; s += 86400LL * 97 + 3607) {
    const std::string text = cm::DateToText("%yyyy-%mm-%dd %hh:%ii:%ss", static_cast<int32_t>(s));
    // Negative seconds are only formatted, since DateFromText rejects dates before 1970.
    if (s >= 0) {
      EXPECT_EQ(cm::DateFromText("%yyyy-%mm-%dd %hh:%ii:%ss", text), s) << text;
    }
  }
  // Text between the placeholders is copied, including a lone percent sign at the end.
  EXPECT_EQ(cm::DateToText("%yy|%dd.%mm %hh-%ii-%ss%", 0), "70|01.01 00-00-00%");
}

// A cell is read whole, with a decimal comma; a cell that is no number is not read by its leading digits: its
// output stays empty, and an offset to a first row that is no number fails.
TEST(ColumnmillRows, CellsAreReadWhole) {
  // An empty optional marks a cell that is no number, whereas an empty or blank cell reads as 0.
  struct Case { const char* cell; std::optional<double> value; } cells[] = {
      {"4,7", 4.7},    {"0,5", 0.5},      {" 12.5 ", 12.5}, {"-6", -6},    {"1e+15", 1e15},  {"1e-20", 1e-20},
      {"", 0},         {"  ", 0},         {"NaN", NAN},     {"-Infinity", -INFINITY},            {"1T", {}},
      {"1,5k", {}},    {"2k2", {}},       {"1.2.3", {}},    {"1,234,5", {}}, {"4k7x", {}},   {"12 V", {}},
  };
  for (const Case& c : cells) {
    const std::optional<double> v = cm::ReadCell(c.cell);
    // ASSERT rather than EXPECT: a mismatch must end the test before *c.value is read from an
    // empty optional.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.cell;
    if (!v) continue;
    // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct result.
    if (std::isnan(*c.value)) {
      EXPECT_TRUE(std::isnan(*v)) << c.cell;
    } else {
      EXPECT_EQ(*v, *c.value) << c.cell;
    }
  }
  EXPECT_EQ(Convert(0, 0, 1, {"4,7", "4x7", "", "1.2.3"}, true), (Rows{"5.7", "(empty)", "1", "(empty)"}));
  // The unreadable first row has no output of its own, and the later rows give NaN because their
  // reference value is missing.
  EXPECT_EQ(Convert(0, 10, 0, {"4 V", "5", "7,5"}), (Rows{"(empty)", "NaN", "NaN"}));
  EXPECT_EQ(Convert(6, 7, 0, {"2021-03-05", "x"}), (Rows{"1614902400", "NaN"}));
}

TEST(ColumnmillRows, UnreadableLinesAreNamedBounded) {
  cm::UnreadableLines lines;
  lines.Add(3);
  EXPECT_EQ(cm::UnreadableLinesMessage(lines, true), "Line 3 is no number, its output is left empty!");
  EXPECT_EQ(cm::UnreadableLinesMessage(lines, false), "Line 3 is no number: nothing calculated!");
  for (size_t line = 4; line <= 1000000; ++line) lines.Add(line);
  EXPECT_EQ(cm::UnreadableLinesMessage(lines, true),
            "Lines 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 and 999988 more are no numbers, their outputs are left empty!");
}

TEST(ColumnmillRows, NthRootAndIntegerPart) {
  EXPECT_DOUBLE_EQ(cm::NthRoot(3, -27), -3);
  EXPECT_TRUE(std::isnan(cm::NthRoot(2, -4)));
  EXPECT_DOUBLE_EQ(cm::NthRoot(2, 16), 4);
  // NaN and infinities give 0 here, though the row operation 4,4 shows NaN for a NaN cell.
  EXPECT_EQ(cm::IntegerPart(NAN), 0);
  EXPECT_EQ(cm::IntegerPart(-INFINITY), 0);
  EXPECT_EQ(cm::IntegerPart(-2.9), -2);
  EXPECT_EQ(cm::IntegerPart(1e300), 1e300);
}

// Hostile values through every row operation: no crash, no undefined behaviour (the sanitizer build runs this),
// and every result is a number text or NaN.
TEST(ColumnmillRows, HostileValuesThroughEveryOperation) {
  // Includes values just past the 32-bit and 64-bit integer limits, the smallest positive double
  // and negative zero.
  const Rows rows = {"NaN", "+Infinity", "-Infinity", "1e308", "-1e308", "4.9e-324", "-0", "9223372036854775808",
                     "-9223372036854775809", "", "abc", "2147483648", "-2147483649", "1e19"};
  const double as[] = {0, -1, 1e308, -1e308, NAN, INFINITY, -INFINITY, 9.3e18, -9.3e18, 2};
  // Operation counts indexed by type; the zeros fill the types not looped over. A new operation is
  // covered only once its count is raised here.
  const int ops[] = {11, 13, 0, 0, 6, 0, 9};
  for (int type : {0, 1, 4, 6}) {
    for (int op = 0; op < ops[type]; ++op) {
      for (double a : as) {
        const Rows out = Convert(type, op, a, rows, true);
        for (size_t i = 0; i < rows.size(); ++i) {
          // Only a date text operation reads "abc"; for the others it is no number.
          const bool numberRead = rows[i] == "abc" && !(type == 6 && op >= 6);
          EXPECT_EQ(out[i] == "(empty)", numberRead) << type << op << rows[i];
          EXPECT_FALSE(out[i].empty()) << type << op;
        }
      }
    }
  }
  // Negative zero loses its sign.
  EXPECT_EQ(cm::FormatValue(-0.0, 3, false), "0.000");
  EXPECT_EQ(cm::FormatValue(1.5, 9, true), "1.5");
  // Trimming removes zeros only after the decimal point, so 100 does not shrink to 1.
  EXPECT_EQ(cm::FormatValue(100, 2, true), "100");
}
