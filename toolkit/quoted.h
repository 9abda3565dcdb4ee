// User text (a field, the clipboard, a file) as a message quotes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tk {

inline constexpr std::size_t kQuotedCharacters = 40;

// The head of `text` for a message: its first line, at most `characters` characters (code points), followed by
// "…" when anything was left out. Invalid UTF-8 becomes U+FFFD and other control characters a blank, so the
// result is always valid, single-line UTF-8.
std::string QuotedInput(std::string_view text, std::size_t characters = kQuotedCharacters);

}  // namespace tk
