// rolloff calculations: first-order passive RC/RL filters and their response, unity-gain Sallen-Key stages
// from normalised coefficients, and the first-order allpass.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rolloff {

inline constexpr double kTwoPi = 6.283185307179586;

enum class Parts { CR = 0, LR = 1 };
enum class PassType { LowPass = 0, HighPass = 1 };
// The quantity the passive tab computes from the other two.
enum class Solve { Impedance, Reactive, Frequency };

// A passive field text read as a value (base units, sign dropped). Invalid characters show the value-text
// message with the focus to `control` and read 0.
double ReadPassiveValue(std::string_view text, int control = -1);

// The computed quantity from the other two, or false (nothing to write) unless all three are above 0.
// r in ohms, x the capacitance in F ("CR") or the inductance in H ("LR"), f in Hz.
bool SolvePassive(Parts parts, Solve solve, double r, double x, double f, double& result);

// A passive result as its field shows it: value text cut to 4 decimals ("4.9798k").
std::string ShowPassive(Solve solve, double value);

// The 71 sampling frequencies, 10 per decade from 1 Hz to 10 MHz.
const std::vector<double>& ResponseFrequencies();

struct ResponsePoint {
  double f;
  double dB;
};

struct Response {
  std::vector<ResponsePoint> points;
  double fMin = 0, fMax = 0;
  int dBlow = 0, dBhigh = 0, dBspan = 0;
  int decades = 0;
};

// Axis limits around the levels dBmin..dBmax: whole multiples of 3 with room below the lowest level.
void AxisLimits(double dBmin, double dBmax, int& dBlow, int& dBhigh);

// Samples the response between lo and hi (inclusive). False, and `out` untouched, when r or x is not a finite
// value above 0, the range gives fewer than two points or less than a decade, or any level would not be finite.
bool ComputeResponse(Parts parts, PassType type, double r, double x, double lo, double hi, Response& out);

// The clipboard text of a response: "freq<TAB>dB" lines, no line feed after the last.
std::string ResponseText(const Response& response);

// Pixel geometry of the diagram for a control of w x h pixels (the image plus its frame border).
struct DiagramScale {
  const Response* response;
  int w, h;
  double X(double f) const;
  double Y(double dB) const;
};

// ---- active filters ----

enum class Character { Bessel = 0, Butterworth = 1, Cheby01 = 2, Cheby05 = 3 };

// The normalised coefficients of a characteristic and order (2 to 10).
const std::vector<double>& Coefficients(Character character, int order);

// One list row: stage text and the six cells (columns 1 to 6; empty for an unused column).
struct StageRow {
  std::string stage;
  std::string cells[6];
  double parts[3] = {0, 0, 0};  // the computed C (low pass, F) or R (high pass, Ω) of columns 1 to 3
};

// -1 when every character of text is in allowed (an empty text passes), otherwise control.
int CheckAllowedChars(std::string_view text, std::string_view allowed, int control);

// A plain number field: every character in `allowed` and the whole text one number, "," read as "." ("4,7");
// an empty text reads 0. Nothing for any other text ("1.2.3", "4k7", "-"), which the field refuses.
std::optional<double> ReadPlainField(std::string_view text, std::string_view allowed);

// The stages of a low pass (equal resistors r, capacitors from k/(r·f)) or of a high pass (equal capacitors c,
// resistors 1/(4π²·k·c·f), the dual of the low pass at the same positions). rText / cText are the shown field
// texts of r and c in nF.
std::vector<StageRow> ActiveStages(Character character, int order, bool highPass, double r, double cFarad,
                                   double f, const std::string& rText, const std::string& cText);

// Column titles 1 to 6 of the stage list.
const char* const* StageColumnTitles(bool highPass);

// ---- allpass ----

enum class Direction { Receded = 0, Preceded = 1 };

// value limited to [minimum, maximum]; changed tells whether it was.
double ClampValue(double value, double minimum, double maximum, bool& changed);

// The phase φ (degrees) of the allpass with r (Ω), c (F) and f (Hz), that of the network NetworkOf(direction)
// with R2 = R3 (output 2·V+ − Vin): receded (R1 in series, C1 to ground) −2·atan(ωRC), from 0° to −180°;
// preceded (C1 in series, R1 to ground) 180° − 2·atan(ωRC), from 180° to 0°.
double AllpassPhase(Direction direction, double r, double c, double f);

// The product ωRC that gives the phase φ: receded for φ ≤ 0, preceded for φ > 0 (0 at φ = 0).
double AllpassOmegaRC(double phi);

// The phase written automatically (10 decimals, trailing zeros removed) and moved into the range of the
// direction: a receded phase is ≤ 0, a preceded one ≥ 0.
double PhaseForDirection(Direction direction, double phi);

// The network drawn for a direction: the R1-C1 divider at the non-inverting input, a low pass for the lagging
// (receded) allpass and a high pass for the leading (preceded) one.
enum class AllpassNetwork { SeriesCapacitor, SeriesResistor };
AllpassNetwork NetworkOf(Direction direction);

}  // namespace rolloff
