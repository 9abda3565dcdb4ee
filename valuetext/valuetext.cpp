#include "valuetext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace vt {

namespace {

using Text = std::u32string;

constexpr char32_t kMicro = U'\u00B5';

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

// UTF-8 to code points. A byte that is not part of valid UTF-8 becomes U+DC80..U+DCFF so that it survives
// the round trip unchanged and never counts as a digit, letter or point.
Text Decode(std::string_view in) {
  Text out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const unsigned char b = static_cast<unsigned char>(in[i]);
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, c = b & 0x07, min = 0x10000;
    }
    bool ok = len > 0 && i + static_cast<size_t>(len) <= in.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char t = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
      if ((t & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (t & 0x3F);
    }
    if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(c);
      i += static_cast<size_t>(len);
    } else {
      out.push_back(0xDC00 + b);
      ++i;
    }
  }
  return out;
}

std::string Encode(const Text& in) {
  std::string out;
  out.reserve(in.size());
  for (char32_t c : in) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out.push_back(static_cast<char>(c - 0xDC00));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

Text Ascii(std::string_view s) { return Text(s.begin(), s.end()); }

double Read(const Text& s) { return ReadNumber(Encode(s)); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Power of 1000 of a prefix letter: "a" -6 ... "m" -1, "k" 1 ... "T" 4; 0 for anything else.
int PrefixPower(char32_t c) {
  switch (c) {
    case U'a': return -6;
    case U'f': return -5;
    case U'p': return -4;
    case U'n': return -3;
    case kMicro: return -2;
    case U'm': return -1;
    case U'k': return 1;
    case U'M': return 2;
    case U'G': return 3;
    case U'T': return 4;
    default: return 0;
  }
}

// The prefix letter that a written variant stands for right behind a number: "u" and the Greek mu for micro,
// "K" for kilo ("4.7uF", "2u2", "4K7"). Elsewhere ("6dBu") they are unit letters. 0 when c is no such variant.
char32_t PrefixVariant(char32_t c) {
  switch (c) {
    case U'u':
    case U'\u03BC': return kMicro;
    case U'K': return U'k';
    default: return 0;
  }
}

bool FollowsNumber(const Text& s, size_t i) { return i > 0 && (IsDigit(s[i - 1]) || s[i - 1] == U'.'); }

bool IsPrefixLetter(char32_t c) { return PrefixPower(c) != 0; }

// A prefix letter at position i of s, counting the variants where they follow the number.
bool IsPrefixAt(const Text& s, size_t i) {
  return IsPrefixLetter(s[i]) || (PrefixVariant(s[i]) != 0 && FollowsNumber(s, i));
}

// The prefix letter of a power of 1000; power 0 (base units) has none.
Text PrefixLetter(int power) {
  static constexpr char32_t kLetters[] = U"afpn\u00B5m kMGT";
  if (power == 0 || power < -6 || power > 4) return Text();
  return Text(1, kLetters[power + 6]);
}

double PowerOf1000(int n) {
  double p = 1.0;
  for (int k = 0; k < n; ++k) p *= 1000.0;
  return p;
}

bool InSet(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

constexpr std::u32string_view kLeadSet = U"0123456789.afpn\u00B5mkMGT";
constexpr std::u32string_view kTailSet = U"0123456789.afpn\u00B5mkMGTEe";
constexpr std::u32string_view kValidSet = U"0123456789.afpn\u00B5mkMGTeE-";
constexpr std::u32string_view kStrictValidSet = U"0123456789.afpn\u00B5mkMGTeE";

// Alphabetic code points, independent of the C library's locale: Latin (with Latin-1, Extended and IPA),
// Greek, Cyrillic and the letter-like symbols such as the Ohm sign.
bool IsLetter(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  if (c < 0x80) return false;
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6},
      {0x00F8, 0x02AF}, {0x0370, 0x0373}, {0x0376, 0x0377}, {0x037B, 0x037D}, {0x037F, 0x037F},
      {0x0386, 0x0386}, {0x0388, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03F5},
      {0x03F7, 0x0481}, {0x048A, 0x052F}, {0x1E00, 0x1FBC}, {0x2102, 0x2102}, {0x2107, 0x2107},
      {0x210A, 0x2113}, {0x2115, 0x2115}, {0x2119, 0x211D}, {0x2124, 0x2124}, {0x2126, 0x2126},
      {0x2128, 0x2128}, {0x212A, 0x212D}, {0x212F, 0x2139}};
  for (const auto& [lo, hi] : kRanges) {
    if (c >= lo && c <= hi) return true;
  }
  return false;
}

void StripUnitLettersIn(Text& s) {
  while (!s.empty() && IsLetter(s.back())) {
    const size_t last = s.size() - 1;
    if (IsPrefixAt(s, last) && !IsPrefixAt(s, last > 0 ? last - 1 : last)) break;
    s.pop_back();
  }
}

// Start of the exponent ("e-25" in "1.5e-25", also before a trailing prefix letter), or npos.
size_t ExponentAt(const Text& s) {
  size_t end = s.size();
  if (end > 0 && IsPrefixAt(s, end - 1)) --end;
  size_t i = end;
  while (i > 0 && IsDigit(s[i - 1])) --i;
  if (i == end) return Text::npos;
  if (i > 0 && (s[i - 1] == U'-' || s[i - 1] == U'+')) --i;
  if (i > 0 && (s[i - 1] == U'e' || s[i - 1] == U'E')) return i - 1;
  return Text::npos;
}

// Cuts a text to `keep` characters after its point, keeping a trailing prefix letter.
void CutDecimals(Text& s, size_t keep) {
  const size_t point = s.find(U'.');
  if (point == Text::npos || s.size() - point - 1 <= keep) return;
  const bool letter = IsPrefixAt(s, s.size() - 1);
  const char32_t last = s.back();
  s.resize(point + 1 + keep);
  if (letter) s.push_back(last);
}

void TrimNumberTextIn(Text& s, int decimals) {
  // The decimals of a number with an exponent are those of its mantissa.
  const size_t exponent = ExponentAt(s);
  if (exponent != Text::npos) {
    Text tail = s.substr(exponent);
    s.resize(exponent);
    TrimNumberTextIn(s, decimals);
    s += tail;
    return;
  }
  if (s.find(U'.') == Text::npos) return;
  while (!s.empty() && s.back() == U'0') s.pop_back();
  if (!s.empty() && s.back() == U'.') s.pop_back();
  CutDecimals(s, static_cast<size_t>(std::max(decimals, 0)));
}

void LimitDecimalsIn(Text& s, int maxDecimals) {
  Text tail;
  if (!s.empty() && IsPrefixAt(s, s.size() - 1)) {
    tail = s.back();
    s.pop_back();
  }
  const size_t exponent = ExponentAt(s);
  if (exponent != Text::npos) {
    tail.insert(0, s.substr(exponent));
    s.resize(exponent);
  }
  const size_t point = s.find(U'.');
  const size_t keep = static_cast<size_t>(std::max(maxDecimals, 0));
  if (point != Text::npos) {
    while (s.size() - point - 1 > keep && IsDigit(s.back())) s.pop_back();
  }
  s += tail;
}

// The shortest fixed-point text that reads back as x (x finite and not negative).
Text ExactFixed(double x) {
  std::string buf(400, '\0');
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed);
  if (res.ec != std::errc()) return Ascii(WriteNumber(x));
  buf.resize(static_cast<size_t>(res.ptr - buf.data()));
  return Ascii(buf);
}

