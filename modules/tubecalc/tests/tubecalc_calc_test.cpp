/*
 * Checks the tube calculator's arithmetic and its table text handling without opening a window.
 * The amplifier tests share one tube and compare rounded results with values worked out from the
 * formulas, including the frequency response and its mapping to an axis and pixels. The table
 * tests go from splitting text into rows, through the entry checks for one row, to reading a whole
 * file and wording the message about refused lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "numbertext.h"
#include "tubecalc_calc.h"

namespace tc = tubecalc;

namespace {
// With Ra = 100000 and Rk = 1500 this tube gives the sum 62500 + 100000 + 101·1500 = 314000, which
// recurs below as the divisor of the gain.
const tc::PreampTube kTube{62500, 100, 0.0016, 1.6f, 1.6f};
}

TEST(Preamp, StatedDefaultsAndLoad) {
  const tc::PreampResult r = tc::AnodeFollower(kTube, 100000, 100000, 1500, 250);
  ASSERT_TRUE(r.valid);
  // 100·100000 / 314000 = 31.847 without a cathode capacitor; with the cathode bypassed the
  // 101·1500 drops out and 1e7 / 162500 = 61.538.
  EXPECT_EQ(vt::WriteNumber(r.a0, 3), "31.847");
  EXPECT_EQ(vt::WriteNumber(r.a1, 3), "61.538");
  EXPECT_EQ(vt::WriteNumber(r.a0dB, 3), vt::WriteNumber(20 * std::log10(1e7 / 314000.0), 3));
  // 62500 + 101·1500 = 214000, the resistance without the anode resistor.
  EXPECT_EQ(r.riDC, 214000);
  // 62500 parallel to 100000 is 38461.5, rounded to a whole number.
  EXPECT_EQ(r.rout1, 38462);
  // 100000 parallel to 440000 is 81481.48; with the load switched off the second resistor is
  // ignored.
  EXPECT_EQ(tc::EffectiveLoad(100000, true, 440000), 81481);
  EXPECT_EQ(tc::EffectiveLoad(100000, false, 440000), 100000);
  const tc::PreampResult k = tc::CathodeFollower(kTube, 1500);
  EXPECT_EQ(k.rout0, 438);  // 62500·1500 / (62500 + 101·1500)
  EXPECT_EQ(vt::WriteNumber(k.a0, 3), "0.701");  // 100·1500 / 214000
}

TEST(Preamp, Plausibility) {
  // The last column is the number of the field to complain about, 0 if the input is plausible. A
  // supply of 50 just passes and 49 does not. In the row of ones the missing load is reported
  // ahead of the low supply, so the order of the checks matters. The cathode rows show that anode
  // resistor, supply and load don't count there.
  struct Case { bool cathode; int64_t ra, rk, ub; bool load; int64_t rl; int field; } cases[] = {
      {false, 100000, 1500, 250, false, 0, 0}, {false, 100000, 1500, 49, false, 0, 79},
      {false, 100000, 1500, 50, false, 0, 0},  {false, 0, 0, 250, false, 0, 78},
      {false, 1, 1, 1, true, 0, 80},           {true, 0, 0, 0, false, 0, 78},
      {true, 0, 1500, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tc::PreampImplausibleField(c.cathode, c.ra, c.rk, c.ub, c.load, c.rl), c.field) << c.ub;
  }
}

// No tube (an empty table) or a gain of 0 gives no finite result: marked invalid, never NaN in a field.
TEST(Preamp, InvalidInputsAreMarked) {
  EXPECT_FALSE(tc::AnodeFollower({}, 100000, 100000, 1500, 250).valid);
  EXPECT_FALSE(tc::CathodeFollower({}, 1500).valid);
  // A zero anode resistor makes the gain 0, whose level in dB would be minus infinity.
  EXPECT_FALSE(tc::AnodeFollower(kTube, 0, 0, 0, 0).valid);
}

TEST(Bias, StatedCells) {
  // 25 / 350 is 71.4 mA, found in cell 2; cell 0 holds 1.2 times and cell 11 a tenth of that.
  const auto cells = tc::BiasCurrents(25, 350);
  EXPECT_EQ(vt::WriteNumber(cells[2], 1), "71.4");
  EXPECT_EQ(vt::WriteNumber(cells[0], 1), "85.7");
  EXPECT_EQ(vt::WriteNumber(cells[11], 1), "7.1");
  // A voltage of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(tc::BiasCurrents(25, 0)[0], 0);
}

TEST(Response, FrequenciesAndFlatLevel) {
  // Ten steps per decade from 10 Hz to 100 kHz, both ends included, make 41 points. They are
  // rounded to two decimals, which is why exact comparison works: 10 · 10^0.1 = 12.589 becomes
  // 12.59.
  const auto f = tc::ResponseFrequencies();
  ASSERT_EQ(f.size(), 41u);
  EXPECT_EQ(f[0], 10);
  EXPECT_EQ(f[1], 12.59);
  EXPECT_EQ(f[11], 125.89);
  EXPECT_EQ(f[39], 79432.82);
  EXPECT_EQ(f[40], 100000);
  // Both capacitances 0: every level is the gain without cathode capacitor.
  const auto flat = tc::PreampResponse(kTube, 100000, 1500, 0, 0);
  ASSERT_EQ(flat.size(), 41u);
  for (const auto& p : flat) EXPECT_NEAR(p.dB, 20 * std::log10(1e7 / 314000.0), 1e-9);
  // A bypassed cathode rises from 10 Hz towards µ·Ra'/(Ri + Ra').
  const auto rising = tc::PreampResponse(kTube, 100000, 1500, 4.7e-6, 0);
  EXPECT_LT(rising.front().dB, rising.back().dB);
  // At 100 kHz the 4.7 µF capacitor is down to about 0.34 Ω, so the cathode resistor hardly counts
  // and the gain is close to 61.538.
  EXPECT_NEAR(rising.back().dB, 20 * std::log10(100 * 100000 / 162500.0), 0.01);
}

// The levels come from complex impedances: a direct evaluation at ten frequencies agrees within 0.01 dB.
TEST(Response, ComplexImpedances) {
  const double rk = 1500, ck = 4.7e-6, ra = 100000, ca = 470e-12;
  const auto points = tc::PreampResponse(kTube, ra, rk, ck, ca);
  ASSERT_EQ(points.size(), 41u);
  for (int k = 0; k <= 40; k += 4) {
    const double w = 2 * M_PI * points[k].f;
    // Resistor and capacitor are parallel, so their admittances 1/R and jωC are added and the sum
    // inverted.
    const std::complex<double> zk = 1.0 / (1.0 / rk + std::complex<double>(0, w * ck));
    const std::complex<double> za = 1.0 / (1.0 / ra + std::complex<double>(0, w * ca));
    const double direct = 20 * std::log10(std::abs(100.0 * za / (62500.0 + za + 101.0 * zk)));
    EXPECT_NEAR(points[k].dB, direct, 0.01) << points[k].f;
  }
  // The magnitude sum of the old formula is measurably off in the transition band.
  const double w = 2 * M_PI * points[12].f;
  const double zkMag = rk / std::sqrt(std::pow(w * rk * ck, 2) + 1);
  const double magnitudeSum = 20 * std::log10(100 * ra / (62500 + ra + 101 * zkMag));
  EXPECT_GT(std::fabs(points[12].dB - magnitudeSum), 0.05);
}

TEST(Response, AxisAndPixels) {
  // Builds points from levels alone; the frequency is the same filler for each, as only the levels
  // matter to the axis.
  auto axis = [](std::initializer_list<double> levels) {
    std::vector<tc::ResponsePoint> p;
    for (double l : levels) p.push_back({10, l});
    return tc::ResponseAxis(p);
  };
  // The limits snap outward to multiples of 3: 31.2 goes down to 30 and 37.9 up to 39.
  EXPECT_EQ(axis({31.2, 37.9}).low, 30);
  EXPECT_EQ(axis({31.2, 37.9}).high, 39);
  EXPECT_EQ(axis({31.8}).high, 33);
  EXPECT_EQ(axis({30.0, 31}).low, 30);
  EXPECT_EQ(axis({30.0}).high, 33);   // a flat level on a multiple of 3 still gets a span
  EXPECT_EQ(axis({-7.5, 2}).low, -9);  // below 0 dB the axis reaches below the lowest level
  // No points at all must still leave a nonzero span to divide by.
  EXPECT_EQ(axis({}).Span(), 3);
  const tc::LevelAxis a{30, 39};
  // The 60 is the left margin, which ResponseX leaves to the caller; at 100 kHz the curve ends 10
  // pixels before the right edge.
  EXPECT_DOUBLE_EQ(tc::ResponseX(10, 630) + 60, 60);
  EXPECT_DOUBLE_EQ(tc::ResponseX(100000, 630) + 60, 630 - 10);
  // Pixels count downward, so the lowest level is at 370 and the highest at 10.
  EXPECT_DOUBLE_EQ(tc::ResponseY(30, a, 400), 370);
  EXPECT_DOUBLE_EQ(tc::ResponseY(39, a, 400), 10);
}

TEST(Response, ZeroGainIsLeftOut) {
  // A gain of 0 has no finite level in dB, so its points are dropped and the list ends up empty.
  EXPECT_TRUE(tc::PreampResponse({}, 100000, 1500, 4.7e-6, 0).empty());
  EXPECT_TRUE(tc::PreampResponse(kTube, 0, 1500, 4.7e-6, 0).empty());
}

TEST(TubeTable, ReadWriteAndValidate) {
  // Mixes the line ends "\r\n", "\n" and a lone "\r", and leaves the last row unterminated. The
  // "\n" after "\r\n" makes an empty row, and rows that are too short are filled with empty
  // fields, so the result is five rows of six.
  const auto rows = tubecalc::ParseTubeTable("ECC83\t100\t62500\t0.0016\t1.6\t1.6\r\nEL84\t12\r\n\nX\t1\t2\t3\t4\t5\t6\t7\rY", 6);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][3], "0.0016");
  EXPECT_EQ(rows[1][1], "12");
  EXPECT_EQ(rows[1][5], "");
  EXPECT_EQ(rows[2][0], "");
  EXPECT_EQ(rows[3][5], "5");  // fields beyond the columns are dropped
  EXPECT_EQ(rows[4][0], "Y");
  // An empty last field keeps its tab, so the number of columns survives writing.
  EXPECT_EQ(tubecalc::WriteTubeTable({{"A", "1"}, {"B", ""}}), "A\t1\nB\t\n");
  // Names in one encoding: a UTF-8 name survives ten rounds; an 8-bit (Latin-1) name is read as its characters.
  std::vector<std::vector<std::string>> table = {{"µ-Röhre", "1", "2", "3", "4", "5"}};
  for (int i = 0; i < 10; ++i) table = tubecalc::ParseTubeTable(tubecalc::WriteTubeTable(table), 6);
  EXPECT_EQ(table[0][0], "µ-Röhre");
  EXPECT_EQ(tubecalc::ParseTubeTable("R\xf6hre\t1", 2)[0][0], "Röhre");
  EXPECT_TRUE(tubecalc::ValidPowerRow({"EL34", "25", "350", "150"}));
  // 150 is the lowest accepted value, so 149 just fails.
  EXPECT_FALSE(tubecalc::ValidPowerRow({"EL34", "25", "350", "149"}));
  // A tab inside the name would split into two fields once the row is written and read again.
  EXPECT_FALSE(tubecalc::ValidPowerRow({"EL\t34", "25", "350", "800"}));
  EXPECT_FALSE(tubecalc::ValidPreampRow({"ECC83", "0.9", "62500", "0.0016", "1.6", "1.6"}));
  EXPECT_TRUE(tubecalc::ValidPreampRow({"ECC83", "1", "62500", "0.0016", "1.6", "1.6"}));
  // 1e-60 and the 1e60 below are valid numbers but too small and too large for a float.
  EXPECT_FALSE(tubecalc::ValidPreampRow({"ECC83", "1", "62500", "1e-60", "1.6", "1.6"}));
  EXPECT_FALSE(tubecalc::ValidPreampRow({"ECC83", "1", "62500", "1e60", "1.6", "1.6"}));
  // Too many digits saturate at the largest 64-bit value instead of wrapping around.
  EXPECT_EQ(tubecalc::LeadingInteger("99999999999999999999999"), INT64_MAX);
  EXPECT_EQ(tubecalc::LeadingInteger("0.5"), 0);
}

// A file the list cannot use row by row: every row the entry check refuses is left out and its line named.
TEST(TubeTable, RowsTheEntryCheckRefusesAreNamedByLine) {
  // Refused lines are numbered from 1. The binary text needs its explicit length of 19 because it
  // contains zero bytes; its line ends split it into four lines, all refused. Blank lines are
  // neither rows nor refused.
  struct Case {
    const char* name;
    std::string text;
    bool preamp;
    size_t rows;
    std::vector<size_t> refused;
  } cases[] = {
      {"good", "ECC83\t100\t62500\t0.0016\t1.6\t1.6\nECC82\t17\t7700\t0.0022\t1.5\t1.6\n", true, 2, {}},
      {"cut in the last row", "ECC83\t100\t62500\t0.0016\t1.6\t1.6\nECC82\t17\t77", true, 1, {2}},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01", 19), true, 0, {1, 2, 3, 4}},
      {"blank lines pass", "\nECC83\t100\t62500\t0.0016\t1.6\t1.6\r\n\r\n", true, 1, {}},
      {"zero and text numbers", "A\t0\t62500\t0.0016\t1.6\t1.6\nB\t100\tx\t0.0016\t1.6\t1.6\n", true, 0, {1, 2}},
      {"power below 150 V", "EL34\t25\t350\t800\nEL84\t12\t149\t300\n", false, 1, {2}},
      {"power row in the preamp file", "EL34\t25\t350\t800\n", true, 0, {1}},
  };
  for (const Case& c : cases) {
    const auto read = tubecalc::ReadTubeTable(c.text, c.preamp);
    EXPECT_EQ(read.rows.size(), c.rows) << c.name;
    EXPECT_EQ(read.refused, c.refused) << c.name;
  }
  EXPECT_EQ(tubecalc::RefusedLinesMessage("/Data/PwrTubeData.csv", {2}),
            "File: '/Data/PwrTubeData.csv' line 2 unreadable, not loaded!");
  // Only the first ten numbers are spelled out, so 4900 refused lines leave 4890 to be counted.
  std::vector<size_t> many(4900);
  for (size_t i = 0; i < many.size(); ++i) many[i] = i + 1;
  EXPECT_EQ(tubecalc::RefusedLinesMessage("/Data/PreTubeData.csv", many),
            "File: '/Data/PreTubeData.csv' lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 4890 more unreadable, not loaded!");
}
