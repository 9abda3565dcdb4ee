// The row operations of the list converter: arithmetic, powers and roots, logarithms, trigonometry in degrees,
// rounding, and conversions between POSIX and Office date numbers and date texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numbertext.h"

namespace columnmill {

// Operation types of the type combo.
enum OperationType { kBasic = 0, kExtended = 1, kFiltering = 2, kStatistics = 3, kRounding = 4, kReduction = 5,
                     kDateTime = 6, kTableTool = 7 };

// Whether the type converts row by row (basic, extended, rounding, date and time).
bool IsRowPass(int type);

// a truncated toward zero; 0 when a is infinite or NaN. Kept as a double, so no value is out of range.
double IntegerPart(double a);

// A number as the result column shows it: `decimals` decimals, "." as decimal point, "-0" written "0",
// "+Infinity"/"-Infinity"/"NaN"; with trim, trailing zeros and then a trailing "." are removed.
std::string FormatValue(double v, int decimals, bool trim);

// A list cell as the conversion, the filters and the statistics read it: the whole text one number with "." or ","
// as the decimal point ("4,7", " 12.5e-3 "); "NaN", "+Infinity" and "-Infinity" as those values; an empty cell 0.
// Nothing for any other text ("4k7", "1.2.3", "12 V"), which is never read by its leading digits.
std::optional<double> ReadCell(std::string_view cell);

// The list lines (1-based) whose cells are no numbers: all counted, the first few kept for the message.
using UnreadableLines = vt::CountedNumbers;
// The message after a pass that met such lines; rowPass: their output cells were left empty, otherwise nothing
// was calculated.
std::string UnreadableLinesMessage(const UnreadableLines& lines, bool rowPass);

// The n-th root of x; an odd root of a negative x is negative, an even one NaN.
double NthRoot(double n, double x);

// The date masks tried on a date text, in order ("%yyyy-%mm-%dd %hh:%ii:%ss", ... "%hh:%ii").
std::span<const char* const> DateMaskTable();

// Seconds since 1970-01-01 00:00:00 UTC of text read with mask, or -1 when the text does not fit the mask or
// the date lies outside 1970-01-01 to 2038-01-19 03:14:07.
int64_t DateFromText(std::string_view mask, std::string_view text);

// The UTC date of the seconds (a signed 32-bit value) written with mask.
std::string DateToText(std::string_view mask, int32_t seconds);

// The seconds of text read with the first mask of the table that takes it (the mask in *mask), or -1.
int64_t DetectDateMask(std::string_view text, std::string* mask);

// One row operation with everything it reads besides the row: the type and operation, a (field A, value text),
// the first row's value x0, the output format and, for date texts, the mask found on the first row.
struct RowOperation {
  int type = kBasic;
  int op = 0;
  double a = 0;
  double x0 = 0;
  int decimals = 9;
  bool trimZeros = false;
  std::string dateMask;  // empty: the first row fitted no mask, so every date text fails
};

// The operation prepared from the first row's text (x0 and the date mask).
RowOperation PrepareRowOperation(int type, int op, double a, std::string_view firstRow, int decimals, bool trim);

// The result text of one row; "NaN" where the operation fails. Nothing when the row's cell is no number (a date
// text operation reads no number): its output cell stays empty.
std::optional<std::string> RowResult(const RowOperation& operation, std::string_view row);

}  // namespace columnmill
