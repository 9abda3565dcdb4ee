#include "rolloff_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "valuetext.h"

namespace {

using namespace rolloff;
using Complex = std::complex<double>;

TEST(RolloffPassive, StatedExamples) {
  struct Case {
    Parts parts;
    Solve solve;
    const char *r, *x, *f, *want;
  };
  const Case cases[] = {
      {Parts::CR, Solve::Frequency, "4700", "6n8", "4979.8", "4.9798k"},
      {Parts::CR, Solve::Impedance, "4700", "6n8", "1k", "23.4051k"},
      {Parts::LR, Solve::Reactive, "100", "6n8", "1k", "15.9154m"},
      {Parts::LR, Solve::Frequency, "100", "15.9154943m", "1", "1.0000k"},
      {Parts::LR, Solve::Impedance, "1", "10m", "1k", "62.8318"},
      {Parts::CR, Solve::Reactive, "-4k7", "1", "4979.8167", "6.8n"},  // the sign is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.r) + " " + c.x + " " + c.f);
    double result = 0;
    ASSERT_TRUE(SolvePassive(c.parts, c.solve, ReadPassiveValue(c.r), ReadPassiveValue(c.x), ReadPassiveValue(c.f),
                             result));
    EXPECT_EQ(ShowPassive(c.solve, result), c.want);
  }
}

// Every field takes part in the test, also the one about to be computed; nothing non-finite comes out.
TEST(RolloffPassive, RefusesZeroAndNonFinite) {
  const double inf = HUGE_VAL;
  const struct {
    double r, x, f;
  } refused[] = {{0, 6.8e-9, 1000}, {4700, 0, 1000}, {4700, 6.8e-9, 0}, {ReadPassiveValue(""), 1, 1},
                 {ReadPassiveValue("1e400"), 1, 1}, {1e-300, 1e-300, 1e-300}, {inf, 1, 1}};
  for (const auto& v : refused)
    for (Solve s : {Solve::Impedance, Solve::Reactive, Solve::Frequency})
      for (Parts p : {Parts::CR, Parts::LR}) {
        double result = -1;
        if (SolvePassive(p, s, v.r, v.x, v.f, result)) {
          EXPECT_TRUE(std::isfinite(result)) << v.r << " " << v.x << " " << v.f;
        } else {
          EXPECT_EQ(result, -1);
        }
      }
  double result = -1;
  EXPECT_FALSE(SolvePassive(Parts::CR, Solve::Frequency, 4700, 6.8e-9, 0, result));
  EXPECT_FALSE(SolvePassive(Parts::CR, Solve::Frequency, 1e-300, 1e-300, 1, result));
}

TEST(RolloffResponse, FrequencyTable) {
  const std::vector<double>& f = ResponseFrequencies();
  ASSERT_EQ(f.size(), 71u);
  EXPECT_EQ(f[0], 1);
  EXPECT_EQ(f[1], 1.259);
  EXPECT_EQ(f[9], 7.943);
  EXPECT_EQ(f[11], 12.59);
  EXPECT_EQ(f[31], 1258.93);
  EXPECT_EQ(f[41], 12589.25);
  EXPECT_EQ(f[49], 79432.82);
  EXPECT_EQ(f[51], 125892.5);
  EXPECT_EQ(f[59], 794328.2);
  EXPECT_EQ(f[61], 1258925);
  EXPECT_EQ(f[69], 7943282);
  EXPECT_EQ(f[70], 10000000);
}

TEST(RolloffResponse, DefaultsAndRanges) {
  Response r;
  ASSERT_TRUE(ComputeResponse(Parts::CR, PassType::LowPass, 4700, 6.8e-9, 10, 1000000, r));
  EXPECT_EQ(r.points.size(), 51u);
  EXPECT_EQ(r.dBlow, -48);
  EXPECT_EQ(r.dBhigh, 0);
  EXPECT_EQ(r.decades, 5);
  const std::string text = ResponseText(r);
  EXPECT_EQ(text.substr(0, text.find('\n')), "10\t-0.0000175128");
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "1000000\t-46.0558404775");
  EXPECT_NE(text.back(), '\n');

