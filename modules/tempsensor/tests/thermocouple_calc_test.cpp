/*
 * Checks the thermocouple conversions at three levels: known numbers through the combo-index entry
 * point, block choice at range bounds, and the compiled coefficient tables against a reference
 * text file. That file is parsed into the same block structure the code uses, so tables and file
 * can be compared value by value. The parsed inverse blocks are then fed with voltages from the
 * direct functions, which ties both directions together. Results that a user would see are
 * compared as formatted text, the numeric core as doubles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numbertext.h"
#include "thermocouple_calc.h"

namespace ts = tempsensor;

namespace {

// Field-mode result as the tab writes it: 5 decimals, "NaN" out of range.
std::string Field(int index, double value, ts::Amplifier amp = {}) {
  // The value goes in as both voltage and temperature, since the index alone decides which of the
  // two is read. "(nothing)" keeps a missing result apart from a "NaN" result.
  auto r = ts::ThermocoupleConvert(index, value, value, amp);
  return r ? vt::WriteNumber(*r, 5) : "(nothing)";
}

// The position in the letter string is the combo index: K is at 3, so T_FROM('K') is 3.
constexpr int T_FROM(char type) { return static_cast<int>(std::string_view("BEJKNRST").find(type)); }
// Eight types plus the separator at 8 make the shift 9: U_FROM('K') is 12.
constexpr int U_FROM(char type) { return T_FROM(type) + 9; }

// An inverse block of the reference file with its temperature range and published error band.
struct InverseBand {
  char type;
  double tLow, tHigh;
  // Kept as text because the number of printed decimals is needed later to widen the band.
  std::string errLow, errHigh;
};

}  // namespace

TEST(Thermocouple, StatedConversions) {
  // Beside plain values the table pins the edges: 1372 °C gives 54.88636 mV, but that same voltage
  // fed back is already outside the inverse range of K and gives NaN. NaN, infinity and -1e300
  // must end as NaN too.
  struct Case { int index; double value; const char* expected; } cases[] = {
      {T_FROM('K'), 1.0002, "24.98860"},  {U_FROM('K'), 100, "4.09623"},   {U_FROM('K'), 0, "0.00000"},
      {U_FROM('T'), 100, "4.27852"},      {U_FROM('J'), 100, "5.26892"},   {U_FROM('B'), 1000, "4.83434"},
      {U_FROM('E'), 500, "37.00535"},     {U_FROM('N'), 1000, "36.25554"}, {U_FROM('S'), 1064.18, "10.33420"},
      {T_FROM('R'), 12.0, "1111.02004"},  {U_FROM('K'), 1372, "54.88636"}, {T_FROM('K'), 54.88636, "NaN"},
      {T_FROM('B'), 13.8201, "NaN"},      {T_FROM('B'), 0.29, "NaN"},      {U_FROM('N'), 1300.5, "NaN"},
      {U_FROM('K'), NAN, "NaN"},          {T_FROM('K'), INFINITY, "NaN"},  {U_FROM('T'), -1e300, "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Field(c.index, c.value), c.expected) << c.index << " " << c.value;
  // The upper end of a type's last block is included: 13.82 mV converts while 13.8201 above gives
  // NaN.
  EXPECT_NE(Field(T_FROM('B'), 13.82), "NaN");
  EXPECT_NE(Field(U_FROM('N'), 1300), "NaN");
  // Indexes that name no type must give an empty optional, which is a different outcome from the
  // NaN of a value out of range.
  EXPECT_FALSE(ts::ThermocoupleConvert(ts::kThermoSeparator, 1, 1, {}).has_value());
  EXPECT_FALSE(ts::ThermocoupleConvert(17, 1, 1, {}).has_value());
  EXPECT_FALSE(ts::ThermocoupleConvert(-1, 1, 1, {}).has_value());
}

// Break points belong to the upper range; the overlapping third ranges of R and S start where the second ends.
TEST(Thermocouple, RangeBoundsPickTheUpperBlock) {
  // The numeric indexes below rely on the block order B, E, J, K, N, R, S, T with ascending
  // subranges, so inserting or moving a block shifts them.
  const auto& inv = ts::InverseBlocks();
  const auto& dir = ts::DirectBlocks();
  // Evaluates one given block without any range search, so a match shows which block the library
  // picked. It leaves out the exponential term of K, so it suits only the other types or the
  // inverse direction.
  auto eval = [](const ts::ReferencePolynomial& b, double x) {
    double s = 0;
    for (int i = 0; i <= b.highestPower; ++i) s += b.c[i] * std::pow(x, i);
    return s;
  };
  EXPECT_DOUBLE_EQ(ts::ThermocoupleTemperature('B', 2.431), eval(inv[1], 2.431));     // B2
  EXPECT_DOUBLE_EQ(ts::ThermocoupleVoltage('R', 1064.18), eval(dir[11], 1064.18));    // R2
  // 12.0 mV lies in both the second and the third block of R; the search returns the first match,
  // so the second one wins.
  EXPECT_DOUBLE_EQ(ts::ThermocoupleTemperature('R', 12.0), eval(inv[14], 12.0));      // R2, not R3
  EXPECT_DOUBLE_EQ(ts::ThermocoupleTemperature('S', 11.0), eval(inv[18], 11.0));      // S2, not S3
  EXPECT_DOUBLE_EQ(ts::ThermocoupleTemperature('S', 12.0), eval(inv[19], 12.0));      // S3
}

TEST(Thermocouple, AmplifierOnlyForComputedVoltages) {
  // 4.09623 · 2 + 1 = 9.19246: gain first, then offset.
  EXPECT_EQ(Field(U_FROM('K'), 100, {true, 2, 1}), "9.19246");
  EXPECT_EQ(Field(U_FROM('K'), 100, {false, 2, 1}), "4.09623");
  EXPECT_EQ(Field(T_FROM('K'), 1.0002, {true, 2, 1}), "24.98860");
  // With a gain of 0 only the offset is left.
  EXPECT_EQ(Field(U_FROM('K'), 100, {true, 0, 1}), "1.00000");
  // NaN · 2 + 1 stays NaN, so the amplifier cannot turn an out-of-range value into a number.
  EXPECT_EQ(Field(U_FROM('K'), 2000, {true, 2, 1}), "NaN");
}

TEST(Thermocouple, RangeTextAndArrow) {
  EXPECT_EQ(ts::ThermocoupleRangeText(T_FROM('K')), "T: -270 ... 1372°C  =  U: -5.891 ... 54.886mV");
  EXPECT_EQ(ts::ThermocoupleRangeText(T_FROM('R')), "T: -50 ... 1768.1°C  =  U: -0.226 ... 21.103mV");
  EXPECT_EQ(ts::ThermocoupleRangeText(T_FROM('B')), "T: 250 ... 1820°C  =  U: 0.291 ... 13.82mV");
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ts::ThermocoupleRangeText(i), ts::ThermocoupleRangeText(i + 9));
    EXPECT_EQ(ts::ThermocoupleArrow(i), "→");
    EXPECT_EQ(ts::ThermocoupleArrow(i + 9), "←");
  }
  EXPECT_EQ(ts::ThermocoupleRangeText(8), " ---");
  EXPECT_EQ(ts::ThermocoupleArrow(8), "");
}

// The compiled tables hold exactly the reference file's blocks: bounds, highest powers and every coefficient.
// Inverse functions return the temperature of the direct function within their published error band.
TEST(Thermocouple, TablesMatchTheReferenceData) {
  // The parser goes line by line: a header opens a block, single-number lines add its coefficients
  // in ascending powers, and an empty line closes it.
  std::ifstream in(COEFFICIENTS_FILE);
  ASSERT_TRUE(in) << COEFFICIENTS_FILE;
  std::vector<ts::ReferencePolynomial> direct, inverse;
  std::vector<InverseBand> bands;
  std::vector<double> expK;
  // Points at the list whose last block takes the coefficients; null between blocks, so that a
  // stray number line fails the test instead of landing in the wrong block.
  std::vector<ts::ReferencePolynomial>* current = nullptr;
  int power = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::vector<std::string> f;
    for (std::string s; w >> s;) f.push_back(s);
    if (f.empty()) { current = nullptr; continue; }
    if (f[0] == "direct" || f[0] == "inverse") {
      current = f[0] == "direct" ? &direct : &inverse;
      // The highest power starts at -1 and all coefficients at 0, so powers the file doesn't list
      // compare as 0.
      current->push_back({f[1][0], vt::ReadNumber(f[3]), vt::ReadNumber(f[4]), -1, {}});
      // One band per inverse block, pushed at the same moment, keeps bands[i] matched to
      // inverse[i].
      if (f[0] == "inverse") bands.push_back({f[1][0], 0, 0, "", ""});
      power = 0;
    } else if (f[0] == "exponential") {
      for (int i = 2; i < 5; ++i) expK.push_back(vt::ReadNumber(f[i]));
    } else if (f[0] == "temperature") {
      // Fills the band of the latest inverse header, so such a header must come before this line.
      bands.back().tLow = vt::ReadNumber(f[1]);
      bands.back().tHigh = vt::ReadNumber(f[2]);
    } else if (f[0] == "error") {
      bands.back().errLow = f[1];
      bands.back().errHigh = f[2];
    } else {
      ASSERT_NE(current, nullptr) << line;
      // The coefficient array has 15 places, so the check has to stand before the write.
      ASSERT_LT(power, 15);
      current->back().c[power] = vt::ReadNumber(f[0]);
      // The power just stored becomes the highest one, then the counter moves on: after three
      // coefficients highestPower is 2.
      current->back().highestPower = power++;
    }
  }
  // The assertion on the size leaves only this lambda, which stops the loop from indexing past the
  // shorter table; the test itself goes on.
  auto same = [](std::span<const ts::ReferencePolynomial> compiled, const std::vector<ts::ReferencePolynomial>& file) {
    ASSERT_EQ(compiled.size(), file.size());
    for (size_t i = 0; i < file.size(); ++i) {
      EXPECT_EQ(compiled[i].type, file[i].type) << i;
      EXPECT_EQ(compiled[i].low, file[i].low) << i;
      EXPECT_EQ(compiled[i].high, file[i].high) << i;
      EXPECT_EQ(compiled[i].highestPower, file[i].highestPower) << i;
      // All 15 places are compared, including those above the highest power, so a leftover value
      // there is found as well.
      for (int p = 0; p < 15; ++p) EXPECT_EQ(compiled[i].c[p], file[i].c[p]) << file[i].type << i << " c" << p;
    }
  };
  same(ts::DirectBlocks(), direct);
  same(ts::InverseBlocks(), inverse);
  ASSERT_EQ(expK.size(), 3u);
  EXPECT_EQ(expK[0], 0.1185976);
  EXPECT_EQ(expK[1], -0.0001183432);
  EXPECT_EQ(expK[2], 126.9686);

  // A printed band limit covers half a unit of its last printed digit (0.04 covers 0.045).
  auto widen = [](const std::string& text) {
    const size_t dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    const double v = vt::ReadNumber(text);
    // The half unit is added away from zero, so both limits move outward: "-0.05" has two decimals
    // and becomes -0.055.
    return v + std::copysign(0.5 * std::pow(10.0, -decimals), v);
  };
  for (size_t i = 0; i < inverse.size(); ++i) {
    const InverseBand& b = bands[i];
    const double lo = widen(b.errLow), hi = widen(b.errHigh);
    // 51 evenly spaced temperatures per block, with both ends of its range among them.
    for (int k = 0; k <= 50; ++k) {
      const double t = b.tLow + (b.tHigh - b.tLow) * k / 50;
      const double u = ts::ThermocoupleVoltage(b.type, t);
      // Evaluate this very block (the overlapping R/S ranges would otherwise pick the other one).
      double back = 0;
      for (int p = 0; p <= inverse[i].highestPower; ++p) back += inverse[i].c[p] * std::pow(u, p);
      // A NaN from either direction fails here too, because every ordered comparison with NaN is
      // false.
      EXPECT_GE(back - t, lo) << b.type << " inverse block " << i << " at " << t;
      EXPECT_LE(back - t, hi) << b.type << " inverse block " << i << " at " << t;
    }
  }
}

// NIST table values (mV, reference junction 0 °C): the direct functions within 0.5 µV.
TEST(Thermocouple, NistTableValues) {
  struct Case { char type; double t, mv; } cases[] = {
      {'K', 100, 4.096}, {'K', 1000, 41.276}, {'K', -200, -5.891}, {'J', 100, 5.269}, {'T', 100, 4.279},
      {'S', 1000, 9.587}, {'E', 500, 37.005}, {'N', 1000, 36.256}, {'B', 1000, 4.834}, {'R', 1000, 10.506},
  };
  // 0.0005 mV is half of the last digit in the three-decimal values: K at 100 °C computes to
  // 4.09623, which is 0.00023 off 4.096.
  for (const Case& c : cases) EXPECT_NEAR(ts::ThermocoupleVoltage(c.type, c.t), c.mv, 0.0005) << c.type << c.t;
}
