#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "bridgecalc_calc.h"
#include "columnpaste.h"
#include "numbertext.h"

namespace {

using namespace bridgecalc;

// 15 V / -15 V, Rv1 = Rv2 = 100, R1 = 10k, R2 = R3 = 8k2, R4 = 10k.
BridgeCircuit Defaults() { return BridgeCircuit{15, -15, 100, 100, 10000, 8200, 8200, 10000}; }

TEST(BridgeVoltages, DefaultsGiveTheShownTexts) {
  BridgeVoltages b;
  ASSERT_EQ(CalcVoltages(Defaults(), b), BridgeError::kNone);
  const VoltageTexts t = FormatVoltages(b, -1);
  EXPECT_EQ(t.v, "-2.903226");
  EXPECT_EQ(t.xv, "2.90323");
  EXPECT_EQ(t.vp, "-1.4516");
  EXPECT_EQ(t.vn, "1.4516");
  EXPECT_EQ(t.ubPlus, "14.6774");
  EXPECT_EQ(t.ubMinus, "-14.6774");
  EXPECT_EQ(t.current, "0.003226");
  EXPECT_EQ(t.total, "9300.00");
  EXPECT_EQ(vt::WriteNumber(b.powers[kPowerR1], 5), "0.02601");
  // The powers add up to the power the supply delivers.
  double sum = 0;
  for (double p : b.powers) sum += p;
  EXPECT_NEAR(sum, 30 * b.current, 1e-12);
}

TEST(BridgeVoltages, RefusesNoVoltageAndResistorsOfZeroOrBelow) {
  BridgeVoltages b;
  BridgeCircuit c = Defaults();
  c.ubMinus = 15;
  EXPECT_EQ(CalcVoltages(c, b), BridgeError::kNoVoltage);
  for (double BridgeCircuit::*r : {&BridgeCircuit::r1, &BridgeCircuit::r2, &BridgeCircuit::r3, &BridgeCircuit::r4}) {
    c = Defaults();
    c.*r = 0;
    EXPECT_EQ(CalcVoltages(c, b), BridgeError::kBadResistor);
    c.*r = -5;
    EXPECT_EQ(CalcVoltages(c, b), BridgeError::kBadResistor);
  }
  // Series resistors may be left out.
  c = Defaults();
  c.rv1 = c.rv2 = 0;
  ASSERT_EQ(CalcVoltages(c, b), BridgeError::kNone);
  EXPECT_DOUBLE_EQ(b.ubPlus, 15);
  EXPECT_DOUBLE_EQ(b.ubMinus, -15);
}

TEST(BridgeSolve, ZeroVoltageBalancesTheBridge) {
  double r = 0;
  ASSERT_EQ(SolveVariable(Defaults(), kVariableR2, 0, r), BridgeError::kNone);
  EXPECT_EQ(vt::WriteNumber(r, 1), "12195.1");  // R1·R4/R3
  ASSERT_EQ(SolveVariable(Defaults(), kVariableR3, 0, r), BridgeError::kNone);
  EXPECT_NEAR(r, 10000.0 * 10000 / 8200, 1e-9);
}

// The solved resistor put into the bridge gives the wanted voltage, however large the series resistors are.
TEST(BridgeSolve, SolvedBridgeGivesTheWantedVoltage) {
  struct Case { double rv1, rv2, r1, r4, v; int variable; };
  for (const Case& k : {Case{100, 100, 10000, 10000, -2.9, kVariableR2}, Case{1e6, 2e6, 10000, 10000, 0.004, kVariableR2},
                        Case{47000, 0, 10000, 22000, -0.5, kVariableR3}, Case{1e5, 1e5, 4700, 4700, 0.01, kVariableBoth},
                        Case{0, 0, 4700, 4700, 3, kVariableBoth}, Case{5e5, 5e5, 1000, 3300, 0.02, kVariableR3}}) {
    SCOPED_TRACE(testing::Message() << "Rv " << k.rv1 << "/" << k.rv2 << " V " << k.v << " var " << k.variable);
    BridgeCircuit c{12, -12, k.rv1, k.rv2, k.r1, 8200, 8200, k.r4};
    double r = 0;
    ASSERT_EQ(SolveVariable(c, k.variable, k.v, r), BridgeError::kNone);
    if (k.variable & kVariableR2) c.r2 = r;
    if (k.variable & kVariableR3) c.r3 = r;
    BridgeVoltages b;
    ASSERT_EQ(CalcVoltages(c, b), BridgeError::kNone);
    EXPECT_NEAR(b.v, k.v, 1e-9 * std::fabs(k.v));
  }
}

TEST(BridgeSolve, RefusesWhatNoResistorReaches) {
  double r = 0;
  BridgeCircuit c = Defaults();
  c.r4 = 4700;
  EXPECT_EQ(SolveVariable(c, kVariableBoth, 0, r), BridgeError::kUnequalR1R4);
  // More than the voltage across the bridge, or exactly the pole of the formula.
  EXPECT_EQ(SolveVariable(Defaults(), kVariableR2, 40, r), BridgeError::kUnreachable);
  EXPECT_EQ(SolveVariable(Defaults(), kVariableR3, -40, r), BridgeError::kUnreachable);
  EXPECT_EQ(SolveVariable(Defaults(), kVariableBoth, 30, r), BridgeError::kUnreachable);
  c = Defaults();
  c.ubPlus = c.ubMinus;
  EXPECT_EQ(SolveVariable(c, kVariableR2, 1, r), BridgeError::kNoVoltage);
}

TEST(BridgeList, ConvertsRowsUntilTheFirstFailingOne) {
  const std::vector<std::string> rows = {"8200.000000", "10000.000000", "0.000000", "9000.000000"};
  ListResult u = VoltagesOfList(Defaults(), true, true, -1, rows);
  EXPECT_EQ(u.error, BridgeError::kBadResistor);
  ASSERT_EQ(u.outputs.size(), 2u);
  EXPECT_EQ(u.outputs[0], "2.903226");
  EXPECT_EQ(u.outputs[1], "0.000000");
  // Only R2 follows the list: R3 keeps 8k2.
  u = VoltagesOfList(Defaults(), true, false, 1, {"8200"});
  EXPECT_EQ(u.outputs, std::vector<std::string>{"-2.903226"});

  // Resistor solve: the list holds x·V.
  ListResult r = ResistorsOfList(Defaults(), kVariableR2, -1, {"0", "2.903226", "99"});
  EXPECT_EQ(r.error, BridgeError::kUnreachable);
  ASSERT_EQ(r.outputs.size(), 2u);
  EXPECT_EQ(r.outputs[0], "12195.121951");
  EXPECT_NEAR(vt::ReadNumber(r.outputs[1]), 8200, 1e-3);
  EXPECT_EQ(ResistorsOfList(Defaults(), kVariableR2, 0, {"1"}).error, BridgeError::kZeroFactor);
  // A pasted value beyond the range of numbers stops the list with a message, never a "NaN" row.
  EXPECT_EQ(VoltagesOfList(Defaults(), true, false, -1, {"+Infinity"}).error, BridgeError::kOutOfRange);
  EXPECT_EQ(ResistorsOfList(Defaults(), kVariableR2, -1, {"+Infinity"}).error, BridgeError::kUnreachable);
}

// A pasted line is value text: prefixes and a decimal comma count, what the value text refuses is no value.
TEST(BridgeList, PastedLinesReadAsValueText) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"2k2", 2200},     {"1k", 1000},       {"1,5k", 1500},  {"4,7", 4.7},   {"-6", -6},
      {"8200", 8200},    {" 10k ", 10000},   {"1e+15", 1e15}, {"1T", 1e12},   {"100Ω", 100},
      {"Hz", 0},         {"4x7", std::nullopt}, {"1e400", std::nullopt}, {"10 k", std::nullopt}, {"100 Ohm", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ReadListValue(text), want) << text;
}