  ASSERT_TRUE(ComputeResponse(Parts::CR, PassType::LowPass, 4700, 6.8e-9, 1, 10000000, r));
  EXPECT_EQ(r.points.size(), 71u);
  EXPECT_EQ(r.points[1].f, 1.259);
  EXPECT_EQ(r.decades, 7);

  // High pass: the low-pass levels mirrored around the corner; the highest lies just below 0 at 1 MHz.
  Response low, high;
  ASSERT_TRUE(ComputeResponse(Parts::CR, PassType::LowPass, 4700, 6.8e-9, 10, 1000000, low));
  ASSERT_TRUE(ComputeResponse(Parts::CR, PassType::HighPass, 4700, 6.8e-9, 10, 1000000, high));
  const double fc = 1 / (kTwoPi * 4700 * 6.8e-9);
  for (size_t i = 0; i < high.points.size(); ++i) {
    const double mirrored = fc * fc / high.points[i].f;
    EXPECT_NEAR(high.points[i].dB, -10 * std::log10(1 + std::pow(mirrored / fc, 2)), 1e-9);
  }
  EXPECT_LT(high.points.back().dB, 0);
  EXPECT_GT(high.points.back().dB, -0.001);

  // RL gives the same curve as the RC pair with the same corner.
  Response rl;
  ASSERT_TRUE(ComputeResponse(Parts::LR, PassType::LowPass, 4700, 4700 * 4700 * 6.8e-9, 10, 1000000, rl));
  EXPECT_NEAR(rl.points[30].dB, low.points[30].dB, 1e-9);
}

// Axis limits in whole multiples of 3, division truncating toward zero.
TEST(RolloffResponse, AxisLimits) {
  const struct {
    double dBmin, dBmax;
    int low, high;
  } cases[] = {{-37.2, -0.0004, -39, 0}, {-37.2, -5.5, -39, 0}, {-37.2, -7.2, -39, -3}, {-0.5, -0.1, -3, 0},
               {-46.06, -0.0000175, -48, 0}};
  for (const auto& c : cases) {
    int low = 0, high = 0;
    AxisLimits(c.dBmin, c.dBmax, low, high);
    EXPECT_EQ(low, c.low) << c.dBmin;
    EXPECT_EQ(high, c.high) << c.dBmax;
  }
  // A corner at 1 Hz with the range 1 kHz to 10 kHz: levels -60 to -80 dB.
  Response r;
  ASSERT_TRUE(ComputeResponse(Parts::CR, PassType::LowPass, 1000, 1 / (kTwoPi * 1000), 1000, 10000, r));
  EXPECT_NEAR(r.points.front().dB, -60, 0.01);
  EXPECT_NEAR(r.points.back().dB, -80, 0.01);
  EXPECT_EQ(r.dBlow, -84);
  EXPECT_EQ(r.dBhigh, -60);
}

// Nothing non-finite reaches the diagram: unusable values are refused, extreme ones stay finite and bounded.
TEST(RolloffResponse, NoNonFiniteLevels) {
  Response r;
  r.dBlow = 7;
  const struct {
    double rv, x;
  } refused[] = {{0, 6.8e-9}, {4700, 0}, {-1, 6.8e-9}, {HUGE_VAL, 1}, {NAN, 1}};
  for (const auto& v : refused)
    for (PassType t : {PassType::LowPass, PassType::HighPass})
      EXPECT_FALSE(ComputeResponse(Parts::CR, t, v.rv, v.x, 10, 1000000, r)) << v.rv << " " << v.x;
  EXPECT_EQ(r.dBlow, 7);  // untouched
  for (PassType t : {PassType::LowPass, PassType::HighPass})
    for (Parts p : {Parts::CR, Parts::LR}) {
      for (double big : {1e300, 1e-300}) {
        for (double x : {6.8e-9, big}) {
          if (!ComputeResponse(p, t, big, x, 1, 10000000, r)) continue;
          EXPECT_GT(r.dBspan, 0);
          EXPECT_LT(r.dBspan, 7000);
          const DiagramScale s{&r, 287, 267};
          for (const ResponsePoint& pt : r.points)
            EXPECT_TRUE(std::isfinite(pt.dB) && std::isfinite(s.X(pt.f)) && std::isfinite(s.Y(pt.dB)));
        }
      }
    }
}

