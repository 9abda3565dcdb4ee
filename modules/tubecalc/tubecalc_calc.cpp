/*
 * Computes a triode preamp stage, a power tube's bias scale and the points and scale of the
 * response diagram, and turns tube table text into checked rows and back. The functions work on
 * their arguments and share just a constant frequency table. A refused stage result has valid
 * false and its figures at zero, so callers must test the flag first. PreampResponse's points feed
 * ResponseAxis, whose axis ResponseY then needs. ReadTubeTable runs ParseTubeTable and the row
 * checks, and leaves the fields as text.
 */
#include "tubecalc_calc.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include <glib.h>

#include "numbertext.h"

namespace tubecalc {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Nearest integer, halves to even; a value outside the 64-bit range gives 0 (only with an invalid result).
int64_t RoundEven(double x) {
  // nearbyint follows the rounding mode, by default halves to even: 2.5 gives 2, 3.5 gives 4. The
  // bound lies just under 2^63, so the cast cannot overflow; NaN fails the comparison and gives 0.
  const double r = std::nearbyint(x);
  return std::fabs(r) < 9.2e18 ? static_cast<int64_t>(r) : 0;
}

// Finite and within single precision, so the float results hold them.
bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  }
  return true;
}

// A positive number that stays positive in single precision.
bool PositiveSingle(std::string_view text) {
  const double v = vt::ReadNumber(text);
  // The last test catches a value such as 1e-50, positive as a double but 0 as a float.
  return v > 0 && v <= std::numeric_limits<float>::max() && static_cast<float>(v) > 0;
}

const std::array<double, 41> kFrequencies = [] {
  std::array<double, 41> f{};
  for (int k = 0; k <= 40; ++k) f[k] = std::round(std::pow(10.0, 1 + k / 10.0) * 100) / 100;
  return f;
}();

}  // namespace

int PreampImplausibleField(bool cathodeFollower, int64_t ra, int64_t rk, int64_t ub, bool load, int64_t rl) {
  if (cathodeFollower) return rk == 0 ? 78 : 0;
  // Later tests overwrite earlier ones: Ra 0 together with Ub 40 gives 79.
  int field = 0;
  if (ra == 0) field = 77;
  if (rk == 0) field = 78;
  if (ub < 50) field = 79;
  if (load && rl == 0) field = 80;
  return field;
}

int64_t EffectiveLoad(int64_t ra, bool load, int64_t rl) {
  if (!load) return ra;
  return RoundEven(1 / (1 / static_cast<double>(ra) + 1 / static_cast<double>(rl)));
}

PreampResult AnodeFollower(const PreampTube& t, int64_t ra, int64_t raEffective, float rk, int64_t ub) {
  PreampResult r;
  const double mu = static_cast<double>(t.mu), ri = static_cast<double>(t.ri), rae = static_cast<double>(raEffective);
  // Without the capacitor, (mu + 1) * rk adds to the resistances: 100, 62500, 100000 and 1500 give
  // 10000000 / 314000 = 31.847.
  const double a0 = mu * rae / (ri + rae + (mu + 1) * rk);
  // The gain with the capacitor comes from S, not from mu / ri: 0.0016 * 38461.5 = 61.538. Both
  // ways agree when a row holds S = mu / ri.
  const double a1 = t.s * (ri * rae / (ri + rae));
  const double a0dB = 20 * std::log10(a0), a1dB = 20 * std::log10(a1);
  const double rout0 = ((mu + 1) * rk + ri) * rae / ((mu + 1) * rk + ri + rae);
  const double product = ri * rae;  // rounded to single precision first, as the stage has always computed it
  const double rout1 = (Finite({product}) ? static_cast<float>(product) : INFINITY) / (ri + rae);
  const double riDC = std::nearbyint((mu + 1) * rk + ri);
  // A DC divider: 250 * 214000 / 315500 leaves 169.6 V at the tube; the other 80.4 V over Ra give
  // the current, and that times 1500 Ohm gives uk = 1.21 V.
  const double ua = static_cast<double>(ub) * riDC / (riDC + static_cast<double>(ra) + rk);
  const double uk = (static_cast<double>(ub) - ua) / static_cast<double>(ra) * rk;
  const double cm0 = (a0 + 1) * t.cga + t.cgk, cm1 = (a1 + 1) * t.cga + t.cgk;
  // ub must not be 0 because uaPercent divides by it. A gain of 0 is caught through its level, as
  // log10(0) is minus infinity.
  r.valid = Finite({a0, a1, a0dB, a1dB, a1 - a0, a1dB - a0dB, cm0, cm1, rout0, rout1, riDC, ua, uk}) && ub != 0;
  if (!r.valid) return r;
  r.a0 = static_cast<float>(a0);
  r.a0dB = static_cast<float>(a0dB);
  r.a1 = static_cast<float>(a1);
  r.a1dB = static_cast<float>(a1dB);
  r.diff = r.a1 - r.a0;
  r.diffDB = r.a1dB - r.a0dB;
  r.cm0 = static_cast<float>(cm0);
  r.cm1 = static_cast<float>(cm1);
  r.rout0 = RoundEven(rout0);
  r.rout1 = RoundEven(rout1);
  r.riDC = RoundEven(riDC);
  r.ua = static_cast<float>(ua);
  r.uaPercent = static_cast<float>(ua * 100 / static_cast<double>(ub));
  r.uk = static_cast<float>(uk);
  return r;
}

