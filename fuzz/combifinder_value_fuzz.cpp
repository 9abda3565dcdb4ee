// libFuzzer target: combifinder's reading of the wanted value (field text and command-line argument), and a
// search and evaluation with whatever value it gives, must accept any input without crashing or hanging.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "combifinder_calc.h"
#include "numbertext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  double value = 1234;
  const combifinder::ReadResult read = combifinder::NormalizeValue(text, value);
  if (read.invalid && value != 1234) __builtin_trap();  // refused text leaves the value
  if (!read.invalid && (!std::isfinite(value) || value < 0)) __builtin_trap();

  const std::string start = combifinder::StartValue(text);
  if (!start.empty() && !std::isfinite(vt::ReadNumber(start))) __builtin_trap();

  static constexpr std::string_view kE6[] = {"1.0", "1.5", "2.2", "3.3", "4.7", "6.8"};
  const auto scheme = mode & 1 ? combifinder::Scheme::kParallel : combifinder::Scheme::kSerial;
  const auto rows = combifinder::SearchCombinations(value, scheme, kE6, 2 + (mode >> 1) % 2);
  if (!rows.empty()) combifinder::EvaluateRow(value, scheme, rows.front());
  // A row of outside text, as cells read back from the list.
  const combifinder::Row cells{std::string(text), std::string(text.substr(text.size() / 2)), "", std::string(text)};
  combifinder::EvaluateRow(value, scheme, cells);
  return 0;
}
