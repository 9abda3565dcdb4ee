/*
 * Checks the divider's arithmetic without opening a window: tap voltages from resistors, resistors
 * from tap voltages, the text for the combination finder and the potentiometer values. Most
 * results are compared as the texts the window shows, so rounding and the number of decimals are
 * tested along with the value. The cases are independent of each other and share no state.
 */
#include <gtest/gtest.h>

#include "dividercalc_calc.h"

namespace {

using namespace dividercalc;

// The order is R1 to R4, then Uin and Ugnd. R1 lies at the Ugnd end: 30 V over 15000 ohms gives 2
// mA, and 7500 ohms lift U3 from -15 V to 0 V.
Chain Defaults() { return Chain{7500, 125, 125, 7250, 15, -15}; }

TEST(DividerVoltages, DefaultsGiveTheShownTexts) {
  Taps t;
  ASSERT_EQ(CalcTapVoltages(Defaults(), t), DividerError::kNone);
  EXPECT_EQ(TapText(t.u3), "0.000");
  EXPECT_EQ(TapText(t.u2), "0.250");
  EXPECT_EQ(TapText(t.u1), "0.500");
  EXPECT_EQ(CurrentText(ChainCurrent(Defaults())), "0.00200");
  EXPECT_EQ(TotalText(ChainTotal(Defaults())), "15000.0");
  // With a total of 0 there is no current to divide by: the taps report an error and the current
  // reads 0.
  EXPECT_EQ(CalcTapVoltages(Chain{0, 0, 0, 0, 15, 0}, t), DividerError::kNoTotal);
  EXPECT_EQ(ChainCurrent(Chain{0, 0, 0, 0, 15, 0}), 0);
  // 2e300 V over 1e-300 ohms exceeds the range of a double, which has to come back as an error and
  // not as infinity.
  EXPECT_EQ(CalcTapVoltages(Chain{1e-300, 0, 0, 0, 1e300, -1e300}, t), DividerError::kOutOfRange);
}

// One request and its expected answer; given matters to the given total mode, and the other rows
// leave it at 0.
struct ResistorCase {
  const char* name;
  ScaleMode mode;
  Chain chain;
  Taps taps;
  double given;
  DividerError error;
  const char* r1; const char* r2; const char* r3; const char* r4;
  bool negative;
};

TEST(DividerResistors, ScalesTheTapsInEachMode) {
  // 15 V over 15000 ohms, so keeping this total makes each volt between two taps worth 1000 ohms.
  // With U1 = 5 and U2 = 6, R3 becomes (5 - 6) * 1000 = -1000.
  const Chain total15k{2500, 2500, 5000, 5000, 15, 0};
  for (const ResistorCase& k : std::vector<ResistorCase>{
           {"present total kept, U2 0 becomes the middle", ScaleMode::kKeepTotal, total15k, {10, 0, 2}, 0,
            DividerError::kNone, "2000.0", "4000.0", "4000.0", "5000.0", false},
           {"potentiometer locked: the defaults come back", ScaleMode::kLockedPot, Defaults(), {0.5, 0.25, 0}, 0,
            DividerError::kNone, "7500.0", "125.0", "125.0", "7250.0", false},
           {"potentiometer locked without R2: all 0", ScaleMode::kLockedPot, Chain{7500, 0, 125, 7250, 15, -15},
            {0.5, 0.25, 0}, 0, DividerError::kNone, "0.0", "0.0", "0.0", "0.0", false},
           {"potentiometer locked, U1 = U3: all 0", ScaleMode::kLockedPot, Defaults(), {2, 1, 2}, 0,
            DividerError::kNone, "0.0", "0.0", "0.0", "0.0", false},
           {"given total", ScaleMode::kGivenTotal, total15k, {10, 6, 2}, 30000, DividerError::kNone, "4000.0",
            "8000.0", "8000.0", "10000.0", false},
           {"U1 below U2: negative R3, still calculated", ScaleMode::kKeepTotal, total15k, {5, 6, 2}, 0,
            DividerError::kNone, "2000.0", "4000.0", "-1000.0", "10000.0", true},
           {"given total below 0", ScaleMode::kGivenTotal, total15k, {10, 6, 2}, -1000,
            DividerError::kNegativeTotal, "0.0", "0.0", "0.0", "0.0", false},
           {"Uin equal to Ugnd", ScaleMode::kKeepTotal, Chain{1, 1, 1, 1, 5, 5}, {4, 3, 2}, 0,
            DividerError::kNoVoltage, "0.0", "0.0", "0.0", "0.0", false}}) {
    SCOPED_TRACE(k.name);
    ResistorRequest q;
    q.mode = k.mode;
    q.chain = k.chain;
    q.taps = k.taps;
    q.givenTotal = k.given;
    const ResistorResult r = CalcResistors(q);
    EXPECT_EQ(r.error, k.error);
    EXPECT_EQ(ResistorText(r.r1), k.r1);
    EXPECT_EQ(ResistorText(r.r2), k.r2);
    EXPECT_EQ(ResistorText(r.r3), k.r3);
    EXPECT_EQ(ResistorText(r.r4), k.r4);
    EXPECT_EQ(r.negative, k.negative);
  }
}

TEST(DividerResistors, ZeroWiperVoltageIsTheMiddleOfU1AndU3) {
  ResistorRequest q;
  q.chain = Defaults();  // Ugnd -15: 0 V at the wiper cannot be asked for
  q.taps = {4, 0, 1};
  const ResistorResult r = CalcResistors(q);
  EXPECT_TRUE(r.u2Replaced);
  EXPECT_EQ(TapText(r.u2), "2.500");
  // A tiny voltage still counts as entered; the middle, here (4 + 1) / 2 = 2.5, stands in for 0.
  q.taps.u2 = 1e-9;
  EXPECT_FALSE(CalcResistors(q).u2Replaced);
}

// The start argument of the combination finder: the field's value text as a plain number.
TEST(DividerHandOver, ArgumentIsTheValueAsPlainNumber) {
  // An empty second text means that nothing is handed over, as for 0, a negative value, a
  // malformed number or one too large for a double.
  const std::pair<const char*, const char*> cases[] = {
      {"1.5k", "1500"}, {"500m", "0.5"}, {"1,5k", "1500"}, {"2k2", "2200"}, {"7250", "7250"}, {"4,7", "4.7"},
      {"1e+15", "1e+15"},                {"0", ""},        {"-15", ""},     {"4x7", ""},      {"", ""},
      {"1e400", ""},    {"1p", ""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(CombinationArgumentOf(text), want) << text;
}

TEST(DividerPotentiometer, MenuValuesAndHalves) {
  struct Case { int item; int value; };
  // Items 0 and 38 lie just outside the menu and give 0, the same value as item 1.
  for (const Case& k : {Case{1, 0}, Case{2, 10}, Case{5, 25}, Case{7, 50}, Case{8, 100}, Case{24, 47000},
                        Case{30, 470000}, Case{37, 5000000}, Case{0, 0}, Case{38, 0}})
    EXPECT_EQ(PotValue(k.item), k.value) << k.item;
  EXPECT_EQ(PotHalfText("47000"), "23500");
  EXPECT_EQ(PotHalfText("47"), "23.5");
  EXPECT_EQ(PotHalfText("0"), "0");
  // Current squared times resistance: 0.002 * 0.002 * 125 = 0.0005 W.
  EXPECT_EQ(PowerText(0.002, 125), "Current power on focussed R:\n0.00050 W");
}

}  // namespace
