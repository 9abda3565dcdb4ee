/*
 * Checks the letter table by code point rather than by look, since several Greek letters have
 * twins elsewhere in Unicode. CodePoints turns the UTF-8 strings into numbers that the tests
 * compare with the Greek block.
 */
#include <gtest/gtest.h>

#include <string>

#include "lettertable_calc.h"

namespace {

using namespace lettertable;

// The code points of UTF-8 text.
std::u32string CodePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The first byte gives the length, and each further byte adds six bits. For "α", bytes CE B1,
    // n is 2 and the mask 0x1F, so 0x0E shifted by six plus 0x31 gives 0x3B1. The text must be
    // valid UTF-8, as nothing checks for a cut sequence.
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(v);
    i += n;
  }
  return out;
}

TEST(Letters, RowsCopyCapitalSmallAndVariant) {
  struct Case { int row; const char* letters; };
  // Rows -1 and 24 lie just outside the table on either side.
  const Case cases[] = {{0, "Αα"}, {1, "Ββϐ"}, {11, "Μμ"}, {17, "Σσς"}, {20, "Φφϕ"}, {23, "Ωω"}, {-1, ""}, {24, ""}};
  for (const auto& c : cases) EXPECT_EQ(LettersOf(c.row), c.letters) << c.row;
}

TEST(Letters, AlphabetInOrderWithTheNamedCodePoints) {
  char32_t capital = 0x391, small = 0x3B1;
  for (const GreekLetter& l : kLetters) {
    if (capital == 0x3A2) ++capital;  // no capital final sigma
    // 0x3C2 is the final sigma, which the table holds as the variant of row 17, so the small
    // letters go on at 0x3C3.
    if (small == 0x3C2) ++small;
    EXPECT_EQ(CodePoints(l.capital), std::u32string(1, capital++)) << l.name;
    EXPECT_EQ(CodePoints(l.small), std::u32string(1, small++)) << l.name;
  }
  const std::pair<int, char32_t> variants[] = {{1, 0x3D0}, {4, 0x3F5}, {7, 0x3D1}, {9, 0x3F0},
                                               {15, 0x3D6}, {16, 0x3F1}, {17, 0x3C2}, {20, 0x3D5}};
  int withVariant = 0;
  // The count catches a variant in a row that the list above does not name.
  for (const GreekLetter& l : kLetters) withVariant += *l.variant != 0;
  EXPECT_EQ(withVariant, 8);
  for (const auto& [row, cp] : variants) EXPECT_EQ(CodePoints(kLetters[row].variant), std::u32string(1, cp));
  EXPECT_STREQ(kLetters[8].name, "Jota");
  EXPECT_STREQ(kLetters[19].name, "Ypsilon");
}

TEST(Notice, ArgumentVector) {
  EXPECT_EQ(NoticeArguments(),
            (std::vector<std::string>{"notify-send", "Application: lettertable", "All Characters are taken to clipboard.",
                                      "--icon=dialog-information", "--urgency=normal", "--expire-time=5000"}));
}

}  // namespace
