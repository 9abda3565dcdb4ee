/*
 * Checks the search by kind on a small table in memory, and the reading of code file bytes with
 * the settings of kCodeTable. Found rows are compared by device name, which shows both which rows
 * came back and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markfinder_calc.h"

namespace {

using namespace markfinder;
using lists::ListRecord;

// The last row has one field, so searches by device or leaded equivalent must pass over it.
const std::vector<ListRecord> kTable = {
    {"1A", "BC846A", "NXP", "SOT-23", "BC546A"},
    {"W1A", "Test1a", "X", "SOT-323", "BC546"},
    {"2F", "BC850B-1A", "NXP", "SOT-23", "BC550B"},
    {"1AM", "MMBT3904", "ON", "SOT-23", "2N3904"},
    {"x"},
};

std::vector<std::string> Devices(const std::vector<ListRecord>& rows) {
  std::vector<std::string> d;
  // Needs rows of two fields or more; no key below matches the one-field row.
  for (const auto& r : rows) d.push_back(r[1]);
  return d;
}

TEST(SmdCodeMatches, SearchesTheFieldOfTheKindWithoutCase) {
  struct Case { int kind; const char* key; std::vector<std::string> devices; };
  const Case cases[] = {
      {kByCode, "1A", {"BC846A", "Test1a", "MMBT3904"}},
      {kByCode, "1a", {"BC846A", "Test1a", "MMBT3904"}},
      {kByDevice, "1a", {"Test1a", "BC850B-1A"}},
      {kByLeaded, "bc54", {"BC846A", "Test1a"}},
      {kByLeaded, "2N", {"MMBT3904"}},
      {kByCode, "ZZ", {}},
      {kByCode, "", {}},
      {0, "1A", {}},
      {4, "1A", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Devices(SmdCodeMatches(kTable, c.kind, c.key)), c.devices) << c.kind << " " << c.key;
}

TEST(SmdCodeMatches, CodeFileReadsAsLatin1WithFiveFields) {
  // The literal is split after \xB5, since the A would otherwise count as another hex digit. The
  // first line is filled up to five fields, and the second loses its sixth.
  const auto rows = lists::ReadListRecords("1A\tBC846A\tNXP\n\xB5" "A\tX\tY\tZ\tF\xFCr\tmore\n", kCodeTable.encoding,
                                           kCodeTable.headerLines, static_cast<int>(kCodeTable.columns.size()));
  EXPECT_EQ(rows, (std::vector<ListRecord>{{"1A", "BC846A", "NXP", "", ""}, {"µA", "X", "Y", "Z", "Für"}}));
  EXPECT_EQ(Devices(SmdCodeMatches(rows, kByLeaded, "FÜR")), std::vector<std::string>({"X"}));
}

}  // namespace
