/*
 * Walks the repaired text one code point at a time and stops at the first line break or at the
 * character limit.
 */
#include "quoted.h"

#include <glib.h>

namespace tk {

std::string QuotedInput(std::string_view text, std::size_t characters) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out;
  bool cut = false;
  std::size_t count = 0;
  for (const gchar* p = valid; *p != '\0'; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    // Checked before copying: with a limit of 3, "abcd" stops at d and gives "abc…", while "abc\n"
    // stays "abc".
    if (c == '\n' || c == '\r' || count == characters) {
      // Line breaks that only end the text leave nothing out.
      const gchar* rest = p;
      while (*rest == '\n' || *rest == '\r') ++rest;
      cut = *rest != '\0';
      break;
    }
    if (c < 0x20 || c == 0x7F) out += ' ';
    else out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    ++count;
  }
  g_free(valid);
  if (cut) out += "…";
  return out;
}

}  // namespace tk
