// Plain number text: the one reader and writer of numbers for the whole suite.
// Independent of the locale: "." is always the decimal point.
#pragma once

#include <string>
#include <string_view>

namespace vt {

// x in fixed-point with `decimals` decimals, rounded like printf. A result that is all zeros is written without
// a sign ("-0" becomes "0"); non-finite values are written "+Infinity", "-Infinity" and "NaN".
std::string WriteNumber(double x, int decimals);

// x with 10 decimals, then trailing zeros and a trailing "." removed (4.7 -> "4.7", 1500 -> "1500").
std::string WriteNumber(double x);

// The leading decimal number of the text: blanks skipped, optional sign, digits with "." as decimal point and
// an optional exponent e/E; anything after it is ignored. "+Infinity", "-Infinity" and "NaN" read as those
// values. A text without a leading number reads 0; a number too large for a double reads as infinity.
double ReadNumber(std::string_view text);

}  // namespace vt
