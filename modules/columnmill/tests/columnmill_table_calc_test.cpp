/*
 * Checks how table text is split into cells, how cells travel to and from the converter's list,
 * and how a table is written out again, all on strings and vectors without a window. An import
 * either yields the rows together with the separators and decimal mark it found or nothing at all.
 * The export takes the rows, a column order and a set of enabled columns, and returns blocks of
 * text. The tests for typed separator codes and split sizes cover the values that steer both
 * directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "columnmill_table_calc.h"

namespace cm = columnmill;

namespace {
using Rows = std::vector<std::vector<std::string>>;
}  // namespace

TEST(ColumnmillTableImport, Autodetect) {
  // The first row fixes the number of columns: longer rows are cut and shorter ones filled with
  // empty cells. A semicolon wins over a comma or a space in the same text, and a text with none
  // of the separators becomes one column with tab as its separator. The second row decides the
  // decimal mark once there are three rows.
  struct Case {
    std::string text;
    Rows rows;
    std::string column, line;
    char decimal;
  } cases[] = {
      {"a;b;c\r\n1,5;2,5;3\r\n4;5;6\r\n", {{"a", "b", "c"}, {"1,5", "2,5", "3"}, {"4", "5", "6"}}, ";", "\r\n", ','},
      {"1 2 3\n4 5 6\n", {{"1", "2", "3"}, {"4", "5", "6"}}, " ", "\n", '.'},
      {"x\ty\n\n1\t2\n", {{"x", "y"}, {"", ""}, {"1", "2"}}, "\t", "\n", ','},
      {"1.5\t2\n", {{"1.5", "2"}}, "\t", "\n", '.'},
      {"h\n1.5\n2\n", {{"h"}, {"1.5"}, {"2"}}, "\t", "\n", '.'},
      {"a,b\n1.5,2.5\n3,4\n", {{"a", "b"}, {"1.5", "2.5"}, {"3", "4"}}, ",", "\n", '.'},  // "," is never decimal
      {"a;b,c d\n1\n", {{"a", "b,c d"}, {"1", ""}}, ";", "\n", '.'},
      {"a\tb\n1\t2\t3\n4", {{"a", "b"}, {"1", "2"}, {"4", ""}}, "\t", "\n", ','},  // extra parts dropped
      {"a\rb\n", {{"a\rb"}}, "\t", "\n", '.'},  // a lone CR is no line separator
  };
  for (const Case& c : cases) {
    // With detection on, the separator arguments are left empty and the result names the ones
    // found.
    const auto table = cm::ParseTable(c.text, true, "", "");
    ASSERT_TRUE(table) << c.text;
    EXPECT_EQ(table->rows, c.rows) << c.text;
    EXPECT_EQ(table->columns, c.rows[0].size()) << c.text;
    EXPECT_EQ(table->columnSeparator, c.column) << c.text;
    EXPECT_EQ(table->lineSeparator, c.line) << c.text;
    EXPECT_EQ(table->decimal, c.decimal) << c.text;
  }
}

TEST(ColumnmillTableImport, GivenSeparatorsAndTextsWithoutLines) {
  const auto table = cm::ParseTable("1;2\r3;4\r", false, ";", "\r");
  // A lone CR separates lines when it is given explicitly, although detection does not consider
  // it.
  ASSERT_TRUE(table);
  EXPECT_EQ(table->rows, (Rows{{"1", "2"}, {"3", "4"}}));
  EXPECT_EQ(table->decimal, '.');
  // A text that never contains the line separator is refused rather than read as a single row; an
  // empty line separator is refused too.
  EXPECT_FALSE(cm::ParseTable("1;2\n3;4\n", false, ";", "\r\n"));
  EXPECT_FALSE(cm::ParseTable("1\t2", true, "", ""));
  EXPECT_FALSE(cm::ParseTable("", true, "", ""));
  EXPECT_FALSE(cm::ParseTable("1\n", false, "\t", ""));
}

TEST(ColumnmillTableSeparators, ComboItems) {
  // The code text matters for the "other" items alone, so the malformed "9x" does no harm beside
  // the tab item.
  EXPECT_EQ(cm::ColumnSeparator(cm::kColumnTab, "9x"), "\t");
  EXPECT_EQ(cm::ColumnSeparator(cm::kColumnSpace, ""), " ");
  EXPECT_EQ(cm::ColumnSeparator(cm::kColumnOther, "124"), "|");
  EXPECT_EQ(cm::LineSeparator(cm::kLineOther, " 30"), "\x1e");
  EXPECT_EQ(cm::LineSeparator(cm::kLineCrLf, ""), "\r\n");
  // 0 and 128 lie just outside the accepted codes, and 1e400 is beyond the range of a double. A
  // refused code yields an empty optional, not an empty separator.
  for (const char* refused : {"0", "", "abc", "128", "-9", "1e400"}) {
    EXPECT_FALSE(cm::ColumnSeparator(cm::kColumnOther, refused)) << refused;
    EXPECT_FALSE(cm::LineSeparator(cm::kLineOther, refused)) << refused;
  }
  EXPECT_EQ(cm::ColumnSeparatorItemOf(";"), cm::kColumnSemicolon);
  // A separator without an item of its own gives -1, so a caller can leave the combo box alone.
  EXPECT_EQ(cm::ColumnSeparatorItemOf("|"), -1);
  EXPECT_EQ(cm::LineSeparatorItemOf("\n"), cm::kLineLf);
}

// Cells handed to the converter's list: a number with a decimal comma gets a point, other texts stay.
TEST(ColumnmillTableTransfer, DecimalCommaBecomesAPoint) {
  // Surrounding blanks survive the replacement, as in " 0,5". A text with two commas, or with a
  // suffix as in "1,5k", is not a number and passes unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"4,7", "4.7"},          {"-1,5e3", "-1.5e3"},       {" 0,5", " 0.5"},     {"4.7", "4.7"},
      {"05.03.2021", "05.03.2021"}, {"1,5k", "1,5k"},      {"1,234,5", "1,234,5"}, {"a,b", "a,b"},
      {"", ""},
  };
  for (const auto& [cell, want] : cases) EXPECT_EQ(cm::ListCell(cell), want) << cell;
}

// The converter's output back into a column: rows without output keep their cells; no output at all changes
// nothing and says so.
TEST(ColumnmillTableTransfer, ListOutputFillsTheRowsThatHaveOne) {
  using Cells = std::vector<std::string>;
  // An empty output string means that the row has no result. The return value tells whether at
  // least one cell was written, so output lying wholly beyond the table counts as nothing
  // transferred.
  const struct {
    Cells cells, output, want;
    bool transferred;
  } cases[] = {
      {{"v", "1", "2"}, {"", "-2", "-4"}, {"v", "-2", "-4"}, true},   // header row
      {{"a", "b", "c"}, {"x", "", "z"}, {"x", "b", "z"}, true},       // a gap inside
      {{"a", "b", "c"}, {"x"}, {"x", "b", "c"}, true},                // a shorter list
      {{"a"}, {"x", "y"}, {"x"}, true},                               // a longer list
      {{"a", "b"}, {"", ""}, {"a", "b"}, false},
      {{"a", "b"}, {}, {"a", "b"}, false},
      {{"a"}, {"", "y"}, {"a"}, false},  // output only beyond the table
  };
  for (const auto& c : cases) {
    // The merge works in place, so each case needs its own copy.
    Cells cells = c.cells;
    EXPECT_EQ(cm::MergeListOutput(cells, c.output), c.transferred) << c.cells[0] << " " << c.output.size();
    EXPECT_EQ(cells, c.want) << c.cells[0] << " " << c.output.size();
  }
}

TEST(ColumnmillTableExport, CellsOrderAndDecimals) {
  const Rows table{{"1.5", "2"}};
  // The two characters are the decimal mark of the cells and the one to write; the final 0 means
  // no splitting.
  cm::TableExport settings{"\t", "\n", '.', ',', 0};
  const std::vector<int> order{0, 1};
  EXPECT_EQ(cm::ExportTableBlocks(table, order, std::vector<bool>{true, true}, settings),
            std::vector<std::string>{"1,5\t2\n"});
  EXPECT_EQ(cm::ExportTableBlocks(table, order, std::vector<bool>{true, false}, settings),
            std::vector<std::string>{"1,5\n"});
  EXPECT_EQ(cm::ExportTableBlocks(table, std::vector<int>{1, 0}, std::vector<bool>{true, true}, settings),
            std::vector<std::string>{"2\t1,5\n"});
  // Empty cells at the end of a row lose their separators, those before a filled cell keep them:
  // the rows become "a", an empty line and ";b".
  EXPECT_EQ(cm::ExportTableBlocks(Rows{{"a", "", ""}, {"", "", ""}, {"", "b", ""}}, std::vector<int>{0, 1, 2},
                                  std::vector<bool>{true, true, true}, {";", "\r\n", '.', '.', 0}),
            std::vector<std::string>{"a\r\n\r\n;b\r\n"});
  EXPECT_EQ(cm::ExportCell("1.234.5", '.', ','), "1.234.5");  // only a single decimal mark is replaced
  EXPECT_EQ(cm::ExportColumnText(Rows{{"x", "1,5"}, {"y", "2"}}, 1, true, "\r\n", ',', '.'), "1.5\r\n2\r\n");
  // A disabled column still gives one empty line per row, so the line count matches the table.
  EXPECT_EQ(cm::ExportColumnText(Rows{{"x", "1,5"}, {"y", "2"}}, 1, false, "\n", ',', '.'), "\n\n");
}

TEST(ColumnmillTableExport, SplitBlocks) {
  const Rows table(25000, std::vector<std::string>{"v"});
  const std::vector<std::string> blocks =
      cm::ExportTableBlocks(table, std::vector<int>{0}, std::vector<bool>{true}, {"\t", "\n", '.', '.', 10000});
  std::vector<long> lines;
  for (const std::string& block : blocks) lines.push_back(std::count(block.begin(), block.end(), '\n'));
  // The first block takes one row more than asked and the second 100 more; 10001 + 10100 leaves
  // 4899 for the last.
  EXPECT_EQ(lines, (std::vector<long>{10001, 10100, 4899}));
  // An empty table still gives one block, which is empty.
  EXPECT_EQ(cm::ExportTableBlocks(Rows{}, std::vector<int>{}, std::vector<bool>{}, {"\t", "\n", '.', '.', 10}),
            std::vector<std::string>{""});
}

TEST(ColumnmillTableExport, SplitRowsOfTheComboText) {
  // 0 means no splitting, while an empty optional means the text was refused. Fractions are cut,
  // negative numbers count as 0, and huge ones are capped at 1e15.
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {"∞", 0},     {" ∞ ", 0},         {"10000", 10000},     {"2.9", 2},          {"2,9", 2},
      {"0", 0},     {"-5", 0},          {"", 0},              {"1e300", 1000000000000000},
      {"lots", {}}, {"1,5k", {}},       {"2k2", {}},          {"∞5", {}},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(cm::SplitRows(text), rows) << text;
}
