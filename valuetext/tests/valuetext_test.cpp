#include "valuetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "locale_guard.h"

namespace {

constexpr double kUnset = 777.0;  // the variable's content before a text is read
constexpr int kField = 42;
const char* const kInvalid = "Ungültige Zeichen im String!";

struct Message {
  std::string caption, text;
  int control;
};

class ValueText : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::SetMessageHandler([this](const std::string& caption, const std::string& text, int control) {
      messages_.push_back({caption, text, control});
    });
  }
  void TearDown() override { vt::SetMessageHandler(nullptr); }

  std::vector<Message> messages_;
};

// One row: the text typed (empty: format mode), the variable before, keepSign, the text returned, the variable
// after, and whether the invalid-characters message was shown.
struct Row {
  std::string text;
  double before;
  int keepSign;
  std::string want;
  double after;
  bool message;
};

const Row kRows[] = {
    // Reading and renormalising.
    {"10k", kUnset, 0, "10k", 10000, false},
    {"4k7", kUnset, 0, "4.7k", 4700, false},
    {"4,7k", kUnset, 0, "4.7k", 4700, false},
    {"1500", kUnset, 0, "1.5k", 1500, false},
    {"0.0047", kUnset, 0, "4.7m", 0.0047, false},
    {"100nF", kUnset, 0, "100n", 1e-07, false},
    {"2.2M", kUnset, 0, "2.2M", 2200000, false},
    {"2,2M", kUnset, 0, "2.2M", 2200000, false},
    {"1E6", kUnset, 0, "1M", 1e6, false},
    {"2e-3", kUnset, 0, "2m", 0.002, false},
    {"4700n", kUnset, 0, "4.700000µ", 4.7e-06, false},
    {"0.5k", kUnset, 0, "0.5k", 500, false},
    {"1k5k", kUnset, 0, "1.5k", 1500, false},
    {"10mA", kUnset, 0, "10m", 0.01, false},
    {" 3.14159265 ", kUnset, 0, "3.141592", 3.14159265, false},
    {"1200000", kUnset, 0, "1.2M", 1200000, false},
    {"0.000000047", kUnset, 0, "47n", 4.7e-08, false},
    // Invalid characters: message, value untouched.
    {"10 k", kUnset, 0, "10 k", kUnset, true},
    {"4x7", kUnset, 0, "4x7", kUnset, true},
    {"10kOhm", kUnset, 0, "10.Ohm", kUnset, true},
    // Nothing usable: empty text and 0, silently.
    {"Hz", kUnset, 0, "", 0, false},
    {"   ", kUnset, 0, "", 0, false},
    {"kk", kUnset, 0, "", 0, false},
    {"--", kUnset, 0, "", 0, false},
    {"k", kUnset, 0, "0", kUnset, false},
    {"0", kUnset, 0, "0", kUnset, false},
    // Signs.
    {"-5", kUnset, 0, "5", 5, false},
    {"-5", kUnset, 1, "-5", -5, false},
    {"-4k7", kUnset, 1, "-4.7k", -4700, false},
    // Format mode: the variable is written as value text.
    {"", 0.0047, 0, "4.7m", 0.0047, false},
    {"", 0, 0, "0", 0, false},
    {"", 5e-09, 0, "5n", 5e-09, false},
    {"", 1e-20, 0, "0", 1e-20, false},
    {"", 1500, 0, "1.5k", 1500, false},
    {"", -0.0047, 0, "4.7m", 0.0047, false},
    {"", -0.0047, 1, "-4.7m", -0.0047, false},
    // Past the letters: the value is right and the text denotes it.
    {"5000T", kUnset, 0, "5000T", 5e15, false},
    {"1e18", kUnset, 0, "1000000T", 1e18, false},
    {"4700000m", kUnset, 0, "4.700000k", 4700, false},
    {"0.00000000000000000001", kUnset, 0, "0.01a", 1e-20, false},
    {"1e-25", kUnset, 0, "0", 1e-25, false},
    // Mended: a non-finite number is invalid input.
    {"1e400", kUnset, 0, "1e400", kUnset, true},
    {"1e999n", kUnset, 0, "1e999n", kUnset, true},
    {"1e308k", kUnset, 0, "1e308k", kUnset, true},
    {std::string(400, '9'), kUnset, 0, std::string(400, '9'), kUnset, true},
    // Mended: a text with an exponent is rebuilt from its value.
    {"12.3456789e1", kUnset, 0, "123.456789", 123.456789, false},
    {"1.5e1k", kUnset, 0, "15k", 15000, false},
    {"1e3k", kUnset, 0, "1M", 1e6, false},
    // Mended: the variable's sign counts only in format mode.
    {"5", -3, 1, "5", 5, false},
    {"", -3, 1, "-3", -3, false},
    // Mended: "u" and the Greek mu are micro.
    {"4.7u", kUnset, 0, "4.7µ", 4.7e-06, false},
    {"4.7uF", kUnset, 0, "4.7µ", 4.7e-06, false},
    {"4.7μF", kUnset, 0, "4.7µ", 4.7e-06, false},
    {"4µ7", kUnset, 0, "4.7µ", 4.7e-06, false},
    {"4u7", kUnset, 0, "4.7µ", 4.7e-06, false},
    // Unit letters outside ASCII, whatever the C library's locale says.
    {"10k\u2126", kUnset, 0, "10k", 10000, false},
    {"4.7k\u03A9", kUnset, 0, "4.7k", 4700, false},
    {"100nF\u00B2", kUnset, 0, "100n", 1e-07, false},
};