// The diagram's pixel mapping places the range ends and the axis limits at the edges of the plot area.
TEST(RolloffResponse, DiagramScale) {
  Response r;
  ASSERT_TRUE(ComputeResponse(Parts::CR, PassType::LowPass, 4700, 6.8e-9, 10, 1000000, r));
  const DiagramScale s{&r, 287, 267};
  EXPECT_DOUBLE_EQ(s.X(10), 48);
  EXPECT_DOUBLE_EQ(s.X(1000000), 48 + 232);
  EXPECT_DOUBLE_EQ(s.X(1000), 48 + 232 * 2 / 5.0);
  EXPECT_DOUBLE_EQ(s.Y(0), 267 - 35 - 227);
  EXPECT_DOUBLE_EQ(s.Y(-48), 267 - 35);
}

TEST(RolloffActive, StatedExamples) {
  using Row = std::vector<std::string>;
  const struct {
    Character ch;
    int order;
    bool high;
    std::vector<Row> rows;
  } cases[] = {
      {Character::Butterworth, 4, false,
       {{"1.", "88.489n", "12.960n", "", "4700R", "4700R", ""},
        {"2.", "36.660n", "31.277n", "", "4700R", "4700R", ""}}},
      {Character::Butterworth, 3, false, {{"1.", "120.085n", "47.128n", "6.853n", "4700R", "4700R", "4700R"}}},
      // The high-pass resistors are the dual of the low pass, 1/(4π²·k·C·f).
      {Character::Butterworth, 2, true, {{"1.", "23942.4R", "47906.0R", "", "4.7nF", "4.7nF", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    const std::vector<StageRow> rows = ActiveStages(c.ch, c.order, c.high, 4700, 4.7e-9, 1000, "4700", "4.7");
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].stage, c.rows[i][0]);
      for (int col = 0; col < 6; ++col) EXPECT_EQ(rows[i].cells[col], c.rows[i][col + 1]) << i << " " << col;
    }
  }
  // Rows: n/2 for an even order, (n - 1)/2 for an odd one, whose last row fills all three columns.
  for (int order = 2; order <= 10; ++order) {
    const auto rows = ActiveStages(Character::Bessel, order, false, 1000, 1e-9, 1000, "1000", "1");
    ASSERT_EQ(rows.size(), size_t(order / 2));
    EXPECT_EQ(rows.back().cells[2].empty(), order % 2 == 0);
    EXPECT_EQ(rows.back().stage, std::to_string(order / 2) + ".");
  }
  // A field reading 0 shows the number text of the infinite division.
  const auto zero = ActiveStages(Character::Butterworth, 2, false, 0, 0, 1000, "", "");
  EXPECT_EQ(zero[0].cells[0], "+Infinity" "n");
}

// ---- network simulation: unity-gain Sallen-Key stages as drawn in the schematics ----

// Node voltages of a follower stage by nodal analysis. Node 0 ground, 1 input, 2 output (the follower, which
// equals the last unknown node and takes no part in its current sums), 3.. the unknown nodes.
struct Element {
  int a, b;
  Complex y;
};

