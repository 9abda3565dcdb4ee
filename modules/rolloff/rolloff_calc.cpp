/*
 * Computes first-order RC and RL filters and their sampled response, the parts of multi-stage
 * active filters and the phase of a first-order allpass. ComputeResponse runs through
 * ResponseFrequencies, takes a level from Level for each frequency in range and lets AxisLimits
 * choose the scale; DiagramScale then maps the finished Response to pixels. ActiveStages scales
 * one row of the coefficient table by the entered part and frequency. AllpassPhase and
 * AllpassOmegaRC are the two directions of one relation. Apart from constant tables nothing is
 * kept between calls.
 */
#include "rolloff_calc.h"

#include <algorithm>
#include <cmath>

#include "valuetext.h"

namespace rolloff {

double ReadPassiveValue(std::string_view text, int control) {
  double value = 0;
  vt::NormalizeSIValue(text, value, 0, control);
  return value;
}

bool SolvePassive(Parts parts, Solve solve, double r, double x, double f, double& result) {
  // Negating the whole condition also turns NaN away, since NaN fails every comparison.
  if (!(r > 0 && x > 0 && f > 0)) return false;
  const bool cr = parts == Parts::CR;
  double out = 0;
  // Each formula is 2πf·RC = 1 or 2πf·L/R = 1 solved for one quantity. With r = 4700 and x =
  // 6.8e-9 the CR frequency is 1 / (2π · 3.196e-5) = 4979.8 Hz.
  switch (solve) {
    case Solve::Impedance: out = cr ? 1 / (kTwoPi * f * x) : kTwoPi * f * x; break;
    case Solve::Reactive: out = cr ? 1 / (kTwoPi * f * r) : r / (kTwoPi * f); break;
    case Solve::Frequency: out = cr ? 1 / (kTwoPi * r * x) : r / (kTwoPi * x); break;
  }
  // Extreme inputs can overflow the quotient to infinity; result then keeps the caller's value.
  if (!std::isfinite(out)) return false;
  result = out;
  return true;
}

std::string ShowPassive(Solve solve, double value) {
  // Farads and henries need more decimals than other results: 680 pF is 0.00000000068, which 10
  // decimals would round to a single digit.
  const std::string plain = solve == Solve::Reactive ? vt::WriteNumber(value, 13) : vt::WriteNumber(value);
  double read = 0;
  return vt::LimitDecimals(vt::NormalizeSIValue(plain, read, 0, -1), 4);
}

const std::vector<double>& ResponseFrequencies() {
  static const std::vector<double> table = [] {
    std::vector<double> t;
    for (int k = 0; k <= 70; ++k) {
      // k = 1 gives 1.2589, stored as 1.259, and k = 37 is stored as 5011.87. Whole decades are
      // exact numbers, so limits such as 10 or 1000 include their own point.
      const double v = std::pow(10.0, k / 10.0);
      const int decimals = k < 10 ? 3 : k < 50 ? 2 : k < 60 ? 1 : 0;  // 4 digits below 100
      const double scale = std::pow(10.0, decimals);
      t.push_back(std::round(v * scale) / scale);
    }
    return t;
  }();
  return table;
}

namespace {

// -20·log10|H| of the first-order section; hypot keeps u² from overflowing.
double Level(Parts parts, PassType type, double r, double x, double f) {
  // u is the frequency relative to the corner. The low pass has |H| = 1 / √(1 + u²), and the high
  // pass is the same with 1 / u. At u = 1 both give -3.01 dB; at u = 10 the low pass gives -20.04
  // dB.
  double u = parts == Parts::CR ? kTwoPi * f * r * x : kTwoPi * f * x / r;
  if (type == PassType::HighPass) u = 1 / u;
  return -20 * std::log10(std::hypot(1.0, u));
}

}  // namespace

bool ComputeResponse(Parts parts, PassType type, double r, double x, double lo, double hi, Response& out) {
  if (!(std::isfinite(r) && r > 0 && std::isfinite(x) && x > 0)) return false;
  Response res;
  res.fMin = 1e16;
  res.fMax = -1e16;
  double dBmin = 1e16, dBmax = -1e16;
  for (double f : ResponseFrequencies()) {
    if (f < lo || f > hi) continue;
    const double dB = Level(parts, type, r, x, f);
    // A high pass whose u underflows to 0 gives 1 / u = infinity and a level of -infinity, from
    // which no axis can be made.
    if (!std::isfinite(dB)) return false;
    res.points.push_back({f, dB});
    res.fMin = std::min(res.fMin, f);
    res.fMax = std::max(res.fMax, f);
    dBmin = std::min(dBmin, dB);
    dBmax = std::max(dBmax, dB);
  }
  if (res.points.size() < 2) return false;
  // lround absorbs the rounding error of the logarithms: 10 Hz to 1 MHz is 6 - 1 = 5.
  // DiagramScale::X divides by this number, so 0 is refused.
  res.decades = static_cast<int>(std::lround(std::log10(res.fMax) - std::log10(res.fMin)));
  if (res.decades < 1) return false;
  AxisLimits(dBmin, dBmax, res.dBlow, res.dBhigh);
  res.dBspan = res.dBhigh - res.dBlow;
  out = std::move(res);
  return true;
}

void AxisLimits(double dBmin, double dBmax, int& dBlow, int& dBhigh) {
  // Levels are finite and at most 0 dB; the lowest a double allows is about -6200 dB, so these fit an int.
  const int a = static_cast<int>(std::floor(dBmin));
  // Integer division drops the fraction towards 0: a level of -46.06 gives a = -47, then -47 / 3 =
  // -15 and -45 - 3 = -48. The result is below dBmin even for an exact multiple, as -48 becomes
  // -51.
  dBlow = (a / 3) * 3 - 3;
  const int b = static_cast<int>(std::ceil(dBmax));
  // A highest level just under 0 gives b = 0 and an axis ending at 0. With dBhigh not under dBmax
  // and dBlow below dBmin, the span is at least 3 and can divide in DiagramScale::Y.
  dBhigh = (b / 3) * 3 + (b % 3 != 0 ? 3 : 0);
}

std::string ResponseText(const Response& response) {
  std::string text;
  for (const ResponsePoint& p : response.points) {
    if (!text.empty()) text += '\n';
    text += vt::WriteNumber(p.f) + '\t' + vt::WriteNumber(p.dB);
  }
  return text;
}

double DiagramScale::X(double f) const {
  // The plot starts 48 pixels from the left and is w - 55 wide. For w = 287 and five decades from
  // 10 Hz, 1000 Hz lands at 2 · 232 / 5 + 48 = 140.8.
  return (std::log10(f) - std::log10(response->fMin)) * (w - 55) / response->decades + 48;
}

double DiagramScale::Y(double dB) const {
  // Pixels count downwards, so the level is subtracted from the lower edge. For h = 267, dBlow
  // lands at 232 and dBhigh at 232 - 227 = 5.
  return (h - 35) - (dB - response->dBlow) * (h - 40) / response->dBspan;
}

// ---- active filters ----

namespace {

using Table = std::vector<double>;

// Normalised to the -3 dB frequency; per order the pairs in the order of falling pole quality.
const Table kCoefficients[4][9] = {
    {// Bessel
     {0.1443, 0.1082},
     {0.2265, 0.1572, 0.04039},
     {0.1611, 0.06207, 0.117, 0.1074},
     {0.1657, 0.04934, 0.1607, 0.1387, 0.04926},
     {0.1708, 0.04076, 0.115, 0.07695, 0.1011, 0.09708},
     {0.1751, 0.03444, 0.1154, 0.06607, 0.1358, 0.1240, 0.04818},
     {0.1776, 0.02956, 0.1155, 0.05714, 0.09693, 0.07737, 0.09029, 0.08817},
     {0.181, 0.02591, 0.1163, 0.05025, 0.09626, 0.06926, 0.1204, 0.1125, 0.04538},
     {0.1832, 0.02287, 0.1166, 0.04444, 0.09549, 0.06201, 0.08613, 0.07452, 0.08231, 0.08104}},
    {// Butterworth
     {0.2251, 0.1125},
     {0.5644, 0.2215, 0.03221},
     {0.4159, 0.06091, 0.1723, 0.147},
     {0.5150, 0.04918, 0.2790, 0.2155, 0.06707},
     {0.6149, 0.04119, 0.2251, 0.1125, 0.1648, 0.1537},
     {0.7152, 0.03542, 0.2553, 0.09923, 0.2437, 0.2126, 0.07775},
     {0.8158, 0.03105, 0.2865, 0.08842, 0.1914, 0.1323, 0.1623, 0.1561},
     {0.9165, 0.02764, 0.3183, 0.07958, 0.2078, 0.1219, 0.2316, 0.2112, 0.08228},
     {1.0174, 0.0249, 0.3506, 0.07225, 0.2251, 0.1125, 0.1786, 0.1418, 0.1611, 0.1572}},
    {// Chebyshev 0.1 dB
     {0.2607, 0.1107},
     {1.0589, 0.2905, 0.02141},
     {0.7308, 0.03836, 0.3024, 0.1975},
     {1.0838, 0.02515, 0.7076, 0.4011, 0.06054},
     {1.5169, 0.01767, 0.555, 0.07826, 0.4063, 0.2827},
     {2.0260, 0.01304, 0.7235, 0.05301, 0.8236, 0.5287, 0.09061},
     {2.6165, 0.01001, 0.9188, 0.03817, 0.6139, 0.1097, 0.5210, 0.3697},
     {3.285, 0.00793, 1.1411, 0.02884, 0.7445, 0.07409, 0.9858, 0.6622, 0.1191},
     {4.0298, 0.00643, 1.3889, 0.02258, 0.8917, 0.0534, 0.7078, 0.1394, 0.6384, 0.4579}},
    {// Chebyshev 0.5 dB
     {0.3104, 0.104},
     {1.7873, 0.3581, 0.01424},
     {0.992, 0.02868, 0.4109, 0.2069},
     {1.5057, 0.01821, 1.0889, 0.5279, 0.04827},
     {2.1327, 0.01258, 0.7810, 0.05957, 0.5717, 0.3057},
     {2.8759, 0.0092, 1.0259, 0.03866, 1.2689, 0.7135, 0.0748},
     {3.7322, 0.007017, 1.311, 0.02728, 0.8757, 0.0844, 0.7425, 0.4054},
     {4.7014, 0.005531, 1.6329, 0.02036, 1.0659, 0.05442, 1.522, 0.904, 0.09963},
     {5.7869, 0.004472, 1.9942, 0.01584, 1.2809, 0.03829, 1.0159, 0.1078, 0.9167, 0.5053}},
};

}  // namespace

const std::vector<double>& Coefficients(Character character, int order) {
  // Both indices are clamped, so a character or order out of range still picks an existing row. A
  // row has as many values as its order, and ActiveStages derives the stage layout from that
  // length.
  const int c = std::clamp(static_cast<int>(character), 0, 3);
  return kCoefficients[c][std::clamp(order, 2, 10) - 2];
}

int CheckAllowedChars(std::string_view text, std::string_view allowed, int control) {
  // A negative control turns the check off; -1 is also the result for a text that passes.
  if (control < 0) return -1;
  for (char ch : text)
    if (allowed.find(ch) == std::string_view::npos) return control;
  return -1;
}

std::optional<double> ReadPlainField(std::string_view text, std::string_view allowed) {
  // The allowed set settles the notation before the number is read: "1e3" is refused where only
  // digits and separators are allowed.
  if (text.find_first_not_of(allowed) != std::string_view::npos) return std::nullopt;
  if (text.empty()) return 0.0;
  return vt::ReadTypedNumber(text);
}

std::vector<StageRow> ActiveStages(Character character, int order, bool highPass, double r, double cFarad,
                                   double f, const std::string& rText, const std::string& cText) {
  const std::vector<double>& k = Coefficients(character, order);
  const int n = static_cast<int>(k.size());
  std::vector<StageRow> rows;
  // Writes a computed part and, three columns further, the text of the given part. It works on the
  // newest row, so a row must have been added before the first call.
  auto cell = [&](int column, double coefficient) {
    StageRow& row = rows.back();
    if (highPass) {
      // For k = 0.2251, 4.7 nF and 1000 Hz this is 1 / (39.478 · 0.2251 · 4.7e-9 · 1000), about
      // 23942 Ω.
      row.parts[column] = 1 / (kTwoPi * kTwoPi * coefficient * cFarad * f);
      row.cells[column] = vt::WriteNumber(row.parts[column], 1) + "R";
      row.cells[column + 3] = cText + "nF";
    } else {
      // For k = 0.2251, 4700 Ω and 1000 Hz this is 4.789e-8 F, shown as 47.894n.
      row.parts[column] = coefficient / (r * f);
      row.cells[column] = vt::WriteNumber(row.parts[column] * 1e9, 3) + "n";
      row.cells[column + 3] = rText + "R";
    }
  };
  int stage = 1;
  for (int i = 0; i < n; ++i) {
    // An odd order ends with a single value that joins the stage already open as its third part.
    // Order 5 gives two rows, from values 0 and 1 and from 2, 3 and 4. This test must come first:
    // the last index is even then and would otherwise open another row.
    if (n % 2 == 1 && i == n - 1) {
      cell(2, k[i]);
    } else if (i % 2 == 0) {
      rows.push_back({std::to_string(stage) + ".", {}});
      cell(0, k[i]);
    } else {
      cell(1, k[i]);
      ++stage;
    }
  }
  return rows;
}

const char* const* StageColumnTitles(bool highPass) {
  static const char* const low[6] = {"C1", "C2", "C3", "R1", "R2", "R3"};
  static const char* const high[6] = {"R1", "R2", "R3", "C1", "C2", "C3"};
  return highPass ? high : low;
}

// ---- allpass ----

double ClampValue(double value, double minimum, double maximum, bool& changed) {
  const double out = std::min(std::max(value, minimum), maximum);
  changed = out != value;
  return out;
}

double AllpassPhase(Direction direction, double r, double c, double f) {
  // With 3300 Ω, 1 nF and 20000 Hz, ωRC is 0.4147, the lag 45.05° and the preceded phase 134.95°.
  const double lag = 2 * std::atan(kTwoPi * f * r * c) * 180 / M_PI;
  return direction == Direction::Receded ? -lag : 180 - lag;
}

double AllpassOmegaRC(double phi) {
  // Both phase ranges are first turned back into the lag: 135 and -45 each give 45° and tan(22.5°)
  // = 0.4142. A lag of 180° would need the tangent of 90°, so callers keep the phase within ±179.
  const double lag = phi > 0 ? 180 - phi : -phi;
  return std::tan(lag / 2 * M_PI / 180);
}

double PhaseForDirection(Direction direction, double phi) {
  // A step of 180° leaves the lag, and with it ωRC, unchanged: -45 becomes 135 for the preceded
  // network. 0 fits both directions and stays.
  if (direction == Direction::Preceded && phi < 0) return phi + 180;
  if (direction == Direction::Receded && phi > 0) return phi - 180;
  return phi;
}

AllpassNetwork NetworkOf(Direction direction) {
  return direction == Direction::Receded ? AllpassNetwork::SeriesResistor : AllpassNetwork::SeriesCapacitor;
}

}  // namespace rolloff
