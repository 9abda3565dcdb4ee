#include "tubecalc_calc.h"

#include <cmath>
#include <complex>

namespace tubecalc {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Nearest integer, halves to even; a value outside the 64-bit range gives 0 (only with an invalid result).
int64_t RoundEven(double x) {
  const double r = std::nearbyint(x);
  return std::fabs(r) < 9.2e18 ? static_cast<int64_t>(r) : 0;
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

const std::array<double, 41> kFrequencies = [] {
  std::array<double, 41> f{};
  for (int k = 0; k <= 40; ++k) f[k] = std::round(std::pow(10.0, 1 + k / 10.0) * 100) / 100;
  return f;
}();

}  // namespace

int PreampImplausibleField(bool cathodeFollower, int64_t ra, int64_t rk, int64_t ub, bool load, int64_t rl) {
  if (cathodeFollower) return rk == 0 ? 78 : 0;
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
  const double a0 = mu * rae / (ri + rae + (mu + 1) * rk);
  const double a1 = t.s * (ri * rae / (ri + rae));
  const double a0dB = 20 * std::log10(a0), a1dB = 20 * std::log10(a1);
  const double rout0 = ((mu + 1) * rk + ri) * rae / ((mu + 1) * rk + ri + rae);
  const double rout1 = static_cast<float>(ri * rae) / (ri + rae);
  const double riDC = std::nearbyint((mu + 1) * rk + ri);
  const double ua = static_cast<double>(ub) * riDC / (riDC + static_cast<double>(ra) + rk);
  const double uk = (static_cast<double>(ub) - ua) / static_cast<double>(ra) * rk;
  r.valid = Finite({a0, a1, a0dB, a1dB, rout0, rout1, riDC, ua, uk}) && ub != 0;
  if (!r.valid) return r;
  r.a0 = static_cast<float>(a0);
  r.a0dB = static_cast<float>(a0dB);
  r.a1 = static_cast<float>(a1);
  r.a1dB = static_cast<float>(a1dB);
  r.diff = r.a1 - r.a0;
  r.diffDB = r.a1dB - r.a0dB;
  r.cm0 = static_cast<float>((a0 + 1) * t.cga + t.cgk);
  r.cm1 = static_cast<float>((a1 + 1) * t.cga + t.cgk);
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
  const float i100 = static_cast<float>(static_cast<double>(pmax) / static_cast<double>(u) * 1000);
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
    const C zk = rk / C(1, w * rk * ck);              // Rk parallel to Ck
    const C za = raEffective / C(1, w * raEffective * ca);  // Ra' parallel to Ca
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
  const int b = static_cast<int>(std::ceil(hi));
  axis.high = static_cast<int>(std::ceil(b / 3.0)) * 3;
  if (axis.high <= axis.low) axis.high = axis.low + 3;
  return axis;
}

double ResponseX(double f, int w) { return (std::log10(f) - 1) * (w - 70) / 4; }

double ResponseY(double dB, const LevelAxis& axis, int h) {
  return (h - 30) - (dB - axis.low) * (h - 40) / axis.Span();
}

}  // namespace tubecalc