Complex SolveStage(const std::vector<Element>& elements, int unknowns) {
  const int n = unknowns;
  std::vector<std::vector<Complex>> m(n, std::vector<Complex>(n + 1, 0.0));
  const int last = n - 1;
  auto var = [&](int node) { return node == 2 ? last : node - 3; };  // -1: known (ground or input)
  for (const Element& e : elements) {
    for (int side = 0; side < 2; ++side) {
      const int here = side ? e.b : e.a, there = side ? e.a : e.b;
      if (here < 3) continue;  // no current sum at ground, input and output
      const int row = here - 3;
      m[row][row] += e.y;
      if (there == 1) m[row][n] += e.y;
      else if (there != 0) m[row][var(there)] -= e.y;
    }
  }
  for (int i = 0; i < n; ++i) {
    int p = i;
    for (int j = i + 1; j < n; ++j)
      if (std::abs(m[j][i]) > std::abs(m[p][i])) p = j;
    std::swap(m[i], m[p]);
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      const Complex f = m[j][i] / m[i][i];
      for (int k = i; k <= n; ++k) m[j][k] -= f * m[i][k];
    }
  }
  return m[last][n] / m[last][last];
}

// |H| in dB of the stage chain at frequency f. Low pass: series resistors, C1 from the feedback node to the
// output, C2 at the first node of a third-order stage and C3 (or C2 for a second-order one) at the amplifier
// input. High pass: capacitors and resistors swapped at the same places.
double ChainLevel(const std::vector<StageRow>& rows, bool highPass, double r, double c, double f) {
  const Complex s(0, kTwoPi * f);
  auto series = [&](double) { return highPass ? s * c : Complex(1 / r); };
  auto shunt = [&](double part) { return highPass ? Complex(1 / part) : s * part; };
  Complex h = 1;
  for (const StageRow& row : rows) {
    std::vector<Element> e;
    if (row.parts[2] == 0) {  // nodes: 3 feedback, 4 amplifier input
      e = {{1, 3, series(0)}, {3, 2, shunt(row.parts[0])}, {3, 4, series(0)}, {4, 0, shunt(row.parts[1])}};
      h *= SolveStage(e, 2);
    } else {  // nodes: 3 first, 4 feedback, 5 amplifier input
      e = {{1, 3, series(0)}, {3, 0, shunt(row.parts[1])}, {3, 4, series(0)},
           {4, 2, shunt(row.parts[0])}, {4, 5, series(0)}, {5, 0, shunt(row.parts[2])}};
      h *= SolveStage(e, 3);
    }
  }
  return 20 * std::log10(std::abs(h));
}

// Every high pass is the exact mirror of the low pass of the same order and characteristic:
// |HP(f)| = |LP(fc²/f)| within 0.01 dB. The Bessel and Butterworth low passes are -3 dB at fc.
TEST(RolloffActive, HighPassMirrorsLowPass) {
  const double r = 4700, c = 4.7e-9, fc = 1000;
  for (Character ch : {Character::Bessel, Character::Butterworth, Character::Cheby01, Character::Cheby05})
    for (int order = 2; order <= 10; ++order) {
      SCOPED_TRACE(std::to_string(static_cast<int>(ch)) + " order " + std::to_string(order));
      const auto low = ActiveStages(ch, order, false, r, c, fc, "4700", "4.7");
      const auto high = ActiveStages(ch, order, true, r, c, fc, "4700", "4.7");
      for (int i = 0; i < 20; ++i) {
        const double f = fc * std::pow(10.0, -2 + 4 * i / 19.0);
        EXPECT_NEAR(ChainLevel(high, true, r, c, f), ChainLevel(low, false, r, c, fc * fc / f), 0.01) << f;
      }
      if (ch == Character::Bessel || ch == Character::Butterworth) {
        EXPECT_NEAR(ChainLevel(low, false, r, c, fc), -3.01, 0.05);
      }
    }
}

