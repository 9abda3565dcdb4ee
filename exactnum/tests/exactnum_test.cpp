/*
 * Checks the number records from outside: tests build values, apply in-place operations and mostly
 * compare the written text. The text alone cannot tell a Rational 3 from a Real 3, so several
 * tests check the class too. Rational arithmetic is also compared with GMP fractions as an
 * independent reference. The tests share no changeable state, but within a test several checks may
 * work on one record, so their order matters.
 */
#include "exactnum/exactnum.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace exactnum {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Building in the local record's memory allocates nothing, so there is nothing to free. The record
// comes back by value with the class the text gave it, which for an Undefined start differs from
// number_class.
ExactNumber Read(int number_class, const std::string& text) {
  ExactNumber n;
  NewNumber(number_class, &n);
  n.SetFromText(text);
  return n;
}

struct TextCase {
  int number_class;
  const char* text;
  int expected_class;
  const char* expected;
};

TEST(ExactNumberText, ReadAndWrittenBack) {
  // Digits count up to the first character that does not fit, so "4k7" is 4 and "1.5/2" as
  // Rational is 1/2. "6/-8" loses the common factor 2 and moves its sign up to give -3/4.
  // Numerators too long for 64 bits are held at ±9223372036854775807. The text "4i" is 4+0i in a
  // Complex record but 0+4i in an Undefined one.
  const TextCase cases[] = {
      {kRational, "6/-8", kRational, "-3/4"},
      {kRational, "0/5", kRational, "0"},
      {kRational, "3/4", kRational, "3/4"},
      {kRational, "6/8", kRational, "3/4"},
      {kRational, "5", kRational, "5"},
      {kRational, "1.5/2", kRational, "1/2"},
      {kRational, "3/0", kRational, "1/0"},
      {kRational, "-6/0", kRational, "-1/0"},
      {kRational, "", kRational, "0"},
      {kRational, "99999999999999999999", kRational, "9223372036854775807"},
      {kRational, "-99999999999999999999/2", kRational, "-9223372036854775807/2"},
      {kReal, "2.5", kReal, "2.5"},
      {kReal, "4k7", kReal, "4"},
      {kReal, "abc", kReal, "0"},
      {kReal, "1e400", kReal, "+Infinity"},
      {kComplex, "3", kComplex, "3+0i"},
      {kComplex, "2.5+0.5i", kComplex, "2.5+0.5i"},
      {kComplex, "3-4i", kComplex, "3-4i"},
      {kComplex, "-3-4i", kComplex, "-3-4i"},
      {kComplex, "3+4i", kComplex, "3+4i"},
      {kComplex, "4i", kComplex, "4+0i"},
      // The undefined record lets the text choose its class.
      {kUndefined, "1e5", kRational, "1"},
      {kUndefined, "2.5", kReal, "2.5"},
      {kUndefined, "1/2", kRational, "1/2"},
      {kUndefined, "6/-8", kRational, "-3/4"},
      {kUndefined, "3-4i", kComplex, "3-4i"},
      {kUndefined, "-4i+3", kComplex, "3-4i"},
      {kUndefined, "4i", kComplex, "0+4i"},
      {kUndefined, "-2.5i", kComplex, "0-2.5i"},
      {kUndefined, "", kRational, "0"},
      {kUndefined, "2.5/", kReal, "2.5"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string("class ") + std::to_string(c.number_class) + " text \"" + c.text + "\"");
    const ExactNumber n = Read(c.number_class, c.text);
    EXPECT_EQ(n.Class(), c.expected_class);
    EXPECT_EQ(n.ToText(-1), c.expected);
  }
}

