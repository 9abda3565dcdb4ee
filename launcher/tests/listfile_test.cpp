/*
 * Feeds strings straight to ParseListFile and compares the entries it returns, flattened by Show,
 * with the expected ones. The case table covers field counts, line ends and rejected names, and a
 * second test covers the order of entries. The last test pins the pixel positions of the buttons.
 */
#include <gtest/gtest.h>

#include "listfile.h"

namespace {

using namespace std::string_literals;
using launcher::ListEntry;
using launcher::ParseListFile;

// Joins the entries into one string, so that a single comparison covers count, order and all three
// fields; no entries give "".
std::string Show(const std::vector<ListEntry>& v) {
  std::string r;
  for (const auto& e : v) r += "[" + e.name + "|" + e.label + "|" + e.tooltip + "]";
  return r;
}

TEST(ListFile, LinesAndFields) {
  struct Case {
    std::string text;
    std::string entries;
  } cases[] = {
      {"a\tA\ttip a\n", "[a|A|tip a]"},
      {"a\tA\n", ""},                                  // one TAB
      {"a\tA\tt\tx\n", ""},                            // three TABs
      {"\n\n[Modules]\n# comment\n", ""},
      {"\t\t\n", "[||]"},                              // empty fields
      {" a\t A \t t \n", "[ a| A | t ]"},              // blanks stay
      {"a\tA\tx\nb\tB\ty", "[a|A|x][b|B|y]"},          // unterminated last line
      {"a\tA\tx\rb\tB\ty\r", "[a|A|x][b|B|y]"},        // CR
      {"a\tA\tx\r\nb\tB\ty\r\n", "[a|A|x][b|B|y]"},    // CR LF
      {"a\tA\tx\r\n\r\nb\tB\ty\n\r", "[a|A|x][b|B|y]"},  // empty lines between, LF CR is two ends
      {"a\tA\tx\r\r\nb\tB\ty", "[a|A|x][b|B|y]"},
      {"ohm\tÖhm µ\tTip äöü\n", "[ohm|Öhm µ|Tip äöü]"},
      {"", ""},
      {"\t", ""},
      // Names that would leave the Modules folder give no entry.
      {"../x\tA\tt\n", ""},
      {"sub/x\tA\tt\n", ""},
      {"..\tA\tt\n", ""},
      {"a..b\tA\tt\n", ""},
      {std::string("a\x01z\tA\tt\n"), ""},
      {std::string("a\x7fz\tA\tt\n"), ""},
      {"bad\0x\tA\tt\nok\tB\tu\n"s, "[ok|B|u]"},
      {".\tDot\tt\n", "[.|Dot|t]"},
      // Label and tooltip are free text.
      {"a\tA/B ..\t1/2\n", "[a|A/B ..|1/2]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(ParseListFile(c.text)), c.entries) << "input: " << c.text;
}

TEST(ListFile, FileOrderIsKept) {
  std::string text;
  // The numbers are not padded, so sorting by name would show up: "m10" would come before "m2".
  for (int i = 0; i < 30; ++i) text += "m" + std::to_string(i) + "\tL\tT\n";
  const auto v = ParseListFile(text);
  // Stops here on a wrong count, because the loop below indexes v[0] to v[29].
  ASSERT_EQ(v.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(v[i].name, "m" + std::to_string(i));
}

TEST(ListFile, Geometry) {
  // One button takes 65 pixels after a margin of 5: 5 + 9 * 65 = 590 and 5 + 10 * 65 = 655.
  EXPECT_EQ(launcher::ButtonY(0), 5);
  EXPECT_EQ(launcher::ButtonY(9), 590);
  EXPECT_EQ(launcher::InnerHeight(10), 655);
  EXPECT_EQ(launcher::InnerHeight(0), 5);
}

}  // namespace
