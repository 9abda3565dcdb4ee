#include "ampcalc_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "valuetext.h"

namespace ampcalc {
namespace {

TEST(AmpcalcRead, StartsFromZeroWhateverCameBefore) {
  // A negative read must not turn the next unsigned text negative, and an empty text reads 0, not the last value.
  EXPECT_EQ(ReadValue("-5", 1).value, -5);
  const Reading after = ReadValue("5", 1);
  EXPECT_EQ(after.text, "5");
  EXPECT_EQ(after.value, 5);
  EXPECT_EQ(ReadValue("", 1).value, 0);
  EXPECT_EQ(ReadValue("-10k", 0).text, "10k");
  const Reading comma = ReadValue("4,7k", 0);
  EXPECT_EQ(comma.text, "4.7k");
  EXPECT_EQ(comma.value, 4700);
}

TEST(AmpcalcRead, InvalidTextIsRefusedWithOneMessage) {
  std::vector<std::string> seen;
  vt::SetMessageHandler([&](const std::string&, const std::string& text, int) { seen.push_back(text); });
  const Reading r = ReadValue("4x7", 0);
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.value, 0);
  EXPECT_FALSE(ReadValue("4,7k", 0).refused);
  EXPECT_FALSE(ReadValue("", 0).refused);
  // A refused row ends the sum and leaves every row as typed.
  std::vector<SummingRow> rows = {{"10,0k", "1"}, {"10k", "1.2.3"}};
  EXPECT_FALSE(SumInputs(10e3, rows).has_value());
  EXPECT_EQ(rows[0].resistance, "10,0k");
  vt::SetMessageHandler(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{vt::kInvalidCharactersMessage, vt::kInvalidCharactersMessage}));
}

TEST(AmpcalcMixed, OutputOfTheThreeModes) {
  struct Case {
    MixedInputs in;
    double ua;
  } cases[] = {
      // Starting values: Up = 3, Ua = -0.666667 + 3.666667 * 2.5.
      {{-0.666667, 3, 3, 10e3, 15e3, 10e3, 10e3}, 8.5000005},
      // Uref equal to U+ bypasses the divider whatever Rs and Rd are.
      {{0, 2, 2, 10e3, 10e3, 1e6, 1}, 4},
      // Inverting: U+ and Uref at 0 gives -Rf/R1.
      {{1, 0, 0, 10e3, 47e3, 10e3, 10e3}, -4.7},
      // Differential with equal ratios: Ua = (U+ - U-) * Rf/R1 when Uref is 0 and Rd/Rs = Rf/R1.
      {{1, 1.5, 0, 10e3, 20e3, 10e3, 20e3}, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(MixedOutput(c.in), c.ua, 1e-9) << c.in.uMinus << " " << c.in.uPlus;
  EXPECT_EQ(ValueText(MixedOutput(cases[0].in), 1), "8.500000");
  EXPECT_EQ(ValueText(-4.7, 1), "-4.7");  // mended: 15 significant digits, not the binary noise of 18 decimals
}

TEST(AmpcalcSumming, StartingRowsAndSignsAcrossRows) {
  std::vector<SummingRow> rows = {{"10000", "1.0"}, {"20000", "2.0"}, {"30000", "3.0"}};
  EXPECT_EQ(SummingText(*SumInputs(10e3, rows)), "-3.000");
  EXPECT_EQ(rows[1].resistance, "20k");
  EXPECT_EQ(rows[1].voltage, "2");

  // Alternating signs: a negative row must leave no sign on the next one.
  std::vector<SummingRow> mixed = {{"10k", "-1"}, {"10k", "2"}, {"10k", "-4"}, {"10k", "8"}, {"-10k", "1,5"}};
  EXPECT_EQ(SummingText(*SumInputs(10e3, mixed)), "-6.500");
  EXPECT_EQ(mixed[4].resistance, "10k");
  EXPECT_EQ(mixed[4].voltage, "1.5");
  EXPECT_EQ(mixed[2].voltage, "-4");
}

TEST(AmpcalcSumming, ZeroResistanceGivesInfinityOrNaN) {
  std::vector<SummingRow> positive = {{"0", "1"}};
  std::vector<SummingRow> negative = {{"0", "-1"}};
  std::vector<SummingRow> none = {{"0", "0"}};
  EXPECT_EQ(SummingText(*SumInputs(10e3, positive)), "-Infinity");
  EXPECT_EQ(SummingText(*SumInputs(10e3, negative)), "+Infinity");
  EXPECT_EQ(SummingText(*SumInputs(10e3, none)), "NaN");
}

TEST(AmpcalcLineMenu, DeleteOnlyForASelectedRowOfSeveral) {
  struct Case {
    int selected, rows, menu;
  } cases[] = {{-1, 3, kMenuAddOnly}, {0, 1, kMenuAddOnly}, {1, 3, kMenuAddDelete}, {-1, 1, kMenuAddOnly}};
  for (const Case& c : cases) EXPECT_EQ(LineMenu(c.selected, c.rows), c.menu) << c.selected << " " << c.rows;
}

TEST(AmpcalcLowZ, TNetworkAndPlainInverter) {
  const LowZDesign d = DesignLowZ(100e3, 2);
  EXPECT_TRUE(d.tNetwork);
  EXPECT_EQ(ValueText(d.ra), "50k");
  EXPECT_EQ(ValueText(d.rb), "50k");
  EXPECT_EQ(ValueText(d.rc), "25k");
  EXPECT_EQ(ValueText(d.r2), "200k");
  EXPECT_EQ(ValueText(d.gain), "2");

  const LowZDesign near = DesignLowZ(100e3, 1.02);
  EXPECT_TRUE(near.tNetwork);
  EXPECT_EQ(ValueText(near.rc), "1.25M");
  EXPECT_EQ(ValueText(near.gain), "1.02");

  const LowZDesign limit = DesignLowZ(100e3, kPlainInverterLimit);
  EXPECT_FALSE(limit.tNetwork);
  EXPECT_EQ(ValueText(limit.r2), "101k");
  EXPECT_EQ(ValueText(limit.gain), "1.01");
}

}  // namespace
}  // namespace ampcalc
