#include "valuetext.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <span>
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

  // A text read in a variant: the text returned and the variable after (kUnset: the message was shown, exactly
  // once, and the variable kept).
  struct VariantCase {
    const char* text;
    const char* want;
    double after;
  };
  void CheckVariant(std::span<const VariantCase> cases, const vt::Options& options) {
    for (const VariantCase& c : cases) {
      messages_.clear();
      double value = kUnset;
      EXPECT_EQ(vt::NormalizeSIValue(c.text, value, 0, kField, options), c.want) << c.text;
      EXPECT_DOUBLE_EQ(value, c.after) << c.text;
      EXPECT_EQ(messages_.size(), c.after == kUnset ? 1u : 0u) << c.text;
    }
  }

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
    {"0.5k", kUnset, 0, "500", 500, false},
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
    {"", 1e-20, 0, "1e-20", 1e-20, false},
    {"", 1500, 0, "1.5k", 1500, false},
    {"", -0.0047, 0, "4.7m", 0.0047, false},
    {"", -0.0047, 1, "-4.7m", -0.0047, false},
    // Past the letters: the value is right and the text denotes it.
    // Mended: from 1000T up the text carries an exponent, and an exponent may carry a "+".
    {"5000T", kUnset, 0, "5e+15", 5e15, false},
    {"1e18", kUnset, 0, "1e+18", 1e18, false},
    {"1000T", kUnset, 0, "1e+15", 1e15, false},
    {"1e+15", kUnset, 0, "1e+15", 1e15, false},
    {"-1.5E+16", kUnset, 1, "-1.5e+16", -1.5e16, false},
    {"1e+3k", kUnset, 0, "1M", 1e6, false},
    {"999.999999T", kUnset, 0, "999.999999T", 999.999999e12, false},
    {"1T", kUnset, 0, "1T", 1e12, false},
    {"1e+15x", kUnset, 0, "1e+15", 1e15, false},
    {"5+3", kUnset, 0, "5+3", kUnset, true},
    {"1e++5", kUnset, 0, "1e++5", kUnset, true},
    {"1e+400", kUnset, 0, "1e+400", kUnset, true},
    // A decimal comma anywhere a number is read.
    {"0,5", kUnset, 0, "500m", 0.5, false},
    {"1,5k", kUnset, 0, "1.5k", 1500, false},
    {"2k2", kUnset, 0, "2.2k", 2200, false},
    {"-6", kUnset, 1, "-6", -6, false},
    {"4700000m", kUnset, 0, "4.700000k", 4700, false},
    {"0.00000000000000000001", kUnset, 0, "1e-20", 1e-20, false},
    {"1e-25", kUnset, 0, "1e-25", 1e-25, false},
    // A text that is not wholly one number is refused, never read by its leading digits.
    {"1.2.3", kUnset, 0, "1.2.3", kUnset, true},
    {"1,234,5", kUnset, 0, "1.234.5", kUnset, true},
    {"4.7k5", kUnset, 0, "4.7.5k", kUnset, true},
    {"1e5e3", kUnset, 0, "1e5e3", kUnset, true},
    {"5-3", kUnset, 1, "5-3", kUnset, true},
    {"..", kUnset, 0, "..", kUnset, true},
    {"4k7x", kUnset, 0, "4.7k", 4700, false},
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
    {"2u2", kUnset, 0, "2.2µ", 2.2e-06, false},
    // Mended: "u" is micro only right behind the number; inside unit letters it is a unit letter.
    {"6dBu", kUnset, 1, "6", 6, false},
    {"120dBuV", kUnset, 1, "120", 120, false},
    {"-6dBu", kUnset, 1, "-6", -6, false},
    {"uF", kUnset, 0, "", 0, false},
    // Mended: "K" right behind the number is kilo.
    {"1K", kUnset, 0, "1k", 1000, false},
    {"1KΩ", kUnset, 0, "1k", 1000, false},
    {"4K7", kUnset, 0, "4.7k", 4700, false},
    // Mended: the sign is taken behind blanks; U+2212 is a minus.
    {" -6", kUnset, 1, "-6", -6, false},
    {"−6", kUnset, 1, "-6", -6, false},
    {"  −4k7 ", kUnset, 1, "-4.7k", -4700, false},
    {"−6", kUnset, 0, "6", 6, false},
    // Mended: a prefixed number below 1 is renormalised downward; below 1a the text carries an exponent.
    {"0.0000001k", kUnset, 0, "100µ", 0.0000001 * 1e3, false},
    {"0.00000049M", kUnset, 0, "490m", 0.49, false},
    {"0.0000015u", kUnset, 0, "1.5p", 1.5e-12, false},
    {"0.00001u", kUnset, 0, "10p", 0.00001 / 1e6, false},
    {"0.5a", kUnset, 0, "5e-19", 5e-19, false},
    {"1.23456789e-30", kUnset, 0, "1.234567e-30", 1.23456789e-30, false},
    {"1.5e-25", kUnset, 0, "1.5e-25", 1.5e-25, false},
    {"", 1e-25, 0, "1e-25", 1e-25, false},
    {"", -1.5e-25, 1, "-1.5e-25", -1.5e-25, false},
    // Mended: format mode keeps the digits the final cut keeps, and writes 1000T and more with an exponent.
    {"", 0.0022 / (47 * 47), 0, "995.925758n", 9.95925758261657e-07, false},  // the value to 15 digits
    {"", 11.1111e-9 * 100, 0, "1.11111µ", 11.1111e-9 * 100, false},
    {"", 1.23456789e-6, 0, "1.234567µ", 1.23456789e-6, false},
    {"", 1e36, 0, "1e+36", 1e36, false},
    {"", 999999999999999983222784.0, 0, "1e+24", 999999999999999983222784.0, false},
    {"", -1e15, 1, "-1e+15", -1e15, false},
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
    {1e15, 3, 0, "1e+15", 1e15},
    {1e36, 3, 0, "1e+36", 1e36},
    {1.23456789e20, 3, 0, "1.234e+20", 1.23456789e20},
    {999.9999e12, 3, 0, "999.999T", 999.9999e12},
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
    {1e-20, 5, 0, "1e-20", 1e-20},
    {1e-25, 5, 0, "1e-25", 1e-25},
    {1.23456789e-25, 5, 0, "1.23457e-25", 1.23457e-25},
    {1.23456789e-25, 3, 0, "1.234e-25", 1.23457e-25},
    {2.5e-51, 5, 0, "2.5e-51", 2.5e-51},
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
      {"", 1e-20, "1e-20", "1e-20", 1e-20},  // format mode below 1a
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
  const VariantCase cases[] = {
      {"4700n", "4.7µ", 4.7e-06},     {"1500000p", "1.5µ", 1.5e-06}, {"10)", "10)", kUnset},
      {"10/", "10/", kUnset},         {"10e-3", "10e-3", kUnset},    {"5-", "5-", kUnset},
      {"-5", "5", 5},                 {"Hz", "", 0},                 {"kk", "", 0},
      {"149.9715m", "149.9715m", 0.1499715}, {"1e3", "1k", 1000},    {"100nH", "100n", 1e-07},
  };
  CheckVariant(cases, strict);
}

