/*
 * Checks the calculation functions without opening a window, mostly through lists of cases that
 * pair an input with its expected result. The cases cover both directions, rings to value and
 * typed text to rings, and the ends of the ranges where a result is clamped or refused. The last
 * two tests also run through the value text and E-series code that the module calls, so a change
 * there can fail them too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bandreader_calc.h"

namespace {

using namespace bandreader;

// Digit cells carry only a background and no text. Rows 8 and 9 appear both as digit and as
// multiplier because the two colours differ, and {4, 5} and {9, 6} stand for cells without an
// entry.
TEST(ColourTable, CellsCarryTheRingColours) {
  struct Case { int row, column; bool coloured; uint32_t back, front; const char* text; };
  for (const Case& k : std::vector<Case>{{0, 0, false, 0xFFFFFF, 0, "0"}, {1, 2, true, 0x8C6300, 0, ""},
                                         {8, 3, true, 0xB9B9B9, 0, ""}, {9, 1, true, 0xFFFFFF, 0, ""},
                                         {0, 4, true, 0x000000, 0xFFFFFF, "1"}, {3, 4, true, 0xFFAF00, 0, "1k"},
                                         {8, 4, true, 0xDCDC00, 0, "0.1"}, {9, 4, true, 0xDCDCDC, 0, "0.01"},
                                         {6, 5, true, 0x0000FF, 0xFFFFFF, "0.25%"}, {5, 5, true, 0x00FF00, 0, "0.5%"},
                                         {9, 5, true, 0xDCDCDC, 0, "10%"}, {4, 5, false, 0xFFFFFF, 0, ""},
                                         {7, 6, true, 0xA146FF, 0xFFFFFF, "± 5"}, {8, 6, true, 0xB9B9B9, 0, "± 1"},
                                         {9, 6, false, 0xFFFFFF, 0, ""}}) {
    // Adds the row and column to a failure, since all cases share the same checks.
    SCOPED_TRACE(testing::Message() << k.row << "," << k.column);
    const Cell c = ColourCell(k.row, k.column);
    EXPECT_EQ(c.coloured, k.coloured);
    EXPECT_EQ(c.back, k.back);
    EXPECT_EQ(c.front, k.front);
    EXPECT_EQ(c.text, k.text);
  }
}

// The calls work on one state in turn. A refused call must leave it alone, which the later steps
// build on.
TEST(Rings, ClicksAreRefusedWhereNoRingCanBe) {
  RingState s;  // 4 rings, 4.7 kΩ
  EXPECT_FALSE(SetRingFromCell(s, 3, kColumnRing1)) << "no first ring with 4 rings";
  EXPECT_FALSE(SetRingFromCell(s, 0, kColumnRing2)) << "black first ring";
  EXPECT_FALSE(SetRingFromCell(s, 3, kColumnTol)) << "orange has no tolerance";
  EXPECT_FALSE(SetRingFromCell(s, 1, kColumnTk));
  EXPECT_FALSE(SetRingFromCell(s, 1, kColumnNumber));
  // Set directly, so the digits do not move as they would with SwitchRingCount.
  s.ringCount = 5;
  EXPECT_FALSE(SetRingFromCell(s, 0, kColumnRing1));
  // Black is allowed here because this column is now the second ring.
  EXPECT_TRUE(SetRingFromCell(s, 0, kColumnRing2));
  EXPECT_TRUE(SetRingFromCell(s, 9, kColumnTol));
  EXPECT_EQ(s.tolIndex, 9);
}

// The fields of RingState are count, d1, d2, d3, multiplier and tolerance. 4700 appears as 47 x100
// and as 470 x10: same value, different SMD codes.
TEST(Rings, ValueAndSmdCode) {
  struct Case { RingState s; const char* value; const char* smd; double ohms; };
  for (const Case& k : std::vector<Case>{{RingState{4, 0, 4, 7, 2, 1}, "4700", "472", 4700},
                                         {RingState{4, 0, 4, 7, 8, 1}, "4.7", "4R7", 4.7},
                                         {RingState{4, 0, 4, 7, 9, 1}, ".47", "R47", 0.47},
                                         {RingState{5, 4, 7, 0, 1, 1}, "4700", "4701", 4700},
                                         {RingState{5, 4, 7, 5, 0, 1}, "475", "4750", 475},
                                         {RingState{5, 4, 7, 5, 8, 1}, "47.5", "47R5", 47.5},
                                         {RingState{5, 4, 7, 5, 9, 1}, "4.75", "4R75", 4.75},
                                         {RingState{5, 1, 0, 0, 7, 1}, "1000000000", "1007", 1e9}}) {
    EXPECT_EQ(RingsToValue(k.s), k.value);
    EXPECT_EQ(SmdCodeFromRings(k.s), k.smd);
    // Allows a few units in the last place, as 4.7 and 0.47 have no exact double.
    EXPECT_DOUBLE_EQ(RingValue(k.s), k.ohms) << k.value;
  }
}

// The last two cases sit at the ends of the multiplier sequence, where the value does change: 47
// x0.01 becomes 470 x0.01, so 0.47 turns into 4.7, and 990 x10M becomes 99 x10M.
TEST(Rings, SwitchingTheRingCountKeepsTheValue) {
  struct Case { RingState from; RingState to; };
  for (const Case& k : std::vector<Case>{
           {RingState{4, 0, 4, 7, 2, 1}, RingState{5, 4, 7, 0, 1, 1}},  // 4.7k: x100 -> x10
           {RingState{5, 4, 7, 0, 1, 1}, RingState{4, 4, 4, 7, 2, 1}},
           {RingState{4, 0, 4, 7, 0, 1}, RingState{5, 4, 7, 0, 8, 1}},  // 47: x1 -> x0.1
           {RingState{4, 0, 4, 7, 8, 1}, RingState{5, 4, 7, 0, 9, 1}},  // 4.7: gold -> silver
           {RingState{5, 4, 7, 0, 9, 1}, RingState{4, 4, 4, 7, 8, 1}},  // 4.7: silver -> gold
           {RingState{5, 4, 7, 0, 8, 1}, RingState{4, 4, 4, 7, 0, 1}},  // 47: gold -> x1
           {RingState{4, 0, 4, 7, 9, 1}, RingState{5, 4, 7, 0, 9, 1}},  // 0.47 cannot be shown: x0.01 stays
           {RingState{5, 9, 9, 0, 7, 1}, RingState{4, 9, 9, 9, 7, 1}}}) {  // x10M stays
    RingState s = k.from;
    SwitchRingCount(s, k.to.ringCount);
    SCOPED_TRACE(RingsToValue(k.from));
    EXPECT_EQ(s.ringCount, k.to.ringCount);
    // Compares the shown texts and not each digit, because d1 has no meaning with 4 rings.
    EXPECT_EQ(RingsToValue(s), RingsToValue(k.to));
    EXPECT_EQ(s.multIndex, k.to.multIndex);
  }
}

TEST(Rings, TypedValues) {
  // The digits default to 0, so cases that end in an error need only the outcome.
  struct Case { const char* text; int rings; RingOutcome outcome; int d1 = 0, d2 = 0, d3 = 0, mult = 0; };
  const auto R = RingOutcome::kRings;
  // 400 digits exceed the range of a double and test the non-finite branch. The string must
  // outlive the case list, which keeps only a pointer to it.
  const std::string nines(400, '9');
  for (const Case& k : std::vector<Case>{
           {"4,7", 4, R, 0, 4, 7, 8}, {"0.47", 4, R, 0, 4, 7, 9}, {"4700", 4, R, 0, 4, 7, 2},
           {"47", 4, R, 0, 4, 7, 0}, {"1", 4, R, 0, 1, 0, 8}, {"10", 4, R, 0, 1, 0, 0}, {"4.70", 4, R, 0, 4, 7, 8},
           {"00470", 4, R, 0, 4, 7, 1}, {"4.75", 5, R, 4, 7, 5, 9}, {"475", 5, R, 4, 7, 5, 0},
           {"4750", 5, R, 4, 7, 5, 1}, {"100", 5, R, 1, 0, 0, 0}, {"10", 5, R, 1, 0, 0, 8},
           {"1000000000", 5, R, 1, 0, 0, 7}, {"99000000", 4, R, 0, 9, 9, 6}, {"990000000", 4, R, 0, 9, 9, 7},
           {"10000000000", 5, RingOutcome::kTooHigh}, {"9900000000", 4, RingOutcome::kTooHigh},
           {"0.047", 4, RingOutcome::kTooSmall}, {"0.99", 5, RingOutcome::kTooSmall},
           {"475", 4, RingOutcome::kAskFiveRings}, {"4750", 4, RingOutcome::kAskFiveRings},
           {"4705", 4, RingOutcome::kNotShowable}, {"4751", 5, RingOutcome::kNotShowable},
           {"100.5", 5, RingOutcome::kNotShowable}, {"4.75", 4, RingOutcome::kAskFiveRings},
           {"4k7", 4, RingOutcome::kInvalidCharacters}, {"-47", 4, RingOutcome::kInvalidCharacters},
           {"4 7", 5, RingOutcome::kInvalidCharacters}, {"", 4, RingOutcome::kInvalid},
           {"0", 4, RingOutcome::kInvalid}, {"0.0", 5, RingOutcome::kInvalid}, {"1.2.3", 4, RingOutcome::kInvalid},
           {".", 4, RingOutcome::kInvalid}, {nines.c_str(), 5, RingOutcome::kTooHigh}}) {
    SCOPED_TRACE(testing::Message() << k.text << " with " << k.rings << " rings");
    const RingAnalysis a = AnalyseValue(k.text, k.rings);
    // Stops the whole test at a wrong outcome, as the digits would mean nothing then.
    ASSERT_EQ(a.outcome, k.outcome);
    // The digits of a failed analysis may be partly filled in and are not compared.
    if (k.outcome != R) continue;
    EXPECT_EQ(a.d1, k.d1);
    EXPECT_EQ(a.d2, k.d2);
    EXPECT_EQ(a.d3, k.d3);
    EXPECT_EQ(a.multIndex, k.mult);
  }
  // Only kNotShowable puts the ring count into its message.
  EXPECT_EQ(OutcomeText(RingOutcome::kNotShowable, 4), "Eingegebener Wert mit 4 Ringen nicht darstellbar!");
  EXPECT_EQ(OutcomeText(RingOutcome::kTooHigh, 5), "Eingegebener Wert zu hoch!");
}

TEST(ValueText, NormalisesToAnSiPrefix) {
  struct Case { const char* text; const char* shown; double value; };
  for (const Case& k : std::vector<Case>{{"4700", "4.7k", 4700}, {"470", "470", 470}, {".47", "470m", 0.47},
                                         {"4.75", "4.75", 4.75}, {"1000000000", "1G", 1e9},
                                         {"12345678", "12.345678M", 12345678}, {".10", "100m", 0.1}}) {
    // Starts at 0 so that the later check proves the call has stored the number it read.
    double value = 0;
    EXPECT_EQ(vt::NormalizeSIValue(k.text, value, 0, -1, ValueTextOptions()), k.shown) << k.text;
    EXPECT_DOUBLE_EQ(value, k.value) << k.text;
  }
  EXPECT_EQ(BandValueText(0.0047), "4.7m");
  EXPECT_EQ(BandValueText(0), "");
  // 1% of 4700 is 47, giving 4653 and 4747. The flag decides whether a blank follows the sign.
  EXPECT_EQ(LowerLimitText(4700, 1, true), "≥ 4.653k");
  EXPECT_EQ(UpperLimitText(4700, 1, false), "≤4.747k");
  EXPECT_EQ(LowerLimitText(0.47, 10, false), "≥423m");
  EXPECT_EQ(UpperLimitText(1e9, 10, false), "≤1.1G");
}

// 4700 and 0.47 give the same series because only the digits count, not the decade. 4750 is in E96
// but not in E24, and 4800 is in none.
TEST(ESeries, MembershipOfTheValue) {
  EXPECT_EQ(ESeriesMembership(4700), " E6 E12 E24 E192");
  EXPECT_EQ(ESeriesMembership(4750), " E96 E192");
  EXPECT_EQ(ESeriesMembership(4800), "-");
  EXPECT_EQ(ESeriesMembership(0.47), " E6 E12 E24 E192");
  // Zero never reaches the series search and gives the same "-" as a value found in no series.
  EXPECT_EQ(ESeriesMembership(0), "-");
}

}  // namespace
