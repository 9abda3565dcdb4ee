// Fuzz target for the exact-number text reader and the matrix parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exactnum.h"
#include "numbermatrix.h"

using namespace exactnum;

// Feeds one text to the number reader under each class and then to the matrix parser. The first
// byte sets the matrix class and the decimals. Numbers go through a chain of arithmetic, and small
// square matrices are inverted and multiplied back; no result is compared, so only a crash or hang
// shows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  const int number_class = data[0] % 4;
  // The range is -1 to 14: byte 0 gives -1, byte 255 gives 63 % 16 - 1 = 14.
  const int decimals = static_cast<int>(data[0] / 4 % 16) - 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  for (int cls = kUndefined; cls <= kComplex; ++cls) {
    ExactNumber n;
    NewNumber(cls, &n);
    n.SetFromText(text);
    n.ToText(decimals);
    // Exercise the arithmetic on whatever the text produced.
    ExactNumber m = n;
    m.Add(n).Multiply(n).Divide(n).Subtract(n).Power(n).SquareRoot().Reciprocal();
    m.ConvertTo(kRational, 10).ToText(-1);
  }

  MatrixPtr matrix = ParseMatrix(text, number_class);
  if (!matrix) return 0;
  MatrixToText(*matrix, decimals);
  if (matrix->columns == matrix->rows && matrix->rows <= 8) {
    // The inverse is taken in a copy because the product below needs the original matrix too.
    MatrixPtr copy = CopyMatrix(*matrix);
    if (copy && InvertMatrix(*copy)) {
      MatrixPtr product = MultiplyMatrix(*matrix, *copy);
      if (product) MatrixToText(*product, 8);
    }
  }
  return 0;
}