// Cells keep at least 6 significant digits: a small pasted value reads back as itself and the solve uses it; an
// ordinary value keeps its 6 decimals.
TEST(BridgeList, SmallValuesKeepTheirDigits) {
  const std::pair<double, const char*> cells[] = {
      {4700, "4700.000000"},      {2.5, "2.500000"},          {0.5, "0.500000"},         {0, "0.000000"},
      {2e-3, "0.00200000"},       {1.5e-6, "0.00000150000"},  {-1.5e-6, "-0.00000150000"}, {1e-7, "0.000000100000"},
      {4.7e-13, "0.000000000000470000"},
  };
  for (const auto& [x, text] : cells) {
    EXPECT_EQ(ListCellText(x), text) << x;
    EXPECT_NEAR(vt::ReadNumber(ListCellText(x)), x, std::fabs(x) * 1e-6) << x;
  }
  const tk::ColumnRows rows = tk::SplitColumnText("1µ5\n100n\n2m", ListCellText, ReadListValue);
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"0.00000150000", "0.000000100000", "0.00200000"}));
  // Wanted voltages of 1.5 µV and 100 nV: both solved resistors lie just off the balance point, apart.
  const ListResult r = ResistorsOfList(Defaults(), kVariableR2, 1, rows.rows);
  ASSERT_EQ(r.error, BridgeError::kNone);
  ASSERT_EQ(r.outputs.size(), 3u);
  EXPECT_NE(r.outputs[0], r.outputs[1]);
  double balanced = 0;
  ASSERT_EQ(SolveVariable(Defaults(), kVariableR2, 0, balanced), BridgeError::kNone);
  for (const std::string& out : r.outputs) EXPECT_NE(vt::ReadNumber(out), balanced) << out;
}

TEST(BridgeTexts, ColumnTitleAndTrackBarInteger) {
  EXPECT_EQ(SolvedColumnTitle(true, true), "Output R2+R3");
  EXPECT_EQ(SolvedColumnTitle(true, false), "Output R2");
  EXPECT_EQ(SolvedColumnTitle(false, true), "Output R3");
  struct Case { const char* text; int value; };
  for (const Case& k : {Case{"8200", 8200}, Case{"8200.9", 8200}, Case{"12k", 12}, Case{"", 0}, Case{"abc", 0},
                        Case{"1e300", INT_MAX}, Case{"-1e300", INT_MIN}, Case{"NaN", 0}})
    EXPECT_EQ(LeadingInteger(k.text), k.value) << k.text;
}

}  // namespace
