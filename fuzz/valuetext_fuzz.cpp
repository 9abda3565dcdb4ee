// libFuzzer target: value text and plain number text must accept any input without crashing or hanging.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "numbertext.h"
#include "valuetext.h"

// A written number of the plain form: digits with at most one point, an exponent, one trailing prefix letter.
static bool PlainNumber(std::string_view s) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  for (std::string_view letter : {"a", "f", "p", "n", "\u00B5", "m", "k", "M", "G", "T"}) {
    if (s.ends_with(letter)) {
      s.remove_suffix(letter.size());
      break;
    }
  }
  size_t i = 0, digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (digits == 0) return false;
  if (i < s.size() && s[i] == 'e') {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (i == s.size()) return false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  return i == s.size();
}

// One unit of the last digit a plain number text shows, at the scale of its value: ".999999a" of about 1e-18
// gives 1e-24. Written text is cut, not rounded, so it may lie up to one such unit from the value.
static double LastDigitUnit(std::string_view s, double value) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  double mantissa = 0;
  int decimals = 0;
  bool point = false;
  for (char c : s) {
    if (c == '.') {
      point = true;
    } else if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + (c - '0');
      decimals += point;
    } else {
      break;  // prefix letter or exponent
    }
  }
  mantissa /= std::pow(10.0, decimals);
  if (mantissa == 0) return 0;
  return std::fabs(value) / mantissa * std::pow(10.0, -decimals);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  static bool messaged = false;
  static bool installed = false;
  if (!installed) {
    vt::SetMessageHandler([](const std::string&, const std::string&, int) { messaged = true; });
    installed = true;
  }

  const double read = vt::ReadNumber(text);
  const int keepSign = mode & 1;
  const bool lenient = (mode & 0x80) == 0;
  const vt::Options options{.decimals = 6 + (mode >> 1) % 3,
                            .lenientCharacters = lenient,
                            .exponentSign = !lenient && (mode & 0x40) != 0,
                            .fixedDownDecimals = lenient};

  // Read a text into a variable holding the number just read.
  messaged = false;
  double value = read;
  const std::string written = vt::NormalizeSIValue(text, value, keepSign, 1, options);
  if (!text.empty()) {
    if (messaged && std::memcmp(&value, &read, sizeof value) != 0) __builtin_trap();  // value must stay
    if (!messaged && !std::isfinite(value)) __builtin_trap();
  }
  // A plain number written reads back to the value read, to at least 6 significant digits or to one unit of its
  // last written digit, whichever is wider (the strict variant without exponent signs refuses the "-" of an
  // exponent).
  if (!text.empty() && !messaged && value != 0 && PlainNumber(written) &&
      (lenient || options.exponentSign || written.find('-') == std::string::npos)) {
    double again = 0;
    vt::NormalizeSIValue(written, again, keepSign, 1, options);
    const double tolerance = std::max(std::fabs(value) * 1e-6, LastDigitUnit(written, again) * (1 + 1e-9));
    if (messaged || std::fabs(again - value) > tolerance) __builtin_trap();
  }

  // The quiet reading agrees with the reading that shows its message.
  if (!text.empty()) {
    messaged = false;
    double loud = 0;
    vt::NormalizeSIValue(text, loud, keepSign, -1, options);
    const std::optional<double> quiet = vt::ReadValueText(text, keepSign, options);
    if (quiet.has_value() == messaged || (quiet && std::memcmp(&*quiet, &loud, sizeof loud) != 0)) __builtin_trap();
  }
  // A typed plain number is wholly a number or nothing: never NaN.
  if (const std::optional<double> typed = vt::ReadTypedNumber(text); typed && std::isnan(*typed)) __builtin_trap();

  // Format mode and the output convention for that number.
  double shown = read;
  vt::NormalizeSIValue("", shown, keepSign, -1, options);
  double result = read;
  vt::FormatResult(result, (mode >> 3) % 12, keepSign, options);

  vt::StripUnitLetters(text);
  vt::TrimNumberText(text, (mode >> 4) % 10);
  vt::LimitDecimals(text, (mode >> 4) % 10);
  vt::WriteNumber(read, mode % 24);
  vt::WriteNumber(read);
  return 0;
}
