// Pasted list rows of the bridge program through both list conversions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridgecalc_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> rows;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    rows.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const bridgecalc::BridgeCircuit c{15, -15, 100, 100, 10000, 8200, 8200, 10000};
  bridgecalc::VoltagesOfList(c, true, size % 2 == 0, -1, rows);
  for (int variable = 0; variable <= 3; ++variable) bridgecalc::ResistorsOfList(c, variable, -1, rows);
  for (const std::string& row : rows) {
    bridgecalc::LeadingInteger(row);
    // A pasted line is value text: a value it gives is a finite number.
    if (const std::optional<double> v = bridgecalc::ReadListValue(row); v && !std::isfinite(*v)) __builtin_trap();
  }
  return 0;
}
