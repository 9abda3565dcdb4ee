/*
 * Keeps a matrix as one row-by-row array of number records and leaves its arithmetic to the
 * records, so the same code serves Rational, Real and Complex elements. Elements are reached
 * through At, which sends a window's access on to its parent. Functions that build a matrix return
 * null when size, class or memory does not allow it. Inversion applies the same row procedures in
 * step to the matrix and to an identity companion, then exchanges their element arrays.
 */
#include "numbermatrix.h"

#include <cfloat>
#include <cmath>
#include <new>
#include <utility>

namespace exactnum {

ExactNumber& NumberMatrix::At(int row, int column) {
  // A parent may itself be a window, as the call repeats until a matrix without a parent is
  // reached. With row_offset 2, row 1 of the window is row 3 of its parent. Indexes are taken as
  // given, so callers keep them within 1..rows and 1..columns.
  if (parent) return parent->At(row + row_offset, column + column_offset);
  return elements[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(column - 1)];
}

const ExactNumber& NumberMatrix::At(int row, int column) const {
  return const_cast<NumberMatrix*>(this)->At(row, column);
}

namespace {

bool RowInside(const NumberMatrix& m, int row) { return row >= 1 && row <= m.rows; }

// Size of an element for pivot choice; NaN parts count as zero.
double Magnitude(const ExactNumber& n) {
  double x = 0.0;
  switch (n.Class()) {
    case kRational:
      x = std::fabs(static_cast<double>(n.value.rational.num) / static_cast<double>(n.value.rational.den));
      break;
    case kReal: x = std::fabs(n.value.real); break;
    case kComplex: x = std::hypot(n.value.complex.re, n.value.complex.im); break;
    default: break;
  }
  return std::isnan(x) ? 0.0 : x;
}

bool IsInexact(const ExactNumber& n) { return n.Class() == kReal || n.Class() == kComplex; }

}  // namespace

MatrixPtr NewMatrix(int columns, int rows, int number_class) {
  if (columns < 1 || rows < 1 || number_class < kUndefined || number_class > kComplex) return nullptr;
  const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  if (count > kMaxMatrixElements) return nullptr;
  MatrixPtr m(new (std::nothrow) NumberMatrix);
  if (!m) return nullptr;
  m->elements.reset(new (std::nothrow) ExactNumber[count]);
  if (!m->elements) return nullptr;
  m->number_class = number_class;
  m->columns = columns;
  m->rows = rows;
  for (std::size_t i = 0; i < count; ++i) NewNumber(number_class, &m->elements[i]);
  return m;
}

int FreeMatrix(MatrixPtr m) {
  m.reset();
  return 1;
}

MatrixPtr ParseMatrix(std::string_view text, int number_class) {
  // There is one more cell than separators, so the counts start at 1: "1,2|3" gives 2 columns and
  // 2 rows, and empty text a single cell.
  std::size_t rows = 1, columns = 1, cells = 1;
  for (char ch : text) {
    if (ch == ',') {
      ++cells;
      if (cells > columns) columns = cells;
    } else if (ch == '|') {
      ++rows;
      cells = 1;
    }
  }
  // Testing each count first keeps their product from overflowing and lets both fit the int casts
  // below.
  if (rows > kMaxMatrixElements || columns > kMaxMatrixElements || rows * columns > kMaxMatrixElements) {
    return nullptr;
  }
  MatrixPtr m = NewMatrix(static_cast<int>(columns), static_cast<int>(rows), number_class);
  if (!m) return nullptr;
  int row = 1, column = 1;
  std::size_t cell_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch != ',' && ch != '|') continue;
    // Cells missing from a short row keep what NewMatrix gave them; in "1,2|3" that is element (2,
    // 2).
    m->At(row, column).SetFromText(text.substr(cell_start, i - cell_start));
    cell_start = i + 1;
    if (ch == ',') {
      ++column;
    } else {
      ++row;
      column = 1;
    }
  }
  // The last cell has no separator after it. When the text ends in a separator, cell_start equals
  // the text size and substr gives empty text.
  m->At(row, column).SetFromText(text.substr(cell_start));
  return m;
}

std::string MatrixToText(const NumberMatrix& m, int decimals) {
  std::string s;
  for (int r = 1; r <= m.rows; ++r) {
    if (r > 1) s += '\n';
    for (int c = 1; c <= m.columns; ++c) {
      if (c > 1) s += '\t';
      s += m.At(r, c).ToText(decimals);
    }
  }
  return s;
}

MatrixPtr CopyMatrix(const NumberMatrix& m) {
  MatrixPtr copy = NewMatrix(m.columns, m.rows, m.number_class);
  if (!copy) return nullptr;
  for (int r = 1; r <= m.rows; ++r) {
    for (int c = 1; c <= m.columns; ++c) copy->At(r, c).Assign(m.At(r, c));
  }
  return copy;
}