TEST(RolloffActive, AllowedCharsAndPlainNumbers) {
  EXPECT_EQ(CheckAllowedChars("4700", "0123456789.,", 19), -1);
  EXPECT_EQ(CheckAllowedChars("", "0123456789.,", 19), -1);
  EXPECT_EQ(CheckAllowedChars("4k7", "0123456789.,", 19), 19);
  EXPECT_EQ(CheckAllowedChars("-45", "0123456789.,", 29), 29);
  EXPECT_EQ(CheckAllowedChars("-45", "0123456789.,-", 29), -1);
  EXPECT_EQ(CheckAllowedChars("\xff", "0123456789.,", -3), -1);
}

// The active-filter and allpass fields read a whole plain number or nothing, never the leading digits.
TEST(RolloffActive, PlainFieldsReadWholeNumbers) {
  struct Case {
    const char* text;
    const char* allowed;
    std::optional<double> want;
  };
  const Case cases[] = {
      {"4700", "0123456789.,", 4700},   {"4,7", "0123456789.,", 4.7},      {"0,5", "0123456789.,", 0.5},
      {"", "0123456789.,", 0},          {"-45", "0123456789.,-", -45},     {"5.", "0123456789.,", 5},
      {"1.2.3", "0123456789.,", {}},    {"1,234,5", "0123456789.,", {}},  {"1,5.", "0123456789.,", {}},
      {".", "0123456789.,", {}},        {"-", "0123456789.,-", {}},        {"4-5", "0123456789.,-", {}},
      {"-6", "0123456789.,", {}},       {"4k7", "0123456789.,", {}},       {"1e+15", "0123456789.,", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPlainField(c.text, c.allowed), c.want) << c.text;
}

// With R2 = R3 the receded (lagging) network shows -2·atan(ωRC), the preceded (leading) one 180° - 2·atan(ωRC):
// the stated start values give -45.0 and 135.0, and a typed 45 or -45 the R of the other direction.
TEST(RolloffAllpass, StatedExamples) {
  EXPECT_EQ(vt::WriteNumber(AllpassPhase(Direction::Preceded, 3300, 1e-9, 20000), 1), "135.0");
  EXPECT_EQ(vt::WriteNumber(AllpassPhase(Direction::Receded, 3300, 1e-9, 20000), 1), "-45.0");
  const double omegaC = kTwoPi * 20000 * 1e-9;
  EXPECT_EQ(vt::WriteNumber(AllpassOmegaRC(45) / omegaC, 1), "19211.7");
  EXPECT_EQ(vt::WriteNumber(AllpassOmegaRC(-45) / omegaC, 1), "3296.2");
  EXPECT_EQ(vt::WriteNumber(AllpassOmegaRC(135) / omegaC, 1), "3296.2");
  EXPECT_EQ(AllpassOmegaRC(0), 0);
  // Track bar at -30: the capacitance for a lag of 30°.
  EXPECT_NEAR(AllpassOmegaRC(-30), std::tan(15 * M_PI / 180), 1e-12);
  bool changed = false;
  EXPECT_EQ(ClampValue(200, -179, 179, changed), 179);
  EXPECT_TRUE(changed);
  EXPECT_EQ(ClampValue(-45, -179, 179, changed), -45);
  EXPECT_FALSE(changed);
  EXPECT_EQ(PhaseForDirection(Direction::Preceded, -30), 150);
  EXPECT_EQ(PhaseForDirection(Direction::Receded, 45), -135);
  EXPECT_EQ(PhaseForDirection(Direction::Receded, -45), -45);
}

// Nodal analysis of a netlist with one ideal op-amp: node 0 is ground, node 1 the input driven with 1 V.
struct Part {
  char kind;  // 'R' or 'C'
  int a, b;
  double value;
};

Complex OutputOf(const std::vector<Part>& parts, int plus, int minus, int out, int nodes, double f) {
  // Unknowns: the voltages of nodes 1..nodes-1, the input source's current, the op-amp's output current.
  const int n = nodes + 1;
  std::vector<std::vector<Complex>> m(n, std::vector<Complex>(n + 1));
  auto v = [](int node) { return node - 1; };
  for (const Part& p : parts) {
    const Complex y = p.kind == 'R' ? Complex(1 / p.value) : Complex(0, kTwoPi * f * p.value);
    for (auto [from, to] : {std::pair{p.a, p.b}, std::pair{p.b, p.a}}) {
      if (from == 0) continue;
      m[v(from)][v(from)] += y;
      if (to != 0) m[v(from)][v(to)] -= y;
    }
  }
  const int source = nodes - 1, amplifier = nodes;
  m[v(1)][source] = -1;  // the source's current flows into node 1
  m[v(out)][amplifier] = -1;
  m[source][v(1)] = 1;
  m[source][n] = 1;  // V1 = 1
  m[amplifier][v(plus)] = 1;
  m[amplifier][v(minus)] = -1;  // V+ = V-
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
    std::swap(m[col], m[pivot]);
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const Complex k = m[r][col] / m[col][col];
      for (int c = col; c <= n; ++c) m[r][c] -= k * m[col][c];
    }
  }
  return m[v(out)][n] / m[v(out)][v(out)];
}