TEST(ExactNumberText, Decimals) {
  EXPECT_EQ(MakeReal(2.5).ToText(2), "2.50");
  // The value rounds to zero at two decimals, and no minus sign is left on it.
  EXPECT_EQ(MakeReal(-0.0001).ToText(2), "0.00");
  EXPECT_EQ(MakeReal(1.0 / 3).ToText(-1), "0.3333333333");
  EXPECT_EQ(MakeReal(-kNaN).ToText(3), "NaN");
  // A Rational is written as its fraction whatever number of decimals is asked for.
  EXPECT_EQ(MakeRational(-7, 4).ToText(5), "-7/4");
  EXPECT_EQ(MakeComplex(2.5, 0).ToText(2), "2.50+0.00i");
  EXPECT_EQ(MakeComplex(3, -4).ToText(-1), "3-4i");
  // An imaginary part that rounds to zero is written unsigned, so the "+" is still needed.
  EXPECT_EQ(MakeComplex(1, -0.001).ToText(2), "1.00+0.00i");
  EXPECT_EQ(MakeComplex(1, -std::numeric_limits<double>::infinity()).ToText(-1), "1-Infinityi");
  ExactNumber u;
  EXPECT_EQ(u.ToText(-1), "undefined");
}

TEST(ExactNumberArithmetic, WiderOperandPromotesReceiver) {
  ExactNumber a = MakeRational(1, 3);
  const ExactNumber half = MakeReal(0.5);
  a.Add(half);
  EXPECT_EQ(a.Class(), kReal);
  EXPECT_EQ(a.ToText(-1), "0.8333333333");
  EXPECT_EQ(half.Class(), kReal);
  EXPECT_EQ(half.ToText(-1), "0.5");

  ExactNumber b = MakeReal(2.5);
  b.Multiply(MakeComplex(1, 1));
  EXPECT_EQ(b.Class(), kComplex);
  EXPECT_EQ(b.ToText(-1), "2.5+2.5i");

  ExactNumber c = MakeRational(1, 2);
  c.Subtract(MakeComplex(0, 1));
  EXPECT_EQ(c.ToText(-1), "0.5-1i");

  // A narrower operand is read in the receiver's class and stays as it is.
  ExactNumber d = MakeComplex(1, 2);
  const ExactNumber third = MakeRational(1, 4);
  // (1 + 2i) / (1/4) = 4 + 8i; the quarter is widened for the calculation only.
  d.Divide(third);
  EXPECT_EQ(d.ToText(-1), "4+8i");
  EXPECT_EQ(third.ToText(-1), "1/4");
  ExactNumber e = MakeReal(3);
  e.Divide(MakeRational(3, 4));
  EXPECT_EQ(e.ToText(-1), "4");
}

TEST(ExactNumberArithmetic, ComplexOperations) {
  ExactNumber a = MakeComplex(1, 2);
  // (1 + 2i)(3 - i) = 3 - i + 6i + 2 = 5 + 5i. The division undoes this, and the reciprocal is
  // then (1 - 2i)/5.
  a.Multiply(MakeComplex(3, -1));
  EXPECT_EQ(a.ToText(-1), "5+5i");
  a.Divide(MakeComplex(3, -1));
  EXPECT_EQ(a.ToText(-1), "1+2i");
  a.Reciprocal();
  EXPECT_EQ(a.ToText(-1), "0.2-0.4i");
  ExactNumber i = MakeComplex(0, 1);
  i.Power(MakeRational(2, 1));
  EXPECT_EQ(i.ToText(-1), "-1+0i");
  ExactNumber z = MakeComplex(0, 0);
  z.Power(MakeReal(2));
  EXPECT_EQ(z.ToText(-1), "0+0i");
  // z is still zero from the step before, so this is 0 to the power 0, which gives 1.
  z.Power(MakeReal(0));
  EXPECT_EQ(z.ToText(-1), "1+0i");
  // Principal value for a base with a negative real part: (-8)^(1/3) = 1 + 1.732i.
  ExactNumber m = MakeComplex(-8, 0);
  // The modulus is 8^(1/3) = 2 and the angle 180/3 = 60 degrees.
  m.Power(MakeReal(1.0 / 3));
  EXPECT_EQ(m.ToText(6), "1.000000+1.732051i");
}

TEST(ExactNumberArithmetic, UndefinedOperandLeavesReceiver) {
  const ExactNumber undefined;
  for (ExactNumber n : {MakeRational(2, 3), MakeReal(1.5), MakeComplex(1, 1)}) {
    const std::string before = n.ToText(-1);
    n.Add(undefined).Subtract(undefined).Multiply(undefined).Divide(undefined).Power(undefined);
    EXPECT_EQ(n.ToText(-1), before);
  }
}

