/*
 * Describes the code table as a list module and filters loaded records by one field, chosen by the
 * kind of search.
 */
#include "markfinder_calc.h"

#include "../../toolkit/listsearch.h"

namespace markfinder {

const lists::ListModule kCodeTable{
    "markfinder", "markfinder", 600, 320, 600, 320, 600, nullptr,
    6, 5, 35, 590, 280, "SMDCodes.txt", lists::Encoding::Latin1, 0,
    {{"Code", 50, 0.0}, {"Device", 120, 0.0}, {"Manu.", 45, 0.0}, {"Package", 70, 0.0},
     {"Leaded Equivalent/Data", 250, 0.0}},
    lists::ColourRule::None, nullptr, nullptr, false, 40};

std::vector<lists::ListRecord> SmdCodeMatches(const std::vector<lists::ListRecord>& table, int kind,
                                              std::string_view key) {
  std::vector<lists::ListRecord> found;
  // The kind becomes a column index of kCodeTable: 1 gives 0, 2 gives 1 and 3 gives 4. Other kinds
  // give -1 and find nothing.
  const int field = kind == kByCode ? 0 : kind == kByDevice ? 1 : kind == kByLeaded ? 4 : -1;
  if (field < 0 || key.empty()) return found;
  // The size check passes over short records, which have no field at that index.
  for (const lists::ListRecord& r : table)
    if (static_cast<size_t>(field) < r.size() && tk::ContainsFolded(r[static_cast<size_t>(field)], key))
      found.push_back(r);
  return found;
}

}  // namespace markfinder
