/*
 * Checks the calculations without a window: the search with its ranking, the limits below which
 * nothing is found, the evaluation of a row, and the reading and writing of value texts. The
 * search tests take their series from eseries rather than from made-up values. Rows are compared
 * as display texts, so a change in number formatting fails here just as a change in the search
 * does.
 */
#include "combifinder_calc.h"

#include <gtest/gtest.h>

#include "eseries.h"

#include <string>
#include <vector>

namespace {

using combifinder::Row;
using combifinder::Scheme;

std::vector<Row> Search(double r, Scheme scheme, int series, int resistors) {
  return combifinder::SearchCombinations(r, scheme, eseries::Texts(series), resistors);
}

struct SearchCase {
  double r;
  Scheme scheme;
  int series;
  int resistors;
  std::vector<Row> rows;  // the leading rows of the result
  // 0 leaves the total unchecked.
  size_t count;           // rows in all
};

// The first case shows the whole path. Starting from 6.8k, 1100 remains and 1k is picked, leaving
// 100. The starts 4.7k, 3.3k and 1.5k leave 1k, 1.3k and 1.7k. The start 2.2k picks 4.7k and the
// start 1k picks 6.8k, which after sorting repeat earlier rows, so six starts give four rows. In
// the E12 case three rows share the rest 100 and follow their second resistor: 1k, 2.2k, 3.9k.
TEST(CombinationSearch, RanksCandidatesByRestThenSecondResistor) {
  const SearchCase cases[] = {
      {7900, Scheme::kSerial, 6, 2,
       {{"6.8k", "1k", "", "100"}, {"4.7k", "2.2k", "", "1k"}, {"3.3k", "3.3k", "", "1.3k"},
        {"4.7k", "1.5k", "", "1.7k"}},
       4},
      {7900, Scheme::kSerial, 12, 2,
       {{"6.8k", "1k", "", "100"}, {"5.6k", "2.2k", "", "100"}, {"3.9k", "3.9k", "", "100"},
        {"6.8k", "820", "", "280"}, {"5.6k", "1.8k", "", "500"}, {"4.7k", "2.7k", "", "500"},
        {"3.9k", "3.3k", "", "700"}, {"5.6k", "1.5k", "", "800"}, {"5.6k", "1.2k", "", "1.1k"}},
       9},
      {7900, Scheme::kSerial, 6, 3,
       {{"6.8k", "1k", "100", ""}, {"4.7k", "2.2k", "1k", ""}, {"4.7k", "1.5k", "1.5k", "200"},
        {"3.3k", "3.3k", "1k", "300"}},
       4},
      {4700, Scheme::kSerial, 12, 2, {{"4.7k", "", "", ""}}, 0},
      {7900, Scheme::kParallel, 12, 2, {{"220k", "8.2k", "", "5.3461875"}}, 0},
      {7900, Scheme::kParallel, 6, 2, {{"47k", "10k", "", "345.6140350"}}, 0},
      // The exact parallel rest: 15k || 33k = 10312.5.
      {10000, Scheme::kParallel, 6, 2, {{"10k", "", "", ""}, {"33k", "15k", "", "312.5"}}, 0},
      // A wanted value that is a series value is found alone, without a rest from rounding.
      {8200, Scheme::kParallel, 12, 2, {{"8.2k", "", "", ""}}, 0},
      {12, Scheme::kParallel, 12, 2, {{"12", "", "", ""}}, 0},
      {4640, Scheme::kParallel, 192, 3, {{"4.64k", "", "", ""}}, 0},
      {6.8e6, Scheme::kSerial, 12, 2, {{"6.8M", "", "", ""}}, 0},
      {2.2e11, Scheme::kSerial, 24, 3, {{"220G", "", "", ""}}, 0},
      // Below one ohm the values are written with milli.
      {0.5, Scheme::kSerial, 6, 2, {{"330m", "150m", "", "20m"}, {"470m", "", "", "30m"}}, 0},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << (c.scheme == Scheme::kSerial ? " serial E" : " parallel E") << c.series
                                    << " x" << c.resistors);
    const std::vector<Row> rows = Search(c.r, c.scheme, c.series, c.resistors);
    // Stops the test when rows are missing, because the loop below indexes the result by the
    // expected count.
    ASSERT_GE(rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rows[i], c.rows[i]) << "row " << i;
    if (c.count) {
      EXPECT_EQ(rows.size(), c.count);
    }
  }
}

// Checks rules instead of fixed rows: neighbouring rows differ, and the resistors of a row,
// combined again from their texts, miss the wanted value by the rest shown.
TEST(CombinationSearch, LargestSeriesEveryRowWithinItsRest) {
  for (Scheme scheme : {Scheme::kSerial, Scheme::kParallel}) {
    for (double r : {12.5, 97.3, 1234.5, 7900.0, 2.2e6}) {
      const auto rows = Search(r, scheme, 192, 3);
      ASSERT_FALSE(rows.empty()) << r;
      for (size_t i = 0; i < rows.size(); ++i) {
        if (i) {
          EXPECT_NE(rows[i], rows[i - 1]);
        }
        const auto e = combifinder::EvaluateRow(r, scheme, rows[i]);
        double combined = 0, rest = 0;
        // Both texts have three decimals, so each is off by up to 0.0005 and together by 0.001,
        // the fixed part of the tolerance below. The part that grows with r leaves room for the
        // limited digits of the cell texts.
        combifinder::NormalizeValue(e.combined, combined);
        combifinder::NormalizeValue(e.ohms, rest);
        // Serial never above, parallel never below the wanted value, and off by the shown rest.
        EXPECT_NEAR(combined, scheme == Scheme::kSerial ? r - rest : r + rest, 1e-3 + r * 1e-9) << r << " row " << i;
      }
    }
  }
}

