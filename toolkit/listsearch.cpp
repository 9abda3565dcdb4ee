/*
 * Finds a key inside a text by decoding both from UTF-8 into case-folded code points and sliding
 * the key along the text, so whole characters are compared instead of bytes.
 */
#include "listsearch.h"

#include <cstdint>
#include <vector>

namespace tk {

namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself (0xDC00 + byte), so it
// only ever equals the same byte.
std::vector<uint32_t> FoldedCodePoints(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xDC00 + b;
    size_t len = 1;
    size_t need = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
    if (b < 0x80) {
      cp = b;
    } else if (need > 1 && i + need <= s.size()) {
      uint32_t v = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
      bool ok = true;
      for (size_t k = 1; k < need; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) { ok = false; break; }
        // Each continuation byte adds six bits: C3 84 starts with 3 and becomes 3 * 64 + 4 = 0xC4.
        v = (v << 6) | (c & 0x3F);
      }
      const uint32_t least = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
      if (ok && v >= least && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
        cp = v;
        len = need;
      }
    }
    // 0xD7 is the multiplication sign, not a letter, so it stays; 0xC4 folds to 0xE4.
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) cp += 32;
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace

bool ContainsFolded(std::string_view text, std::string_view key) {
  if (key.empty() || text.empty()) return false;
  const std::vector<uint32_t> t = FoldedCodePoints(text);
  const std::vector<uint32_t> k = FoldedCodePoints(key);
  if (k.size() > t.size()) return false;
  for (size_t i = 0; i + k.size() <= t.size(); ++i) {
    size_t j = 0;
    while (j < k.size() && t[i + j] == k[j]) ++j;
    if (j == k.size()) return true;
  }
  return false;
}

}  // namespace tk
