/*
 * Cuts clipboard text into line views over an owned copy, and appends column cells to an export
 * text. Import settles the decimal separator from the first line before the split converts commas.
 */
#include "columnmill_list_calc.h"

#include <algorithm>

namespace columnmill {

namespace {

std::string_view LineSeparatorOf(std::string_view text) {
  return text.find("\r\n") != std::string_view::npos ? "\r\n"
         : text.find('\r') != std::string_view::npos  ? "\r"
                                                      : "\n";
}

}  // namespace

ImportedLines SplitImportText(std::string_view text, std::string& decimalSeparator) {
  const std::string_view first = text.substr(0, text.find(LineSeparatorOf(text)));
  const auto count = [&](char c) { return std::count(first.begin(), first.end(), c); };
  // "1,234,567.8" has two commas and one point, so the point is chosen; a line with neither count
  // at one decides nothing.
  if (count(',') == 1) {
    decimalSeparator = ",";
  } else if (count('.') == 1) {
    decimalSeparator = ".";
  }
  return SplitListLines(text, decimalSeparator == ",");
}

ImportedLines SplitListLines(std::string_view text, bool commaToPoint) {
  ImportedLines result;
  const std::string_view separator = LineSeparatorOf(text);
  result.text.assign(text);
  if (commaToPoint) std::replace(result.text.begin(), result.text.end(), ',', '.');
  // The views are taken only after the commas are replaced, when the text is final.
  const std::string_view all = result.text;
  size_t start = 0;
  while (start < all.size()) {
    const size_t end = all.find(separator, start);
    if (end == std::string_view::npos) {
      result.lines.push_back(all.substr(start));
      break;
    }
    result.lines.push_back(all.substr(start, end - start));
    start = end + separator.size();
  }
  return result;
}

void AppendExportLine(std::string& out, std::string_view cell, bool comma) {
  const size_t begin = out.size();
  out.append(cell);
  // Replacing from begin leaves the lines already in out untouched.
  if (comma) std::replace(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(), '.', ',');
  out += '\n';
}

}  // namespace columnmill
