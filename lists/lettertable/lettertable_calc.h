// The Greek letter table: the 24 letters with their German names, and the desktop notice of a copy.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lettertable {

struct GreekLetter {
  const char* name;
  const char* capital;
  const char* small;
  const char* variant;  // "" where there is none
};

extern const std::array<GreekLetter, 24> kLetters;

// The text a double click puts on the clipboard: capital + small + variant of the row; "" outside the table.
std::string LettersOf(int row);

// The argument vector of the desktop notice after a copy.
std::vector<std::string> NoticeArguments();

}  // namespace lettertable
