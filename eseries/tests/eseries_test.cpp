/*
 * Checks the E-series tables against a reference file, then their sizes, order and some fixed
 * entries, and finally membership across decades. VALUES_FILE must be defined by the build and
 * name a readable file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "eseries.h"

// The compiled-in table holds exactly the reference file's texts, series by series.
TEST(ESeries, TextsMatchTheReferenceFile) {
  std::ifstream in(VALUES_FILE);
  ASSERT_TRUE(in) << VALUES_FILE;
  std::string line;
  int seen = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    if (name.empty()) continue;
    // Drops the leading letter, so a name such as E24 gives 24.
    const int series = std::stoi(name.substr(1));
    std::vector<std::string> expected;
    for (std::string w; words >> w;) expected.push_back(w);
    auto texts = eseries::Texts(series);
    // Stops the test on a size mismatch, which keeps expected[i] below in range.
    ASSERT_EQ(texts.size(), expected.size()) << name;
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << name << " " << i;
    ++seen;
  }
  // Guards against a reference file that lacks series, which the loop alone would accept.
  EXPECT_EQ(seen, 7);
}

TEST(ESeries, SizesValuesAndTheFixedE192Value) {
  for (int s : eseries::kSeries) {
    ASSERT_EQ(eseries::Values(s).size(), static_cast<size_t>(s)) << s;
    for (size_t i = 1; i < eseries::Values(s).size(); ++i) EXPECT_LT(eseries::Values(s)[i - 1], eseries::Values(s)[i]);
  }
  EXPECT_EQ(eseries::Texts(192)[185], "9.20");
  EXPECT_EQ(eseries::Texts(192)[191], "9.88");
  EXPECT_TRUE(eseries::Texts(5).empty());
  EXPECT_TRUE(eseries::Values(5).empty());
}

TEST(ESeries, ContainsScalesAnyDecade) {
  // 4705 scales to 4.705, about 0.1 % from 4.7 and far outside the tolerance; zero, negative and
  // non-finite values are not members.
  struct Case { int series; double value; bool member; } cases[] = {
      {6, 4700, true}, {12, 4700, true}, {24, 4700, true}, {96, 4700, false}, {192, 4700, true},
      {96, 4750, true}, {48, 4750, false}, {12, 0.0047, true}, {24, 1e6, true}, {3, 100, true},
      {12, 4705, false}, {12, 0, false}, {12, -4700, false}, {12, INFINITY, false}, {12, NAN, false},
  };
  for (const Case& c : cases) EXPECT_EQ(eseries::Contains(c.series, c.value), c.member) << c.series << " " << c.value;
}
