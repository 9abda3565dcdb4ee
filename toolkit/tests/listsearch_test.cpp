/*
 * Checks the substring search that ignores case for characters below U+0100, on short pairs and on
 * one long text.
 */
#include <gtest/gtest.h>

#include <string>

#include "listsearch.h"

namespace {

// "×" (U+00D7) and "÷" (U+00F7) lie 32 apart like a letter pair but must not fold. Invalid bytes
// match only themselves, and an empty key matches nothing.
TEST(ContainsFolded, SubstringWithoutCaseBelow256) {
  struct Case { const char* text; const char* key; bool match; };
  const Case cases[] = {
      {"Kupfer", "cu", false},          {"Cu-Ni", "cu", true},           {"Glas", "LA", true},
      {"Epsilon", "PS", true},          {"Psi", "ps", true},             {"Beta", "ta", true},
      {"Transformatoröl", "ÖL", true},  {"ÄQUIV", "äq", true},           {"×", "÷", false},
      {"Σσς", "σ", true},               {"Σ", "σ", false},               {"abc", "abcd", false},
      {"", "a", false},                 {"abc", "", false},              {"1A", "1a", true},
      {"x\xff", "\xff", true},          {"x\xff", "\xdf", false},        {"\xc3", "\xc3\xa3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::ContainsFolded(c.text, c.key), c.match) << c.text << " / " << c.key;
}

// Nearly every start position agrees for 50 characters and fails at the last. With "B" appended
// the match starts at 19950.
TEST(ContainsFolded, FindsKeyAtTheEndOfALongText) {
  const std::string text(20000, 'a');
  EXPECT_FALSE(tk::ContainsFolded(text, std::string(50, 'a') + "b"));
  EXPECT_TRUE(tk::ContainsFolded(text + "B", std::string(50, 'a') + "b"));
}

}  // namespace
