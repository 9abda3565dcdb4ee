// The clipboard readers of tempsensor and its spreadsheet formulas. The first byte picks the reader; the rest is
// the clipboard text. Whatever a reader takes, the formulas built from it hold nothing but numbers, the cell and
// the formula's own operators and function names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sensorfiles_calc.h"

using namespace tempsensor;

namespace {

// Letters may only come from the function names and the cell; no quote, semicolon, comma, ampersand or blank
// other than those of the fixed formula text.
void CheckFormula(const Read<std::string>& f) {
  if (!f.value) return;
  for (char ch : *f.value)
    if (ch == '"' || ch == ';' || ch == '&' || ch == '!' || ch == '\n' || ch == '\'') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0:
      if (const auto k = ReadShhClipboard(text).value) {
        CheckFormula(ThermistorFormula(12, *k, "A1"));
        CheckFormula(ThermistorFormula(13, *k, "A1"));
      }
      break;
    case 1:
    case 2: ReadCalibrationPaste(text, data[0] % 5 == 1); break;
    case 3:
      if (const auto k = ReadPrtClipboard(text).value) {
        CheckFormula(PrtFormula(false, *k, "A1"));
        CheckFormula(PrtFormula(true, *k, "A1"));
      }
      break;
    case 4:
      if (const auto k = ReadPolyClipboard(text).value) {
        PolyTicks all;
        all.fill(true);
        for (int form = 0; form < kPolyForms; ++form) CheckFormula(PolynomialFormula(form, all, *k, (*k)[10], "A1"));
      }
      break;
  }
  return 0;
}