// x (finite, above 0) with a mantissa of 15 significant digits, its trailing zeros removed: "1.5e-25".
Text Scientific(double x) { return Ascii(WriteWithExponent(x, 14)); }

// Decimals that show x with 15 significant digits, and never fewer than 10.
int SignificantDecimals(double x) {
  if (x == 0 || !std::isfinite(x)) return 10;
  return std::max(10, 14 - static_cast<int>(std::floor(std::log10(std::fabs(x)))));
}

// Decimals that show x with at least 6 significant digits, and never fewer than `least`.
int DecimalsFor(double x, int least) {
  if (x == 0 || !std::isfinite(x)) return least;
  return std::max(least, 5 - static_cast<int>(std::floor(std::log10(std::fabs(x)))));
}

// s, cleaned of blanks, unit letters and the sign, is one number: digits with at most one point, an optional
// exponent with optional sign, and an optional prefix letter at the end. An empty text counts as a number (0).
bool IsWholeNumber(const Text& s) {
  size_t end = s.size();
  if (end > 0 && IsPrefixLetter(s[end - 1])) --end;
  size_t i = 0, digits = 0;
  bool point = false;
  for (; i < end; ++i) {
    if (IsDigit(s[i])) {
      ++digits;
    } else if (s[i] == U'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i < end && (s[i] == U'e' || s[i] == U'E')) {
    ++i;
    if (i < end && (s[i] == U'+' || s[i] == U'-')) ++i;
    const size_t first = i;
    while (i < end && IsDigit(s[i])) ++i;
    if (i == first) return false;
  }
  return i == end && (digits > 0 || end == 0);
}

}  // namespace

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

