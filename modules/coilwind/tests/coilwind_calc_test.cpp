#include "coilwind_calc.h"
#include "coilwind_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace coilwind;

class CoilText : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::SetMessageHandler([this](const std::string&, const std::string& text, int) { messages_.push_back(text); });
  }
  void TearDown() override { vt::SetMessageHandler(nullptr); }
  std::vector<std::string> messages_;
};

// The older parser form of this program: trailing junk and "-" refused, automatic decimals after a down letter.
TEST_F(CoilText, ReadsItsOwnVariant) {
  struct Case {
    const char* text;
    const char* want;
    double value;
    bool message;
  };
  const Case cases[] = {
      {"149.9715m", "149.9715m", 0.1499715, false}, {"315n", "315n", 315e-9, false},
      {"4700n", "4.7µ", 4.7e-6, false},             {"4m7", "4.7m", 4.7e-3, false},
      {"Hz", "", 0, false},                         {"kk", "", 0, false},
      {"-5", "5", 5, false},                        {"10e-3", "10e-3", 0, true},
      {"10)", "10)", 0, true},                      {"1e400", "1e400", 0, true},
  };
  for (const Case& c : cases) {
    messages_.clear();
    double v = 123;
    EXPECT_EQ(ReadValue(c.text, v), c.want) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(messages_.size(), c.message ? 1u : 0u) << c.text;
  }
}

TEST(Coil, SolvesTheMissingQuantityAndTheWinding) {
  // The start values: N from L and AL.
  CoilResult r = SolveCoil({.l = 0.1499715, .al = 315e-9, .area = 9.5, .wire = 0.11});
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.nText, "690.000");
  EXPECT_EQ(r.nmaxText, "785.123966");
  EXPECT_EQ(r.fillText, "87.884");
  EXPECT_EQ(r.nmaxBack, kFitsBack);
  EXPECT_EQ(r.lText, "");
  EXPECT_EQ(r.alText, "");

  r = SolveCoil({.al = 315e-9, .n = 691, .area = 9.5, .wire = 0.11});
  EXPECT_EQ(r.lText, "150.406515m");
  r = SolveCoil({.l = 0.1499715, .n = 690, .area = 9.5, .wire = 0.11});
  EXPECT_EQ(r.alText, "315n");
  // At and above Nmax the estimate turns orange.
  r = SolveCoil({.l = 1, .al = 1e-6, .area = 10, .wire = 0.1});
  EXPECT_EQ(r.nText, "1000.000");
  EXPECT_EQ(r.nmaxText, "1k");
  EXPECT_EQ(r.fillText, "100.000");
  EXPECT_EQ(r.nmaxBack, kOverfullBack);
}

TEST(Coil, RefusesWhatItCannotSolve) {
  struct Case {
    CoilInput in;
    const char* message;
  };
  const Case cases[] = {
      {{.l = 1e-3, .al = 1e-7, .n = 100, .area = 9.5, .wire = 0.1}, kNothingToCompute},
      {{.l = 1e-3, .area = 9.5, .wire = 0.1}, kTooFewCoilFields},
      {{.area = 9.5, .wire = 0.1}, kTooFewCoilFields},
      {{.l = 1e-3, .al = 1e-7, .area = 9.5}, kWindingFieldsMissing},
      {{.l = 1e-3, .al = 1e-7}, kWindingFieldsMissing},
      // Results beyond the range of numbers are not shown.
      {{.al = 1e300, .n = 1e300, .area = 9.5, .wire = 0.1}, kOutOfRange},
      {{.l = 1e-3, .al = 1e-7, .area = 1e300, .wire = 1e-300}, kOutOfRange},
      {{.l = 1e-300, .n = 1e300, .area = 9.5, .wire = 0.1}, kOutOfRange},
  };
  for (const Case& c : cases) {
    const CoilResult r = SolveCoil(c.in);
    EXPECT_EQ(r.message, c.message);
    EXPECT_TRUE(r.lText.empty() && r.alText.empty() && r.nText.empty() && r.nmaxText.empty() && r.fillText.empty());
  }
}

TEST(Coil, RoundsTurnsHalfAwayFromZero) {
  EXPECT_EQ(RoundedTurns("690.5"), "691");
  EXPECT_EQ(RoundedTurns("690.499"), "690");
  EXPECT_EQ(RoundedTurns("-2.5"), "-3");
  EXPECT_EQ(RoundedTurns("12abc"), "12");
  EXPECT_EQ(RoundedTurns(""), std::nullopt);
  EXPECT_EQ(RoundedTurns("+Infinity"), std::nullopt);
}

TEST(Wire, LengthAndResistanceOfBothFormers) {
  WireResult r = SolveWire(MeanTurnRound(6.0, 9.0), 551, 2.687);
  EXPECT_EQ(r.meanText, "23.562");
  EXPECT_EQ(r.lengthText, "12.983");
  EXPECT_EQ(r.resistanceText, "34.884");
  r = SolveWire(MeanTurnRectangular(6.4, 3.45, 7.0, 4.05), 100, 1);
  EXPECT_EQ(r.meanText, "20.900");
  EXPECT_EQ(r.lengthText, "2.090");
  r = SolveWire(0, 0, 0);
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.resistanceText, "0.000");

  EXPECT_EQ(SolveWire(-1, 10, 1).message, kNegativeWireValue);
  EXPECT_EQ(SolveWire(10, 10, -1).message, kNegativeWireValue);
  EXPECT_EQ(SolveWire(NAN, 10, 1).message, kOutOfRange);
  EXPECT_EQ(SolveWire(1e308, 1e308, 1).message, kOutOfRange);
}

TEST(Tables, ReadsEightBitRecordsAndFiltersWithoutCase) {
  const std::string file = "Kern\tAL\tWerkst.\tTol+\tTol-\tSpalt\tLoch\tH\xFClse\tNummer\r\n"
                           "RM8\t250\tMZ20\t3\t3\t0.30\tja\tnein\tK1\r\n"
                           "rm10\t160\r\n"
                           "\r\n"
                           "P14x8\t100\tMZ20\t3\t3\t0.2\tja\tja\tK\xE4\t9\t10\n";
  const std::vector<ListRecord> r = ReadTable(file, kCoreFields);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0][8], "K1");
  EXPECT_EQ(r[1][1], "160");
  EXPECT_EQ(r[1][8], "");
  EXPECT_EQ(r[2], ListRecord(9));
  EXPECT_EQ(r[3][8], "K\u00E4");  // Latin-1 to UTF-8; fields after the ninth dropped
  EXPECT_TRUE(ReadTable("header only\n", kCoreFields).empty());

  EXPECT_EQ(MatchRecords(r, 0, "rm"), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(MatchRecords(r, 0, "X8"), (std::vector<size_t>{3}));
  EXPECT_EQ(MatchRecords(r, 1, "25"), (std::vector<size_t>{0}));
  EXPECT_EQ(MatchRecords(r, 0, "ETD"), (std::vector<size_t>{}));
  EXPECT_EQ(MatchRecords(r, 0, "").size(), 4u);
  EXPECT_EQ(MatchRecords(r, 20, "a"), (std::vector<size_t>{}));
  EXPECT_EQ(RowCells(r[1]), "rm10\n160\n\n\n\n\n\n\n");
}

}  // namespace
