#include "numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "locale_guard.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

void CheckWriting() {
  struct Case {
    double x;
    int decimals;
    const char* want;
  };
  const Case cases[] = {
      {4.7, 2, "4.70"},         {1234.5, 1, "1234.5"},   {-1.25, 1, "-1.2"},  // ties to even like printf
      {0.125, 2, "0.12"},       {0.375, 2, "0.38"},      {2.5, 0, "2"},
      {1.005, 2, "1.00"},       {-0.0, 3, "0.000"},      {-0.0001, 2, "0.00"},
      {1e21, 0, "1000000000000000000000"},               {5e-9, 18, "0.000000005000000000"},
      {std::nan(""), 4, "NaN"}, {kInf, 2, "+Infinity"},  {-kInf, 0, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vt::WriteNumber(c.x, c.decimals), c.want) << c.x << " with " << c.decimals;
  }

  const std::pair<double, const char*> plain[] = {
      {4.7, "4.7"}, {1500, "1500"}, {-2.5, "-2.5"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"},
      {1e-12, "0"}, {-1e-12, "0"},  {0.00047, "0.00047"},             {kInf, "+Infinity"},
  };
  for (const auto& [x, want] : plain) EXPECT_EQ(vt::WriteNumber(x), want) << x;
}

void CheckReading() {
  const std::pair<const char*, double> cases[] = {
      {"4.7k", 4.7},       {"", 0},           {"  4.7", 4.7},         {"4k7", 4},
      {"4,7", 4},          {"-2.5e3x", -2500}, {"1E-3", 0.001},       {"1e", 1},
      {"1e+", 1},          {"2e-x", 2},       {".5", 0.5},            {"5.", 5},
      {"+3", 3},           {"-", 0},          {".", 0},               {"abc", 0},
      {"-.e5", 0},         {"1e400", kInf},   {"-1e400", -kInf},      {"1e-400", 0},
      {"4.9e-324", 4.9e-324}, {"1e-310", 1e-310}, {"+Infinity", kInf}, {"-Infinity", -kInf},
      {"1e99999999999999999999", kInf},       {"1e-99999999999999999999", 0},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(vt::ReadNumber(text), want) << '"' << text << '"';
  EXPECT_TRUE(std::isnan(vt::ReadNumber("NaN")));

  // Digit strings far longer than any double.
  EXPECT_EQ(vt::ReadNumber(std::string(500, '9')), kInf);
  EXPECT_EQ(vt::ReadNumber("0." + std::string(500, '0') + "1"), 0);
  EXPECT_EQ(vt::ReadNumber("0." + std::string(400, '0') + "1e500"), 1e99);
  EXPECT_EQ(vt::ReadNumber(std::string(400, '0') + "12.5"), 12.5);
}

TEST(NumberText, WritesFixedDecimalsWithPoint) { CheckWriting(); }

TEST(NumberText, ReadsLeadingNumber) { CheckReading(); }

TEST(NumberText, IgnoresGermanLocale) {
  GermanLocale german;
  if (!german.active()) GTEST_SKIP() << "no German locale installed";
  CheckWriting();
  CheckReading();
}

}  // namespace
