#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "columnmill_list_calc.h"

namespace cm = columnmill;
using Rows = std::vector<std::string>;

TEST(ColumnmillImport, LinesAndDecimalSeparator) {
  struct Case { std::string text, before; Rows lines; std::string after; } cases[] = {
      {"1,5\n2,25\n", "", {"1.5", "2.25"}, ","},
      {"3\n4\n", ",", {"3", "4"}, ","},  // neither line decides: the earlier setting stays
      {"1.5;2\n", ",", {"1.5;2"}, "."},
      {"a\r\n\r\nb", "", {"a", "", "b"}, ""},  // a final line without a line end is kept
      {"1\n\n2\n", "", {"1", "", "2"}, ""},
      {"1\r2\r", "", {"1", "2"}, ""},
      {"1,2,3\n", "", {"1,2,3"}, ""},
      {"7", "", {"7"}, ""},
      {"\n", "", {""}, ""},
  };
  for (const Case& c : cases) {
    std::string separator = c.before;
    const cm::ImportedLines got = cm::SplitImportText(c.text, separator);
    EXPECT_EQ(Rows(got.lines.begin(), got.lines.end()), c.lines) << c.text;
    EXPECT_EQ(separator, c.after) << c.text;
  }
}

TEST(ColumnmillImport, ColumnPasteLeavesTheDecimalSetting) {
  // A paste into a table column converts commas only by the setting of the last list import.
  const cm::ImportedLines kept = cm::SplitListLines("1,5\r\n2\r\n", false);
  EXPECT_EQ(Rows(kept.lines.begin(), kept.lines.end()), (Rows{"1,5", "2"}));
  const cm::ImportedLines converted = cm::SplitListLines("1.5\r2,5", true);
  EXPECT_EQ(Rows(converted.lines.begin(), converted.lines.end()), (Rows{"1.5", "2.5"}));
}

TEST(ColumnmillImport, ExportLines) {
  std::string out;
  cm::AppendExportLine(out, "1.500000000", true);
  cm::AppendExportLine(out, "2.5", false);
  cm::AppendExportLine(out, "", true);
  EXPECT_EQ(out, "1,500000000\n2.5\n\n");
}
