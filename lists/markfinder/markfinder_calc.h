// The SMD code finder: the code table and its search by code, device or leaded equivalent.
#pragma once

#include <string_view>
#include <vector>

#include "../viewer/viewer_calc.h"

namespace markfinder {

// "./Data/SMDCodes.txt": Latin-1, no header, 5 fields (code, device, maker, package, leaded equivalent or data);
// a missing file in an existing Data folder is an empty table.
extern const lists::ListModule kCodeTable;

enum SearchKind { kByCode = 1, kByDevice = 2, kByLeaded = 3 };

// The lines whose field of the kind (code, device, leaded equivalent) contains key, letters compared without case,
// in file order; none for an empty key or an unknown kind.
std::vector<lists::ListRecord> SmdCodeMatches(const std::vector<lists::ListRecord>& table, int kind,
                                              std::string_view key);

}  // namespace markfinder
