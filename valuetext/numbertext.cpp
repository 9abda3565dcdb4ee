#include "numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace vt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Drops the sign of a written number whose digits are all zero ("-0.00" -> "0.00").
void DropSignOfZero(std::string& s) {
  if (s.empty() || s[0] != '-') return;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] != '0' && s[i] != '.') return;
  }
  s.erase(0, 1);
}

}  // namespace

std::string WriteWithExponent(double x, int decimals) {
  if (!std::isfinite(x)) return WriteFixed(x, 0);
  decimals = std::clamp(decimals, 0, 16);  // 17 significant digits tell every double apart
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, decimals);
  std::string s(buf, res.ptr);
  const size_t e = s.find('e');
  size_t end = e;
  if (s.find('.') < e) {
    while (s[end - 1] == '0') --end;
    if (s[end - 1] == '.') --end;
  }
  return s.erase(end, e - end);
}

std::string WriteFixed(double x, int decimals) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "+Infinity" : "-Infinity";
  // 1100 decimals already show every digit of the smallest subnormal exactly.
  if (decimals < 0) decimals = 0;
  if (decimals > 1100) decimals = 1100;
  char buf[1100 + 400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return "NaN";  // cannot happen with the buffer sized above
  std::string s(buf, res.ptr);  // exact size: callers keep many of these
  DropSignOfZero(s);
  return s;
}

std::string WriteNumber(double x, int decimals) {
  // From 1e15 up the digits a fixed form shows are mostly binary noise ("999999999999999983222784"): the value is
  // written with an exponent and at least 7 significant digits, a form every number reader takes back.
  if (std::isfinite(x) && std::fabs(x) >= kExponentFrom)
    return WriteWithExponent(x, std::max(decimals, 6));
  return WriteFixed(x, decimals);
}

std::string WriteNumber(double x) {
  std::string s = WriteNumber(x, 10);
  if (s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

double ReadNumber(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string_view rest = text.substr(i);
  if (rest.starts_with("+Infinity")) return std::numeric_limits<double>::infinity();
  if (rest.starts_with("-Infinity")) return -std::numeric_limits<double>::infinity();
  if (rest.starts_with("NaN")) return std::numeric_limits<double>::quiet_NaN();

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t mantissa = i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++intDigits;
  size_t point = n;
  if (i < n && text[i] == '.') {
    point = i++;
    while (i < n && IsDigit(text[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return 0.0;
  size_t end = i;
  // The exponent counts only when digits follow the "e".
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) ++j;
      end = j;
    }
  }

  // from_chars takes no "+": hand it the mantissa and exponent only, the sign is applied here.
  double value = 0.0;
  auto res = std::from_chars(text.data() + mantissa, text.data() + end, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow or underflow: find the decimal magnitude of the first significant digit.
    int64_t lead = 0;  // power of ten of the first non-zero digit, without the exponent
    bool found = false;
    const size_t intEnd = mantissa + intDigits;
    for (size_t k = mantissa; k < intEnd && !found; ++k) {
      if (text[k] != '0') {
        lead = static_cast<int64_t>(intEnd - k) - 1;
        found = true;
      }
    }
    for (size_t k = 0; k < fracDigits && !found; ++k) {
      if (text[point + 1 + k] != '0') {
        lead = -static_cast<int64_t>(k) - 1;
        found = true;
      }
    }
    int64_t exponent = 0;
    size_t e = mantissa + intDigits + (point < n ? 1 + fracDigits : 0);
    if (e < end) {
      ++e;  // the "e"
      bool expNegative = false;
      if (text[e] == '+' || text[e] == '-') expNegative = text[e++] == '-';
      for (; e < end; ++e) {
        if (exponent < 100000000) exponent = exponent * 10 + (text[e] - '0');
      }
      if (expNegative) exponent = -exponent;
    }
    value = found && lead + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (res.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::optional<double> ReadTypedNumber(std::string_view text) {
  // Most texts are plain numbers ("12.5", "-3e-2"), which one from_chars over the whole text reads. A first
  // character other than a digit or point (behind a "-") keeps "inf" and "nan" away from it.
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first < text.size() && (IsDigit(text[first]) || text[first] == '.')) {
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (res.ec == std::errc() && res.ptr == text.data() + text.size()) return v;
  }
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  constexpr std::string_view kMinus = "\u2212";
  const bool minus = text.starts_with(kMinus);
  size_t i = minus ? kMinus.size() : 0;
  if (!minus && !text.empty() && (text[0] == '+' || text[0] == '-')) ++i;
  size_t digits = 0, comma = std::string_view::npos;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if ((text[i] == '.' || text[i] == ',') && !point) {
      point = true;
      if (text[i] == ',') comma = i;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t first = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == first) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  if (!minus && comma == std::string_view::npos) return ReadNumber(text);
  const size_t offset = minus ? kMinus.size() : 0;  // U+2212 becomes the sign applied below
  std::string s(text.substr(offset));
  if (comma != std::string_view::npos) s[comma - offset] = '.';
  const double v = ReadNumber(s);
  return minus ? -v : v;
}

std::string CountedNumbers::Text() const {
  std::string text;
  for (std::size_t i = 0; i < first.size(); ++i) text += (i ? ", " : "") + std::to_string(first[i]);
  if (count > first.size()) text += " and " + std::to_string(count - first.size()) + " more";
  return text;
}

}  // namespace vt