void CheckRow(const Row& row, std::vector<Message>& messages) {
  SCOPED_TRACE("text \"" + row.text + "\" before " + vt::WriteNumber(row.before) + " keepSign " +
               std::to_string(row.keepSign));
  messages.clear();
  double value = row.before;
  const std::string got = vt::NormalizeSIValue(row.text, value, row.keepSign, kField);
  EXPECT_EQ(got, row.want);
  EXPECT_EQ(value, row.after);
  EXPECT_EQ(std::signbit(value), std::signbit(row.after));
  if (row.message) {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "");
    EXPECT_EQ(messages[0].text, kInvalid);
    EXPECT_EQ(messages[0].control, kField);
  } else {
    EXPECT_TRUE(messages.empty());
  }
}

// The output convention: text shown for a result x and the value x holds afterwards.
struct ResultRow {
  double x;
  int n;
  int keepSign;
  const char* want;
  double after;
};

const ResultRow kResults[] = {
    {12345.678, 5, 0, "12.34567k", 12345.678},
    {0.0025, 5, 0, "2.5m", 0.0025},
    {1.0 / 3, 5, 0, "333.33333m", 0.3333333333333},
    {1.0 / 3, 2, 0, "333.33m", 0.3333333333333},
    {2200, 3, 0, "2.2k", 2200},
    {-5, 3, 0, "5", 5},
    {-5, 3, 1, "-5", -5},
    {-0.0047, 3, 1, "-4.7m", -0.0047},
    {0, 3, 0, "0", 0},
    {1e15, 3, 0, "1000T", 1e15},
    {std::nan(""), 3, 0, "", 0},
    // Mended: NaN gets no sign from the variable outside format mode.
    {std::nan(""), 3, 1, "", 0},
    {std::numeric_limits<double>::infinity(), 3, 0, "", 0},
    {-std::numeric_limits<double>::infinity(), 3, 1, "", 0},
    // Mended: at least 6 significant digits below 1e-8.
    {4e-14, 5, 0, "40f", 4e-14},
    {4.7e-13, 5, 0, "470f", 4.7e-13},
    {2.2e-13, 5, 0, "220f", 2.2e-13},
    {2.25e-12, 5, 0, "2.25p", 2.25e-12},
    {1.23456789e-9, 5, 0, "1.23457n", 1.23457e-9},
    {1e-8, 5, 0, "10n", 1e-8},
    {1.234567e-7, 5, 0, "123.4567n", 1.234567e-7},
    {1e-20, 5, 0, "0.01a", 1e-20},
};

void CheckResult(const ResultRow& row, std::vector<Message>& messages) {
  SCOPED_TRACE("x " + vt::WriteNumber(row.x, 20) + " n " + std::to_string(row.n) + " keepSign " +
               std::to_string(row.keepSign));
  messages.clear();
  double x = row.x;
  EXPECT_EQ(vt::FormatResult(x, row.n, row.keepSign), row.want);
  EXPECT_EQ(x, row.after);
  EXPECT_TRUE(messages.empty());
}

void CheckAll(std::vector<Message>& messages) {
  for (const Row& row : kRows) CheckRow(row, messages);
  for (const ResultRow& row : kResults) CheckResult(row, messages);
}

TEST_F(ValueText, StatedExamples) { CheckAll(messages_); }

TEST_F(ValueText, StatedExamplesUnderGermanLocale) {
  GermanLocale german;
  if (!german.active()) GTEST_SKIP() << "no German locale installed";
  CheckAll(messages_);
}

TEST_F(ValueText, NoControlNoFocus) {
  double value = 1;
  vt::NormalizeSIValue("4x7", value, 0, -1);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].control, -1);
}

TEST_F(ValueText, DecimalsFollowTheProgram) {
  double value = 0;
  EXPECT_EQ(vt::NormalizeSIValue("3.14159265", value, 0, -1, {.decimals = 7}), "3.1415926");
  EXPECT_EQ(vt::NormalizeSIValue("3.14159265", value, 0, -1, {.decimals = 8}), "3.14159265");
  EXPECT_EQ(vt::NormalizeSIValue("4700n", value, 0, -1, {.decimals = 8}), "4.70000000µ");
  double x = 1.0 / 3;
  EXPECT_EQ(vt::FormatResult(x, 9, 0, {.decimals = 8}), "333.33333333m");
}

