/*
 * Compares the number writers and readers with tables of exact expected texts and values. Each
 * check is a plain function that its own test calls once and the German-locale test calls again,
 * so a result that depended on the process's decimal point would fail there. NaN equals nothing,
 * itself included, and is therefore tested with isnan.
 */
#include "numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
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
  // A tie needs a double that lies exactly halfway: 0.125 does and goes to the even digit, while
  // 1.005 is stored slightly below its decimal and gives 1.00. -0.0001 first rounds to "-0.00",
  // then loses its sign.
  const Case cases[] = {
      {4.7, 2, "4.70"},         {1234.5, 1, "1234.5"},   {-1.25, 1, "-1.2"},  // ties to even like printf
      {0.125, 2, "0.12"},       {0.375, 2, "0.38"},      {2.5, 0, "2"},
      {1.005, 2, "1.00"},       {-0.0, 3, "0.000"},      {-0.0001, 2, "0.00"},
      {5e-9, 18, "0.000000005000000000"},                {999999999999999.9, 1, "999999999999999.9"},
      // from 1e15 up with an exponent, at least 7 significant digits, trailing zeros of the mantissa dropped
      {1e21, 0, "1e+21"},       {-1e15, 3, "-1e+15"},    {1570796326794910.75, 3, "1.570796e+15"},
      {7.2631578947368426e33, 9, "7.263157895e+33"},     {1.5e300, 2, "1.5e+300"},
      {std::nan(""), 4, "NaN"}, {kInf, 2, "+Infinity"},  {-kInf, 0, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vt::WriteNumber(c.x, c.decimals), c.want) << c.x << " with " << c.decimals;
  }

  // Ten decimals are written before trimming, so 1e-12 is already all zeros and ends as "0".
  const std::pair<double, const char*> plain[] = {
      {4.7, "4.7"}, {1500, "1500"}, {-2.5, "-2.5"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"},
      {1e-12, "0"}, {-1e-12, "0"},  {0.00047, "0.00047"},             {kInf, "+Infinity"},
      {1.5e20, "1.5e+20"},          {2e15, "2e+15"},
  };
  for (const auto& [x, want] : plain) EXPECT_EQ(vt::WriteNumber(x), want) << x;
  // Every digit of the double where a text is read again at full precision.
  EXPECT_EQ(vt::WriteFixed(1e21, 0), "1000000000000000000000");
}

void CheckReading() {
  // The twenty-digit exponents go through ReadNumber's out-of-range branch, which stops adding
  // digits once the exponent reaches 100000000; int64_t cannot overflow.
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
  // The first non-zero digit is 501 places behind the point, so lead is -501 and the result 0.
  EXPECT_EQ(vt::ReadNumber("0." + std::string(500, '0') + "1"), 0);
  // The mantissa alone, 1e-401, is below every double; only together with the exponent does it
  // give 1e99.
  EXPECT_EQ(vt::ReadNumber("0." + std::string(400, '0') + "1e500"), 1e99);
  EXPECT_EQ(vt::ReadNumber(std::string(400, '0') + "12.5"), 12.5);
}

// A number a user typed or pasted: "," is a decimal point too, and only a text that is wholly a number is read.
void CheckTypedReading() {
  // One sign and one decimal point are accepted, so "1.5,3" stops at the comma and is refused,
  // where ReadNumber would return 1.5.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"0,5", 0.5},          {"4,7", 4.7},           {"-6", -6},            {" 4.7\t", 4.7},
      {"6,5\r\n", 6.5},      {"+3", 3},              {"\u22126,5", -6.5},   {",5", 0.5},
      {"5,", 5},             {"1e+15", 1e15},        {"-2,5E-3", -0.0025},  {"1e400", kInf},
      {"-1e400", -kInf},     {"1e-400", 0},
      // Not wholly a number: refused rather than read by the leading digits.
      {"1,5k", std::nullopt}, {"2k2", std::nullopt},  {"1T", std::nullopt},  {"1k", std::nullopt},
      {"4.7 Ohm", std::nullopt}, {"1,5,3", std::nullopt}, {"1.5,3", std::nullopt}, {"", std::nullopt},
      {"  ", std::nullopt},  {"-", std::nullopt},     {",", std::nullopt},   {"1e", std::nullopt},
      {"1e+", std::nullopt}, {"- 6", std::nullopt},   {"NaN", std::nullopt}, {"+Infinity", std::nullopt},
      {"0x10", std::nullopt}, {"4\xB5", std::nullopt}, {"\u2212-6", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(vt::ReadTypedNumber(text), want) << '"' << text << '"';
  EXPECT_EQ(vt::ReadTypedNumber(std::string(5000, '9')), kInf);
  // The trailing x must win over the overflow: the text is refused, not read as infinity.
  EXPECT_EQ(vt::ReadTypedNumber(std::string(5000, '9') + "x"), std::nullopt);
}

TEST(NumberText, WritesFixedDecimalsWithPoint) { CheckWriting(); }

TEST(NumberText, ReadsTypedNumberWithCommaOrPoint) { CheckTypedReading(); }

TEST(NumberText, ReadsLeadingNumber) { CheckReading(); }

TEST(NumberText, IgnoresGermanLocale) {
  GermanLocale german;
  // Without a decimal comma in force the checks would merely repeat the tests above.
  if (!german.active()) GTEST_SKIP() << "no German locale installed";
  CheckWriting();
  CheckReading();
  CheckTypedReading();
}

}  // namespace
