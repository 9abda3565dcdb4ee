// Clipboard list text through the converter's import, then every row through the date reader and the row
// operations that read text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "columnmill_calc.h"
#include "columnmill_list_calc.h"

namespace cm = columnmill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string separator = size % 3 == 0 ? "," : size % 3 == 1 ? "." : "";
  const cm::ImportedLines imported = cm::SplitImportText(text, separator);
  std::string out;
  for (std::string_view line : imported.lines) {
    if (line.data() < imported.text.data() || line.data() + line.size() > imported.text.data() + imported.text.size())
      __builtin_trap();
    cm::AppendExportLine(out, line, true);
  }
  const std::string_view first = imported.lines.empty() ? std::string_view() : imported.lines.front();
  static constexpr int kOperations[][2] = {{0, 10}, {1, 3}, {4, 3}, {4, 4}, {4, 5}, {6, 1}, {6, 2},
                                           {6, 4}, {6, 6}, {6, 7}, {6, 8}};
  for (const auto& op : kOperations) {
    const cm::RowOperation o = cm::PrepareRowOperation(op[0], op[1], 1e300, first, 17, true);
    for (std::string_view line : imported.lines) {
      // A line is either read whole or left empty; never an empty result text.
      const std::optional<std::string> result = cm::RowResult(o, line);
      if (result && result->empty()) __builtin_trap();
      if (const std::optional<double> v = cm::ReadCell(line); v && std::isnan(*v) && line != "NaN") __builtin_trap();
    }
  }
  return 0;
}
