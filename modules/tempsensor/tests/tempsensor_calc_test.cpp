/*
 * Checks the calculations behind the sensor window without opening a window: unit conversion, the
 * reading and cleaning of field texts, number formatting, and the Steinhart-Hart model in both
 * directions. Most tests run a table of inputs with their expected texts or values, and a trace or
 * message names the row that fails. The fit tests come first among the model tests because the
 * later ones feed a fitted model back into the temperature and resistance functions. Expected
 * texts are compared letter for letter, so a change in rounding or exponent style fails here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "numbertext.h"
#include "tempsensor_calc.h"

namespace {

using namespace tempsensor;

// The wanted texts stand in the order Kelvin, Celsius, Fahrenheit, Rankine, Réaumur. The slot of
// the source unit gives back the typed text itself, so "" and "-" stay as they are while the other
// units are worked out as if 0 had been typed.
TEST(Converter, WritesEveryOtherUnitInItsShortestForm) {
  struct Case {
    TemperatureUnit source;
    const char* text;
    std::array<std::string, kUnitCount> want;
  };
  for (const Case& c : {
           // For 100 °C: 100 + 273.15 = 373.15, 100 · 1.8 + 32 = 212, 373.15 · 1.8 = 671.67 and
           // 100 · 0.8 = 80.
           Case{kCelsius, "100", {"373.15", "100", "212", "671.67", "80"}},
           Case{kCelsius, "-40", {"233.15", "-40", "-40", "419.67", "-32"}},
           Case{kFahrenheit, "-459.67", {"0", "-273.15", "-459.67", "0", "-218.52"}},
           Case{kCelsius, "", {"273.15", "", "32", "491.67", "0"}},
           Case{kCelsius, "-", {"273.15", "-", "32", "491.67", "0"}},
           Case{kKelvin, "0", {"0", "-273.15", "-459.67", "0", "-218.52"}},
           Case{kRankine, "9999.999999", {"5555.555555", "5282.405555", "9540.329999", "9999.999999", "4225.924444"}},
           Case{kReaumur, "-218.52", {"0", "-273.15", "-459.67", "0", "-218.52"}},
       }) {
    SCOPED_TRACE(c.text);
    const auto got = ConvertTemperature(c.source, c.text);
    // The next line dereferences the result, so a refusal has to end the test here.
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.want);
  }
}

// The limit itself is allowed: the table above converts 0 K and -459.67 °F, while one hundredth
// below it is refused. NaN is refused as well, although it compares as neither above nor below the
// limit.
TEST(Converter, RefusesTemperaturesBelowAbsoluteZero) {
  EXPECT_FALSE(ConvertTemperature(kKelvin, "-1"));
  EXPECT_FALSE(ConvertTemperature(kCelsius, "-273.16"));
  EXPECT_FALSE(ConvertTemperature(kFahrenheit, "-459.68"));
  EXPECT_FALSE(ConvertTemperature(kKelvin, "NaN"));
}

// The whole text has to be one number; fractions are fine, and a comma counts as the decimal
// point. Empty or blank text reads as 0. Text left over after the number refuses the field, and so
// does a value too large for a double, which must not come back as infinity.
TEST(FieldText, WholeNumbersOnlyEmptyReadsZero) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"", 0},         {" \n", 0},        {"0,5", 0.5},          {"4,7", 4.7},          {"-6", -6},
      {"1e+15", 1e15}, {"1.2e-3\n", 1.2e-3}, {"4k7", std::nullopt}, {"1,5k", std::nullopt}, {"2k2", std::nullopt},
      {"1T", std::nullopt}, {"1.2.3", std::nullopt}, {"12abc", std::nullopt}, {"-", std::nullopt},
      {"1e", std::nullopt}, {"1e400", std::nullopt}, {"-1e400", std::nullopt}, {"NaN", std::nullopt},
      {"+Infinity", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ReadFieldValue(text), want) << '"' << text << '"';
}

// A field typed into converts on every key: the texts on the way to a number read as far as they go.
TEST(FieldText, TextsBeingTypedReadAsFarAsTheyGo) {
  // An unfinished exponent is dropped ("2,5E-" reads 2.5) and a lone sign, U+2212 included, reads
  // 0. Texts that cannot grow into a number, such as "e" or "5-", are still refused.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"", 0},     {"-", 0},      {"+", 0},     {"\u2212", 0},  {"12.", 12},          {"-1e", -1},
      {"2,5E-", 2.5}, {"1e+", 1},  {"1e-3", 1e-3}, {"e", std::nullopt}, {"-e", std::nullopt}, {"5-", std::nullopt},
      {"1ee", std::nullopt},     {"4k7", std::nullopt}, {"1e400", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ReadTypingValue(text), want) << '"' << text << '"';
}

// Rows are added counting from 0 and named counting from 1, so 3, 4, 8 and 9 appear as 4, 5, 9 and
// 10.
TEST(FieldText, NonNumberRowsNameTheFirstFiveAndCountTheRest) {
  NonNumberRows rows;
  rows.Add(0);
  EXPECT_EQ(rows.Message(), "Ungültige Zeichen im String!\nNo result for row 1.");
  for (size_t r : {3u, 4u, 8u, 9u}) rows.Add(r);
  EXPECT_EQ(rows.Message(), "Ungültige Zeichen im String!\nNo result for rows 1, 4, 5, 9, 10.");
  // The loop adds 1000000 - 10 = 999990 rows to the five already named. The stored list must stay
  // at kNamed entries, so a huge paste costs a counter and not memory.
  for (size_t r = 10; r < 1000000; ++r) rows.Add(r);
  EXPECT_EQ(rows.rows.first.size(), NonNumberRows::kNamed);
  EXPECT_EQ(rows.Message(), "Ungültige Zeichen im String!\nNo result for rows 1, 4, 5, 9, 10 and 999990 more.");
}

// With true, trailing points and line feeds are stripped in whatever order they come, which can
// leave nothing of "..."; with false they stay. Line feed stripping leaves a carriage return in
// place.
TEST(FieldText, DecimalPointCleanAndLineFeeds) {
  EXPECT_EQ(DecimalPointClean("12,5", true), "12.5");
  EXPECT_EQ(DecimalPointClean("7.", true), "7");
  EXPECT_EQ(DecimalPointClean("1,234,5", true), "1.234.5");
  // ReadNumber stops at the second point and gives 1.234, where ReadFieldValue above refuses
  // "1.2.3" altogether.
  EXPECT_EQ(vt::ReadNumber(DecimalPointClean("1,234,5", true)), 1.234);
  EXPECT_EQ(DecimalPointClean("1.2e-3\n.\n", true), "1.2e-3");
  EXPECT_EQ(DecimalPointClean("1.2e-3\n", false), "1.2e-3\n");
  EXPECT_EQ(DecimalPointClean("5.\n", false), "5.\n");
  EXPECT_EQ(DecimalPointClean("...", true), "");
  EXPECT_EQ(StripTrailingLineFeeds("1.2e-3\n\n"), "1.2e-3");
  EXPECT_EQ(StripTrailingLineFeeds("1.2e-3\r\n"), "1.2e-3\r");
}

// 0.1 itself already gets the exponent form, while 0.5 and 12 pass through untouched, trailing
// zeros included. A count of -1 writes just the digits the number has: 0.00025 becomes 2.5e-4.
TEST(SignificantDigitsText, ScientificFormBelowOneTenth) {
  struct Case { const char* text; int decimals; const char* want; };
  for (const Case& c : {
           Case{"0.001124836634", 9, "1.124836634e-3"}, Case{"0.1", 9, "1.000000000e-1"},
           Case{"-0.0000005775", 9, "-5.775000000e-7"}, Case{"0.000000000000000000", 9, "0.000000000e0"},
           Case{"0.500000000000000000", 9, "0.500000000000000000"}, Case{"NaN", 9, "NaN"},
           Case{"12", 9, "12"}, Case{"0.00025", -1, "2.5e-4"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SignificantDigits(c.text, c.decimals), c.want);
  }
  // The smallest subnormal still gets a finite mantissa.
  EXPECT_EQ(SignificantDigits(vt::WriteNumber(5e-324, 400), 3), "4.941e-324");
}

TEST(SteinhartHartFit, StartPairsGiveTheStartCoefficients) {
  const FitResult f = FitSteinhartHart({15710, 11420, 8410}, {15.0, 22.0, 29.0});
  ASSERT_EQ(f.error, FitError::kNone);
  EXPECT_EQ(CoefficientText(f.model.a), "1.124836634e-3");
  EXPECT_EQ(CoefficientText(f.model.b), "2.347130797e-4");
  EXPECT_EQ(CoefficientText(f.model.c), "8.621688296e-8");
}

// Several rows break more than one rule, and the expected error shows which check wins: the first
// has equal resistors, equal temperatures and one below absolute zero, and reports the resistors.
// The fit refuses exactly -273.15 °C, unlike the converter. badResistor counts from 0 and is set
// apart from the error: {0, 0.5, 8410} reports R2 out of range and still marks resistor 0.
TEST(SteinhartHartFit, RefusalsInTheirOrder) {
  struct Case {
    std::array<double, 3> r, t;
    FitError want;
    int bad;
  };
  const std::array<double, 3> t0 = {15, 22, 29};
  for (const Case& c : {
           Case{{100, 100, 50}, {15, 15, -300}, FitError::kResistorsDoubled, -1},
           Case{{100, 80, 50}, {15, 22, 15}, FitError::kTemperaturesDoubled, -1},
           Case{{100, 80, 50}, {15, 22, -274}, FitError::kBelowAbsoluteZero, -1},
           Case{{100, 80, 50}, {-273.15, 22, 29}, FitError::kBelowAbsoluteZero, -1},
           Case{{0.2, 0.5, 0.9}, t0, FitError::kR2OutOfRange, -1},
           Case{{15710, 20000, 8410}, t0, FitError::kR2OutOfRange, -1},
           Case{{15710, 11420, 8410}, {15, 30, 29}, FitError::kT2OutOfRange, -1},
           Case{{0, 5000, 8410}, t0, FitError::kResistorNotPositive, 0},
           Case{{15710, 11420, 0}, t0, FitError::kResistorNotPositive, 2},
           Case{{0, 0.5, 8410}, t0, FitError::kR2OutOfRange, 0},
           Case{{0.5, 1, 2}, t0, FitError::kNoValidCoefficients, -1},
           Case{{INFINITY, 11420, 8410}, t0, FitError::kNoValidCoefficients, -1},
           Case{{15710, NAN, 8410}, t0, FitError::kResistorNotPositive, 1},
           Case{{15710, 11420, 8410}, {15, NAN, 29}, FitError::kNoValidCoefficients, -1},
       }) {
    SCOPED_TRACE(::testing::Message() << c.r[0] << " " << c.r[1] << " " << c.r[2]);
    const FitResult f = FitSteinhartHart(c.r, c.t);
    EXPECT_EQ(f.error, c.want);
    EXPECT_EQ(f.badResistor, c.bad);
  }
  EXPECT_EQ(FitMessage(FitError::kResistorsDoubled), "Resitor values doubled!");
  EXPECT_EQ(FitMessage(FitError::kR2OutOfRange), "The value of R2 must be between R1 and R2!");
}

// The coefficients the fit test above expects, written out so that the tests using them do not
// depend on the fit.
const SteinhartHart kStart{1.124836634e-3, 2.347130797e-4, 0, 8.621688296e-8};

// The two directions agree: 24.9996 °C is 0.00305 K colder than 25.00265 °C, and at roughly 440 Ω
// per kelvin that adds the 1.34 Ω above 10000. A resistance of 0 must give absolute zero and not
// NaN.
TEST(ThermistorCalculator, BothDirectionsOfTheStartModel) {
  EXPECT_EQ(vt::WriteNumber(ThermistorTemperature(kStart, 10000), 5), "25.00265");
  EXPECT_EQ(vt::WriteNumber(ThermistorResistance(kStart, 24.9996), 4), "10001.3352");
  EXPECT_EQ(vt::WriteNumber(ThermistorTemperature(kStart, 0), 5), "-273.15000");
  SteinhartHart four = kStart;
  four.a2 = 1e-7;
  EXPECT_NE(ThermistorTemperature(four, 10000), ThermistorTemperature(kStart, 10000));
}

// A PTC fit has B and C of opposite sign; its resistances lie between the turns of the cubic.
TEST(ThermistorCalculator, PtcFitsRoundTripAtTheirCalibrationPoints) {
  struct Set { std::array<double, 3> r, t; };
  // With opposite signs the cubic can have three real solutions, and the inverse has to pick the
  // middle one. The last set is the falling NTC start set, which has to keep working beside the
  // PTC sets.
  for (const Set& s : {Set{{815, 1000, 1209}, {0, 25, 50}}, Set{{1000, 1400, 2000}, {0, 25, 50}},
                       Set{{50, 55, 62}, {-20, 20, 60}}, Set{{2000, 2600, 3500}, {-40, 0, 40}},
                       Set{{15710, 11420, 8410}, {15, 22, 29}}}) {
    const FitResult f = FitSteinhartHart(s.r, s.t);
    ASSERT_EQ(f.error, FitError::kNone);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(::testing::Message() << s.r[k] << " Ω at " << s.t[k] << " °C");
      // The tolerance grows with the resistance, one millionth of it: 0.000815 Ω at 815 Ω.
      EXPECT_NEAR(ThermistorResistance(f.model, s.t[k]), s.r[k], s.r[k] * 1e-6);
      EXPECT_NEAR(ThermistorTemperature(f.model, s.r[k]), s.t[k], 1e-6);
    }
  }
}

TEST(ThermistorCalculator, NoResistanceWhereTheModelHasNone) {
  const FitResult ptc = FitSteinhartHart({815, 1000, 1209}, {0, 25, 50});
  ASSERT_EQ(ptc.error, FitError::kNone);
  // Makes sure the curve does turn; a cubic without turns would have a solution at 2000 °C and the
  // next check would mean nothing.
  ASSERT_LT(ptc.model.b * ptc.model.c, 0);
  // Beyond the turn of the curve no resistance gives the temperature.
  EXPECT_TRUE(std::isnan(ThermistorResistance(ptc.model, 2000)));
  // At absolute zero 1/T has no finite value. The two cases after it have no term that depends on
  // R and a coefficient that is not a number; each has to end in NaN, not in some arbitrary
  // resistance.
  EXPECT_TRUE(std::isnan(ThermistorResistance(kStart, -273.15)));
  EXPECT_TRUE(std::isnan(ThermistorResistance({0, 0, 0, 0}, 25)));
  EXPECT_TRUE(std::isnan(ThermistorResistance({1e-3, NAN, 0, 1e-7}, 25)));
  // Without C the model is linear in ln R.
  EXPECT_NEAR(ThermistorResistance({1e-3, 2.5e-4, 0, 0}, 25), std::exp((1 / 298.15 - 1e-3) / 2.5e-4), 1e-6);
}

}  // namespace