PreampResult CathodeFollower(const PreampTube& t, float rk) {
  PreampResult r;
  const double mu = static_cast<double>(t.mu), ri = static_cast<double>(t.ri);
  const double rout0 = ri * rk / (ri + (mu + 1) * rk);
  const double a0 = mu * rk / (ri + (mu + 1) * rk);
  const double a0dB = 20 * std::log10(a0);
  r.valid = Finite({rout0, a0, a0dB});
  if (!r.valid) return r;
  r.rout0 = RoundEven(rout0);
  r.a0 = static_cast<float>(a0);
  r.a0dB = static_cast<float>(a0dB);
  return r;
}

std::array<float, 12> BiasCurrents(int64_t pmax, int64_t u) {
  std::array<float, 12> cells{};
  if (u <= 0) return cells;
  // 25 W at 350 V give 71.4 mA for 100 %, hence 85.7 mA in the first cell. That cell is the
  // largest, so testing i * 1.2 covers the others.
  const double i = static_cast<double>(pmax) / static_cast<double>(u) * 1000;
  if (!Finite({i * 1.2})) return cells;
  const float i100 = static_cast<float>(i);
  for (int i = 0; i < 12; ++i) cells[i] = i100 * kBiasFactors[i];
  return cells;
}

std::span<const double> ResponseFrequencies() { return kFrequencies; }

std::vector<ResponsePoint> PreampResponse(const PreampTube& t, double raEffective, double rk, double ck, double ca) {
  using C = std::complex<double>;
  std::vector<ResponsePoint> points;
  points.reserve(kFrequencies.size());
  const double mu = static_cast<double>(t.mu), ri = static_cast<double>(t.ri);
  for (double f : kFrequencies) {
    const double w = kTwoPi * f;
    // Written as R / (1 + jwRC), the impedance needs no division by C, so a capacitance of 0
    // simply leaves the resistor.
    const C zk = rk / C(1, w * rk * ck);              // Rk parallel to Ck
    const C za = raEffective / C(1, w * raEffective * ca);  // Ra' parallel to Ca
    // The same form as a0 in AnodeFollower, with impedances in place of resistances.
    const C a = mu * za / (ri + za + (mu + 1) * zk);
    const double level = 20 * std::log10(std::abs(a));
    if (std::isfinite(level)) points.push_back({f, level});
  }
  return points;
}

LevelAxis ResponseAxis(std::span<const ResponsePoint> points) {
  LevelAxis axis;
  if (points.empty()) return axis;
  double lo = 1e16, hi = -1e16;
  for (const ResponsePoint& p : points) {
    lo = std::min(lo, p.dB);
    hi = std::max(hi, p.dB);
  }
  // Finite levels of double gains lie within about ±6200 dB, so the integers below cannot overflow.
  axis.low = static_cast<int>(std::floor(std::floor(lo) / 3)) * 3;
  // Both ends move outwards: levels from 29.8 to 35.2 give 27 and 36.
  const int b = static_cast<int>(std::ceil(hi));
  axis.high = static_cast<int>(std::ceil(b / 3.0)) * 3;
  // Points all at exactly 30 dB would give a span of 0, by which ResponseY divides; the axis
  // becomes 30 to 33.
  if (axis.high <= axis.low) axis.high = axis.low + 3;
  return axis;
}

