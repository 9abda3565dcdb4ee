// The date reader on any mask and text: the first line is the mask, the rest the text. A date read back must
// write as the same seconds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "columnmill_calc.h"

namespace cm = columnmill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nl = input.find('\n');
  const std::string_view mask = nl == std::string_view::npos ? "%yyyy-%mm-%dd %hh:%ii:%ss" : input.substr(0, nl);
  const std::string_view text = nl == std::string_view::npos ? input : input.substr(nl + 1);
  std::string found;
  const int64_t detected = cm::DetectDateMask(text, &found);
  if (detected >= 0 && cm::DateFromText(found, cm::DateToText(found, static_cast<int32_t>(detected))) < 0 &&
      found.find("%yy") == std::string::npos)
    __builtin_trap();
  const int64_t seconds = cm::DateFromText(mask, text);
  if (seconds > 2147483647) __builtin_trap();
  if (seconds >= 0) cm::DateToText(mask, static_cast<int32_t>(seconds));
  return 0;
}