struct RootCase {
  ExactNumber n;
  int expected_class;
  const char* expected;
};

TEST(ExactNumberArithmetic, SquareRoot) {
  // A root leaves Rational even when it is exact, as 1/4 gives Real 0.5; of these rows only zero
  // stays Rational. Negative Real and Rational values go to Complex. The row for -3-4i holds
  // because (-1 + 2i)² = 1 - 4i - 4.
  const RootCase cases[] = {
      {MakeReal(-4), kComplex, "0+2i"},
      {MakeReal(9), kReal, "3"},
      {MakeRational(-9, 4), kComplex, "0+1.5i"},
      {MakeRational(1, 4), kReal, "0.5"},
      {MakeRational(0, 1), kRational, "0"},
      {MakeComplex(3, 4), kComplex, "2+1i"},
      {MakeComplex(3, -4), kComplex, "2-1i"},
      {MakeComplex(-4, 0), kComplex, "0+2i"},
      {MakeComplex(-3, 4), kComplex, "1+2i"},
      // A negative real part gives the root with the positive imaginary part.
      {MakeComplex(-3, -4), kComplex, "-1+2i"},
      {MakeComplex(0, 0), kComplex, "0+0i"},
  };
  // Copied for each row, because SquareRoot changes its receiver and the table is const.
  for (RootCase c : cases) {
    SCOPED_TRACE(c.n.ToText(-1));
    c.n.SquareRoot();
    EXPECT_EQ(c.n.Class(), c.expected_class);
    EXPECT_EQ(c.n.ToText(-1), c.expected);
  }
}

TEST(ExactNumberArithmetic, NegateReciprocalIsZero) {
  EXPECT_EQ(MakeRational(-2, 3).Reciprocal().ToText(-1), "-3/2");
  // Zero turns into 1/0 instead of failing, and 1/0 turns back into zero.
  EXPECT_EQ(MakeRational(0, 1).Reciprocal().ToText(-1), "1/0");
  EXPECT_EQ(MakeRational(1, 0).Reciprocal().ToText(-1), "0");
  EXPECT_EQ(MakeReal(4).Reciprocal().ToText(-1), "0.25");
  EXPECT_EQ(MakeRational(2, 3).Negate().ToText(-1), "-2/3");
  EXPECT_EQ(MakeComplex(1, -2).Negate().ToText(-1), "-1+2i");

  // NaN counts as zero, which also makes InvertMatrix return null for a NaN on the diagonal.
  EXPECT_EQ(MakeReal(kNaN).IsZero(), 1);
  EXPECT_EQ(MakeReal(1e-300).IsZero(), 0);
  EXPECT_EQ(MakeComplex(kNaN, 0).IsZero(), 1);
  EXPECT_EQ(MakeComplex(0, 1).IsZero(), 0);
  EXPECT_EQ(MakeRational(1, 0).IsZero(), 0);
  EXPECT_EQ(MakeRational(0, 7).IsZero(), 1);
  EXPECT_EQ(ExactNumber().IsZero(), 1);

  ExactNumber z;
  for (int cls : {kRational, kReal, kComplex}) {
    // The same memory is rebuilt for each class; a record is plain data, so the old value needs no
    // cleanup.
    NewNumber(cls, &z);
    EXPECT_EQ(z.IsZero(), 1);
    EXPECT_EQ(z.SetOne().ToText(-1), cls == kComplex ? "1+0i" : "1");
  }
}