// The strict variant with exponent signs: "-" is read only as an exponent's sign, so every text it writes reads
// back; a leading "-" is refused rather than dropped.
TEST_F(ValueText, StrictVariantWithExponentSigns) {
  const vt::Options strict{.lenientCharacters = false, .exponentSign = true, .fixedDownDecimals = false};
  const VariantCase cases[] = {
      {"10e-3", "10m", 10e-3},        {"160e-9", "160n", 160e-9},    {"1.5e-25", "1.5e-25", 1.5e-25},
      {"1E-3k", "1", 1},              {"1e+15", "1e+15", 1e15},      {"-6", "-6", kUnset},
      {"10-3", "10-3", kUnset},       {"5-", "5-", kUnset},          {"1e-", "1e-", kUnset},
      {"1e--3", "1e--3", kUnset},     {"e-3", "e-3", kUnset},        {"Hz-5", "Hz-5", kUnset},
      {"1.2.3", "1.2.3", kUnset},     {"Hz", "", 0},                 {"4700n", "4.7µ", 4.7e-06},
  };
  CheckVariant(cases, strict);
  for (double x : {1e-30, 4.7e-21, 1.5e-25, 1e-18, 1e15, 4.7e29}) {
    double shown = x;
    const std::string text = vt::NormalizeSIValue("", shown, 0, -1, strict);
    const std::optional<double> back = vt::ReadValueText(text, 0, strict);
    ASSERT_TRUE(back) << text;
    EXPECT_DOUBLE_EQ(*back, shown) << text;
  }
}

