/*
 * Implements numbers that stay exact fractions while they fit in 64 bits and otherwise continue as
 * real or complex doubles. Each number holds a value and a pointer to the operation table of its
 * class, and the tables at the end connect the functions here to the number's methods. An
 * operation with a wider operand first converts the receiver and then repeats itself through the
 * new table. Operations change the receiver in place and return it, and may leave it in another
 * class than before, so callers should ask for the class again afterwards.
 */
#include "exactnum.h"

#include <charconv>
#include <cmath>
#include <complex>
#include <limits>
#include <new>
#include <utility>

#include "numbertext.h"

namespace exactnum {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();

// ---------------------------------------------------------------------------------------------------------------
// Fractions

// Greatest common divisor by the binary method; gcd(x, 0) = x.
u128 BinaryGcd(u128 a, u128 b) {
  if (a == 0) return b;
  if (b == 0) return a;
  int shift = 0;
  // Shared factors of two are removed and counted here, then put back by the final shift. For 12
  // and 18, one shared two leaves 6 and 9, the odd parts reduce to 3, and 3 << 1 gives 6.
  while (((a | b) & 1) == 0) {
    a >>= 1;
    b >>= 1;
    ++shift;
  }
  while ((a & 1) == 0) a >>= 1;
  // a is odd at the start of each round and b is made odd, so their difference is even and the
  // next round can halve it. The loop ends when both were equal.
  while (b != 0) {
    while ((b & 1) == 0) b >>= 1;
    if (a > b) std::swap(a, b);
    b -= a;
  }
  return a << shift;
}

// The negation is done in unsigned arithmetic, where even the most negative value has a magnitude
// that fits.
u128 Magnitude(i128 x) { return x < 0 ? static_cast<u128>(0) - static_cast<u128>(x) : static_cast<u128>(x); }

// Reduces n/d into out. False when the normal form lies outside ±INT64_MAX (INT64_MIN is never stored, so
// negating a numerator is always safe). |n| and |d| must stay below 2^127.
bool Normalize(i128 n, i128 d, RationalValue& out) {
  // Zero gets the single form 0/1 whatever the denominator, so zero tests need to look at the
  // numerator alone.
  if (n == 0) {
    out = {0, 1};
    return true;
  }
  // The sign is moved to the numerator: 3/-6 becomes -3/6 and is then reduced to -1/2.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const u128 g = BinaryGcd(Magnitude(n), static_cast<u128>(d));
  n /= static_cast<i128>(g);
  d /= static_cast<i128>(g);
  // The range is checked after the reduction, so a large intermediate fraction is accepted when
  // its reduced form fits.
  if (n > kMaxInt || n < -kMaxInt || d > kMaxInt) return false;
  out = {static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
  return true;
}

double RationalToDouble(const RationalValue& r) {
  return static_cast<double>(r.num) / static_cast<double>(r.den);
}

// |base|^exponent when it stays within INT64_MAX.
bool CheckedPower(std::uint64_t base, std::uint64_t exponent, std::uint64_t& out) {
  const u128 max = static_cast<u128>(kMaxInt);
  u128 result = 1;
  u128 b = base;
  // Squares b and multiplies it in for each set bit of the exponent: 3^5 has bits 101, giving 3 *
  // 81 = 243. Both factors have at most 64 bits and are checked after each product, so 128 bits
  // are enough. Exponent 0 gives 1.
  while (exponent != 0) {
    if (exponent & 1) {
      result *= b;
      if (result > max) return false;
    }
    exponent >>= 1;
    // The square after the last bit is skipped because it is not part of the result: for 2^32 to
    // the power 1, squaring would give 2^64 and reject a result that fits.
    if (exponent != 0) {
      b *= b;
      // A further bit of the exponent is set, so b will be a factor of the result.
      if (b > max) return false;
    }
  }
  out = static_cast<std::uint64_t>(result);
  return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Text

// The leading whole number of the text: blanks skipped, optional sign, digits; nothing readable gives 0.
// Values beyond the 64-bit range saturate at ±INT64_MAX.
std::int64_t LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The index moves past the sign only when there is one; the digits are then gathered as a
  // positive value.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // The test is made before multiplying, so the multiplication cannot overflow. Once the value
    // is INT64_MAX, the test stays true and further digits leave it there.
    value = value > (kMaxInt - digit) / 10 ? kMaxInt : value * 10 + digit;
  }
  return negative ? -value : value;
}

double LeadingNumber(std::string_view text) { return vt::ReadNumber(text); }

// A negative decimals value selects the writer without a fixed number of decimals.
std::string RealText(double x, int decimals) {
  return decimals < 0 ? vt::WriteNumber(x) : vt::WriteNumber(x, decimals);
}

std::string IntegerText(std::int64_t x) {
  // A 64-bit integer needs at most 19 digits and a sign. to_chars writes no terminator, so the
  // length comes from the returned pointer.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

// Text before the first "/" and text between it and a second "/" (empty without a "/").
std::pair<std::string_view, std::string_view> SplitAtSlashes(std::string_view text) {
  // "3/4/5" gives "3" and "4". The results are views into the caller's text and must not outlive
  // it.
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return {text, {}};
  std::string_view rest = text.substr(slash + 1);
  return {text.substr(0, slash), rest.substr(0, rest.find('/'))};
}

// ---------------------------------------------------------------------------------------------------------------
// Setting values; these also set the class.

void SetRational(ExactNumber& n, RationalValue r) {
  // Table and value are set together here and in the other setters: a table that does not match
  // the value would make later operations read the wrong member.
  n.ops = &kRationalOps;
  n.value.rational = r;
}

void SetReal(ExactNumber& n, double x) {
  n.ops = &kRealOps;
  n.value.real = x;
}

void SetComplex(ExactNumber& n, double re, double im) {
  n.ops = &kComplexOps;
  n.value.complex = {re, im};
}

void SetComplex(ExactNumber& n, std::complex<double> z) { SetComplex(n, z.real(), z.imag()); }

std::complex<double> ComplexOf(const ExactNumber& n) { return {n.value.complex.re, n.value.complex.im}; }

// Real → Rational: round(y·10^power) / 10^power, reduced. The power is kept within 0..18 (the denominator must
// fit) and lowered further while the numerator would not fit. False when y is not finite or too large even for
// power 0.
bool RealToRational(double y, int power, RationalValue& out) {
  if (!std::isfinite(y)) return false;
  if (power < 0) power = 0;
  if (power > 18) power = 18;
  // Tries the finest denominator first. 12.5 with power 10 becomes 125000000000 / 10^10 and
  // reduces to 25/2; 5e10 with power 10 is too large until the power has dropped to 8, where the
  // numerator is 5e18.
  for (; power >= 0; --power) {
    std::int64_t den = 1;
    for (int i = 0; i < power; ++i) den *= 10;
    const double scaled = std::round(y * static_cast<double>(den));
    // As a double this limit is exactly 2^63, so the strict comparison keeps the cast to int64 in
    // range.
    if (std::fabs(scaled) < 9223372036854775807.0) {
      return Normalize(static_cast<i128>(static_cast<std::int64_t>(scaled)), den, out);
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Operations shared by all classes

ExactNumber* FreeRecord(ExactNumber* n) {
  // Matches the plain new in NewNumber. A record that NewNumber built in caller-supplied memory
  // belongs to that memory's owner and must not be deleted here.
  delete n;
  return nullptr;
}

void* ValuePointerOf(ExactNumber& n) { return &n.value; }

ExactNumber* NewLikeOf(const ExactNumber& n) { return NewNumber(n.Class()); }

// Allocates a record of the same class and then copies everything over it. Returns null when the
// allocation fails; otherwise the caller owns the copy.
ExactNumber* CloneOf(const ExactNumber& n) {
  ExactNumber* c = NewLikeOf(n);
  if (c) *c = n;
  return c;
}

// The table pointer is copied with the value, so the receiver also takes over the other number's
// class.
ExactNumber& AssignFrom(ExactNumber& n, const ExactNumber& other) {
  n = other;
  return n;
}

// Classes change places together with the values.
ExactNumber& SwapWith(ExactNumber& n, ExactNumber& other) {
  std::swap(n, other);
  return n;
}

ExactNumber& Unchanged(ExactNumber& n) { return n; }
ExactNumber& UnchangedWith(ExactNumber& n, const ExactNumber&) { return n; }
ExactNumber& UnchangedConvert(ExactNumber& n, int, int) { return n; }

// Converts the receiver to the operand's class when that is wider; true when it did (the caller then repeats the
// operation through the receiver's new table).
bool Widen(ExactNumber& n, const ExactNumber& other) {
  // Relies on the class constants rising from undefined through rational and real to complex. The
  // 10 is a precision for conversions to Rational and has no effect when widening.
  if (other.Class() > n.Class()) {
    n.ConvertTo(other.Class(), 10);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------------
// UndefinedNumber

std::string UndefinedToText(const ExactNumber&, int) { return "undefined"; }

// Chooses the class from the form of the text: "3/4" becomes Rational, "2+3i" Complex, "1.5" Real
// and "7" the Rational 7/1. The slash is tested first, and text with an "i" is Complex even when
// it contains a point.
ExactNumber& UndefinedSetFromText(ExactNumber& n, std::string_view text) {
  const auto [first, second] = SplitAtSlashes(text);
  if (!second.empty()) {
    RationalValue r;
    if (!Normalize(LeadingInteger(first), LeadingInteger(second), r)) r = {0, 1};
    SetRational(n, r);
    return n;
  }
  const bool has_point = first.find('.') != std::string_view::npos;
  const bool has_i = first.find('i') != std::string_view::npos;
  if (!has_point && !has_i) {
    SetRational(n, {LeadingInteger(first), 1});
    return n;
  }
  if (has_i) {
    // The search starts at index 1 so that a leading sign is not taken for the separator: "-2+3i"
    // splits into "-2" and "+3i". The separator stays with the right part as its sign. Without a
    // separator the whole text is the imaginary part.
    size_t split = first.size() > 1 ? first.find('-', 1) : std::string_view::npos;
    if (split == std::string_view::npos && first.size() > 1) split = first.find('+', 1);
    std::string_view left, right = first;
    if (split != std::string_view::npos) {
      left = first.substr(0, split);
      right = first.substr(split);
    }
    // Accepts the parts in either order: "3i-2" splits into "3i" and "-2", which are swapped so
    // that the real part comes first.
    if (left.find('i') != std::string_view::npos) std::swap(left, right);
    SetComplex(n, LeadingNumber(left), LeadingNumber(right));
    return n;
  }
  SetReal(n, LeadingNumber(first));
  return n;
}

// There is no value to store, so the target stays as it is and -1 reports the failure.
int UndefinedStoreInto(const ExactNumber&, ExactNumber&) { return -1; }

// An undefined receiver acts like zero: the result is the negated operand, in the operand's class.
// Negate runs through the table just copied. Addition works the same way by plain assignment.
ExactNumber& UndefinedSubtract(ExactNumber& n, const ExactNumber& other) {
  n = other;
  return n.Negate();
}

int UndefinedIsZero(const ExactNumber&) { return 1; }

// ---------------------------------------------------------------------------------------------------------------
// RationalNumber

std::string RationalToText(const ExactNumber& n, int) {
  const RationalValue& r = n.value.rational;
  std::string s = IntegerText(r.num);
  // Whole numbers are written without a denominator, "5" and not "5/1".
  if (r.den != 1) s += "/" + IntegerText(r.den);
  return s;
}

// Unlike the undefined version, this keeps the class Rational whatever the text looks like. The
// numerator can be read from the whole text because LeadingInteger stops at the slash; "6/4" is
// stored as 3/2.
ExactNumber& RationalSetFromText(ExactNumber& n, std::string_view text) {
  std::int64_t den = 1;
  if (text.find('/') != std::string_view::npos) den = LeadingInteger(SplitAtSlashes(text).second);
  RationalValue r;
  if (!Normalize(LeadingInteger(text), den, r)) r = {0, 1};
  SetRational(n, r);
  return n;
}

// The target keeps its class and receives the value converted to it. An undefined target is left
// alone, and the result is still 0.
int RationalStoreInto(const ExactNumber& n, ExactNumber& target) {
  switch (target.Class()) {
    case kRational: target.value.rational = n.value.rational; break;
    case kReal: target.value.real = RationalToDouble(n.value.rational); break;
    case kComplex: target.value.complex = {RationalToDouble(n.value.rational), 0.0}; break;
    default: break;
  }
  return 0;
}

enum class Arith { kAdd, kSubtract, kMultiply, kDivide, kPower };

// Repeats an operation through the receiver's (new) class table.
ExactNumber& Again(ExactNumber& n, const ExactNumber& other, Arith op) {
  switch (op) {
    case Arith::kAdd: return n.Add(other);
    case Arith::kSubtract: return n.Subtract(other);
    case Arith::kMultiply: return n.Multiply(other);
    case Arith::kDivide: return n.Divide(other);
    case Arith::kPower: return n.Power(other);
  }
  return n;
}

// Handles the four basic operations. An undefined operand leaves the receiver unchanged, and a
// Real or Complex operand widens it first, so the code after that deals with two fractions.
ExactNumber& RationalArith(ExactNumber& n, const ExactNumber& other, Arith op) {
  if (other.Class() == kUndefined) return n;
  if (Widen(n, other)) return Again(n, other, op);
  // Both are reduced fractions within ±INT64_MAX, so every product and sum below fits in 128 bits.
  const i128 a = n.value.rational.num, b = n.value.rational.den;
  const i128 c = other.value.rational.num, d = other.value.rational.den;
  i128 num = 0, den = 1;
  // The results are not yet reduced: 1/6 + 1/4 gives 10/24, which Normalize turns into 5/12. A
  // division by a negative fraction gives a negative denominator, whose sign Normalize moves.
  switch (op) {
    case Arith::kAdd: num = a * d + b * c; den = b * d; break;
    case Arith::kSubtract: num = a * d - b * c; den = b * d; break;
    case Arith::kMultiply: num = a * c; den = b * d; break;
    case Arith::kDivide: num = a * d; den = b * c; break;
    // Powers have their own function, RationalPower, and do not pass through here.
    case Arith::kPower: break;
  }
  RationalValue r;
  if (Normalize(num, den, r)) {
    n.value.rational = r;
    return n;
  }
  // The exact result does not fit in 64 bits: the receiver continues as a Real.
  n.ConvertTo(kReal, 10);
  // n now has the Real table, so this reaches RealArith, which also takes Rational operands. For
  // example 3e18 * 4 = 1.2e19 exceeds INT64_MAX and is computed again as doubles.
  return Again(n, other, op);
}

ExactNumber& RationalAdd(ExactNumber& n, const ExactNumber& o) { return RationalArith(n, o, Arith::kAdd); }
ExactNumber& RationalSubtract(ExactNumber& n, const ExactNumber& o) { return RationalArith(n, o, Arith::kSubtract); }
ExactNumber& RationalMultiply(ExactNumber& n, const ExactNumber& o) { return RationalArith(n, o, Arith::kMultiply); }
ExactNumber& RationalDivide(ExactNumber& n, const ExactNumber& o) { return RationalArith(n, o, Arith::kDivide); }

// Stays exact for an integer exponent whose result fits. A fractional exponent or an overflow
// continues as a Real, so 4^(1/2) gives the Real 2 and not a fraction.
ExactNumber& RationalPower(ExactNumber& n, const ExactNumber& exponent) {
  if (exponent.Class() == kUndefined) return n;
  if (Widen(n, exponent)) return n.Power(exponent);
  const RationalValue e = exponent.value.rational;
  if (e.den == 1) {
    // Integer exponent: exact power of numerator and denominator; a negative exponent powers the reciprocal.
    RationalValue base = n.value.rational;
    // (2/3)^-2 is computed as (3/2)^2 = 9/4. Normalize also keeps the sign in the numerator when
    // the two parts change places.
    if (e.num < 0) {
      if (!Normalize(base.den, base.num, base)) base = {0, 1};
    }
    const std::uint64_t k = static_cast<std::uint64_t>(e.num < 0 ? -e.num : e.num);
    std::uint64_t num = 0, den = 0;
    // The powers are taken of magnitudes, so the sign is settled separately: it stays negative for
    // an odd exponent, as in (-2)^3 = -8.
    const bool negative = base.num < 0 && (k & 1);
    if (CheckedPower(static_cast<std::uint64_t>(base.num < 0 ? -base.num : base.num), k, num) &&
        CheckedPower(static_cast<std::uint64_t>(base.den), k, den)) {
      const std::int64_t signed_num = static_cast<std::int64_t>(num);
      // No reduction is needed, since powers of two numbers without a common factor have none
      // either. The receiver is written only after both powers succeeded, so a failure leaves it
      // intact for the Real path.
      n.value.rational = {negative ? -signed_num : signed_num, static_cast<std::int64_t>(den)};
      return n;
    }
  }
  // pow then works on doubles; the exponent may remain Rational, as RealArith divides it out.
  n.ConvertTo(kReal, 10);
  return n.Power(exponent);
}

int RationalIsZero(const ExactNumber& n) { return n.value.rational.num == 0 ? 1 : 0; }

ExactNumber& RationalNegate(ExactNumber& n) {
  n.value.rational.num = -n.value.rational.num;
  return n;
}

ExactNumber& RationalSetZero(ExactNumber& n) {
  SetRational(n, {0, 1});
  return n;
}

ExactNumber& RationalSetOne(ExactNumber& n) {
  SetRational(n, {1, 1});
  return n;
}

// Swapping goes through Normalize to keep the sign in the numerator: -2/3 becomes -3/2.
ExactNumber& RationalReciprocal(ExactNumber& n) {
  RationalValue r = n.value.rational;
  if (Normalize(r.den, r.num, r)) n.value.rational = r;
  return n;
}

// Converts to Real or Complex and ignores other requests. The power of ten is not used, as it
// matters just for conversions to Rational.
ExactNumber& RationalConvertTo(ExactNumber& n, int number_class, int) {
  const double x = RationalToDouble(n.value.rational);
  if (number_class == kReal) SetReal(n, x);
  if (number_class == kComplex) SetComplex(n, x, 0.0);
  return n;
}

// A positive fraction gives a Real even when the root is exact, so 9/4 becomes 1.5. A negative one
// gives a purely imaginary Complex, -4 becoming 0+2i, and zero stays a Rational.
ExactNumber& RationalSquareRoot(ExactNumber& n) {
  const RationalValue r = n.value.rational;
  if (r.num > 0) SetReal(n, std::sqrt(RationalToDouble(r)));
  if (r.num < 0) SetComplex(n, 0.0, std::sqrt(-RationalToDouble(r)));
  return n;
}

// ---------------------------------------------------------------------------------------------------------------
// RealNumber

std::string RealToText(const ExactNumber& n, int decimals) { return RealText(n.value.real, decimals); }

ExactNumber& RealSetFromText(ExactNumber& n, std::string_view text) {
  SetReal(n, LeadingNumber(text));
  return n;
}

// A Rational target is refused with -1 and not changed, because storing does not round; ConvertTo
// with a chosen precision does that.
int RealStoreInto(const ExactNumber& n, ExactNumber& target) {
  switch (target.Class()) {
    case kReal: target.value.real = n.value.real; return 0;
    case kComplex: target.value.complex = {n.value.real, 0.0}; return 0;
    case kRational: return -1;
    default: return 0;
  }
}

// The result stays Real unless the operand is Complex. A Rational operand is turned into a double
// quotient first, so the exactness of the fraction ends here.
ExactNumber& RealArith(ExactNumber& n, const ExactNumber& other, Arith op) {
  if (other.Class() == kUndefined) return n;
  if (Widen(n, other)) return Again(n, other, op);
  double& y = n.value.real;
  if (other.Class() == kRational) {
    const double num = static_cast<double>(other.value.rational.num);
    const double den = static_cast<double>(other.value.rational.den);
    switch (op) {
      case Arith::kAdd: y += num / den; break;
      case Arith::kSubtract: y -= num / den; break;
      case Arith::kMultiply: y *= num / den; break;
      // Dividing by a fraction multiplies by its reciprocal: y / (3/4) becomes y * (4/3).
      case Arith::kDivide: y *= den / num; break;
      case Arith::kPower: y = std::pow(y, num / den); break;
    }
  } else {
    const double x = other.value.real;
    switch (op) {
      case Arith::kAdd: y += x; break;
      case Arith::kSubtract: y -= x; break;
      case Arith::kMultiply: y *= x; break;
      case Arith::kDivide: y /= x; break;
      case Arith::kPower: y = std::pow(y, x); break;
    }
  }
  return n;
}

ExactNumber& RealAdd(ExactNumber& n, const ExactNumber& o) { return RealArith(n, o, Arith::kAdd); }
ExactNumber& RealSubtract(ExactNumber& n, const ExactNumber& o) { return RealArith(n, o, Arith::kSubtract); }
ExactNumber& RealMultiply(ExactNumber& n, const ExactNumber& o) { return RealArith(n, o, Arith::kMultiply); }
ExactNumber& RealDivide(ExactNumber& n, const ExactNumber& o) { return RealArith(n, o, Arith::kDivide); }
ExactNumber& RealPower(ExactNumber& n, const ExactNumber& o) { return RealArith(n, o, Arith::kPower); }

// NaN counts as zero.
bool PartIsZero(double x) { return !(x < 0.0 || x > 0.0); }

int RealIsZero(const ExactNumber& n) { return PartIsZero(n.value.real) ? 1 : 0; }

ExactNumber& RealNegate(ExactNumber& n) {
  n.value.real *= -1.0;
  return n;
}

ExactNumber& RealSetZero(ExactNumber& n) {
  SetReal(n, 0.0);
  return n;
}

ExactNumber& RealSetOne(ExactNumber& n) {
  SetReal(n, 1.0);
  return n;
}

ExactNumber& RealReciprocal(ExactNumber& n) {
  n.value.real = 1.0 / n.value.real;
  return n;
}

// The conversion to Rational can fail for a value that is not finite or too large, and then the
// number silently stays Real, so check the class afterwards. 0.75 with power 2 becomes 75/100 and
// is stored as 3/4.
ExactNumber& RealConvertTo(ExactNumber& n, int number_class, int power_of_ten) {
  const double y = n.value.real;
  RationalValue r;
  if (number_class == kRational && RealToRational(y, power_of_ten, r)) SetRational(n, r);
  if (number_class == kComplex) SetComplex(n, y, 0.0);
  return n;
}

ExactNumber& RealSquareRoot(ExactNumber& n) {
  const double y = n.value.real;
  // A negative value leaves the real class: -9 becomes 0+3i. NaN fails this test and stays a Real
  // NaN.
  if (y < 0.0) {
    SetComplex(n, 0.0, std::sqrt(-y));
  } else {
    n.value.real = std::sqrt(y);
  }
  return n;
}

// ---------------------------------------------------------------------------------------------------------------
// ComplexNumber

std::string ComplexToText(const ExactNumber& n, int decimals) {
  std::string re = RealText(n.value.complex.re, decimals);
  std::string im = RealText(n.value.complex.im, decimals);
  // "+" unless the written imaginary part carries its own sign (a part that rounds to zero is written unsigned).
  if (im.empty() || (im[0] != '-' && im[0] != '+')) im.insert(0, "+");
  return re + im + "i";
}

ExactNumber& ComplexSetFromText(ExactNumber& n, std::string_view text) {
  const double re = LeadingNumber(text);
  double im = 0.0;
  // The search skips index 0 so that the sign of the real part is not taken for the separator. The
  // text after the minus is read without it, hence the negation: "3-4i" has the imaginary part -4.
  const size_t minus = text.size() > 1 ? text.find('-', 1) : std::string_view::npos;
  if (minus != std::string_view::npos) {
    im = -LeadingNumber(text.substr(minus + 1));
  } else if (const size_t plus = text.find('+'); plus != std::string_view::npos) {
    im = LeadingNumber(text.substr(plus + 1));
  }
  SetComplex(n, re, im);
  return n;
}

// Narrower targets are refused, even when the imaginary part is zero, and keep their value.
int ComplexStoreInto(const ExactNumber& n, ExactNumber& target) {
  if (target.Class() != kComplex) return -1;
  target.value.complex = n.value.complex;
  return 0;
}

// Complex is the widest class, so nothing is widened here. A narrower operand is treated as a real
// number x, and an undefined one matches neither branch and changes nothing.
ExactNumber& ComplexArith(ExactNumber& n, const ExactNumber& other, Arith op) {
  double& p = n.value.complex.re;
  double& q = n.value.complex.im;
  if (other.Class() == kRational || other.Class() == kReal) {
    double x = 0.0;
    if (other.Class() == kReal) {
      x = other.value.real;
    } else {
      const double num = static_cast<double>(other.value.rational.num);
      const double den = static_cast<double>(other.value.rational.den);
      // A rational divisor multiplies by d/n.
      if (op == Arith::kDivide) {
        p *= den / num;
        q *= den / num;
        return n;
      }
      x = num / den;
    }
    switch (op) {
      // A real operand leaves the imaginary part alone in sums and differences, but scales both
      // parts in products and quotients.
      case Arith::kAdd: p += x; break;
      case Arith::kSubtract: p -= x; break;
      case Arith::kMultiply: p *= x; q *= x; break;
      case Arith::kDivide: p /= x; q /= x; break;
      case Arith::kPower: break;
    }
  } else if (other.Class() == kComplex) {
    const double g = other.value.complex.re, h = other.value.complex.im;
    switch (op) {
      case Arith::kAdd: p += g; q += h; break;
      case Arith::kSubtract: p -= g; q -= h; break;
      case Arith::kMultiply: {
        // p and q refer to the receiver's own parts, so the new real part is held back until q,
        // which needs the old p, is done. (1+2i) * (3+4i) gives 3 - 8 = -5 and 6 + 4 = 10.
        const double re = p * g - q * h;
        q = q * g + p * h;
        p = re;
        break;
      }
      case Arith::kDivide: {
        // Multiplies by the conjugate of the divisor and divides by its squared magnitude. (1+2i)
        // / (3+4i) has k = 1/25 and gives 0.44+0.08i.
        const double k = 1.0 / (g * g + h * h);
        const double re = k * (p * g + q * h);
        q = k * (q * g - p * h);
        p = re;
        break;
      }
      case Arith::kPower: break;
    }
  }
  return n;
}

ExactNumber& ComplexAdd(ExactNumber& n, const ExactNumber& o) { return ComplexArith(n, o, Arith::kAdd); }
ExactNumber& ComplexSubtract(ExactNumber& n, const ExactNumber& o) { return ComplexArith(n, o, Arith::kSubtract); }
ExactNumber& ComplexMultiply(ExactNumber& n, const ExactNumber& o) { return ComplexArith(n, o, Arith::kMultiply); }
ExactNumber& ComplexDivide(ExactNumber& n, const ExactNumber& o) { return ComplexArith(n, o, Arith::kDivide); }

// Principal value of base^exponent: with L = ln|base| and φ = arg(base), e^(g·L - h·φ) at the angle g·φ + h·L.
// A zero base gives 1 for a zero exponent, 0 for an exponent with a positive real part, else NaN.
ExactNumber& ComplexPower(ExactNumber& n, const ExactNumber& exponent) {
  // A rational or real exponent leaves h at 0, so one formula serves all classes; an undefined
  // exponent leaves the base unchanged.
  double g = 0.0, h = 0.0;
  switch (exponent.Class()) {
    case kRational: g = RationalToDouble(exponent.value.rational); break;
    case kReal: g = exponent.value.real; break;
    case kComplex: g = exponent.value.complex.re; h = exponent.value.complex.im; break;
    default: return n;
  }
  const double p = n.value.complex.re, q = n.value.complex.im;
  // Handled apart because the logarithm of a zero magnitude is not finite.
  if (p == 0.0 && q == 0.0) {
    if (g == 0.0 && h == 0.0) {
      SetComplex(n, 1.0, 0.0);
    } else if (g > 0.0) {
      SetComplex(n, 0.0, 0.0);
    } else {
      const double nan = std::numeric_limits<double>::quiet_NaN();
      SetComplex(n, nan, nan);
    }
    return n;
  }
  // For i^2, L = 0 and phi = π/2, so M = 1 and v = π, which gives -1 with an imaginary part that
  // is zero up to rounding.
  const double L = std::log(std::hypot(p, q));
  const double phi = std::atan2(q, p);
  const double M = std::exp(g * L - h * phi);
  const double v = g * phi + h * L;
  SetComplex(n, M * std::cos(v), M * std::sin(v));
  return n;
}

int ComplexIsZero(const ExactNumber& n) {
  // Both parts must be zero; a NaN part counts as zero here too.
  return PartIsZero(n.value.complex.re) && PartIsZero(n.value.complex.im) ? 1 : 0;
}

ExactNumber& ComplexNegate(ExactNumber& n) {
  n.value.complex.re *= -1.0;
  n.value.complex.im *= -1.0;
  return n;
}

ExactNumber& ComplexSetZero(ExactNumber& n) {
  SetComplex(n, 0.0, 0.0);
  return n;
}

ExactNumber& ComplexSetOne(ExactNumber& n) {
  SetComplex(n, 1.0, 0.0);
  return n;
}

ExactNumber& ComplexReciprocal(ExactNumber& n) {
  const double p = n.value.complex.re, q = n.value.complex.im;
  // The conjugate divided by the squared magnitude: 3+4i has k = 1/25 and gives 0.12-0.16i.
  const double k = 1.0 / (p * p + q * q);
  SetComplex(n, k * p, -(k * q));
  return n;
}

// Converting to a narrower class drops the imaginary part without a check, so 2+5i becomes the
// Real 2. If the real part cannot be made a fraction, the number stays Complex with both parts.
ExactNumber& ComplexConvertTo(ExactNumber& n, int number_class, int power_of_ten) {
  const double p = n.value.complex.re;
  RationalValue r;
  if (number_class == kRational && RealToRational(p, power_of_ten, r)) SetRational(n, r);
  if (number_class == kReal) SetReal(n, p);
  return n;
}

// The square root whose real part is not negative for a base with p ≥ 0, and the one whose imaginary part is
// positive for a base with p < 0.
ExactNumber& ComplexSquareRoot(ExactNumber& n) {
  std::complex<double> r = std::sqrt(ComplexOf(n));
  // std::sqrt returns the root with a non-negative real part. For -3-4i that is 1-2i, and the sign
  // change gives -1+2i, which is a root as well.
  if (n.value.complex.re < 0.0 && r.imag() < 0.0) r = -r;
  SetComplex(n, r);
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Tables, in the fixed order of the operations.

const NumberOps kUndefinedOps = {
    kUndefined,        FreeRecord,          ValuePointerOf, NewLikeOf,     NewLikeOf,
    UndefinedToText,   UndefinedSetFromText, SwapWith,      AssignFrom,    UndefinedStoreInto,
    AssignFrom,        UndefinedSubtract,   UnchangedWith,  UnchangedWith, UnchangedWith,
    UndefinedIsZero,   Unchanged,           Unchanged,      Unchanged,     Unchanged,
    UnchangedConvert,  Unchanged,
};

// The entries are matched by position. Several neighbours have the same type, so two of them
// swapped would still compile and call the wrong operation.
const NumberOps kRationalOps = {
    kRational,         FreeRecord,          ValuePointerOf,   NewLikeOf,        CloneOf,
    RationalToText,    RationalSetFromText, SwapWith,         AssignFrom,       RationalStoreInto,
    RationalAdd,       RationalSubtract,    RationalMultiply, RationalDivide,   RationalPower,
    RationalIsZero,    RationalNegate,      RationalSetZero,  RationalSetOne,   RationalReciprocal,
    RationalConvertTo, RationalSquareRoot,
};

const NumberOps kRealOps = {
    kReal,         FreeRecord,      ValuePointerOf, NewLikeOf,    CloneOf,
    RealToText,    RealSetFromText, SwapWith,       AssignFrom,   RealStoreInto,
    RealAdd,       RealSubtract,    RealMultiply,   RealDivide,   RealPower,
    RealIsZero,    RealNegate,      RealSetZero,    RealSetOne,   RealReciprocal,
    RealConvertTo, RealSquareRoot,
};

const NumberOps kComplexOps = {
    kComplex,         FreeRecord,         ValuePointerOf,  NewLikeOf,     CloneOf,
    ComplexToText,    ComplexSetFromText, SwapWith,        AssignFrom,    ComplexStoreInto,
    ComplexAdd,       ComplexSubtract,    ComplexMultiply, ComplexDivide, ComplexPower,
    ComplexIsZero,    ComplexNegate,      ComplexSetZero,  ComplexSetOne, ComplexReciprocal,
    ComplexConvertTo, ComplexSquareRoot,
};

// Creates a number of the given class with value zero, or returns null for an unknown class or a
// failed allocation. With memory given, the number is built there, so the storage must be large
// enough and aligned for an ExactNumber, and the caller keeps ownership.
ExactNumber* NewNumber(int number_class, void* memory) {
  // Indexed by class number, so the order must follow the class constants.
  static const NumberOps* const kTables[] = {&kUndefinedOps, &kRationalOps, &kRealOps, &kComplexOps};
  if (number_class < kUndefined || number_class > kComplex) return nullptr;
  ExactNumber* n = memory ? new (memory) ExactNumber : new (std::nothrow) ExactNumber;
  if (!n) return nullptr;
  // The table must be in place before SetZero, which is called through it.
  n->ops = kTables[number_class];
  n->SetZero();
  return n;
}

ExactNumber MakeRational(std::int64_t num, std::int64_t den) {
  ExactNumber n;
  RationalValue r;
  if (Normalize(num, den, r)) {
    SetRational(n, r);
  } else {
    // A fraction that does not fit after reduction becomes a Real instead of failing, for example
    // INT64_MIN / 1. The result's class therefore depends on the values.
    SetReal(n, static_cast<double>(num) / static_cast<double>(den));
  }
  return n;
}

ExactNumber MakeReal(double x) {
  ExactNumber n;
  SetReal(n, x);
  return n;
}

ExactNumber MakeComplex(double re, double im) {
  ExactNumber n;
  SetComplex(n, re, im);
  return n;
}

// Works in place and changes both numbers or neither: 6/-4 becomes -3/2, while on false the
// caller's values are as before.
bool ReduceFraction(std::int64_t& num, std::int64_t& den) {
  RationalValue r;
  if (!Normalize(num, den, r)) return false;
  num = r.num;
  den = r.den;
  return true;
}

}  // namespace exactnum
