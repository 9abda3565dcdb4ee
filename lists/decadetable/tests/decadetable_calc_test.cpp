/*
 * Checks the table's texts, tints and tooltip as plain values, with no window open. The rows are
 * picked at the edges where a series ends or the table itself stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decadetable_calc.h"

namespace {

using namespace decadetable;
using Row = std::vector<std::string>;

TEST(TableRow, SeriesSideBySide) {
  struct Case { int row; Row cells; };
  // Row 6 is the first past E6, row 23 the last of E24 and row 96 the first past E96; 192 and -1
  // lie outside and give no cells at all.
  const Case cases[] = {
      {0, {"1.", "1.0", "1.0", "1.0", "1.00", "1.00", "1.00"}},
      {6, {"7.", "", "3.3", "1.8", "1.33", "1.15", "1.07"}},
      {23, {"24.", "", "", "9.1", "3.01", "1.74", "1.32"}},
      {96, {"97.", "", "", "", "", "", "3.16"}},
      {185, {"186.", "", "", "", "", "", "9.20"}},
      {191, {"192.", "", "", "", "", "", "9.88"}},
      {192, {}},
      {-1, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TableRow(c.row), c.cells) << c.row;
}

TEST(CellBackground, ByColumnWhereAValueStands) {
  struct Case { int row, column; int64_t back; };
  // The pairs {5, 1} and {6, 1} straddle the end of E6, {95, 5} and {96, 5} that of E96. {192, 0}
  // shows that the row check also covers the number column.
  const Case cases[] = {
      {0, 0, 0xFFFFE6},   {191, 0, 0xFFFFE6}, {0, 1, 0xFAFAFA},  {0, 2, 0xEBEBEB}, {0, 3, 0xFAFAFA},
      {0, 4, 0xEBEBEB},   {0, 5, 0xFAFAFA},   {0, 6, 0xEBEBEB},  {5, 1, 0xFAFAFA}, {6, 1, -1},
      {95, 5, 0xFAFAFA},  {96, 5, -1},        {191, 6, 0xEBEBEB}, {0, 7, -1},      {192, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CellBackground(c.row, c.column), c.back) << c.row << "," << c.column;
}

TEST(ToleranceText, OneLinePerSeries) {
  EXPECT_EQ(ToleranceText(), "Std.-Toleranz:\nE6= 20% \n E12= 10% \n E24= 5% \n E48= 2% \n E96= 1% \n E192= 0.5%");
}

}  // namespace
