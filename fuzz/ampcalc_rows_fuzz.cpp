// libFuzzer target: ampcalc's summing list takes any cell text (typed or pasted into a cell); reading the rows,
// summing and designing the inverter from what they read must not crash or hang, and a rewritten cell reads back
// as a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ampcalc_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Rows by line feed, cells by tab.
  std::vector<ampcalc::SummingRow> rows;
  size_t start = 0;
  while (start <= text.size() && rows.size() < 64) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const size_t tab = line.find('\t');
    rows.push_back({std::string(line.substr(0, tab)),
                    tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1))});
    start = end + 1;
  }
  if (const std::optional<double> ua = ampcalc::SumInputs(10e3, rows)) (void)ampcalc::SummingText(*ua);
  for (const ampcalc::SummingRow& row : rows) {
    const ampcalc::Reading r = ampcalc::ReadValue(row.resistance, 0);
    const ampcalc::Reading u = ampcalc::ReadValue(row.voltage, 1);
    if (!std::isfinite(r.value) || !std::isfinite(u.value) || r.value < 0) __builtin_trap();
    const ampcalc::LowZDesign d = ampcalc::DesignLowZ(r.value, std::fabs(u.value));
    (void)ampcalc::ValueText(d.rc);
    (void)ampcalc::ValueText(u.value, 1);
  }
  return 0;
}