// A cell pasted from a spreadsheet ends in a line break: every variant drops trailing blanks, CR and LF, while the
// strict ones still refuse inner blanks and other trailing junk.
TEST_F(ValueText, PastedCellsReadInEveryVariant) {
  const VariantCase pasted[] = {
      {"4k7\n", "4.7k", 4700}, {"680 \n", "680", 680}, {"160n\r\n", "160n", 160e-9},
      {"2.5µ\n", "2.5µ", 2.5e-6}, {" 10k \r\n\n", "10k", 1e4}, {"\r\n", "", 0},
  };
  const VariantCase refused[] = {
      {"1 0\n", "1 0", kUnset}, {"10)\n", "10)", kUnset}, {"4k7;\r\n", "4.7;k", kUnset}, {"4k7\t\n", "4.7\tk", kUnset},
  };
  const vt::Options variants[] = {
      {},
      {.decimals = 7, .formatZeroAsZero = false, .cleanedZeroAsZero = false, .lenientCharacters = false,
       .fixedDownDecimals = false},
      {.lenientCharacters = false, .exponentSign = true, .fixedDownDecimals = false},
  };
  for (const vt::Options& options : variants) {
    SCOPED_TRACE(options.lenientCharacters ? "lenient" : options.exponentSign ? "strict, exponent signs" : "strict");
    CheckVariant(pasted, options);
    if (!options.lenientCharacters) CheckVariant(refused, options);
  }
}

TEST(ValueTextPieces, StripUnitLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"10kV", "10k"},   {"100nF", "100n"},   {"10mA", "10m"},     {"4kk", "4k"},       {"kk", ""},
      {"k", ""},         {"10kOhm", "10kOhm"}, {"10k\u2126", "10k"},    {"4.7", "4.7"},      {"", ""},
      {"Hz", ""},        {"5°", "5°"},        // mended: micro written "u" or Greek mu stays a prefix
      {"4.7uF", "4.7u"}, {"4.7μF", "4.7μ"},   {"4.7µF", "4.7µ"},
      // "u" behind unit letters is one of them; "K" behind the number is kilo.
      {"6dBu", "6"},     {"120dBuV", "120"},  {"4uu", "4u"},      {"1KΩ", "1K"}, {"4kK", "4k"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(vt::StripUnitLetters(text), want) << text;
}

TEST(ValueTextPieces, TrimNumberText) {
  const std::pair<const char*, const char*> cases[] = {
      {"3.14159265", "3.141592"}, {"2.500", "2.5"},       {"4.0", "4"},
      {"1234567.0", "1234567"},   {"1234567", "1234567"}, {"4.700000000000000µ", "4.700000µ"},
      {"100.000", "100"},         {"1.2345678k", "1.234567k"}, {"0.", "0"}, {"", ""},
      // The decimals of a number with an exponent are those of its mantissa.
      {"1.500000e-25", "1.5e-25"}, {"1.23456789e-30", "1.234567e-30"}, {"2.0E+5", "2E+5"},
      {"1.23456789e3k", "1.234567e3k"}, {"1e5", "1e5"},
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
      {"1.234567e-25", 3, "1.234e-25"}, {"1.23456e-7a", 2, "1.23e-7a"}, {"4.75uF", 1, "4.75uF"},
      {"4.75u", 1, "4.7u"},
  };
  for (const Case& c : cases) EXPECT_EQ(vt::LimitDecimals(c.text, c.max), c.want) << c.text;
}

// Reading without a message, as pasted lists and hand-overs do: what the value text refuses gives nothing.
TEST_F(ValueText, ReadsQuietly) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"2k2", 2200},          {"1k", 1000},    {"1,5k", 1500},          {"500m", 0.5},
      {"1e+15", 1e15},        {"-6", -6},      {"Hz", 0},               {"", 0},
      {"4x7", std::nullopt},  {"1e400", std::nullopt}, {"10 k", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(vt::ReadValueText(text, 1), want) << text;
  EXPECT_EQ(vt::ReadValueText("-6", 0), 6);
  EXPECT_EQ(vt::ReadValueText("10e-3", 0, {.lenientCharacters = false}), std::nullopt);
  EXPECT_TRUE(messages_.empty());
}

// Bytes that are not UTF-8 are carried through unchanged and count as invalid characters.
TEST_F(ValueText, BrokenUtf8) {
  double value = kUnset;
  EXPECT_EQ(vt::NormalizeSIValue("4\xB5" "7", value, 0, kField), "4\xB5" "7");
  EXPECT_EQ(value, kUnset);
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(vt::StripUnitLetters("10\xC2"), "10\xC2");
}

