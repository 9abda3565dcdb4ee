// The field texts of coilwind: its value-text variant, the turns rounding, and the coil and wire calculations
// on whatever values the texts give. Input: up to five field texts separated by line feeds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "coilwind_calc.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Shown(const std::string& s) {
  return s.find("nan") == std::string::npos && s.find("NaN") == std::string::npos &&
         s.find("Infinity") == std::string::npos && s.find("inf") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() < 5) {
    const size_t end = input.find('\n', start);
    fields.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  fields.resize(5);

  double v[5];
  for (int k = 0; k < 5; ++k) {
    coilwind::ReadValue(fields[k], v[k], k);
    Check(std::isfinite(v[k]) && v[k] >= 0);
    const std::string again = coilwind::FormatValue(v[k]);
    Check(Shown(again));
    // What the field shows reads back in the same field to the shown digits.
    const std::optional<double> back = vt::ReadValueText(again, 0, coilwind::kValueText);
    Check(back && std::fabs(*back - v[k]) <= v[k] * 1e-6);
  }
  if (const auto rounded = coilwind::RoundedTurns(fields[2])) Check(Shown(*rounded));

  const coilwind::CoilResult r = coilwind::SolveCoil({v[0], v[1], v[2], v[3], v[4]});
  for (const std::string& s : {r.lText, r.alText, r.nText, r.nmaxText, r.fillText}) Check(Shown(s));
  if (r.message.empty()) Check(!r.nmaxText.empty());

  // The wire window reads the same texts as sizes, turns and resistance per metre: a refused text names its field.
  for (bool rectangular : {false, true}) {
    std::vector<std::string> texts = fields;
    if (rectangular) texts.push_back(fields[0]);
    const coilwind::WireResult w = coilwind::SolveWireTexts(rectangular, texts);
    for (const std::string& s : {w.meanText, w.lengthText, w.resistanceText}) Check(Shown(s));
    Check(w.message.empty() == !w.meanText.empty());
    Check((w.field >= 0) == (w.message == vt::kInvalidCharactersMessage || w.message == coilwind::kNegativeWireValue));
    Check(w.field < static_cast<int>(texts.size()));
  }
  return 0;
}
