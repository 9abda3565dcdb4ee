// The code table search of markfinder: any file bytes read as its code table, searched by each kind with any key.
// The pure helpers it uses beside its own calc file:
#include "lists/viewer/viewer_calc.cpp"
#include "toolkit/listsearch.cpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "markfinder_calc.h"

// Input: one byte kind, one byte key length, the key, then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int kind = data[0] % 5;
  const size_t keyLength = data[1] < size - 2 ? data[1] : size - 2;
  const std::string_view key(reinterpret_cast<const char*>(data + 2), keyLength);
  const std::string_view file(reinterpret_cast<const char*>(data + 2 + keyLength), size - 2 - keyLength);
  const auto table = lists::ReadListRecords(file, markfinder::kCodeTable.encoding, markfinder::kCodeTable.headerLines,
                                            static_cast<int>(markfinder::kCodeTable.columns.size()));
  const auto found = markfinder::SmdCodeMatches(table, kind, key);
  if (found.size() > table.size()) __builtin_trap();
  return 0;
}