TEST(ExactNumberConvert, BetweenClasses) {
  // The power sets the decimals kept: 0.1 · 10^10 = 10^9, over 10^10, reduces to 1/10. With power
  // 2, 2/3 becomes 66.67 hundredths, rounded to 67/100.
  EXPECT_EQ(MakeReal(0.1).ConvertTo(kRational, 10).ToText(-1), "1/10");
  EXPECT_EQ(MakeReal(1.0 / 3).ConvertTo(kRational, 10).ToText(-1), "3333333333/10000000000");
  // Rounded to the nearest, not truncated.
  EXPECT_EQ(MakeReal(0.043).ConvertTo(kRational, 10).ToText(-1), "43/1000");
  EXPECT_EQ(MakeReal(-0.043).ConvertTo(kRational, 10).ToText(-1), "-43/1000");
  EXPECT_EQ(MakeReal(2.0 / 3).ConvertTo(kRational, 2).ToText(-1), "67/100");
  EXPECT_EQ(MakeComplex(0.25, 7).ConvertTo(kRational, 10).ToText(-1), "1/4");
  // Too many digits for the power: as many decimals as fit.
  EXPECT_EQ(MakeReal(2.5e9).ConvertTo(kRational, 10).ToText(-1), "2500000000");
  // 1.25e17 · 10^10 is far beyond the 64-bit limit of about 9.22e18, while the value itself fits.
  EXPECT_EQ(MakeReal(1.25e17).ConvertTo(kRational, 10).ToText(-1), "125000000000000000");
  // Not representable: the receiver stays Real.
  for (double y : {1e19, -1e30, kNaN, std::numeric_limits<double>::infinity()}) {
    ExactNumber n = MakeReal(y);
    EXPECT_EQ(n.ConvertTo(kRational, 10).Class(), kReal);
  }
  EXPECT_EQ(MakeRational(-7, 4).ConvertTo(kReal, 10).ToText(-1), "-1.75");
  EXPECT_EQ(MakeRational(1, 4).ConvertTo(kComplex, 10).ToText(-1), "0.25+0i");
  EXPECT_EQ(MakeComplex(2.5, 1).ConvertTo(kReal, 10).ToText(-1), "2.5");
  EXPECT_EQ(MakeReal(2.5).ConvertTo(kComplex, 10).ToText(-1), "2.5+0i");
  // Class 0 exists, but as a target it is refused like an unknown number.
  for (int bad : {0, 4, -1}) EXPECT_EQ(MakeReal(2.5).ConvertTo(bad, 10).Class(), kReal);
  ExactNumber u;
  EXPECT_EQ(u.ConvertTo(kReal, 10).Class(), kUndefined);
}

TEST(ExactNumberArithmetic, RationalPower) {
  // A negative exponent inverts the base: (2/3)^-2 = 9/4. 2^62 is the largest power of two that
  // fits. kMax is odd, so -1 keeps its sign, and as an exponent it is too large for one
  // multiplication per unit.
  struct Case {
    ExactNumber base, exponent;
    const char* expected;
  } cases[] = {
      {MakeRational(2, 3), MakeRational(3, 1), "8/27"},
      {MakeRational(-2, 3), MakeRational(3, 1), "-8/27"},
      {MakeRational(-2, 3), MakeRational(2, 1), "4/9"},
      {MakeRational(2, 3), MakeRational(-2, 1), "9/4"},
      {MakeRational(-2, 3), MakeRational(-1, 1), "-3/2"},
      {MakeRational(0, 1), MakeRational(-1, 1), "1/0"},
      {MakeRational(5, 7), MakeRational(0, 1), "1"},
      {MakeRational(2, 1), MakeRational(62, 1), "4611686018427387904"},
      {MakeRational(1, 1), MakeRational(kMax, 1), "1"},
      {MakeRational(-1, 1), MakeRational(kMax, 1), "-1"},
      {MakeRational(4, 1), MakeRational(1, 2), "2"},
      {MakeRational(9, 1), MakeReal(0.5), "3"},
      {MakeReal(2), MakeRational(-1, 1), "0.5"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.base.ToText(-1) + " ^ " + c.exponent.ToText(-1));
    EXPECT_EQ(c.base.Power(c.exponent).ToText(-1), c.expected);
  }
  ExactNumber big = MakeRational(2, 1);
  // 2^63 is one more than kMax, so the result goes on as Real. A power of two is exact in a
  // double, so plain equality can be tested.
  big.Power(MakeRational(63, 1));
  EXPECT_EQ(big.Class(), kReal);
  EXPECT_EQ(big.value.real, std::ldexp(1.0, 63));
}