// The value of one unit in the last shown digit of a value text: its decimals, exponent and prefix letter.
double LastDigitUnit(const std::string& text) {
  std::string t = text;
  if (!t.empty() && t[0] == '-') t.erase(0, 1);
  static const std::pair<const char*, int> kLetters[] = {{"a", -6}, {"f", -5}, {"p", -4}, {"n", -3}, {"µ", -2},
                                                         {"m", -1}, {"k", 1},  {"M", 2},  {"G", 3},  {"T", 4}};
  int power = 0;
  for (const auto& [letter, p] : kLetters) {
    if (t.ends_with(letter)) {
      t.resize(t.size() - std::string_view(letter).size());
      power = p;
    }
  }
  int exponent = 0;
  if (const size_t e = t.find_first_of("eE"); e != std::string::npos) {
    exponent = std::stoi(t.substr(e + 1));
    t.resize(e);
  }
  const size_t point = t.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
  return std::pow(10.0, exponent - decimals + 3 * power);
}

// Reads a text the program wrote: it gives `value` to its shown digits, and its normalised text reads stably.
void ExpectReadsBack(const std::string& shown, double value, const vt::Options& options, double relative) {
  char buf[64];
  SCOPED_TRACE("shown \"" + shown + "\" for " + std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr));
  double again = 0;
  const std::string text = vt::NormalizeSIValue(shown, again, 1, -1, options);
  // Truncated digits: within one unit of the last shown digit, plus the rounding of the doubles compared.
  const double diff = std::fabs(again - value);
  EXPECT_LE(diff, LastDigitUnit(shown) + std::fabs(value) * 1e-15);
  EXPECT_LE(diff, std::fabs(value) * relative);
  double stable = 0;
  EXPECT_EQ(vt::NormalizeSIValue(text, stable, 1, -1, options), text);
  EXPECT_EQ(stable, again);
}

// Random values over the whole range of doubles, typed plain and with every prefix letter, read and written in
// every variant of the program options: what is written reads back to what was read. The strict variant refuses
// a "-", so it is typed without exponent and its values stay above 1a (below it the text carries "e-").
TEST_F(ValueText, WrittenTextReadsBack) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> exponent(-300, 300);
  std::vector<double> values = {1e-18, 999.9999999, 1e15, 4.9e-324, 1.5e-19, 0.5, 1.0, 1000.0};
  for (int k = 0; k < 300; ++k) values.push_back(std::pow(10.0, exponent(random)));
  const std::pair<const char*, int> letters[] = {{"", 0}, {"a", -6}, {"p", -4}, {"u", -2}, {"µ", -2},
                                                 {"m", -1}, {"K", 1},  {"M", 2},  {"T", 4}};
  std::vector<vt::Options> variants;
  for (int decimals : {6, 7, 8}) {
    for (bool zeroAsZero : {true, false}) {
      for (bool lenient : {true, false}) {
        variants.push_back({decimals, zeroAsZero, zeroAsZero, lenient, lenient});
      }
    }
  }
  for (double v : values) {
    for (const auto& [letter, power] : letters) {
      const double number = v / std::pow(1000.0, power);
      if (!std::isfinite(number) || number < 1e-290) continue;
      for (const vt::Options& options : variants) {
        if (!options.lenientCharacters && v < 1e-18) continue;
        char buf[400];
        const auto format = options.lenientCharacters ? std::chars_format::general : std::chars_format::fixed;
        std::string typed = std::string(buf, std::to_chars(buf, buf + sizeof buf, number, format).ptr) + letter;
        if (const size_t plus = typed.find('+'); plus != std::string::npos) typed.erase(plus, 1);  // "1e15"
        SCOPED_TRACE("typed " + typed + " decimals " + std::to_string(options.decimals) +
                     (options.lenientCharacters ? "" : " strict"));
        double read = 0;
        const std::string shown = vt::NormalizeSIValue(typed, read, 0, -1, options);
        EXPECT_NEAR(read, v, v * 1e-12);
        ExpectReadsBack(shown, read, options, 1e-6);

        if (*letter != '\0') continue;
        // Format mode keeps 10 decimals in base units, at least 6 significant digits below 1e-8.
        double formatted = -v;
        const std::string text = vt::NormalizeSIValue("", formatted, 1, -1, options);
        ASSERT_FALSE(text.empty());
        EXPECT_LE(std::fabs(formatted + v), v < 1e-8 ? v * 1e-5 : 5e-11 + v * 1e-15);
        ExpectReadsBack(text, formatted, options, v < 1e-8 ? 1e-5 : 1);

        // The output convention keeps 13 decimals, at least 6 significant digits.
        double result = v;
        const std::string out = vt::FormatResult(result, 5, 0, options);
        EXPECT_LE(std::fabs(result - v), 5e-14 + v * 5e-6);
        ExpectReadsBack(out, result, options, 1e-5);
      }
    }
  }
  EXPECT_TRUE(messages_.empty());
}
}  // namespace
