/*
 * Checks number matrices by parsing text, working on the result and comparing its printed form.
 * Input separates cells with commas and rows with bars, while MatrixToText prints tabs and line
 * feeds, so QText takes the separators as arguments and serves both sides. InvertMatrix overwrites
 * its argument, so a test that multiplies back by the original calls CopyMatrix first. The random
 * tests compare with OracleInverse, a separate elimination over GMP rationals, and seed their
 * generators with constants so that failures repeat.
 */
#include "exactnum/numbermatrix.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "valuetext/numbertext.h"

namespace exactnum {
namespace {

using QMatrix = std::vector<std::vector<mpq_class>>;

// Exact inverse by Gauss-Jordan over GMP rationals; nullopt when singular.
std::optional<QMatrix> OracleInverse(QMatrix a) {
  const size_t n = a.size();
  QMatrix inv(n, std::vector<mpq_class>(n, 0));
  for (size_t i = 0; i < n; ++i) inv[i][i] = 1;
  for (size_t col = 0; col < n; ++col) {
    // Exact arithmetic loses nothing to a small pivot, so the first non-zero entry at or below the
    // diagonal will do.
    size_t p = col;
    while (p < n && a[p][col] == 0) ++p;
    // For 1,2|2,4 clearing column 0 leaves the second row 0,0, so column 1 finds no pivot and the
    // matrix is singular.
    if (p == n) return std::nullopt;
    std::swap(a[p], a[col]);
    std::swap(inv[p], inv[col]);
    // A copy, because a[col][col] itself becomes 1 during the loop and later divisions would then
    // divide by 1.
    const mpq_class pivot = a[col][col];
    for (size_t c = 0; c < n; ++c) {
      a[col][c] /= pivot;
      inv[col][c] /= pivot;
    }
    // Rows above the pivot are cleared as well as those below, so no back substitution follows.
    for (size_t r = 0; r < n; ++r) {
      if (r == col || a[r][col] == 0) continue;
      // Also a copy: a[r][col] turns 0 at c == col, and the remaining columns still need the old
      // factor.
      const mpq_class f = a[r][col];
      for (size_t c = 0; c < n; ++c) {
        a[r][c] -= f * a[col][c];
        inv[r][c] -= f * inv[col][c];
      }
    }
  }
  return inv;
}

// get_str writes a whole number without a denominator and other values as 3/2, so the entries must
// be in lowest terms for text comparisons to hold.
std::string QText(const QMatrix& m, char cell, char row) {
  std::string s;
  for (size_t r = 0; r < m.size(); ++r) {
    if (r) s += row;
    for (size_t c = 0; c < m[r].size(); ++c) {
      if (c) s += cell;
      s += m[r][c].get_str();
    }
  }
  return s;
}

std::string IdentityText(size_t n) {
  QMatrix id(n, std::vector<mpq_class>(n, 0));
  for (size_t i = 0; i < n; ++i) id[i][i] = 1;
  return QText(id, '\t', '\n');
}

QMatrix RandomMatrix(std::mt19937_64& rng, size_t n) {
  // Denominators start at 1, so none is zero; numerators include 0, so singular matrices can also
  // turn up by chance.
  std::uniform_int_distribution<int> num(-9, 9), den(1, 6);
  QMatrix m(n, std::vector<mpq_class>(n));
  for (auto& row : m) {
    for (auto& x : row) {
      x = mpq_class(num(rng), den(rng));
      // GMP expects rationals in lowest terms: 4/6 has to become 2/3 before arithmetic, comparison
      // or printing.
      x.canonicalize();
    }
  }
  return m;
}

TEST(ParseMatrix, SizesAndCells) {
  MatrixPtr m = ParseMatrix("1,2|3", kReal);
  ASSERT_TRUE(m);
  // The widest row sets the column count; the cell missing from the second row reads as 0.
  EXPECT_EQ(m->columns, 2);
  EXPECT_EQ(m->rows, 2);
  EXPECT_EQ(MatrixToText(*m, -1), "1\t2\n3\t0");
  EXPECT_EQ(MatrixToText(*m, 2), "1.00\t2.00\n3.00\t0.00");

  m = ParseMatrix("7", kRational);
  EXPECT_EQ(m->columns * m->rows, 1);
  EXPECT_EQ(MatrixToText(*m, -1), "7");
  EXPECT_EQ(MatrixToText(*ParseMatrix("", kRational), -1), "0");
  EXPECT_EQ(MatrixToText(*ParseMatrix("", kUndefined), -1), "0");

  // Undefined elements take the class their text chooses; cells a short row does not reach stay undefined.
  m = ParseMatrix("1/2,2.5,3-4i|,7", kUndefined);
  // The empty cell before the second comma is reached and reads as 0, unlike the third cell of
  // that row.
  EXPECT_EQ(MatrixToText(*m, -1), "1/2\t2.5\t3-4i\n0\t7\tundefined");
  EXPECT_EQ(m->At(1, 2).Class(), kReal);

  // Cells are not trimmed; the readers skip leading blanks themselves.
  EXPECT_EQ(MatrixToText(*ParseMatrix(" 1, 2/4 |x", kRational), -1), "1\t1/2\n0\t0");
  EXPECT_EQ(MatrixToText(*ParseMatrix(",,|", kReal), -1), "0\t0\t0\n0\t0\t0");
  EXPECT_EQ(ParseMatrix("1", 4), nullptr);
}

TEST(ParseMatrix, OversizedTextIsRefused) {
  // 3000 columns by 3000 rows would be 9 million elements.
  std::string text(2999, ',');
  // The first bar ends the row of 3000 empty cells and the others add 2999 more rows, so under
  // 6000 characters ask for the 9 million elements.
  text += std::string(2999, '|');
  EXPECT_EQ(ParseMatrix(text, kReal), nullptr);
  EXPECT_EQ(NewMatrix(0, 3, kReal), nullptr);
  EXPECT_EQ(NewMatrix(-1, -1, kReal), nullptr);
}

TEST(InvertMatrix, StatedExamples) {
  MatrixPtr m = ParseMatrix("1,2|3,4", kRational);
  // Success returns the address of the matrix passed in, now holding its inverse; refusal returns
  // null.
  ASSERT_EQ(InvertMatrix(*m), m.get());
  EXPECT_EQ(MatrixToText(*m, -1), "-2\t1\n3/2\t-1/2");

  // The zero in the first pivot position forces a row exchange.
  m = ParseMatrix("0,1|1,0", kReal);
  ASSERT_EQ(InvertMatrix(*m), m.get());
  EXPECT_EQ(MatrixToText(*m, -1), "0\t1\n1\t0");

  for (int cls : {kRational, kReal, kComplex}) {
    m = ParseMatrix("1,2|2,4", cls);
    EXPECT_EQ(InvertMatrix(*m), nullptr) << cls;
  }

  m = ParseMatrix("1,2,3|4,5,6", kRational);
  EXPECT_EQ(InvertMatrix(*m), nullptr);
  // A matrix refused for not being square keeps its elements.
  EXPECT_EQ(MatrixToText(*m, -1), "1\t2\t3\n4\t5\t6");

  // Class 0: the text chose Rational elements, the inverse is exact.
  m = ParseMatrix("1,2|3,4", kUndefined);
  ASSERT_EQ(InvertMatrix(*m), m.get());
  EXPECT_EQ(MatrixToText(*m, -1), "-2\t1\n3/2\t-1/2");

  m = ParseMatrix("0+1i,0|0,2", kComplex);
  ASSERT_EQ(InvertMatrix(*m), m.get());
  EXPECT_EQ(MatrixToText(*m, -1), "0-1i\t0+0i\n0+0i\t0.5+0i");
}

TEST(InvertMatrix, HilbertFixtures) {
  MatrixPtr h3 = ParseMatrix("1,1/2,1/3|1/2,1/3,1/4|1/3,1/4,1/5", kRational);
  // Inverses of Hilbert matrices consist of whole numbers, so an exact result prints without a
  // fraction.
  ASSERT_TRUE(InvertMatrix(*h3));
  EXPECT_EQ(MatrixToText(*h3, -1), "9\t-36\t30\n-36\t192\t-180\n30\t-180\t180");

  MatrixPtr h4 = ParseMatrix("1,1/2,1/3,1/4|1/2,1/3,1/4,1/5|1/3,1/4,1/5,1/6|1/4,1/5,1/6,1/7", kRational);
  MatrixPtr original = CopyMatrix(*h4);
  ASSERT_TRUE(InvertMatrix(*h4));
  EXPECT_EQ(MatrixToText(*h4, -1),
            "16\t-120\t240\t-140\n-120\t1200\t-2700\t1680\n240\t-2700\t6480\t-4200\n-140\t1680\t-4200\t2800");
  EXPECT_EQ(MatrixToText(*MultiplyMatrix(*original, *h4), -1), IdentityText(4));

  // In double precision the 4x4 Hilbert inverse is still right to 1e-9 relative.
  MatrixPtr real = ParseMatrix("1,0.5,0.3333333333333333,0.25|0.5,0.3333333333333333,0.25,0.2|"
                               "0.3333333333333333,0.25,0.2,0.16666666666666666|0.25,0.2,0.16666666666666666,"
                               "0.14285714285714285",
                               kReal);
  ASSERT_TRUE(InvertMatrix(*real));
  EXPECT_NEAR(real->At(3, 3).value.real, 6480, 6480 * 1e-9);
  EXPECT_NEAR(real->At(2, 3).value.real, -2700, 2700 * 1e-9);
}

TEST(InvertMatrix, RandomRationalAgainstOracle) {
  std::mt19937_64 rng(7);
  int singular = 0;
  for (int round = 0; round < 400; ++round) {
    const size_t n = 1 + round % 4;
    QMatrix q = RandomMatrix(rng, n);
    // Of every 20 rounds, 9, 14 and 19 qualify; round 4 has n = 1 and no other rows to combine.
    if (round % 5 == 4 && n > 1) {
      // Last row a combination of the others: singular.
      std::uniform_int_distribution<int> f(-3, 3);
      std::vector<mpq_class> factors(n - 1);
      for (auto& factor : factors) {
        factor = mpq_class(f(rng), 2);
        factor.canonicalize();
      }
      for (size_t c = 0; c < n; ++c) {
        q[n - 1][c] = 0;
        for (size_t r = 0; r + 1 < n; ++r) q[n - 1][c] += factors[r] * q[r][c];
      }
    }
    const std::string text = QText(q, ',', '|');
    SCOPED_TRACE(text);
    MatrixPtr m = ParseMatrix(text, kRational);
    ASSERT_TRUE(m);
    ASSERT_EQ(MatrixToText(*m, -1), QText(q, '\t', '\n'));
    MatrixPtr original = CopyMatrix(*m);
    const std::optional<QMatrix> expected = OracleInverse(q);
    if (!expected) {
      ++singular;
      EXPECT_EQ(InvertMatrix(*m), nullptr);
      continue;
    }
    ASSERT_EQ(InvertMatrix(*m), m.get());
    EXPECT_EQ(MatrixToText(*m, -1), QText(*expected, '\t', '\n'));
    EXPECT_EQ(MatrixToText(*MultiplyMatrix(*original, *m), -1), IdentityText(n));
    EXPECT_EQ(MatrixToText(*MultiplyMatrix(*m, *original), -1), IdentityText(n));
  }
  // The construction above alone makes 60 of the 400 rounds singular, so this bound does not
  // depend on the random values.
  EXPECT_GT(singular, 50);
}

TEST(InvertMatrix, RandomRealAgainstOracle) {
  std::mt19937_64 rng(11);
  for (int round = 0; round < 400; ++round) {
    const size_t n = 1 + round % 4;
    const QMatrix q = RandomMatrix(rng, n);
    const std::optional<QMatrix> expected = OracleInverse(q);
    // Rounding entries such as 1/3 to double can hide exact singularity, so these rounds assert
    // nothing.
    if (!expected) continue;
    std::string text;
    for (size_t r = 0; r < n; ++r) {
      if (r) text += '|';
      for (size_t c = 0; c < n; ++c) {
        if (c) text += ',';
        text += vt::WriteNumber(q[r][c].get_d(), 17);
      }
    }
    SCOPED_TRACE(text);
    MatrixPtr m = ParseMatrix(text, kReal);
    ASSERT_EQ(InvertMatrix(*m), m.get());
    // The tolerance follows the largest element of the inverse; scaling by each element would
    // demand exact equality wherever 0 is expected.
    double largest = 0;
    for (const auto& row : *expected) {
      for (const auto& x : row) largest = std::fmax(largest, std::fabs(x.get_d()));
    }
    for (size_t r = 0; r < n; ++r) {
      for (size_t c = 0; c < n; ++c) {
        EXPECT_NEAR(m->At(r + 1, c + 1).value.real, (*expected)[r][c].get_d(), largest * 1e-9);
      }
    }
  }
}

TEST(InvertMatrix, RealPivotsByMagnitude) {
  // A tiny first pivot taken as it stands loses the answer entirely.
  MatrixPtr m = ParseMatrix("1e-20,1|1,1", kReal);
  ASSERT_TRUE(InvertMatrix(*m));
  // The last element is really about -1e-20 and must print as zero without a sign.
  EXPECT_EQ(MatrixToText(*m, 8), "-1.00000000\t1.00000000\n1.00000000\t0.00000000");

  // Singular up to rounding: refused by the relative tolerance.
  m = ParseMatrix("1,2,3|4,5,6|7,8,9", kReal);
  EXPECT_EQ(InvertMatrix(*m), nullptr);
  m = ParseMatrix("0.1,0.2,0.3|0.4,0.5,0.6|0.7,0.8,0.9", kReal);
  EXPECT_EQ(InvertMatrix(*m), nullptr);
  // The entries are tiny but well proportioned: an absolute threshold would refuse them, and their
  // determinant, 1e-400, underflows to 0.
  m = ParseMatrix("1e-200,0|0,1e-200", kReal);
  ASSERT_TRUE(InvertMatrix(*m));
  EXPECT_EQ(m->At(1, 1).value.real, 1e200);
  // NaN elements do not crash the elimination.
  m = ParseMatrix("NaN,1|1,NaN", kReal);
  // The result is left unchecked, as only returning normally matters here.
  InvertMatrix(*m);
}

// The platinum-sensor fit: normal equations of R = x1 + x2·T + x3·T² over three calibration pairs.
TEST(InvertMatrix, PlatinumFitResults) {
  const double R[] = {103.98621, 107.8895, 111.77292};
  const double T[] = {9.999, 19.999, 30.001};
  // Sums of R, of the powers of T, and of R·T and R·T², which fill the symmetric matrix and the
  // right-hand side below.
  double sr = 0, st = 0, st2 = 0, st3 = 0, st4 = 0, srt = 0, srt2 = 0;
  for (int i = 0; i < 3; ++i) {
    sr += R[i];
    st += T[i];
    st2 += std::pow(T[i], 2);
    st3 += std::pow(T[i], 3);
    st4 += std::pow(T[i], 4);
    srt += R[i] * T[i];
    srt2 += R[i] * std::pow(T[i], 2);
  }
  auto w = [](double x) { return vt::WriteNumber(x, 12); };
  MatrixPtr m = ParseMatrix("3," + w(st) + "," + w(st2) + "|" + w(st) + "," + w(st2) + "," + w(st3) + "|" +
                                w(st2) + "," + w(st3) + "," + w(st4),
                            kReal);
  MatrixPtr k = CopyMatrix(*m);
  ASSERT_TRUE(InvertMatrix(*k));
  // One cell per row makes a 3 by 1 column, the shape the product with the 3 by 3 inverse needs.
  MatrixPtr v = ParseMatrix(w(sr) + "|" + w(srt) + "|" + w(srt2), kReal);
  MatrixPtr x = MultiplyMatrix(*k, *v);
  ASSERT_TRUE(x);
  const std::string s = MatrixToText(*x, 8);
  ASSERT_EQ(s.find('\t'), std::string::npos);
  const size_t lf1 = s.find('\n'), lf2 = s.find('\n', lf1 + 1);
  // This also catches a missing first line feed: npos + 1 wraps to 0 and the second search finds
  // nothing either.
  ASSERT_NE(lf2, std::string::npos);
  // The coefficients come from the text rounded to 8 decimals, so the expected ratios include that
  // rounding: -0.00010322 / 100.062669 gives -1.03155e-06.
  const double x1 = vt::ReadNumber(s.substr(0, lf1));
  const double x2 = vt::ReadNumber(s.substr(lf1 + 1, lf2 - lf1 - 1));
  const double x3 = vt::ReadNumber(s.substr(lf2 + 1));
  EXPECT_EQ(s.substr(lf2 + 1), "-0.00010322");
  EXPECT_EQ(vt::WriteNumber(x1, 6), "100.062669");
  auto significant9 = [](double y) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::scientific, 9);
    // to_chars writes no terminator, so the string ends at res.ptr.
    return std::string(buf, res.ptr);
  };
  EXPECT_EQ(significant9(x2 / x1), "3.931790588e-03");
  EXPECT_EQ(significant9(x3 / x1), "-1.031553536e-06");
}

