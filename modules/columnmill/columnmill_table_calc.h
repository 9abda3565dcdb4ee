// The table tool's text work: reading a multi-column clipboard text into a table (with separator and decimal
// detection), and writing the table or one column back as text. Pure C++; the window owns the list view.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace columnmill {

inline constexpr char kTableCaption[] = "ZuzaDurazazav";
inline constexpr char kClipboardEmpty[] = "Clipboard is empty!";
inline constexpr char kNoLineSeparator[] =
    "No line separator found in the clipboard text: nothing imported, the table is unchanged.";
inline constexpr char kSeparatorCodeMessage[] = "'Ascii' must be a character code between 1 and 127!";
inline constexpr char kSameSeparatorsWarning[] =
    "Column- and decimal-separator are the same.\nYou shouldn't use the data or copy them to a separate place first!";
inline constexpr char kSplitNextMessage[] =
    "Splitted output: Add clipboard content to the right place at the document. Then click 'Okay'!";
inline constexpr char kSplitLastMessage[] =
    "Splitted output: Add clipboard content to the right place at the document.\n\nThis was the last part!";
// Status text of a transfer from the list output when that holds nothing.
inline constexpr char kNoListOutputStatus[] = "No list output to transfer";

// Items of the column separator combos ("Tab (9)", "; (59)", ", (44)", "Space (32)", "others...") and of the line
// separator combos ("CRLF (13,10)", "LF (10)", "CR (13)", "others...").
enum ColumnSeparatorItem { kColumnTab = 0, kColumnSemicolon, kColumnComma, kColumnSpace, kColumnOther };
enum LineSeparatorItem { kLineCrLf = 0, kLineLf, kLineCr, kLineOther };

// The separator of a combo item; for "others..." the character whose code is the integer value of codeText.
// nullopt when that code is not between 1 and 127 (a code of 0 would be an empty separator).
std::optional<std::string> ColumnSeparator(int item, std::string_view codeText);
std::optional<std::string> LineSeparator(int item, std::string_view codeText);

// The combo item that shows a separator; -1 for one the combo does not list by name.
int ColumnSeparatorItemOf(std::string_view separator);
int LineSeparatorItemOf(std::string_view separator);

struct ImportedTable {
  std::vector<std::vector<std::string>> rows;  // every row holds `columns` cells
  std::size_t columns = 0;
  std::string columnSeparator;
  std::string lineSeparator;
  char decimal = '.';
};

// Reads a clipboard table. With autodetect the line separator is CR LF when the text holds one, else LF, and the
// column separator TAB when the first line holds one, else the first of ";", "," and " " found there; the
// decimal separator is then taken from the second row when there are three lines or more. Without autodetect
// the given separators are used. The first line fixes the column count. Each line separator ends a line; a
// non-empty text after the last one is a line too. nullopt when the text holds no line separator.
std::optional<ImportedTable> ParseTable(std::string_view text, bool autodetect, std::string_view columnSeparator,
                                        std::string_view lineSeparator);

// A cell as it goes to the converter's list: a number written with a decimal comma gets a point ("4,7" -> "4.7");
// any other text (a date, a word) goes unchanged.
std::string ListCell(std::string_view cell);

// A cell as exported: a single tableDecimal in it becomes decimal.
std::string ExportCell(std::string_view cell, char tableDecimal, char decimal);

struct TableExport {
  std::string columnSeparator;
  std::string lineSeparator;
  char tableDecimal = '.';
  char decimal = '.';
  std::size_t split = 0;  // rows per clipboard block, 0 for one block
};

// The table as clipboard blocks: for each row the cells of the enabled columns in display order (order holds the
// data index shown at each display position), joined by the column separator, with empty cells at the line's end
// left out. With a split, a block closes at a row index divisible by 100 or at the last row once it holds more
// than `split` rows.
std::vector<std::string> ExportTableBlocks(const std::vector<std::vector<std::string>>& rows,
                                           std::span<const int> order, const std::vector<bool>& enabled,
                                           const TableExport& settings);

// Rows per clipboard block from the split combo's text: the integer value of a typed number ("," or "." as the
// decimal point), 0 (one block) for "∞", an empty text or a value below 1; nothing for a text that is not a number.
std::optional<std::size_t> SplitRows(std::string_view text);

// One column as text, one cell per line (empty cells when the column is disabled).
std::string ExportColumnText(const std::vector<std::vector<std::string>>& rows, std::size_t column, bool enabled,
                             std::string_view lineSeparator, char tableDecimal, char decimal);

// Writes the converter's output into a table column: row i takes output[i] where that is not empty; a row whose
// output is empty, or that has no output row, keeps its cell (a header row converts to nothing). False, with the
// column unchanged, when no output cell holds anything.
bool MergeListOutput(std::vector<std::string>& cells, const std::vector<std::string>& output);

}  // namespace columnmill