MatrixPtr MultiplyMatrix(const NumberMatrix& a, const NumberMatrix& b) {
  if (a.columns != b.rows || a.number_class != b.number_class) return nullptr;
  MatrixPtr product = NewMatrix(b.columns, a.rows, a.number_class);
  if (!product) return nullptr;
  ExactNumber term;
  for (int i = 1; i <= a.rows; ++i) {
    for (int j = 1; j <= b.columns; ++j) {
      ExactNumber& sum = product->At(i, j);
      // An Undefined sum stays Undefined here; the first defined term added to it then becomes its
      // value.
      sum.SetZero();
      for (int k = 1; k <= a.columns; ++k) {
        term.Assign(a.At(i, k));
        term.Multiply(b.At(k, j));
        sum.Add(term);
      }
    }
  }
  return product;
}

NumberMatrix& AddRowMultiple(NumberMatrix& m, int source_row, int target_row, const ExactNumber& factor) {
  if (!RowInside(m, source_row) || !RowInside(m, target_row)) return m;
  // factor must not be an element of the target row: it would change when its column is reached,
  // and later columns would use the new value.
  ExactNumber term;
  for (int c = 1; c <= m.columns; ++c) {
    term.Assign(m.At(source_row, c));
    term.Multiply(factor);
    m.At(target_row, c).Add(term);
  }
  return m;
}

NumberMatrix& ScaleRow(NumberMatrix& m, int row, const ExactNumber& factor) {
  if (!RowInside(m, row)) return m;
  for (int c = 1; c <= m.columns; ++c) m.At(row, c).Multiply(factor);
  return m;
}

NumberMatrix& SwapRows(NumberMatrix& m, int row_a, int row_b) {
  if (row_a == row_b || !RowInside(m, row_a) || !RowInside(m, row_b)) return m;
  for (int c = 1; c <= m.columns; ++c) m.At(row_a, c).Swap(m.At(row_b, c));
  return m;
}

// Gauss-Jordan elimination applied to m and to an identity companion alike; the companion ends as the inverse.
// Columns of exact (Rational) elements take the first non-zero pivot. Columns holding Real or Complex elements
// take the pivot of largest magnitude, and a pivot no larger than n·ε times the largest element of m counts as
// zero.
NumberMatrix* InvertMatrix(NumberMatrix& m) {
  if (m.columns != m.rows || m.parent) return nullptr;
  const int n = m.rows;
  // An Undefined identity would stay undefined under every operation; a class-0 matrix gets a Rational one.
  MatrixPtr inverse = NewMatrix(n, n, m.number_class == kUndefined ? kRational : m.number_class);
  if (!inverse) return nullptr;
  for (int i = 1; i <= n; ++i) inverse->At(i, i).SetOne();

  double largest = 0.0;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) largest = std::fmax(largest, Magnitude(m.At(r, c)));
  }
  // Taken from the matrix before elimination and kept for all columns. For n = 3 and a largest
  // element of 100 it is about 6.7e-14.
  const double tolerance = n * DBL_EPSILON * largest;

  ExactNumber factor, pivot;
  int first_skipped = 0;  // first column without a pivot
  // Row that takes the next pivot; rows above it already have theirs. It falls behind i once a
  // column is skipped.
  int c = 1;
  for (int i = 1; i <= n; ++i) {
    bool inexact = false;
    // Asked anew for each column, because Rational elements turn Real when the result of a row
    // operation does not fit in 64 bits.
    for (int l = c; l <= n; ++l) inexact = inexact || IsInexact(m.At(l, i));
    int k = 0;
    if (inexact) {
      double best = tolerance;
      for (int l = c; l <= n; ++l) {
        const double size = Magnitude(m.At(l, i));
        if (size > best) {
          best = size;
          k = l;
        }
      }
    } else {
      for (int l = c; l <= n && k == 0; ++l) {
        if (!m.At(l, i).IsZero()) k = l;
      }
    }
    // The row stays open for the next column's pivot. With rows (1, 2) and (2, 4), column 2 has
    // none, and the second pass returns null there.
    if (k == 0) {
      if (first_skipped == 0) first_skipped = i;
      continue;
    }
    pivot.Assign(m.At(k, i));
    // Clears column i in the other rows from c down. With pivot 2 and element 6 the factor is -3,
    // and 6 + 2·(-3) = 0.
    for (int l = c; l <= n; ++l) {
      if (l == k) continue;
      factor.Assign(m.At(l, i)).Divide(pivot).Negate();
      AddRowMultiple(m, k, l, factor);
      AddRowMultiple(*inverse, k, l, factor);
    }
    SwapRows(m, k, c);
    SwapRows(*inverse, k, c);
    ++c;
  }

  // m is now upper triangular, up to rounding. Row k has zeros before column k, so clearing above
  // its pivot leaves the finished columns to the left alone.
  for (int k = 1; k <= n; ++k) {
    // Without a pivot in column k, element (k, k) is zero (up to rounding).
    if (k == first_skipped || m.At(k, k).IsZero()) return nullptr;
    pivot.Assign(m.At(k, k));
    for (int l = 1; l < k; ++l) {
      factor.Assign(m.At(l, k)).Divide(pivot).Negate();
      AddRowMultiple(m, k, l, factor);
      AddRowMultiple(*inverse, k, l, factor);
    }
    pivot.Reciprocal();
    ScaleRow(m, k, pivot);
    ScaleRow(*inverse, k, pivot);
  }

  // The reduced elements of m are freed with the companion, so references to them taken earlier no
  // longer hold.
  std::swap(m.elements, inverse->elements);
  return &m;
}

}  // namespace exactnum