TEST(MatrixProcedures, MultiplyCopyAndMismatches) {
  MatrixPtr a = ParseMatrix("1,2,3|4,5,6|7,8,10", kReal);
  MatrixPtr b = ParseMatrix("1|0.5|-1", kReal);
  MatrixPtr p = MultiplyMatrix(*a, *b);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->columns, 1);
  EXPECT_EQ(p->rows, 3);
  EXPECT_EQ(MatrixToText(*p, -1), "-1\n0.5\n1");

  MatrixPtr r23 = ParseMatrix("1,2,3|4,5,6", kRational);
  // Three columns on the left do not match two rows on the right.
  EXPECT_EQ(MultiplyMatrix(*r23, *r23), nullptr);
  MatrixPtr r2 = ParseMatrix("1,2|3,4", kRational), real2 = ParseMatrix("1,2|3,4", kReal);
  // The sizes fit, but mixed element classes are refused, not converted.
  EXPECT_EQ(MultiplyMatrix(*r2, *real2), nullptr);
  EXPECT_EQ(MatrixToText(*MultiplyMatrix(*r2, *r23), -1), "9\t12\t15\n19\t26\t33");

  MatrixPtr copy = CopyMatrix(*r23);
  copy->At(1, 1).SetFromText("9");
  EXPECT_EQ(MatrixToText(*r23, -1), "1\t2\t3\n4\t5\t6");
  EXPECT_EQ(FreeMatrix(std::move(copy)), 1);
}