// Four decades share w - 70 pixels: 1000 Hz at w 630 gives 2 * 560 / 4 = 280. The left margin of
// 60 is not included; the caller adds it.
double ResponseX(double f, int w) { return (std::log10(f) - 1) * (w - 70) / 4; }

// The top margin is included here: at h 400 the low end lies at y 370 and the high end at 10.
double ResponseY(double dB, const LevelAxis& axis, int h) {
  return (h - 30) - (dB - axis.low) * (h - 40) / axis.Span();
}

std::vector<std::vector<std::string>> ParseTubeTable(std::string_view text, size_t columns) {
  std::vector<std::vector<std::string>> rows;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    std::replace(line.begin(), line.end(), '\0', '\x1a');  // NUL would end the text; ASCII SUB stands for it
    if (!g_utf8_validate(line.data(), static_cast<gssize>(line.size()), nullptr)) {
      gchar* converted = g_convert(line.data(), static_cast<gssize>(line.size()), "UTF-8", "ISO-8859-1", nullptr,
                                   nullptr, nullptr);
      // The assignment stops at the first NUL, so the line must have had its NULs replaced before;
      // a failed conversion gives an empty line.
      line = converted != nullptr ? converted : "";
      g_free(converted);
    }
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < columns) {
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    fields.resize(columns);
    // An empty line gives a row too, which keeps row index + 1 equal to the line number for
    // ReadTubeTable.
    rows.push_back(std::move(fields));
    pos = end;
    if (pos < text.size()) {
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
  }
  return rows;
}

std::string WriteTubeTable(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += '\t';
      out += row[i];
    }
    out += '\n';
  }
  return out;
}

int64_t LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The bound leaves room for one more digit of up to 9, so the next step cannot overflow.
    if (v > (std::numeric_limits<int64_t>::max() - 9) / 10) return negative ? std::numeric_limits<int64_t>::min()
                                                                              : std::numeric_limits<int64_t>::max();
    v = v * 10 + (text[i] - '0');
  }
  return negative ? -v : v;
}

bool ValidTubeName(std::string_view name) {
  return !name.empty() && name.find_first_of("\t\r\n") == std::string_view::npos;
}

bool ValidPreampRow(const std::vector<std::string>& f) {
  if (f.size() < 6 || !ValidTubeName(f[0])) return false;
  // mu and Ri count by their whole part, so 0.9 reads 0 and is refused; S and the capacitances may
  // be fractions.
  return LeadingInteger(f[1]) > 0 && LeadingInteger(f[2]) > 0 && PositiveSingle(f[3]) && PositiveSingle(f[4]) &&
         PositiveSingle(f[5]);
}

bool ValidPowerRow(const std::vector<std::string>& f) {
  if (f.size() < 4 || !ValidTubeName(f[0])) return false;
  return LeadingInteger(f[1]) > 0 && LeadingInteger(f[3]) >= 150 && LeadingInteger(f[2]) >= 150;
}

TubeTableRead ReadTubeTable(std::string_view text, bool preamp) {
  TubeTableRead read;
  auto rows = ParseTubeTable(text, preamp ? 6 : 4);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto& row = rows[i];
    // Blank lines, also those of TABs alone, are skipped but still counted in i.
    if (std::all_of(row.begin(), row.end(), [](const std::string& f) { return f.empty(); })) continue;
    if (preamp ? ValidPreampRow(row) : ValidPowerRow(row)) read.rows.push_back(std::move(row));
    else read.refused.push_back(i + 1);
  }
  return read;
}

std::string RefusedLinesMessage(std::string_view file, const std::vector<size_t>& lines) {
  vt::CountedNumbers listed;
  for (size_t line : lines) listed.Add(line);
  return "File: '" + std::string(file) + (lines.size() == 1 ? "' line " : "' lines ") + listed.Text() +
         " unreadable, not loaded!";
}

}  // namespace tubecalc
