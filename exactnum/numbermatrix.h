// Matrices of exact numbers: read from "1,2|3,4" text, written as TAB/LF text, copied, multiplied and inverted
// by Gauss-Jordan elimination through the elements' own operations.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "exactnum.h"

namespace exactnum {

// Rows and columns count from 1. A matrix owns its elements (row by row); a window (parent set) shows a part of
// its parent's elements instead and owns none.
struct NumberMatrix {
  int number_class = kUndefined;  // class the elements were created with
  int columns = 0;
  int rows = 0;
  std::unique_ptr<ExactNumber[]> elements;
  NumberMatrix* parent = nullptr;
  int column_offset = 0;
  int row_offset = 0;

  ExactNumber& At(int row, int column);
  const ExactNumber& At(int row, int column) const;
};

using MatrixPtr = std::unique_ptr<NumberMatrix>;

// Largest element count a matrix may have; a larger one is refused as if memory were exhausted.
inline constexpr std::size_t kMaxMatrixElements = std::size_t{1} << 22;

// A columns x rows matrix of zero elements of the class; null when memory is exhausted or the size is not
// positive or too large.
MatrixPtr NewMatrix(int columns, int rows, int number_class);

// Frees the matrix; returns 1.
int FreeMatrix(MatrixPtr m);

// "," separates cells, "|" rows; each cell is read by its element's SetFromText, untrimmed. Null when memory is
// exhausted.
MatrixPtr ParseMatrix(std::string_view text, int number_class);

// Elements by ToText(decimals), TAB between the cells of a row, LF between rows.
std::string MatrixToText(const NumberMatrix& m, int decimals);

// A new matrix owning its elements, same class, size and element values as m (or m's window).
MatrixPtr CopyMatrix(const NumberMatrix& m);

// a·b; null when a's columns differ from b's rows, when the classes differ or when memory is exhausted.
MatrixPtr MultiplyMatrix(const NumberMatrix& a, const NumberMatrix& b);

// Row procedures; rows outside the matrix leave it unchanged.
NumberMatrix& AddRowMultiple(NumberMatrix& m, int source_row, int target_row, const ExactNumber& factor);
NumberMatrix& ScaleRow(NumberMatrix& m, int row, const ExactNumber& factor);
NumberMatrix& SwapRows(NumberMatrix& m, int row_a, int row_b);

// Replaces m by its inverse and returns &m. Null (m unchanged) when m is not square or is a window; null when m is
// singular (m then holds the partly reduced matrix) or when memory is exhausted.
NumberMatrix* InvertMatrix(NumberMatrix& m);

}  // namespace exactnum
