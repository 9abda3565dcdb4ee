/*
 * Cuts a list text into lines and turns the well-formed ones into entries, dropping the others
 * without a report.
 */
#include "listfile.h"

namespace launcher {

bool IsSafeName(std::string_view name) {
  if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
  for (unsigned char ch : name)
    if (ch < 0x20 || ch == 0x7F) return false;
  return true;
}

namespace {
void TakeLine(std::string_view line, std::vector<ListEntry>& out) {
  const size_t t1 = line.find('\t');
  if (t1 == std::string_view::npos) return;
  const size_t t2 = line.find('\t', t1 + 1);
  if (t2 == std::string_view::npos || line.find('\t', t2 + 1) != std::string_view::npos) return;
  // Fields may be empty: a line of two TABs alone still becomes an entry, as IsSafeName accepts an
  // empty name.
  ListEntry e{std::string(line.substr(0, t1)), std::string(line.substr(t1 + 1, t2 - t1 - 1)),
              std::string(line.substr(t2 + 1))};
  if (IsSafeName(e.name)) out.push_back(std::move(e));
}
}  // namespace

std::vector<ListEntry> ParseListFile(std::string_view text) {
  std::vector<ListEntry> out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      TakeLine(text.substr(start), out);
      break;
    }
    TakeLine(text.substr(start, end - start), out);
    start = end + 1;
    // In "a\r\nb" the CR is at 1, so start moves from 2 on to 3, past the LF.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return out;
}

}  // namespace launcher
