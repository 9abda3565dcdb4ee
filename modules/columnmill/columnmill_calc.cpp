/*
 * Computes the result text for one row of a column: arithmetic, roots, trigonometry, rounding and
 * date conversion. PrepareRowOperation runs once and fixes what depends on the first row, the
 * offset and the date mask; RowResult then takes that operation with each row. A row that is no
 * number gives no result at all, while a value outside an operation's domain gives the text NaN.
 * Date texts are read and written by walking a mask, and both directions share the same whole-day
 * arithmetic.
 */
#include "columnmill_calc.h"

#include <cmath>
#include <limits>

#include "numbertext.h"

namespace columnmill {
namespace {

// DetectDateMask takes the first mask that fits, so the order is part of the behaviour. "24-01-05"
// reads as year 24 under %yyyy-%mm-%dd, fails the year range there, and is then accepted by
// %yy-%mm-%dd as 2024.
constexpr const char* kMasks[] = {
    "%yyyy-%mm-%dd %hh:%ii:%ss", "%yy-%mm-%dd %hh:%ii:%ss", "%yyyy-%mm-%dd %hh:%ii", "%yy-%mm-%dd %hh:%ii",
    "%dd.%mm.%yyyy %hh:%ii:%ss", "%dd.%mm.%yy %hh:%ii:%ss", "%dd.%mm.%yyyy %hh:%ii",  "%dd.%mm.%yy %hh:%ii",
    "%mm/%dd/%yyyy %hh:%ii:%ss", "%mm/%dd/%yy %hh:%ii:%ss", "%mm/%dd/%yyyy %hh:%ii",  "%mm/%dd/%yy %hh:%ii",
    "%yyyy-%mm-%dd",             "%yy-%mm-%dd",             "%dd.%mm.%yyyy",          "%dd.%mm.%yy",
    "%mm/%dd/%yyyy",             "%mm/%dd/%yy",             "%hh:%ii:%ss",            "%hh:%ii",
};

constexpr const char* kIsoDateTime = "%yyyy-%mm-%dd %hh:%ii:%ss";
constexpr const char* kIsoDate = "%yyyy-%mm-%dd";
constexpr double kOfficeEpochDay = 25569;  // 1970-01-01 as an Office date number
constexpr double kDaySeconds = 86400;
constexpr double kDegree = 0.017453292519943295;
constexpr double kRadian = 57.29577951308232;
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

// Days from 1970-01-01 of a proleptic Gregorian date, and back (civil calendar arithmetic on whole days).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to get the 400-year block
  // below them.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Five months from March on have 31, 30, 31, 30 and 31 days, 153 together; the formula yields
  // the days before the month without a table.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A block of 400 years has 146097 days. For 1970-01-01 this gives 4 * 146097 + 135080 - 719468 =
  // 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, so the last day of a leap year does not fall
  // into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

bool LeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Up to max decimal digits at text[pos]; false when there is none.
bool ReadDigits(std::string_view text, size_t& pos, int max, int64_t& value) {
  value = 0;
  int count = 0;
  while (count < max && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
    ++count;
  }
  return count > 0;
}

// Writes only the last two digits, so a four-digit year takes two calls. The value must not be
// negative.
void AppendTwoDigits(std::string& out, int64_t v) {
  out += static_cast<char>('0' + v / 10 % 10);
  out += static_cast<char>('0' + v % 10);
}

// Halves away from zero.
double RoundHalfAway(double x) { return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5); }

// A number of seconds that a signed 32-bit date can hold, checked after rounding (halves to even).
bool DateSeconds(double x, int32_t& seconds) {
  const double s = std::nearbyint(x);
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  if (!(s >= -2147483648.0 && s <= 2147483647.0)) return false;
  seconds = static_cast<int32_t>(s);
  return true;
}

const std::string kNaN = "NaN";

}  // namespace

bool IsRowPass(int type) { return type == kBasic || type == kExtended || type == kRounding || type == kDateTime; }

// NaN and infinities become 0, which the root operation then refuses as a degree below 1.
double IntegerPart(double a) { return std::isfinite(a) ? std::trunc(a) : 0; }

