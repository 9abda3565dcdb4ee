/*
 * Checks the calculations and text handling behind the coil, wire and table windows without
 * opening a window. Typed text goes through the parsers, numbers go through the solvers, and the
 * expected values are the exact strings the fields would show. Tests that read or write value text
 * use a fixture that collects the parser's messages, so a refusal is checked by its message as
 * well as by its result. Most tests walk a table of cases, and written text is often fed back to
 * the parser to prove that it reads back to the same value.
 */
#include "coilwind_calc.h"
#include "coilwind_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace coilwind;

// The message handler belongs to the whole program, not to one test, and it captures this fixture.
// TearDown therefore has to remove it, or a later message would write into a destroyed object.
// Tests that loop over cases clear messages_ before each one so that the count belongs to that
// case alone.
class CoilText : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::SetMessageHandler([this](const std::string&, const std::string& text, int) { messages_.push_back(text); });
  }
  void TearDown() override { vt::SetMessageHandler(nullptr); }
  std::vector<std::string> messages_;
};

// The parser form of this program: trailing junk and every "-" but an exponent's sign refused, automatic decimals
// after a down letter.
TEST_F(CoilText, ReadsItsOwnVariant) {
  struct Case {
    const char* text;
    const char* want;
    double value;
    bool message;
  };
  // An accepted text comes back in normal form, so 4700n becomes 4.7µ and 0,5 becomes 500m. A
  // prefix letter may stand in for the decimal point, as in 4m7. Text with letters but no digits,
  // such as Hz, gives an empty text and 0 without a message. A refused text comes back unchanged
  // with the value 0 and one message.
  const Case cases[] = {
      {"149.9715m", "149.9715m", 0.1499715, false}, {"315n", "315n", 315e-9, false},
      {"4700n", "4.7µ", 4.7e-6, false},             {"4m7", "4.7m", 4.7e-3, false},
      {"Hz", "", 0, false},                         {"kk", "", 0, false},
      {"10e-3", "10m", 10e-3, false},               {"160e-9", "160n", 160e-9, false},
      {"1.5e-25", "1.5e-25", 1.5e-25, false},       {"1e+15", "1e+15", 1e15, false},
      {"0,5", "500m", 0.5, false},                  {"1,5k", "1.5k", 1500, false},
      {"-5", "-5", 0, true},                        {"10-3", "10-3", 0, true},
      {"1e-", "1e-", 0, true},                      {"1.2.3", "1.2.3", 0, true},
      {"10)", "10)", 0, true},                      {"1e400", "1e400", 0, true},
  };
  for (const Case& c : cases) {
    messages_.clear();
    // Starts at a value no case expects, so a parser that leaves v untouched on refusal fails the
    // test.
    double v = 123;
    EXPECT_EQ(ReadValue(c.text, v), c.want) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(messages_.size(), c.message ? 1u : 0u) << c.text;
  }
}

TEST(Coil, SolvesTheMissingQuantityAndTheWinding) {
  // The start values: N from L and AL.
  CoilResult r = SolveCoil({.l = 0.1499715, .al = 315e-9, .area = 9.5, .wire = 0.11});
  // N = sqrt(L / AL) = sqrt(0.1499715 / 315e-9) = sqrt(476100) = 690. Nmax = area / wire² = 9.5 /
  // 0.0121 = 785.1239669, which the text cuts after six decimals instead of rounding up. The fill
  // is 690 / 785.124 = 87.884 %. The texts of L and AL stay empty because both were given.
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.nText, "690.000");
  EXPECT_EQ(r.nmaxText, "785.123966");
  EXPECT_EQ(r.fillText, "87.884");
  EXPECT_EQ(r.nmaxBack, kFitsBack);
  EXPECT_EQ(r.lText, "");
  EXPECT_EQ(r.alText, "");

  // L = AL * N² = 315e-9 * 477481 = 0.150406515; the next case turns the same relation round to
  // get AL = L / N².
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
  // Exactly two of L, AL and N must be given, and both area and wire. In the overflow cases N²
  // exceeds a double in the first and third, and wire² shrinks to 0 as a divisor in the second.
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
    // A refusal blanks all five texts, even where a part could be worked out: with all of L, AL
    // and N given, Nmax would still be 9.5 / 0.01 = 950.
    EXPECT_TRUE(r.lText.empty() && r.alText.empty() && r.nText.empty() && r.nmaxText.empty() && r.fillText.empty());
  }
}

