// The table file reader of the reference-table viewer: any bytes, each encoding, header count and field count,
// then the colour rule of every module on the records read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "viewer_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto encoding = mode & 1 ? lists::Encoding::Utf8 : lists::Encoding::Latin1;
  const int header = (mode >> 1) & 3;
  const int fields = 1 + (mode >> 3);
  const auto records = lists::ReadListRecords(bytes, encoding, header, fields);
  for (const lists::ListModule* m :
       {&lists::kFootprints, &lists::kRedoxTable, &lists::kDielectrics, &lists::kSeebeckTable, &lists::kStrandTable})
    for (const auto& r : records) {
      if (r.size() != static_cast<size_t>(fields)) __builtin_trap();
      (void)lists::RowColours(*m, r);
    }
  return 0;
}