TEST(CombinationSearch, NothingToPickGivesNoRows) {
  EXPECT_TRUE(Search(0, Scheme::kSerial, 12, 2).empty());
  EXPECT_TRUE(Search(0.05, Scheme::kSerial, 12, 2).empty());
  // 11 ohms are about 0.0909 S, not below the search limit of 0.09 S; 11.2 ohms are about 0.0893 S
  // and are searched.
  EXPECT_TRUE(Search(11, Scheme::kParallel, 12, 2).empty());
  EXPECT_FALSE(Search(11.2, Scheme::kParallel, 12, 2).empty());
  // The limits the no-combination message names are the ones searched: "Serial" from 0.09, "Parallel" above 11.12.
  const struct { double r; Scheme scheme; bool found; } limits[] = {
      {0.0899999, Scheme::kSerial, false}, {0.09, Scheme::kSerial, true},
      {11.1111, Scheme::kParallel, false}, {11.12, Scheme::kParallel, false}, {11.1201, Scheme::kParallel, true},
  };
  // The serial limit is inclusive: 0.09 plus the search allowance is just above the 0.09 at which
  // picking stops. The parallel limit is exclusive, so 11.12 itself finds nothing although its
  // conductance is below 0.09 S.
  for (const auto& c : limits)
    for (int series : {6, 12, 24})
      EXPECT_EQ(Search(c.r, c.scheme, series, 2).empty(), !c.found) << c.r << " E" << series;
  EXPECT_NE(combifinder::NoCombinationMessage(Scheme::kParallel).find("über 11.12 Ohm."), std::string::npos);
  EXPECT_NE(combifinder::NoCombinationMessage(Scheme::kSerial).find("ab 0.09 Ohm."), std::string::npos);
  // A series the program does not offer.
  EXPECT_TRUE(Search(7900, Scheme::kSerial, 7, 2).empty());
}

// The deviation comes from the rest cell, not from the combined value. That is why 6.8k and 1k
// evaluated as parallel give 871.795 but still 1.266 percent and 100.000 ohms. A wanted value of 0
// leaves the percentage empty instead of dividing by it.
TEST(CombinationEvaluation, CombinedValueAndDeviation) {
  struct {
    Scheme scheme;
    Row row;
    double r;
    combifinder::Evaluation want;
  } cases[] = {
      {Scheme::kSerial, {"6.8k", "1k", "", "100"}, 7900, {"7800.000", "1.266", "100.000"}},
      {Scheme::kSerial, {"4.7k", "", "", ""}, 4700, {"4700.000", "0.000", "0.000"}},
      {Scheme::kParallel, {"220k", "8.2k", "", "5.3461875"}, 7900, {"7905.346", "0.068", "5.346"}},
      // The scheme selected now counts, not the one searched with.
      {Scheme::kParallel, {"6.8k", "1k", "", "100"}, 7900, {"871.795", "1.266", "100.000"}},
      {Scheme::kSerial, {"6.8k", "1k", "", "100"}, 0, {"7800.000", "", "100.000"}},
      // Empty cells are no resistors: an exact combination shows the wanted value.
      {Scheme::kParallel, {"26.4M", "2.4M", "", ""}, 2.2e6, {"2200000.000", "0.000", "0.000"}},
  };
  for (const auto& c : cases) {
    const auto e = combifinder::EvaluateRow(c.r, c.scheme, c.row);
    EXPECT_EQ(e.combined, c.want.combined) << c.row[0];
    EXPECT_EQ(e.percent, c.want.percent) << c.row[0];
    EXPECT_EQ(e.ohms, c.want.ohms) << c.row[0];
  }
}

TEST(CombinationValueText, ReadsResistanceTexts) {
  struct {
    const char* in;
    const char* text;
    double value;
    bool invalid;
  } cases[] = {
      {"7900", "7.9k", 7900, false},     {"15k", "15k", 15000, false},     {"1M5", "1.5M", 1.5e6, false},
      {"10e3", "10k", 10000, false},     {"4,7k", "4.7k", 4700, false},    {"-15", "15", 15, false},
      {" 4k7_", "4.7k", 4700, false},    {"4700n", "4.7\u00B5", 4.7e-6, false},
      {"0", "", -1, false},              {"   ", "", 0, false},           {"Ohm", "", 0, false},
      {"1e-3", "1e-3", -1, true},        {"4x7", "4x7", -1, true},         {"1e400", "1e400", -1, true},
  };
  for (const auto& c : cases) {
    // Accepted texts lose their sign, so none reads as -1, and -1 in the table means the value was
    // left untouched. That holds for refused texts and for "0", whereas a blank text sets 0.
    double v = -1;
    const auto r = combifinder::NormalizeValue(c.in, v);
    EXPECT_EQ(r.text, c.text) << c.in;
    EXPECT_EQ(r.invalid, c.invalid) << c.in;
    EXPECT_DOUBLE_EQ(v, c.value) << c.in;
  }
  double zero = 0;
  EXPECT_EQ(combifinder::NormalizeValue("", zero).text, "");
  // With an empty text the value is input, not output: it is formatted, and 0 gives an empty text.
  double v = 6800;
  EXPECT_EQ(combifinder::NormalizeValue("", v).text, "6.8k");
}

// Only the leading number counts, so "4k7" gives 4, and unlike NormalizeValue the sign is kept. An
// empty result makes main use its default value.
TEST(CombinationValueText, StartValueFromTheCommandLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"7250", "7250"}, {"0.50", "0.5"}, {"1e3", "1000"}, {"4k7", "4"}, {"0", ""},
      {"abc", ""},      {"", ""},        {"1e400", ""},  {"NaN", ""}, {"-15", "-15"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(combifinder::StartValue(in), want) << in;
}

}  // namespace
