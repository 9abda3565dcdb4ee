// The launcher's list files: one entry per line, name TAB label TAB tooltip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

struct ListEntry {
  std::string name;     // base name of the program: Modules/<name>X64, Modules/Pics/<name>.png
  std::string label;    // button text
  std::string tooltip;  // button tooltip
};

// Reads every line (ended by LF, CR or CR LF; a last line without end mark counts) that holds exactly two TABs.
// Fields are kept as they stand. A line whose name would lead out of the Modules folder gives no entry.
std::vector<ListEntry> ParseListFile(std::string_view text);

// True when "Modules/" + name + "X64" stays a file name inside Modules/: no "/", no "..", no control character.
bool IsSafeName(std::string_view name);

// Place of the i-th button (0-based) in its scroll area and the inner height for n buttons.
constexpr int kButtonX = 2, kButtonW = 120, kButtonH = 60, kButtonStep = 65;
constexpr int ButtonY(int i) { return 5 + kButtonStep * i; }
constexpr int InnerHeight(int n) { return 5 + kButtonStep * n; }

}  // namespace launcher
