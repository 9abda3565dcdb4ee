// Value text: numbers as electronics people write them ("10k", "4k7", "100nF", "2,2M"), read into base units
// and written back normalised to an SI prefix. Text is UTF-8; rules count Unicode code points.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "numbertext.h"

namespace vt {

// Per-program parameters of the value-text procedures.
struct Options {
  int decimals = 6;  // decimals kept by TrimNumberText
  // Format mode: a value whose text reads 0 gives "0", or an empty text when false.
  bool formatZeroAsZero = true;
  // A text cleaned down to one character that reads 0 (such as ".") gives "0", or an empty text and the value 0
  // when false.
  bool cleanedZeroAsZero = true;
  // Trailing characters outside the number's tail set are dropped and "-" is valid (an exponent's sign); when
  // false both stay and raise the invalid-characters message ("10)", "10e-3"). Trailing blanks, CR and LF are
  // dropped either way ("4k7\n", a cell pasted from a spreadsheet).
  bool lenientCharacters = true;
  // With lenientCharacters false: "-" is valid as the sign of an exponent right behind the number ("1.5e-25"),
  // and any other "-", a leading one included, raises the invalid-characters message ("-6", "10-3"). When false
  // a leading "-" is dropped and every other one raises the message.
  bool exponentSign = false;
  // A number part renormalised after a down letter is written with 15 decimals ("4700n" -> "4.700000µ"), or
  // with automatic decimals ("4.7µ") when false.
  bool fixedDownDecimals = true;
};

// Receives the messages of the value-text procedures: caption, text, and the control that gets the focus
// afterwards (-1 for none). Without a handler messages are dropped.
using MessageHandler = std::function<void(const std::string& caption, const std::string& text, int control)>;
void SetMessageHandler(MessageHandler handler);

inline constexpr const char* kInvalidCharactersMessage = "Ungültige Zeichen im String!";
// Shows the invalid-characters message (empty caption) through the handler; control gets the focus (-1 for none).
void ShowInvalidCharacters(int control);

// Reads `text` into `value` (base units) and returns it normalised ("4k7" -> "4.7k", value 4700). With an empty
// text formats the current value instead. keepSign 1 keeps a leading "-" (also U+2212, also behind blanks);
// control is the field focused after the invalid-characters message, which leaves `value` unchanged. The message
// also refuses a cleaned text that is not wholly one number ("1.2.3", "4.7k5"): no text is read by its leading
// digits.
// Right behind the number "u" and the Greek mu read as micro and "K" as kilo ("4.7uF", "4K7"); elsewhere they
// are unit letters ("6dBu" reads 6); "+" is read as the sign of an exponent ("1e+15"). The text written reads back
// to the value to at least 6 significant digits: the number part is brought between 1 and 1000, and a value below
// 1a or from 1000T up is written with an exponent ("1.5e-25", "1e+15"). Format mode writes the value with all the
// decimals the cut to options.decimals keeps ("995.925758n").
std::string NormalizeSIValue(std::string_view text, double& value, int keepSign, int control,
                             const Options& options = {});

// The value NormalizeSIValue reads from a non-empty text (the variable starting at 0), without a message: nothing
// where it would show the invalid-characters message. A text without a usable character reads 0.
std::optional<double> ReadValueText(std::string_view text, int keepSign, const Options& options = {});

// Removes trailing unit letters, keeping one trailing prefix letter ("100nF" -> "100n", "4kk" -> "4k").
std::string StripUnitLetters(std::string_view text);

// Removes trailing zeros after a decimal point and cuts to `decimals` decimals, keeping a trailing prefix letter.
// The decimals of a number with an exponent are those of its mantissa ("1.500e-25" -> "1.5e-25").
std::string TrimNumberText(std::string_view text, int decimals = 6);

// Cuts the decimals of a value text to maxDecimals, keeping a trailing prefix letter and an exponent.
std::string LimitDecimals(std::string_view text, int maxDecimals);

// A calculated result as shown in a field: normalised value text cut to n decimals. x becomes the value of the
// shown text before the cut. keepSign 0 shows the magnitude (x becomes its absolute value).
std::string FormatResult(double& x, int n, int keepSign = 0, const Options& options = {});

}  // namespace vt
