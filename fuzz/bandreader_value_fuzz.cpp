// Typed values of the colour-code program: the rings for a value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bandreader_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int rings = data[0] & 1 ? 5 : 4;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bandreader::RingAnalysis a = bandreader::AnalyseValue(text, rings);
  if (a.outcome == bandreader::RingOutcome::kRings) {
    bandreader::RingState s{rings, a.d1, a.d2, a.d3, a.multIndex, 1};
    const std::string value = bandreader::RingsToValue(s);
    // The value the rings show reads back as rings.
    if (bandreader::AnalyseValue(value, rings).outcome != bandreader::RingOutcome::kRings) __builtin_trap();
    bandreader::SmdCodeFromRings(s);
  }
  return 0;
}