std::string FormatValue(double v, int decimals, bool trim) {
  std::string text = vt::WriteNumber(v, decimals);
  // Zeros are cut only behind a decimal point, otherwise 100 would shrink to 1. "2.500" becomes
  // "2.5", and "3.000" loses its point too.
  if (trim && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// pow gives NaN for a negative base with a fractional exponent, so odd degrees use the positive
// value and restore the sign: degree 3 of -8 gives -2. Even degrees of negative values stay NaN.
double NthRoot(double n, double x) {
  const double e = 1 / n;
  if (x < 0 && std::fmod(n, 2) != 0) return -std::pow(-x, e);
  return std::pow(x, e);
}

std::span<const char* const> DateMaskTable() { return kMasks; }

// Walks mask and text side by side and returns seconds since 1970, or -1 if anything does not fit.
// Parts the mask lacks keep their start values, so "12:30" under %hh:%ii gives 45000.
int64_t DateFromText(std::string_view mask, std::string_view text) {
  if (mask.empty() || text.empty()) return -1;
  int64_t year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  size_t t = 0;
  for (size_t m = 0; m < mask.size();) {
    const std::string_view rest = mask.substr(m);
    // %yyyy has to stand before %yy, which is also a prefix of it.
    struct Token { std::string_view name; int digits; int64_t* field; } tokens[] = {
        {"%yyyy", 4, &year}, {"%yy", 2, &year}, {"%mm", 2, &month}, {"%dd", 2, &day},
        {"%hh", 2, &hour},   {"%ii", 2, &minute}, {"%ss", 2, &second}};
    bool matched = false;
    for (const Token& token : tokens) {
      if (!rest.starts_with(token.name)) continue;
      // The digit count is an upper limit, so "5.3.2024" fits %dd.%mm.%yyyy too.
      if (!ReadDigits(text, t, token.digits, *token.field)) return -1;
      // Two digits from 70 on mean 19xx and lower ones 20xx; 39 to 69 are then refused by the year
      // range below.
      if (token.name == "%yy") year += year < 70 ? 2000 : 1900;
      m += token.name.size();
      matched = true;
      break;
    }
    if (matched) continue;
    if (t >= text.size() || text[t] != mask[m]) return -1;
    ++t;
    ++m;
  }
  // Text left over behind the mask is a mismatch, so a date with a time does not pass as a date
  // alone.
  if (t != text.size()) return -1;
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be checked before it indexes the table of month lengths.
  if (year < 1970 || year > 2038 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) {
    return -1;
  }
  if (day > kMonthDays[month - 1] + (month == 2 && LeapYear(year))) return -1;
  const int64_t seconds = DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) * 86400 +
                          hour * 3600 + minute * 60 + second;
  // 2038 passes the year check, but its dates are only valid up to the largest signed 32-bit
  // second.
  return seconds > 2147483647 ? -1 : seconds;
}

std::string DateToText(std::string_view mask, int32_t seconds) {
  const int64_t s = seconds;
  // Rounds down for times before 1970: -1 gives day -1 and second 86399 within it, which is
  // 1969-12-31 23:59:59.
  const int64_t days = (s >= 0 ? s : s - 86399) / 86400;
  const int64_t inDay = s - days * 86400;
  int64_t year;
  int month, day;
  CivilFromDays(days, year, month, day);
  std::string out;
  for (size_t m = 0; m < mask.size();) {
    const std::string_view rest = mask.substr(m);
    if (rest.starts_with("%yyyy")) {
      AppendTwoDigits(out, year / 100);
      AppendTwoDigits(out, year);
      m += 5;
    } else if (rest.starts_with("%yy")) {
      AppendTwoDigits(out, year % 100);
      m += 3;
    } else if (rest.starts_with("%mm") || rest.starts_with("%dd") || rest.starts_with("%hh") ||
               rest.starts_with("%ii") || rest.starts_with("%ss")) {
      const char c = rest[1];
      AppendTwoDigits(out, c == 'm' ? month : c == 'd' ? day : c == 'h' ? inDay / 3600
                                                         : c == 'i' ? inDay / 60 % 60 : inDay % 60);
      m += 3;
    } else {
      out += mask[m++];
    }
  }
  return out;
}

// Returns the seconds under the first fitting mask, or -1. The mask is written only on success, so
// the caller's string is otherwise unchanged.
int64_t DetectDateMask(std::string_view text, std::string* mask) {
  for (const char* candidate : kMasks) {
    const int64_t seconds = DateFromText(candidate, text);
    if (seconds >= 0) {
      if (mask != nullptr) *mask = candidate;
      return seconds;
    }
  }
  return -1;
}

RowOperation PrepareRowOperation(int type, int op, double a, std::string_view firstRow, int decimals, bool trim) {
  RowOperation o;
  o.type = type;
  o.op = op;
  o.a = a;
  o.x0 = ReadCell(firstRow).value_or(std::numeric_limits<double>::quiet_NaN());  // offsets to no number fail
  o.decimals = decimals;
  o.trimZeros = trim;
  // The first row settles the mask for the whole column; rows in another format then give NaN. If
  // no mask fits, it stays empty and RowResult answers NaN for each row.
  if (type == kDateTime && op >= 6) DetectDateMask(firstRow, &o.dateMask);
  return o;
}

std::optional<double> ReadCell(std::string_view cell) {
  if (const std::optional<double> v = vt::ReadTypedNumber(cell)) return v;
  // A blank or empty cell counts as 0, not as unreadable.
  if (cell.find_first_not_of(" \t\r\n") == std::string_view::npos) return 0.0;
  // The texts the result column writes for the special values, moved back into the input column.
  if (cell == "NaN" || cell == "+Infinity" || cell == "-Infinity") return vt::ReadNumber(cell);
  return std::nullopt;
}

std::string UnreadableLinesMessage(const UnreadableLines& lines, bool rowPass) {
  const bool one = lines.count == 1;
  std::string text = (one ? "Line " : "Lines ") + lines.Text();
  text += one ? " is no number" : " are no numbers";
  // Outside a row pass one unreadable line stops the whole calculation; in a row pass only the
  // outputs of those lines stay empty.
  if (!rowPass) return text + ": nothing calculated!";
  return text + (one ? ", its output is left empty!" : ", their outputs are left empty!");
}

std::optional<std::string> RowResult(const RowOperation& o, std::string_view row) {
  auto number = [&](double v) { return FormatValue(v, o.decimals, o.trimZeros); };
  // Date texts are handled before ReadCell, which would reject most of them as no number.
  if (o.type == kDateTime && o.op >= 6) {
    const int64_t d = o.dateMask.empty() ? -1 : DateFromText(o.dateMask, row);
    if (d < 0) return kNaN;
    // Seconds become days and are moved to the Office count: 86400 gives 25570.
    if (o.op == 6) return vt::WriteNumber(static_cast<double>(d) / kDaySeconds + kOfficeEpochDay);
    if (o.op == 7) return vt::WriteNumber(static_cast<double>(d));
    // The cast cannot overflow, since DateFromText returns nothing above 2147483647.
    if (o.op == 8) return DateToText(kIsoDateTime, static_cast<int32_t>(d));
    return kNaN;
  }
  const std::optional<double> cell = ReadCell(row);
  if (!cell) return std::nullopt;
  const double x = *cell;
  const double a = o.a;
  const double aInt = IntegerPart(a);
  // Type and operation form one key, type 4 with operation 3 being 403. This stays unique as long
  // as operations are below 100.
  switch (o.type * 100 + o.op) {
    case 0: return number(x + a);
    case 1: return number(x - a);
    case 2: return number(x * a);
    case 3: return a == 0 ? kNaN : number(x / a);
    case 4: return number(std::pow(x, 2));
    case 5: return number(std::pow(2, x));
    case 6: return x < 0 ? kNaN : number(std::sqrt(x));
    case 7: return number(x == 0 ? 0 : 1 / x);
    case 8: return number(-x);
    case 9: return number(std::fabs(x));
    case 10: return number(x - o.x0);
    case 100: return number(std::pow(x, a));
    case 101: return number(std::pow(a, x));
    case 102: return aInt < 1 ? kNaN : number(NthRoot(aInt, x));
    // Here the row is the degree and a the radicand, the reverse of the case above. The negated
    // comparison also catches NaN.
    case 103: return !(x >= 1) ? kNaN : number(NthRoot(IntegerPart(x), a));
    case 104: return number(std::exp(x));
    case 105: return !(x > 0) ? kNaN : number(std::log10(x));
    case 106: return !(x > 0) ? kNaN : number(std::log(x));
    case 107: return number(std::sin(x * kDegree));
    case 108: return number(std::cos(x * kDegree));
    case 109:
      // tan of 90 degrees in radians would give a huge finite number, so the poles are caught in
      // degrees: 90 + 270 = 360 gives plus infinity, and 270 + 90 = 360 minus infinity.
      if (std::fmod(x + 270, 360) == 0) return number(INFINITY);
      if (std::fmod(x + 90, 360) == 0) return number(-INFINITY);
      return number(std::tan(x * kDegree));
    case 110: return !(x >= -1 && x <= 1) ? kNaN : number(std::asin(x) * kRadian);
    case 111: return !(x >= -1 && x <= 1) ? kNaN : number(std::acos(x) * kRadian);
    case 112: return number(std::atan(x) * kRadian);
    case 400: return number(std::ceil(x));
    case 401: return number(std::floor(x));
    case 402: return number(RoundHalfAway(x));
    // Shifts the wanted place to the units, rounds and shifts back: 1.25 with a = 1 goes 12.5, 13,
    // 1.3. A negative a rounds to tens or hundreds.
    case 403: return number(RoundHalfAway(x * std::pow(10, aInt)) * std::pow(10, -aInt));
    // Truncation to a 64-bit integer: values it cannot hold fail instead of converting out of range.
    case 404: return !(std::fabs(x) < kInt64Limit) ? kNaN : number(std::trunc(x));
    case 405: return !(std::fabs(x) < kInt64Limit) ? kNaN : number(x - std::trunc(x));
    case 600: return number(x / kDaySeconds + kOfficeEpochDay);
    case 601: {
      if (!(x >= kOfficeEpochDay)) return kNaN;
      // The day fraction rarely hits a whole second exactly, hence the rounding. 25570.5 gives
      // 129600.
      const double s = RoundHalfAway((x - kOfficeEpochDay) * kDaySeconds);
      return std::isfinite(s) ? vt::WriteNumber(s, 0) : kNaN;
    }
    case 602: case 603: case 604: case 605: {
      int32_t s;
      // Operations 2 and 3 take seconds, 4 and 5 Office day numbers. Even ones write date and
      // time, odd ones the date alone.
      const double seconds = o.op <= 3 ? x : (x - kOfficeEpochDay) * kDaySeconds;
      if (!DateSeconds(seconds, s)) return kNaN;
      return DateToText(o.op % 2 == 0 ? kIsoDateTime : kIsoDate, s);
    }
    default: return kNaN;
  }
}

}  // namespace columnmill