// The turns field is value text of this program: a decimal comma and a prefix count, junk is refused.
TEST_F(CoilText, RoundsTurnsHalfAwayFromZero) {
  struct Case {
    const char* text;
    std::optional<std::string> want;
    bool message;
  };
  // 690.5 must give 691; rounding half to even would give 690. An empty field yields no value and
  // no message, while Hz reads as 0. Whole numbers are written out in digits up to 1T, but 1e+15
  // keeps its exponent.
  const Case cases[] = {
      {"690.5", "691", false},      {"690.499", "690", false},    {"690,5", "691", false},
      {"1k", "1000", false},        {"1,5k", "1500", false},      {"2k2", "2200", false},
      {"-2.5", std::nullopt, true}, {"", std::nullopt, false},    {"Hz", "0", false},
      {"4x7", std::nullopt, true},  {"1e400", std::nullopt, true}, {"+Infinity", std::nullopt, true},
      {"1e+15", "1e+15", false},    {"1T", "1000000000000", false}, {"1.2.3", std::nullopt, true},
  };
  for (const Case& c : cases) {
    messages_.clear();
    EXPECT_EQ(RoundedTurns(c.text), c.want) << c.text;
    EXPECT_EQ(messages_.size(), c.message ? 1u : 0u) << c.text;
  }
}

// Whatever the program writes into its value fields reads back in the same field to the shown value, also below
// 1a and from 1000T up, where the text carries an exponent; the tooltips' examples read as they say.
TEST_F(CoilText, WrittenTextsReadBack) {
  for (int exponent = -30; exponent <= 30; ++exponent) {
    // The mantissa 9.999999 sits just below the next power of ten, where rounding could carry the
    // text into another prefix.
    for (double mantissa : {1.0, 1.5, 4.7, 9.999999}) {
      const double v = mantissa * std::pow(10.0, exponent);
      const std::string text = FormatValue(v);
      messages_.clear();
      double back = 0;
      // Text the program wrote is already in normal form, so reading it must return it unchanged.
      EXPECT_EQ(ReadValue(text, back), text) << v;
      EXPECT_TRUE(messages_.empty()) << text;
      EXPECT_NEAR(back, v, v * 1e-6) << text;
    }
  }
  struct Example {
    const char* text;
    double value;
  };
  for (const Example& e : {Example{"15µ", 15e-6}, Example{"4m7", 4.7e-3}, Example{"10e-3", 10e-3},
                           Example{"315n", 315e-9}, Example{"160e-9", 160e-9}}) {
    messages_.clear();
    double v = 0;
    // The returned text isn't compared, since an example such as 10e-3 is rewritten as 10m; only
    // the value counts.
    ReadValue(e.text, v);
    EXPECT_TRUE(messages_.empty()) << e.text;
    EXPECT_NEAR(v, e.value, e.value * 1e-12) << e.text;
  }
}

// N is written with 3 decimals where they show it; from 1000T up and where they would show 0 with an exponent that
// the field reads back.
TEST_F(CoilText, TurnsTextReadsBack) {
  // 999.9999e12 lies just below the switch to an exponent at 1e15. 4.7e-4 would show as 0.000, so
  // it is written as 470µ, while a true 0 keeps its three decimals.
  const std::pair<double, const char*> cases[] = {
      {690, "690.000"},     {690.4996, "690.500"}, {999.9999e12, "999999900000000.000"},
      {1e15, "1e+15"},      {1.5e20, "1.5e+20"},   {1e-20, "1e-20"},  {4.7e-4, "470µ"},  {0, "0.000"},
  };
  for (const auto& [n, want] : cases) {
    EXPECT_EQ(TurnsText(n), want) << n;
    double back = 0;
    ReadValue(want, back);
    // Rounding 690.4996 to 690.500 is off by about 6e-7 of the value, just inside the tolerance.
    // For 0 the tolerance is 0, so it must read back exactly.
    EXPECT_NEAR(back, n, n * 1e-6) << want;
  }
}

// Computed L and AL keep the digits the value text shows; 1000T and more are written with an exponent that the
// field reads back.
TEST_F(CoilText, ComputedValuesKeepTheirDigits) {
  struct Case {
    CoilInput in;
    const char* l;
    const char* al;
  };
  const Case cases[] = {
      {{.l = 2.2e-3, .n = 47, .area = 9.5, .wire = 0.11}, "", "995.925758n"},
      {{.al = 11.1111e-9, .n = 10, .area = 9.5, .wire = 0.11}, "1.11111µ", ""},
      {{.al = 1e12, .n = 1e12, .area = 9.5, .wire = 0.11}, "1e+36", ""},
      {{.al = 1e3, .n = 1e6, .area = 9.5, .wire = 0.11}, "1e+15", ""},
      {{.al = 1, .n = 1e6, .area = 9.5, .wire = 0.11}, "1T", ""},
  };
  for (const Case& c : cases) {
    const CoilResult r = SolveCoil(c.in);
    EXPECT_EQ(r.lText, c.l);
    EXPECT_EQ(r.alText, c.al);
    // One of the two texts is empty because that quantity was given. A non-empty c.l marks L as
    // the computed one and so picks the number to compare with.
    for (const std::string& shown : {r.lText, r.alText}) {
      if (shown.empty()) continue;
      double again = 0;
      EXPECT_EQ(ReadValue(shown, again), shown);
      EXPECT_NEAR(again, c.l[0] ? r.l : r.al, (c.l[0] ? r.l : r.al) * 1e-6);
    }
  }
  EXPECT_TRUE(messages_.empty());
}

