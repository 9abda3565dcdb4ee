// The clipboard list text of the converter: import into lines and export of a column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace columnmill {

// Clipboard list text split into lines. Lines end with CR LF when the text holds one, else CR when it holds
// one, else LF; a non-empty final line without a line end is kept. The first line decides the decimal separator
// when it holds exactly one "," (then ",") or else exactly one "." (then "."); otherwise decimalSeparator keeps
// its value. With "," every comma of the text becomes a point. The lines view into `text`.
struct ImportedLines {
  std::string text;
  std::vector<std::string_view> lines;
};
ImportedLines SplitImportText(std::string_view text, std::string& decimalSeparator);
// The same split without deciding the decimal separator: with commaToPoint every comma becomes a point.
ImportedLines SplitListLines(std::string_view text, bool commaToPoint);

// One exported line: the cell with "." turned into "," when comma is set, then LF.
void AppendExportLine(std::string& out, std::string_view cell, bool comma);

}  // namespace columnmill
