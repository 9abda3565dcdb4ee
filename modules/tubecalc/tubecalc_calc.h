// Tube stage calculations: the triode preamp stage (anode and cathode follower), the idle current scale of a
// power tube, and the preamp stage's frequency response with its diagram scale.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tubecalc {

// Data of the selected preamp tube (a row of the preamp table).
struct PreampTube {
  int64_t ri = 0;   // Ω
  int64_t mu = 0;
  double s = 0;     // A/V
  float cga = 0;    // pF
  float cgk = 0;    // pF
};

// The field that makes the preamp input implausible, or 0 when it is plausible: 77 Ra, 78 Rk, 79 Ub, 80 load
// (the last failing test decides). In cathode-follower mode only Rk is tested.
int PreampImplausibleField(bool cathodeFollower, int64_t ra, int64_t rk, int64_t ub, bool load, int64_t rl);

// Effective anode load: Ra in parallel with RL when the load is switched on, rounded halves to even.
int64_t EffectiveLoad(int64_t ra, bool load, int64_t rl);

struct PreampResult {
  float a0 = 0, a0dB = 0, a1 = 0, a1dB = 0, diff = 0, diffDB = 0, cm0 = 0, cm1 = 0;
  int64_t rout0 = 0, rout1 = 0, riDC = 0;
  float ua = 0, uaPercent = 0, uk = 0;
  bool valid = true;  // false when a result is not finite (no tube, zero denominators, a gain of 0 or below)
};

// Anode follower: gains without and with the cathode capacitor, Miller capacitances, output resistances and the
// DC operating point (with Ra, not the effective load).
PreampResult AnodeFollower(const PreampTube& tube, int64_t ra, int64_t raEffective, float rk, int64_t ub);

// Cathode follower: gain and output resistance (a0, a0dB, rout0).
PreampResult CathodeFollower(const PreampTube& tube, float rk);

// The idle currents in mA at 120 %, 110 %, ... 10 % of pmax at u volts (the bias scale, left to right reversed).
std::array<float, 12> BiasCurrents(int64_t pmax, int64_t u);
inline constexpr float kBiasFactors[12] = {1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};

// The 41 frequencies of the response, 10 per decade from 10 Hz to 100 kHz, rounded to 2 decimals.
std::span<const double> ResponseFrequencies();

struct ResponsePoint {
  double f;
  double dB;
};

// Levels of the anode-follower stage with the cathode resistor bypassed by ck (F) and a capacitance ca (F) across
// the anode load, from the complex impedances. Frequencies where the gain has no finite level are left out.
std::vector<ResponsePoint> PreampResponse(const PreampTube& tube, double raEffective, double rk, double ck,
                                          double ca);

// Level axis in whole multiples of 3 dB holding every point; never of zero span. Empty input gives 0 to 3.
struct LevelAxis {
  int low = 0, high = 3;
  int Span() const { return high - low; }
};
LevelAxis ResponseAxis(std::span<const ResponsePoint> points);

// Pixel position of a point in a diagram of w x h pixels (plot area from (60, 10), size w-70 x h-40).
double ResponseX(double f, int w);
double ResponseY(double dB, const LevelAxis& axis, int h);

// ---- tube tables ----

// The rows of a tube file: one row per line (LF, CR or CR LF ends a line), fields split at TAB and kept as text,
// at most `columns` fields per row (extra fields are dropped, missing ones stay empty). The text is UTF-8; a
// line that is not valid UTF-8 is read as Latin-1 (one byte per character) and converted, so older 8-bit files
// keep their names.
std::vector<std::vector<std::string>> ParseTubeTable(std::string_view text, size_t columns);

// The file text of the rows: fields joined by TAB, every line ended by LF.
std::string WriteTubeTable(const std::vector<std::vector<std::string>>& rows);

// The leading digits of a text as an integer (0.5 reads 0, "" reads 0); saturates instead of overflowing.
int64_t LeadingInteger(std::string_view text);

// Whether the entry fields make a valid preamp row (name, µ, Ri, S, Cga, Cgk) or power row (name, Pmax,
// Udefault, Umax). A name holding a TAB, CR or LF is refused: it would break the table file.
bool ValidPreampRow(const std::vector<std::string>& fields);
bool ValidPowerRow(const std::vector<std::string>& fields);
bool ValidTubeName(std::string_view name);

// A tube file read for its list: the rows that pass the entry check (preamp or power row) and the numbers
// (from 1) of the lines refused. Lines without any text hold no row and are passed over.
struct TubeTableRead {
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> refused;
};
TubeTableRead ReadTubeTable(std::string_view text, bool preamp);

// The message naming the refused lines of a file ("File: '/Data/PreTubeData.csv' line 3 unreadable, not
// loaded!"); at most ten numbers are listed, the rest is counted.
std::string RefusedLinesMessage(std::string_view file, const std::vector<size_t>& lines);

}  // namespace tubecalc
