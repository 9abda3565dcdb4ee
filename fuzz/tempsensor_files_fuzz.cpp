// The readers of tempsensor's six file kinds. The first byte picks the reader; the rest is the file. A text a
// reader takes must be written back by its writer and read again to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sensorfiles_calc.h"

using namespace tempsensor;

namespace {

template <class T, class Reader, class Writer, class Same>
void RoundTrip(std::string_view text, Reader read, Writer write, Same same) {
  const Read<T> first = read(text);
  if (!first.value) {
    if (first.message.empty()) __builtin_trap();  // every refusal of a file says why
    return;
  }
  const Read<T> again = read(write(*first.value));
  if (!again.value || !same(*first.value, *again.value)) __builtin_trap();
}

bool SameShh(const ShhCoefficients& x, const ShhCoefficients& y) {
  return x.a == y.a && x.b == y.b && x.a2 == y.a2 && x.c == y.c;
}
bool SamePrt(const PrtCoefficients& x, const PrtCoefficients& y) { return x.r0 == y.r0 && x.a == y.a && x.b == y.b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!TextProblem(text).empty()) return 0;  // the window refuses such files before a reader sees them
  switch (data[0] % 6) {
    case 0: RoundTrip<ShhCoefficients>(text, ReadShhcoFile, WriteShhCoefficients, SameShh); break;
    case 1:
      RoundTrip<ShhCalibration>(text, ReadShhcsFile, WriteShhCalibration,
                                [](const ShhCalibration& x, const ShhCalibration& y) { return x == y; });
      break;
    case 2: RoundTrip<PrtCoefficients>(text, ReadPtxcoFile, WritePrtCoefficients, SamePrt); break;
    case 3:
      RoundTrip<PrtCalibration>(text, ReadPtxcsFile, WritePrtCalibration,
                                [](const PrtCalibration& x, const PrtCalibration& y) {
                                  return x.rows == y.rows && (x.type == y.type || x.type.find('\r') != std::string::npos);
                                });
      break;
    case 4:
      RoundTrip<PolyCoefficients>(text, ReadPlgcoFile, WritePolyCoefficientsFile,
                                  [](const PolyCoefficients& x, const PolyCoefficients& y) { return x == y; });
      break;
    case 5:
      RoundTrip<PolySet>(text, ReadPolySetFile, WritePolySet, [](const PolySet& x, const PolySet& y) {
        return x.form == y.form && x.ticked == y.ticked && x.coefficients == y.coefficients && x.offset == y.offset &&
               x.offsetTicked == y.offsetTicked && x.x == y.x && x.t == y.t;
      });
      break;
  }
  return 0;
}
