// The core, former and wire tables of coilwind: file names, record reader and search.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer_calc.h"

namespace coilwind {

using lists::ListRecord;

inline constexpr const char* kCoreFile = "./Data/L-Cores.csv";
inline constexpr const char* kFormerFile = "./Data/L-Former.csv";
inline constexpr const char* kWireFile = "./Data/EnamWire_nom.csv";
inline constexpr int kCoreFields = 9;
inline constexpr int kFormerFields = 7;
inline constexpr int kWireFields = 6;
inline constexpr int kHeaderLines = 1;
inline constexpr const char* kNoDataFolder = "Datenverzeichnis wurde nicht gefunden!";

// The records of a table file's 8-bit text.
std::vector<ListRecord> ReadTable(std::string_view bytes, int fields);

// Indexes of the records whose field `field` (0-based) holds `key`, ignoring case, in record order. An empty
// key matches every record.
std::vector<size_t> MatchRecords(const std::vector<ListRecord>& records, size_t field, std::string_view key);

// The cells of a record as one list row (cells separated by line feeds, which no field holds).
std::string RowCells(const ListRecord& record);

}  // namespace coilwind
