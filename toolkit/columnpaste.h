// Loads a one-column list of numbers from the clipboard text into a list view.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbertext.h"

namespace tk {

// The controls the paste works on and the texts it shows.
struct ColumnPaste {
  int window = 0;          // its drawing is frozen while the list fills
  int list = 118;          // column 0 receives the values; column 1 is the output column
  int convertButton = 115; // disabled while loading, enabled when rows were loaded
  int copyButton = 116;    // disabled while loading
  int statusLabel = 119;   // emptied
  int decimals = 120;      // its state is the number of decimals of the values
  std::string caption = "Temperatur sensors";
  std::string outputTitle = "Output [T/U/(R)]";
  int outputWidth = 120;
  std::string emptyText = "Clipboard is empty!";
  std::string oneColumnText = "Only one-column data may be used. I'm trying to extract the 1st column.";
  std::string noValueText = "It seems, no valid resistor values are stored in clipbord.";
};

// Reads the first column of a line: its value, or nothing when the text is no number of the list's kind.
using CellReader = std::optional<double> (*)(std::string_view);

// The rows a clipboard text gives: one per line, the value of the line's first column (the text before a TAB)
// written with `decimals` decimals; a line that `read` refuses gives a row 0. By default a line is read as a
// plain number typed by a user ("," or "." as decimal point, the whole column one number).
// Lines end with CR LF when the text holds one, else CR when it holds one, else LF; a final line without a line
// end counts when it is not empty.
struct ColumnRows {
  std::vector<std::string> rows;
  bool noValue = false;          // one of the lines is refused or reads as 0
  bool firstLineHasTab = false;  // more than one column: only the first is taken
};
ColumnRows SplitColumnText(std::string_view text, int decimals, CellReader read = vt::ReadTypedNumber);
// The same with each row's value written by `write`.
using CellWriter = std::string (*)(double);
ColumnRows SplitColumnText(std::string_view text, CellWriter write, CellReader read);

// Replaces the rows of the list with the clipboard's values; returns 0.
int PasteColumnFromClipboard(const ColumnPaste& p = {});

}  // namespace tk