// Rational results are exact whenever the reduced result fits in 64 bits, and otherwise continue as Real.
TEST(ExactNumberArithmetic, RationalAgreesWithExactOracle) {
  std::mt19937_64 rng(20240611);
  for (int round = 0; round < 20000; ++round) {
    // Mix small values with values near the 64-bit limit.
    const int bits = round % 4 == 0 ? 62 : round % 4 == 1 ? 40 : 20;
    const std::int64_t limit = (std::int64_t{1} << bits) - 1;
    // Denominators start at 1, so none is zero; numerators can be zero, which is why division
    // needs the skip below.
    std::uniform_int_distribution<std::int64_t> num(-limit, limit), den(1, limit);
    const ExactNumber a = MakeRational(num(rng), den(rng));
    const ExactNumber b = MakeRational(num(rng), den(rng));
    // GMP receives the stored, already reduced values as decimal text, which avoids depending on
    // the platform's 64-bit integer type. Its fraction arithmetic needs operands in lowest terms.
    const mpq_class qa(std::to_string(a.value.rational.num) + "/" + std::to_string(a.value.rational.den));
    const mpq_class qb(std::to_string(b.value.rational.num) + "/" + std::to_string(b.value.rational.den));
    for (int op = 0; op < 4; ++op) {
      if (op == 3 && b.IsZero()) continue;
      ExactNumber r = a;
      mpq_class q;
      switch (op) {
        case 0: r.Add(b); q = qa + qb; break;
        case 1: r.Subtract(b); q = qa - qb; break;
        case 2: r.Multiply(b); q = qa * qb; break;
        default: r.Divide(b); q = qa / qb; break;
      }
      q.canonicalize();
      // Judged after reduction, so large intermediate products do not matter. The limit is
      // symmetric: a numerator of -2^63 counts as not fitting.
      const bool fits = mpz_class(abs(q.get_num())) <= mpz_class(std::to_string(kMax)) &&
                        q.get_den() <= mpz_class(std::to_string(kMax));
      SCOPED_TRACE(a.ToText(-1) + " op" + std::to_string(op) + " " + b.ToText(-1));
      if (fits) {
        ASSERT_EQ(r.Class(), kRational);
        EXPECT_EQ(r.ToText(-1), q.get_str());
      } else {
        ASSERT_EQ(r.Class(), kReal);
        // The margin is relative and never zero here, as a result of 0 fits and takes the other
        // branch.
        EXPECT_NEAR(r.value.real, q.get_d(), std::fabs(q.get_d()) * 1e-12);
      }
    }
  }
}

TEST(ExactNumberArithmetic, OverflowContinuesAsReal) {
  ExactNumber a = MakeRational(kMax, 1);
  a.Add(MakeRational(1, 1));
  EXPECT_EQ(a.Class(), kReal);
  EXPECT_EQ(a.value.real, std::ldexp(1.0, 63));

  // 3037000500 is the smallest positive integer whose square exceeds kMax, so the denominator
  // alone forces the change to Real.
  ExactNumber b = MakeRational(1, 3037000500);
  b.Multiply(MakeRational(1, 3037000500));
  EXPECT_EQ(b.Class(), kReal);

  // Large intermediate products that cancel stay exact.
  ExactNumber c = MakeRational(kMax, 3);
  // Multiplied out, numerator and denominator would both be 3·kMax, beyond 64 bits, yet the
  // reduced result is 1.
  c.Multiply(MakeRational(3, kMax));
  EXPECT_EQ(c.ToText(-1), "1");
  ExactNumber d = MakeRational(-kMax, 2);
  d.Subtract(MakeRational(-kMax, 2));
  EXPECT_EQ(d.ToText(-1), "0");
}

TEST(ExactNumberUndefined, OperationSlots) {
  ExactNumber u;
  ExactNumber r = MakeRational(2, 3);
  u.Swap(r);
  EXPECT_EQ(u.ToText(-1), "2/3");
  EXPECT_EQ(r.Class(), kUndefined);

  ExactNumber v;
  // Even SetZero and SetOne cannot define a record; Add and Subtract further down can, taking over
  // the operand or its negative.
  v.Multiply(MakeReal(2)).Divide(MakeReal(2)).Power(MakeReal(2)).SquareRoot();
  v.Negate().SetZero().SetOne().Reciprocal().ConvertTo(kReal, 10);
  EXPECT_EQ(v.Class(), kUndefined);
  ExactNumber target = MakeReal(5);
  EXPECT_EQ(v.StoreInto(target), -1);
  EXPECT_EQ(target.ToText(-1), "5");

  ExactNumber w;
  w.Add(MakeComplex(1, 2));
  EXPECT_EQ(w.ToText(-1), "1+2i");
  ExactNumber x;
  x.Subtract(MakeRational(1, 2));
  EXPECT_EQ(x.ToText(-1), "-1/2");
}