TEST(MatrixProcedures, RowOperations) {
  MatrixPtr m = ParseMatrix("1,2|3,4|5,6", kRational);
  // Adds -5 times row 1 to row 3: 5,6 becomes 0,-4. Rows count from 1.
  AddRowMultiple(*m, 1, 3, MakeRational(-5, 1));
  ScaleRow(*m, 2, MakeRational(1, 2));
  SwapRows(*m, 1, 2);
  SwapRows(*m, 3, 3);
  SwapRows(*m, 0, 4);  // outside: nothing
  EXPECT_EQ(MatrixToText(*m, -1), "3/2\t2\n1\t2\n0\t-4");
}

TEST(MatrixProcedures, WindowsReadAndWriteTheirParent) {
  MatrixPtr parent = ParseMatrix("1,2,3|4,5,6|7,8,9", kRational);
  NumberMatrix window;
  window.number_class = kRational;
  window.columns = 2;
  window.rows = 2;
  // The window borrows the parent's elements, so the parent must outlive it; with both offsets 1,
  // its element (1, 1) is the parent's (2, 2), here 5.
  window.parent = parent.get();
  window.column_offset = 1;
  window.row_offset = 1;
  EXPECT_EQ(MatrixToText(window, -1), "5\t6\n8\t9");
  MatrixPtr copy = CopyMatrix(window);
  EXPECT_EQ(copy->parent, nullptr);
  EXPECT_EQ(MatrixToText(*copy, -1), "5\t6\n8\t9");
  // The window goes from 5,6|8,9 to 8,9|5,6, then 16,18|5,6, then 16,18|-11,-12; the parent's
  // first row and column stay as they were.
  SwapRows(window, 1, 2);
  ScaleRow(window, 1, MakeRational(2, 1));
  AddRowMultiple(window, 1, 2, MakeRational(-1, 1));
  EXPECT_EQ(MatrixToText(*parent, -1), "1\t2\t3\n4\t16\t18\n7\t-11\t-12");
  EXPECT_EQ(MatrixToText(*MultiplyMatrix(window, *copy), -1), "224\t258\n-151\t-174");
  // The window is square with determinant 6, so it is refused for being a window, not for being
  // singular.
  EXPECT_EQ(InvertMatrix(window), nullptr);
}

}  // namespace
}  // namespace exactnum