// The older variant some programs parse with: zero shows as an empty field.
TEST_F(ValueText, ZeroAsEmptyVariant) {
  const vt::Options older{.formatZeroAsZero = false, .cleanedZeroAsZero = false};
  struct Case {
    const char* text;
    double before;
    const char* want;
    const char* wantStandard;
    double after;
  };
  const Case cases[] = {
      {"", 0, "", "0", 0},                 // format mode, value 0
      {"", 1e-20, "", "0", 1e-20},         // format mode, text reads 0
      {" .", kUnset, "", "0", 0},          // cleaned down to "."
      {"x.", kUnset, "", "0", 0},
      {"", 0.0047, "4.7m", "4.7m", 0.0047},
      {"k", kUnset, "0", "0", kUnset},     // one character before cleaning still gives "0"
      {"-6.6k", kUnset, "6.6k", "6.6k", 6600},
      {"2n2", kUnset, "2.2n", "2.2n", 2.2e-09},
  };
  for (const Case& c : cases) {
    double value = c.before;
    EXPECT_EQ(vt::NormalizeSIValue(c.text, value, 0, kField, older), c.want) << c.text;
    EXPECT_DOUBLE_EQ(value, c.after) << c.text;
    value = c.before;
    EXPECT_EQ(vt::NormalizeSIValue(c.text, value, 0, kField), c.wantStandard) << c.text;
  }
  EXPECT_TRUE(messages_.empty());
  double value = kUnset;
  EXPECT_EQ(vt::NormalizeSIValue("4x7", value, 0, kField, older), "4x7");
  EXPECT_EQ(value, kUnset);
  EXPECT_EQ(messages_.size(), 1u);
}

// The strict variant: trailing junk and a "-" are refused, a down-letter number part is written without
// fixed decimals.
TEST_F(ValueText, StrictVariant) {
  const vt::Options strict{.lenientCharacters = false, .fixedDownDecimals = false};
  struct Case {
    const char* text;
    const char* want;
    double after;  // kUnset: the message was shown and the variable kept
  };
  const Case cases[] = {
      {"4700n", "4.7µ", 4.7e-06},     {"1500000p", "1.5µ", 1.5e-06}, {"10)", "10)", kUnset},
      {"10/", "10/", kUnset},         {"10e-3", "10e-3", kUnset},    {"5-", "5-", kUnset},
      {"-5", "5", 5},                 {"Hz", "", 0},                 {"kk", "", 0},
      {"149.9715m", "149.9715m", 0.1499715}, {"1e3", "1k", 1000},    {"100nH", "100n", 1e-07},
  };
  for (const Case& c : cases) {
    messages_.clear();
    double value = kUnset;
    EXPECT_EQ(vt::NormalizeSIValue(c.text, value, 0, kField, strict), c.want) << c.text;
    EXPECT_DOUBLE_EQ(value, c.after) << c.text;
    EXPECT_EQ(messages_.size(), c.after == kUnset ? 1u : 0u) << c.text;
  }
}

TEST(ValueTextPieces, StripUnitLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"10kV", "10k"},   {"100nF", "100n"},   {"10mA", "10m"},     {"4kk", "4k"},       {"kk", ""},
      {"k", ""},         {"10kOhm", "10kOhm"}, {"10k\u2126", "10k"},    {"4.7", "4.7"},      {"", ""},
      {"Hz", ""},        {"5°", "5°"},        // mended: micro written "u" or Greek mu stays a prefix
      {"4.7uF", "4.7u"}, {"4.7μF", "4.7μ"},   {"4.7µF", "4.7µ"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(vt::StripUnitLetters(text), want) << text;
}

TEST(ValueTextPieces, TrimNumberText) {
  const std::pair<const char*, const char*> cases[] = {
      {"3.14159265", "3.141592"}, {"2.500", "2.5"},       {"4.0", "4"},
      {"1234567.0", "1234567"},   {"1234567", "1234567"}, {"4.700000000000000µ", "4.700000µ"},
      {"100.000", "100"},         {"1.2345678k", "1.234567k"}, {"0.", "0"}, {"", ""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(vt::TrimNumberText(text), want) << text;
  EXPECT_EQ(vt::TrimNumberText("3.14159265", 7), "3.1415926");
  EXPECT_EQ(vt::TrimNumberText("3.14159265", 8), "3.14159265");
}

TEST(ValueTextPieces, LimitDecimals) {
  struct Case {
    const char* text;
    int max;
    const char* want;
  };
  const Case cases[] = {
      {"12.345678k", 5, "12.34567k"}, {"1234k", 2, "1234k"}, {"4.700000µ", 3, "4.700µ"},
      {"3.14159", 2, "3.14"},         {"", 3, ""},           {"k", 2, "k"},
  };
  for (const Case& c : cases) EXPECT_EQ(vt::LimitDecimals(c.text, c.max), c.want) << c.text;
}

// Bytes that are not UTF-8 are carried through unchanged and count as invalid characters.
TEST_F(ValueText, BrokenUtf8) {
  double value = kUnset;
  EXPECT_EQ(vt::NormalizeSIValue("4\xB5" "7", value, 0, kField), "4\xB5" "7");
  EXPECT_EQ(value, kUnset);
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(vt::StripUnitLetters("10\xC2"), "10\xC2");
}

}  // namespace
