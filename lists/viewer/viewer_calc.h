// The table viewer shared by the reference-table programs: their parameters, the data file reader and the
// colour rules, without GTK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

// One line of a table file: its fields in file order, as UTF-8 text.
using ListRecord = std::vector<std::string>;

enum class Encoding { Latin1, Utf8 };

struct Column {
  const char* title;
  int width;
  double xalign;  // 1.0 right, 0.5 centred
};

enum class ColourRule { None, InchCode, Reference };

struct ListModule {
  const char* name;
  const char* title;  // window title and caption of its messages
  int width, height;
  int minWidth, minHeight, maxWidth;
  const char* caption;  // label above the table; nullptr: none
  int listControl;
  int listX, listY, listWidth, listHeight;
  const char* dataFile;  // below "./Data/"
  Encoding encoding;
  int headerLines;
  std::vector<Column> columns;  // one per field
  ColourRule colours;
  const char* referenceField1;  // ColourRule::Reference: the row whose fields 1 (and 2) are these
  const char* referenceField2;  // nullptr: field 2 is not compared
  bool widthFollowsWindow;
  int bottomMargin;  // window height - list view height after a resize
};

extern const ListModule kFootprints;
extern const ListModule kRedoxTable;
extern const ListModule kDielectrics;
extern const ListModule kSeebeckTable;
extern const ListModule kStrandTable;

// The lines of a text, ended by LF, CR or CR LF; a line end after the last line makes no extra line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);
// UTF-8 text with every byte that starts no valid sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// The records of a table file: H header lines skipped, then one record of `fields` fields per line (empty lines
// included); fields missing at the end are empty, text after the last field is dropped.
std::vector<ListRecord> ReadListRecords(std::string_view bytes, Encoding encoding, int headerLines, int fields);

enum class LoadStatus { Ok, NotFound };
struct LoadResult {
  LoadStatus status = LoadStatus::NotFound;
  std::vector<ListRecord> records;
};
// Reads "<folder>/Data/<file>" of the module, read-only.
LoadResult LoadListFile(const ListModule& m, const std::string& folder = ".");

// Colours of one cell; -1 keeps the theme's colour.
struct CellColour {
  int64_t front = -1;
  int64_t back = -1;
  bool operator==(const CellColour&) const = default;
};
// The colours of each column of a row by the module's rule.
std::vector<CellColour> RowColours(const ListModule& m, const ListRecord& record);

}  // namespace lists
