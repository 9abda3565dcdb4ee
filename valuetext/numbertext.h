// Plain number text: the one reader and writer of numbers for the whole suite.
// Independent of the locale: "." is always the decimal point.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// From this magnitude up numbers are written with an exponent.
inline constexpr double kExponentFrom = 1e15;

// x in fixed-point with `decimals` decimals, rounded like printf. A result that is all zeros is written without
// a sign ("-0" becomes "0"); non-finite values are written "+Infinity", "-Infinity" and "NaN". From 1e15 up x is
// written with an exponent and max(decimals, 6) decimals in its mantissa, trailing zeros removed ("1.570796e+15").
std::string WriteNumber(double x, int decimals);

// x in fixed-point with `decimals` decimals at any magnitude, as WriteNumber writes it below 1e15: every digit of
// the double, for a text that is read again at full precision.
std::string WriteFixed(double x, int decimals);

// x (finite) with an exponent and at most `decimals` decimals in its mantissa, rounded like printf, trailing zeros
// of the mantissa removed: "1.570796e+15", "1.5e-25", "1e+36".
std::string WriteWithExponent(double x, int decimals);

// x with 10 decimals, then trailing zeros and a trailing "." removed (4.7 -> "4.7", 1500 -> "1500").
std::string WriteNumber(double x);

// The leading decimal number of the text: blanks skipped, optional sign, digits with "." as decimal point and
// an optional exponent e/E; anything after it is ignored. "+Infinity", "-Infinity" and "NaN" read as those
// values. A text without a leading number reads 0; a number too large for a double reads as infinity.
double ReadNumber(std::string_view text);

// A number as a user types or pastes it: the whole text, blanks, tabs and line ends around it aside, is one decimal
// number with "." or "," as the decimal point, an optional sign ("+", "-" or U+2212) and an optional exponent
// ("4,7", "-1.5e+3", ".5"). Anything else gives nothing: an empty text, "4k7", "1,5k", "4.7 Ohm", "1.234,5",
// "NaN". A number too large for a double reads as infinity with its sign, one too small as 0.
std::optional<double> ReadTypedNumber(std::string_view text);

// Numbers a message names out of many (lines, rows): every one counted, the first `listed` kept.
struct CountedNumbers {
  std::size_t listed = 10;
  std::vector<std::size_t> first;
  std::size_t count = 0;
  void Add(std::size_t n) {
    if (first.size() < listed) first.push_back(n);
    ++count;
  }
  // The kept numbers and how many more were counted: "2, 5, 9 and 3 more".
  std::string Text() const;
};

}  // namespace vt
