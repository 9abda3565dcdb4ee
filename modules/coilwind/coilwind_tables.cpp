/*
 * Reads the text of the table files into records, finds the records that contain a search key and
 * joins a record's cells into one list row.
 */
#include "coilwind_tables.h"

#include "listsearch.h"

namespace coilwind {

std::vector<ListRecord> ReadTable(std::string_view bytes, int fields) {
  return lists::ReadListRecords(bytes, lists::Encoding::Latin1, kHeaderLines, fields);
}

std::vector<size_t> MatchRecords(const std::vector<ListRecord>& records, size_t field, std::string_view key) {
  std::vector<size_t> hits;
  for (size_t k = 0; k < records.size(); ++k) {
    // A record too short to have the field matches only an empty key.
    const bool hit = key.empty() || (field < records[k].size() && tk::ContainsFolded(records[k][field], key));
    if (hit) hits.push_back(k);
  }
  return hits;
}

std::string RowCells(const ListRecord& record) {
  std::string cells;
  for (size_t k = 0; k < record.size(); ++k) {
    if (k > 0) cells.push_back('\n');
    cells += record[k];
  }
  return cells;
}

}  // namespace coilwind