TEST(ExactNumberStore, IntoEachClass) {
  // Storing keeps the target's class and widens the value to it: -3/4 becomes -0.75+0i in a
  // Complex target. A narrower defined class refuses with -1. An Undefined target reports 0 for
  // Rational and Real sources yet stays Undefined, and a Complex source is refused there.
  const ExactNumber sources[] = {MakeRational(-3, 4), MakeReal(2.5), MakeComplex(1, -1)};
  // Target text afterwards by target class (undefined, rational 7, real 0, complex 0); null: refused with -1.
  const char* expected[3][4] = {
      {"undefined", "-3/4", "-0.75", "-0.75+0i"},
      {"undefined", nullptr, "2.5", "2.5+0i"},
      {nullptr, nullptr, nullptr, "1-1i"},
  };
  const char* untouched[4] = {"undefined", "7", "0", "0+0i"};
  for (int s = 0; s < 3; ++s) {
    for (int t = 0; t < 4; ++t) {
      SCOPED_TRACE(sources[s].ToText(-1) + " into class " + std::to_string(t));
      ExactNumber target;
      NewNumber(t, &target);
      if (t == kRational) target.SetFromText("7");
      const int result = sources[s].StoreInto(target);
      EXPECT_EQ(target.Class(), t);
      EXPECT_EQ(result, expected[s][t] ? 0 : -1);
      EXPECT_EQ(target.ToText(-1), expected[s][t] ? expected[s][t] : untouched[t]);
    }
  }
}

TEST(ExactNumberRecord, CopiesAreIndependent) {
  ExactNumber a = MakeRational(1, 3);
  ExactNumber b = a;  // copies class and value; nothing points back into a
  b.Add(MakeReal(0.5));
  b.SquareRoot();
  EXPECT_EQ(a.ToText(-1), "1/3");
  EXPECT_EQ(b.Class(), kReal);

  // Without memory given, the record is on the heap and belongs to the caller, as do the clone and
  // the new zero below; each goes back through Free.
  ExactNumber* heap = NewNumber(kComplex);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(heap->ToText(-1), "0+0i");
  heap->SetFromText("1+2i");
  ExactNumber* clone = heap->Clone();
  ExactNumber* like = heap->NewLike();
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(like, nullptr);
  heap->Negate();
  EXPECT_EQ(clone->ToText(-1), "1+2i");
  EXPECT_EQ(like->ToText(-1), "0+0i");
  // The value pointer of a Complex record leads to re and im in a row, so index 1 is the imaginary
  // part.
  EXPECT_EQ(static_cast<double*>(clone->ValuePointer())[1], 2.0);
  EXPECT_EQ(Free(heap), nullptr);
  Free(clone);
  Free(like);
  EXPECT_EQ(NewNumber(4), nullptr);
}

TEST(ExactNumberRecord, ReduceFraction) {
  // The common factor 6 gives 2/-3, and the sign then moves to the numerator.
  std::int64_t n = 12, d = -18;
  EXPECT_TRUE(ReduceFraction(n, d));
  EXPECT_EQ(n, -2);
  EXPECT_EQ(d, 3);
  n = 0, d = -5;
  EXPECT_TRUE(ReduceFraction(n, d));
  EXPECT_EQ(d, 1);
  n = -8, d = 0;
  EXPECT_TRUE(ReduceFraction(n, d));
  EXPECT_EQ(n, -1);
  // A positive denominator would have to be 2^63, which does not fit, so the pair must stay as
  // given.
  n = 1, d = std::numeric_limits<std::int64_t>::min();
  EXPECT_FALSE(ReduceFraction(n, d));
  EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace exactnum
