/*
 * Turns delimited text into a table of cells and writes tables, single columns and list cells back
 * out. ParseTable settles the line separator first, then the column separator from the first line,
 * then the cells, and last the decimal sign, each step reading the result of the one before. On
 * export, ExportCell converts the decimal sign of each cell before the separators are added. The
 * functions share only the constant separator lists, whose order gives the item numbers.
 */
#include "columnmill_table_calc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numbertext.h"

namespace columnmill {

namespace {

constexpr std::array<std::string_view, 4> kColumnSeparators{"\t", ";", ",", " "};
constexpr std::array<std::string_view, 3> kLineSeparators{"\r\n", "\n", "\r"};

// An item outside the named list means a typed character code: "59" gives ";", and a fraction is
// cut off. Codes outside 1 to 127 and text that is no number give nothing.
std::optional<std::string> SeparatorOfItem(int item, std::span<const std::string_view> named,
                                           std::string_view codeText) {
  if (item >= 0 && static_cast<std::size_t>(item) < named.size()) return std::string(named[item]);
  const std::optional<double> code = vt::ReadTypedNumber(codeText);
  if (!code || !(*code >= 1 && *code < 128)) return std::nullopt;
  return std::string(1, static_cast<char>(static_cast<int>(*code)));
}

int ItemOf(std::string_view separator, std::span<const std::string_view> named) {
  const auto it = std::find(named.begin(), named.end(), separator);
  return it == named.end() ? -1 : static_cast<int>(it - named.begin());
}

std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Calls each with the parts of a line between column separators, in order.
template <class F>
void ForEachCell(std::string_view line, std::string_view separator, F each) {
  if (separator.empty()) {
    each(line);
    return;
  }
  std::size_t start = 0;
  for (std::size_t at = line.find(separator); at != std::string_view::npos; at = line.find(separator, start)) {
    each(line.substr(start, at - start));
    start = at + separator.size();
  }
  // The rest after the last separator is a cell too, so "a;b;" yields "a", "b" and an empty one.
  each(line.substr(start));
}

}  // namespace

std::optional<std::string> ColumnSeparator(int item, std::string_view codeText) {
  return SeparatorOfItem(item, kColumnSeparators, codeText);
}

std::optional<std::string> LineSeparator(int item, std::string_view codeText) {
  return SeparatorOfItem(item, kLineSeparators, codeText);
}

int ColumnSeparatorItemOf(std::string_view separator) { return ItemOf(separator, kColumnSeparators); }
int LineSeparatorItemOf(std::string_view separator) { return ItemOf(separator, kLineSeparators); }

std::optional<ImportedTable> ParseTable(std::string_view text, bool autodetect, std::string_view columnSeparator,
                                        std::string_view lineSeparator) {
  ImportedTable table;
  table.columnSeparator = autodetect ? "\t" : columnSeparator;
  table.lineSeparator = autodetect ? (text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n") : lineSeparator;
  const std::string_view eol = table.lineSeparator;
  // Text without a line end is no table. Past this point lines has at least one entry, so lines[0]
  // is valid.
  if (eol.empty() || text.find(eol) == std::string_view::npos) return std::nullopt;

  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(eol); at != std::string_view::npos; at = text.find(eol, start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + eol.size();
  }
  if (start < text.size()) lines.push_back(text.substr(start));

  // A tab in the first line wins. Otherwise ";" is tried before ",", so "1,5;2,5" splits into two
  // decimal numbers and not at its commas.
  if (autodetect && CountOf(lines[0], table.columnSeparator) == 0) {
    for (std::string_view candidate : {";", ",", " "}) {
      if (lines[0].find(candidate) != std::string_view::npos) {
        table.columnSeparator = candidate;
        break;
      }
    }
  }
  table.columns = CountOf(lines[0], table.columnSeparator) + 1;

  table.rows.reserve(lines.size());
  // Each row has the first line's number of cells: missing ones stay empty, extra ones are dropped.
  for (std::string_view line : lines) {
    std::vector<std::string>& row = table.rows.emplace_back(table.columns);
    std::size_t k = 0;
    ForEachCell(line, table.columnSeparator, [&](std::string_view cell) {
      if (k < row.size()) row[k++].assign(cell);
    });
  }

  // The second line votes, with at least three lines required. A cell counts only with exactly one
  // sign, so "01.02.2020" has no vote, and a tie gives ",". With "," as column separator no cell
  // could hold a comma.
  if (autodetect && table.columnSeparator != "," && lines.size() >= 3) {
    std::size_t points = 0, commas = 0;
    for (const std::string& cell : table.rows[1]) {
      points += std::count(cell.begin(), cell.end(), '.') == 1;
      commas += std::count(cell.begin(), cell.end(), ',') == 1;
    }
    table.decimal = points > commas ? '.' : ',';
  }
  return table;
}

std::string ListCell(std::string_view cell) {
  std::string text(cell);
  const size_t comma = text.find(',');
  if (comma != std::string::npos && vt::ReadTypedNumber(text)) text[comma] = '.';
  return text;
}

std::string ExportCell(std::string_view cell, char tableDecimal, char decimal) {
  std::string out(cell);
  // A sign that occurs more than once is no decimal sign, so "1.234.567" stays as it is.
  if (tableDecimal != decimal && std::count(out.begin(), out.end(), tableDecimal) == 1)
    std::replace(out.begin(), out.end(), tableDecimal, decimal);
  return out;
}

std::vector<std::string> ExportTableBlocks(const std::vector<std::vector<std::string>>& rows,
                                           std::span<const int> order, const std::vector<bool>& enabled,
                                           const TableExport& settings) {
  std::vector<std::string> blocks;
  std::string block, chunk, line;
  std::size_t blockRows = 0, chunkRows = 0;
  const char trailing = settings.columnSeparator.empty() ? '\0' : settings.columnSeparator[0];
  for (std::size_t r = 0; r < rows.size(); ++r) {
    line.clear();
    for (int column : order) {
      if (column < 0 || static_cast<std::size_t>(column) >= rows[r].size()) continue;
      // A column beyond the end of enabled counts as enabled.
      if (static_cast<std::size_t>(column) < enabled.size() && !enabled[column]) continue;
      line += ExportCell(rows[r][column], settings.tableDecimal, settings.decimal);
      line += settings.columnSeparator;
    }
    // Removes the separator after the last cell and those of empty cells at the end: "a;;;"
    // becomes "a". A line of separators only becomes empty.
    if (trailing != '\0') line.erase(line.find_last_not_of(trailing) + 1);
    chunk += line;
    chunk += settings.lineSeparator;
    ++chunkRows;
    const bool last = r + 1 == rows.size();
    // Blocks are cut only at rows 1, 101, 201 and so on, or at the end. With split 50, 250 rows
    // give blocks of 101, 100 and 49 rows.
    if (r % 100 == 0 || last) {
      block += chunk;
      blockRows += chunkRows;
      chunk.clear();
      chunkRows = 0;
      if (settings.split > 0 && (blockRows > settings.split || last)) {
        blocks.push_back(std::move(block));
        block.clear();
        blockRows = 0;
      }
    }
  }
  // Without splitting everything is one block, and an empty table still gives one empty block.
  if (settings.split == 0 || rows.empty()) blocks.push_back(std::move(block));
  return blocks;
}

std::optional<std::size_t> SplitRows(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return 0;
  if (text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first) == "∞") return 0;
  const std::optional<double> typed = vt::ReadTypedNumber(text);
  if (!typed) return std::nullopt;
  const double n = *typed;
  if (!(n >= 1)) return 0;
  // The cap keeps the conversion to an integer in range; 2.9 becomes 2.
  return n >= 1e15 ? static_cast<std::size_t>(1e15) : static_cast<std::size_t>(n);
}

std::string ExportColumnText(const std::vector<std::vector<std::string>>& rows, std::size_t column, bool enabled,
                             std::string_view lineSeparator, char tableDecimal, char decimal) {
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    // A disabled or missing cell still gets its line end, so the text keeps one line per row.
    if (enabled && column < row.size()) text += ExportCell(row[column], tableDecimal, decimal);
    text += lineSeparator;
  }
  return text;
}

bool MergeListOutput(std::vector<std::string>& cells, const std::vector<std::string>& output) {
  const std::size_t n = std::min(cells.size(), output.size());
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    // An empty output means no result for that row, and the old cell stays.
    if (output[i].empty()) continue;
    cells[i] = output[i];
    any = true;
  }
  return any;
}

}  // namespace columnmill