TEST(Wire, LengthAndResistanceOfBothFormers) {
  // The mean turn is pi * (6 + 9) / 2 = 23.562 mm, the length 23.562 * 551 / 1000 = 12.983 m and
  // the resistance 12.983 * 2.687 = 34.884 ohm.
  WireResult r = SolveWire(MeanTurnRound(6.0, 9.0), 551, 2.687);
  EXPECT_EQ(r.meanText, "23.562");
  EXPECT_EQ(r.lengthText, "12.983");
  EXPECT_EQ(r.resistanceText, "34.884");
  // The mean of the inner and outer perimeters equals the plain sum of the four sizes: 6.4 + 3.45
  // + 7.0 + 4.05 = 20.9.
  r = SolveWire(MeanTurnRectangular(6.4, 3.45, 7.0, 4.05), 100, 1);
  EXPECT_EQ(r.meanText, "20.900");
  EXPECT_EQ(r.lengthText, "2.090");
  r = SolveWire(0, 0, 0);
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.resistanceText, "0.000");

  EXPECT_EQ(SolveWire(-1, 10, 1).message, kNegativeWireValue);
  EXPECT_EQ(SolveWire(10, 10, -1).message, kNegativeWireValue);
  // NaN compares false with 0, so a test for negative values alone would let it through.
  EXPECT_EQ(SolveWire(NAN, 10, 1).message, kOutOfRange);
  EXPECT_EQ(SolveWire(1e308, 1e308, 1).message, kOutOfRange);
}

// The wire window reads plain numbers with "," or "." and refuses what is not wholly a number or negative.
TEST(Wire, ReadsTheTypedTexts) {
  struct Case {
    bool rectangular;
    std::vector<std::string> texts;  // sizes, turns, ohm per metre
    const char* message;
    int field;
    const char* length;
  };
  // The field is the index into texts of the refused entry, so the turns are 2 for a round former
  // and 4 for a rectangular one; -1 means no field is named, as with 1e400. Empty texts count as
  // 0. Prefixes are refused here, so 1k fails although the coil fields accept it.
  const Case cases[] = {
      {false, {"6.0", "9.0", "551", "2.687"}, "", -1, "12.983"},
      {false, {"6,0", "9,0", "551", "2,687"}, "", -1, "12.983"},
      {false, {"6,5", "9.0", "1000", "1"}, "", -1, "24.347"},
      {false, {"", "", "", ""}, "", -1, "0.000"},
      {true, {"6,4", "3,45", "7,0", "4,05", "100", "1"}, "", -1, "2.090"},
      {false, {"-6", "9.0", "551", "2.687"}, kNegativeWireValue, 0, ""},
      {false, {"6.0", "-9", "551", "2.687"}, kNegativeWireValue, 1, ""},
      {true, {"6.4", "3.45", "7.0", "-4.05", "100", "1"}, kNegativeWireValue, 3, ""},
      {false, {"6.0", "9.0", "-5", "2.687"}, kNegativeWireValue, 2, ""},
      {false, {"6.0", "9.0", "1k", "2.687"}, vt::kInvalidCharactersMessage, 2, ""},
      {false, {"6.0", "9.0", "551", "2,687 R"}, vt::kInvalidCharactersMessage, 3, ""},
      {false, {"6mm", "9.0", "551", "2.687"}, vt::kInvalidCharactersMessage, 0, ""},
      {false, {"1e400", "9.0", "551", "2.687"}, kOutOfRange, -1, ""},
  };
  for (const Case& c : cases) {
    const WireResult r = SolveWireTexts(c.rectangular, c.texts);
    SCOPED_TRACE(c.texts[0] + " " + c.texts[1]);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.field, c.field);
    EXPECT_EQ(r.lengthText, c.length);
  }
}

TEST(Tables, ReadsEightBitRecordsAndFiltersWithoutCase) {
  // The first line is a header and is skipped. Short rows are padded to nine fields, an empty line
  // in the middle still makes a record, and the final newline adds none. Both line endings occur.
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

  // The result holds record indexes, not rows. The text may match anywhere in the column, so X8
  // finds P14x8. An empty text matches every record, the blank one included, and a column past the
  // end matches none.
  EXPECT_EQ(MatchRecords(r, 0, "rm"), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(MatchRecords(r, 0, "X8"), (std::vector<size_t>{3}));
  EXPECT_EQ(MatchRecords(r, 1, "25"), (std::vector<size_t>{0}));
  EXPECT_EQ(MatchRecords(r, 0, "ETD"), (std::vector<size_t>{}));
  EXPECT_EQ(MatchRecords(r, 0, "").size(), 4u);
  EXPECT_EQ(MatchRecords(r, 20, "a"), (std::vector<size_t>{}));
  // Nine cells are joined by eight line breaks, so the empty cells keep their columns.
  EXPECT_EQ(RowCells(r[1]), "rm10\n160\n\n\n\n\n\n\n");
}

}  // namespace