// The network each picture shows, read from its drawing: the part in series from the input to the
// non-inverting input (labelled at x 36) and the one from there to ground (labelled at x 69).
std::pair<std::string, std::string> DrawnParts(const char* picture) {
  std::ifstream in(std::string(ASSET_DIR) + "/" + picture);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto labelAt = [&svg](const std::string& x) {
    const std::size_t at = svg.find("<text x=\"" + x + "\"");
    if (at == std::string::npos) return std::string();
    const std::size_t start = svg.find('>', at) + 1;
    return svg.substr(start, svg.find('<', start) - start);
  };
  return {labelAt("36"), labelAt("69")};
}

// Each pictured network (R2 = R3 = 10k, inverting input between them; R1-C1 at the non-inverting input), analysed
// with the R and C the window computes for a phase, gives the phase the window shows, with the sign of its label.
TEST(RolloffAllpass, PicturedNetworkGivesTheShownPhase) {
  struct Case {
    Direction direction;
    const char* picture;
    AllpassNetwork network;
    std::pair<std::string, std::string> parts;  // series, to ground
  } cases[] = {{Direction::Receded, "ap_receded.svg", AllpassNetwork::SeriesResistor, {"R1", "C1"}},
               {Direction::Preceded, "ap_preceded.svg", AllpassNetwork::SeriesCapacitor, {"C1", "R1"}}};
  const double c = 1e-9, f = 20000;
  for (const Case& k : cases) {
    ASSERT_EQ(NetworkOf(k.direction), k.network);
    ASSERT_EQ(DrawnParts(k.picture), k.parts) << k.picture;
    for (double typed : {-179.0, -150.0, -90.0, -30.0, -1.0, 1.0, 20.0, 90.0, 170.0, 179.0}) {
      const double phi = PhaseForDirection(k.direction, typed);
      const double r = AllpassOmegaRC(phi) / (kTwoPi * f * c);
      const double shown = vt::ReadNumber(vt::WriteNumber(AllpassPhase(k.direction, r, c, f), 1));
      const Part series = k.network == AllpassNetwork::SeriesResistor ? Part{'R', 1, 3, r} : Part{'C', 1, 3, c};
      const Part shunt = k.network == AllpassNetwork::SeriesResistor ? Part{'C', 3, 0, c} : Part{'R', 3, 0, r};
      const std::vector<Part> net = {{'R', 1, 2, 10e3}, {'R', 2, 4, 10e3}, series, shunt};
      const Complex h = OutputOf(net, 3, 2, 4, 5, f);
      EXPECT_NEAR(std::abs(h), 1, 1e-9);
      const double measured = std::arg(h) * 180 / M_PI;
      EXPECT_NEAR(measured, shown, 0.1) << k.picture << " " << typed;
      EXPECT_NEAR(shown, phi, 0.1) << k.picture << " " << typed;
      EXPECT_EQ(measured < 0, k.direction == Direction::Receded) << k.picture << " " << typed;
    }
  }
}

}  // namespace
