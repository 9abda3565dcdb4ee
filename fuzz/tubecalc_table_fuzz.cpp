// The tube table reader: any bytes parse into rows of exactly `columns` valid UTF-8 fields that survive a write
// and a second read unchanged; the row checks and the integer reading take every field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <glib.h>

#include "tubecalc_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t columns = 1 + data[0] % 8;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto rows = tubecalc::ParseTubeTable(text, columns);
  for (const auto& row : rows) {
    if (row.size() != columns) std::abort();
    for (const auto& field : row) {
      if (!g_utf8_validate(field.data(), static_cast<gssize>(field.size()), nullptr)) std::abort();
      if (field.find_first_of("\t\r\n") != std::string::npos) std::abort();
      tubecalc::LeadingInteger(field);
    }
    tubecalc::ValidPreampRow(row);
    tubecalc::ValidPowerRow(row);
  }
  if (tubecalc::ParseTubeTable(tubecalc::WriteTubeTable(rows), columns) != rows) std::abort();
  return 0;
}