void ShowInvalidCharacters(int control) {
  if (Handler()) Handler()("", kInvalidCharactersMessage, control);
}

std::string StripUnitLetters(std::string_view text) {
  Text s = Decode(text);
  StripUnitLettersIn(s);
  return Encode(s);
}

std::string TrimNumberText(std::string_view text, int decimals) {
  Text s = Decode(text);
  TrimNumberTextIn(s, decimals);
  return Encode(s);
}

std::string LimitDecimals(std::string_view text, int maxDecimals) {
  Text s = Decode(text);
  LimitDecimalsIn(s, maxDecimals);
  return Encode(s);
}

namespace {

// NormalizeSIValue without its message: `refused` tells whether the text holds invalid characters or a value
// beyond the range of numbers (the value is then unchanged).
std::string Normalize(std::string_view text, double& value, int keepSign, const Options& options, bool& refused) {
  refused = false;
  Text s = Decode(text);
  const bool formatMode = s.empty();

  // Decimal comma and the minus sign U+2212; the written variants of prefix letters where they follow the number.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == U',') {
      s[i] = U'.';
    } else if (s[i] == U'\u2212') {
      s[i] = U'-';
    } else if (PrefixVariant(s[i]) != 0 && FollowsNumber(s, i)) {
      s[i] = PrefixVariant(s[i]);
    }
  }

  // The sign is taken behind leading blanks; the variable's own sign counts only when it is being formatted.
  bool negative = false;
  if (keepSign != 0) {
    const size_t first = s.find_first_not_of(U' ');
    negative = (first != Text::npos && s[first] == U'-') || (formatMode && (value < 0 || std::isnan(value)));
  }
  const std::string sign = negative ? "-" : "";

  if (formatMode) {
    // An infinite value has no value text.
    if (std::isinf(value)) {
      value = 0.0;
      return "";
    }
    // 15 significant digits, and never fewer than 10 decimals, so that the digits kept by the final cut are the
    // value's own ("995.925758n", not "995.9n").
    s = Ascii(WriteFixed(value, SignificantDecimals(value)));
    if (Read(s) == 0) return options.formatZeroAsZero ? "0" : "";
  }

  if (s.size() == 1 && Read(s) == 0) s = U"0";
  if (s == U"0") return "0";

  // Blanks at both ends, and the line break that ends a cell pasted from a spreadsheet ("4k7\n", "160n\r\n").
  s.erase(s.find_last_not_of(U" \r\n") + 1);
  s.erase(0, s.find_first_not_of(U' '));

  size_t lead = 0;
  while (lead < s.size() && !InSet(s[lead], kLeadSet)) ++lead;
  // The strict variant with exponent signs has no sign of its own: a leading "-" is refused, not dropped.
  const bool leadingMinus = std::find(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(lead), U'-') !=
                            s.begin() + static_cast<std::ptrdiff_t>(lead);
  if (!options.lenientCharacters && options.exponentSign && leadingMinus) {
    refused = true;
    return sign + Encode(s);
  }
  s.erase(0, lead);
  if (options.lenientCharacters) {
    while (!s.empty() && !InSet(s.back(), kTailSet)) s.pop_back();
  }

  StripUnitLettersIn(s);

  // A prefix letter in place of the decimal point: "4k7" -> "4.7k".
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (IsPrefixLetter(s[i])) {
      s.push_back(s[i]);
      s[i] = U'.';
      break;
    }
  }
  StripUnitLettersIn(s);

  const auto invalid = [&]() {
    refused = true;
    return sign + Encode(s);
  };
  // A "+" is valid as the sign of an exponent ("1e+15", as spreadsheets write it), and so is "-" in the strict
  // variant with exponent signs.
  const std::u32string_view valid = options.lenientCharacters ? kValidSet : kStrictValidSet;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool afterE = i > 0 && (s[i - 1] == U'e' || s[i - 1] == U'E');
    const bool exponentSign = afterE && (s[i] == U'+' || (s[i] == U'-' && options.exponentSign));
    if (!InSet(s[i], valid) && !exponentSign) return invalid();
  }
  // The whole text must be one number: "1.2.3", "4.7k5" or "1e5e3" are not read by their leading digits. A single
  // character that reads 0 (a cleaned ".") keeps its reading as 0.
  if (!(s.size() == 1 && Read(s) == 0) && !IsWholeNumber(s)) return invalid();

  if (options.cleanedZeroAsZero && s.size() == 1 && Read(s) == 0) s = U"0";

  const double number = Read(s);
  if (!std::isfinite(number)) return invalid();
  const int letter = s.empty() ? 0 : PrefixPower(s.back());
  int power = letter;

  double result = number;
  if (power > 0) {
    result = number * PowerOf1000(power);
  } else if (power < 0) {
    result = number / PowerOf1000(-power);
  }
  if (!std::isfinite(result)) return invalid();

  // A number with an exponent is written out, so that the text shows its value.
  if (s.find_first_of(U"eE") != Text::npos) {
    s = ExactFixed(number) + PrefixLetter(power);
  }

  // The number part is brought between 1 and 1000 as far as the letters go.
  double v = number;
  if (v != 0) {
    for (; v >= 1000 && power < 4; ++power) {
      v /= 1000;
      if (letter < 0 && options.fixedDownDecimals) {
        // Down letters keep their trailing zeros up to the final cut: "4700n" -> "4.700000µ".
        s = Ascii(WriteNumber(v, 15));
      } else if (letter != 0) {
        s = Ascii(WriteNumber(v));
      } else {
        s = Ascii(TrimNumberText(WriteNumber(v), options.decimals));
      }
      s += PrefixLetter(power + 1);
    }
    for (; v < 1 && power > -6; --power) {
      v *= 1000;
      s = Ascii(TrimNumberText(WriteNumber(v), options.decimals)) + PrefixLetter(power - 1);
    }
    // Beyond the letters, from 1000T up and below 1a, the value is written with an exponent.
    if ((power == 4 && Read(s) >= 1000) || (power == -6 && Read(s) < 1)) s = Scientific(result);
  }

  value = negative ? -result : result;
  TrimNumberTextIn(s, options.decimals);
  return sign + Encode(s);
}

}  // namespace

std::string NormalizeSIValue(std::string_view text, double& value, int keepSign, int control,
                             const Options& options) {
  bool refused = false;
  std::string normalized = Normalize(text, value, keepSign, options, refused);
  if (refused) ShowInvalidCharacters(control);
  return normalized;
}

std::optional<double> ReadValueText(std::string_view text, int keepSign, const Options& options) {
  double value = 0;
  bool refused = false;
  Normalize(text, value, keepSign, options, refused);
  if (refused) return std::nullopt;
  return value;
}

std::string FormatResult(double& x, int n, int keepSign, const Options& options) {
  if (std::isinf(x)) {
    x = 0.0;
    return "";
  }
  // 13 decimals, more below 1e-8 so that at least 6 significant digits remain.
  return LimitDecimals(NormalizeSIValue(WriteFixed(x, DecimalsFor(x, 13)), x, keepSign, -1, options), n);
}

}  // namespace vt
