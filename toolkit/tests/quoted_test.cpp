#include <gtest/gtest.h>

#include <string>

#include "quoted.h"

namespace {

TEST(QuotedInput, AShortHeadOfTheFirstLine) {
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"4x7", "4x7"},
      {"", ""},
      {std::string(40, '9'), std::string(40, '9')},
      {std::string(41, '9'), std::string(40, '9') + "…"},
      {std::string(5000, '9'), std::string(40, '9') + "…"},
      {"4x7\n" + std::string(5000, '1'), "4x7…"},
      {"4x7\r\nmore", "4x7…"},
      {"4x7\n", "4x7"},  // a line break that only ends the text leaves nothing out
      {"4x7\r\n\n", "4x7"},
      {"\nsecond", "…"},
      {std::string(45, 'x') + "\n", std::string(40, 'x') + "…"},
      {"4\t7", "4 7"},
      // characters, not bytes: a "µ" is not cut in half
      {"µ" + std::string(60, 'x'), "µ" + std::string(39, 'x') + "…"},
      {std::string(39, 'x') + "µµ", std::string(39, 'x') + "µ…"},
      // invalid UTF-8 (a Latin-1 "ä", a cut "µ") and a zero byte become U+FFFD
      {"4\xE4" "7", "4\xEF\xBF\xBD" "7"},
      {"47\xC2", "47\xEF\xBF\xBD"},
      {std::string("4\0" "7", 3), "4\xEF\xBF\xBD" "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 50));
    EXPECT_EQ(tk::QuotedInput(c.text), c.quoted);
  }
  EXPECT_EQ(tk::QuotedInput("abcdef", 3), "abc…");
}

}  // namespace
