// Field texts of rolloff: the passive value text, the plain numbers of the active and allpass tabs, and what
// they feed: the passive solution, the response diagram, the stage list and the allpass. The first byte picks
// parts, type, characteristic and order; the rest is split at TABs into up to four field texts.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rolloff_calc.h"

using namespace rolloff;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Parts parts = (data[0] & 1) ? Parts::LR : Parts::CR;
  const PassType type = (data[0] & 2) ? PassType::HighPass : PassType::LowPass;
  const Character ch = static_cast<Character>((data[0] >> 2) & 3);
  const int order = 2 + (data[0] >> 4) % 9;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::array<std::string, 4> fields;
  size_t start = 0;
  for (std::string& f : fields) {
    const size_t tab = text.find('\t', start);
    f = std::string(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }

  const double r = ReadPassiveValue(fields[0]), x = ReadPassiveValue(fields[1]), f = ReadPassiveValue(fields[2]);
  for (Solve s : {Solve::Impedance, Solve::Reactive, Solve::Frequency}) {
    double result = 0;
    if (SolvePassive(parts, s, r, x, f, result)) {
      if (!std::isfinite(result)) __builtin_trap();
      ShowPassive(s, result);
    }
  }
  Response response;
  if (ComputeResponse(parts, type, r, x, 1, 10000000, response)) {
    if (response.dBspan <= 0 || response.decades < 1) __builtin_trap();
    const DiagramScale scale{&response, 287, 267};
    for (const ResponsePoint& p : response.points)
      if (!std::isfinite(p.dB) || !std::isfinite(scale.X(p.f)) || !std::isfinite(scale.Y(p.dB))) __builtin_trap();
    ResponseText(response);
  }

  for (const std::string& field : fields) CheckAllowedChars(field, "0123456789.,", 1);
  const auto plain = [](const std::string& field, std::string_view allowed) {
    const std::optional<double> v = ReadPlainField(field, allowed);
    if (v && std::isnan(*v)) __builtin_trap();  // a whole number or nothing
    return v.value_or(0);
  };
  const double pr = plain(fields[0], "0123456789.,"), pc = plain(fields[1], "0123456789.,") * 1e-9;
  const double pf = plain(fields[2], "0123456789.,");
  for (bool high : {false, true})
    if (ActiveStages(ch, order, high, pr, pc, pf, fields[0], fields[1]).size() != static_cast<size_t>(order / 2))
      __builtin_trap();
  bool changed = false;
  const double phi = ClampValue(plain(fields[3], "0123456789.,-"), -179, 179, changed);
  if (std::isfinite(phi) && (phi < -179 || phi > 179)) __builtin_trap();
  AllpassOmegaRC(phi);
  AllpassPhase(Direction::Receded, pr, pc, pf);
  return 0;
}
