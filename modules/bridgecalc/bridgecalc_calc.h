// The Wheatstone bridge fed through two series resistors: the voltages for given resistors, and the variable
// resistor(s) for a wanted differential voltage. Pure C++ on doubles and plain number texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bridgecalc {

// Supply rails, series resistors (0 = none) and the four bridge resistors.
struct BridgeCircuit {
  double ubPlus = 0, ubMinus = 0;
  double rv1 = 0, rv2 = 0;
  double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
};

// The powers in the order Rv1, R1, R2, R3, R4, Rv2.
enum PowerIndex { kPowerRv1 = 0, kPowerR1, kPowerR2, kPowerR3, kPowerR4, kPowerRv2 };
using Powers = std::array<double, 6>;

struct BridgeVoltages {
  double v = 0;                   // Vp - Vn
  double vp = 0, vn = 0;          // tap voltages
  double ubPlus = 0, ubMinus = 0; // rail voltages at the bridge (Ub+', Ub-')
  double current = 0;             // through the series resistors
  double total = 0;               // Rv1 + bridge + Rv2
  Powers powers{};
};

enum class BridgeError {
  kNone,
  kNoVoltage,    // Ub+ equals Ub-
  kBadResistor,  // one of R1..R4 is 0 or negative
  kZeroFactor,   // x = 0 when solving
  kUnequalR1R4,  // both sides variable, R1 != R4
  kUnreachable,  // no positive finite resistor gives the wanted voltage
  kOutOfRange,   // a value or result beyond the range of numbers
};
// The message of an error ("" for kNone).
std::string ErrorText(BridgeError e);

// Which resistors vary: R2, R3 or both (R2 = R3, with R1 = R4).
enum Variable { kVariableNone = 0, kVariableR2 = 1, kVariableR3 = 2, kVariableBoth = 3 };
int VariableOf(bool r2Ticked, bool r3Ticked);

// The voltages, current, total resistance and powers of the circuit.
BridgeError CalcVoltages(const BridgeCircuit& c, BridgeVoltages& out);
// The same without the test for resistors of 0 or below.
BridgeVoltages BridgeState(const BridgeCircuit& c);
// Whether every voltage, the current and the total are finite numbers.
bool Finite(const BridgeVoltages& b);

// The variable resistor value for the differential voltage v, with the series resistors taken into account
// exactly. Ub+ = Ub- gives kNoVoltage; a voltage no positive resistor reaches gives kUnreachable.
BridgeError SolveVariable(const BridgeCircuit& c, int variable, double v, double& r);

// The fields of a voltage calculation as plain number texts.
struct VoltageTexts {
  std::string v, xv, vp, vn, ubPlus, ubMinus, current, total;
};
VoltageTexts FormatVoltages(const BridgeVoltages& b, double x);

// The title of the output column after a resistor solve: "Output R2+R3", "Output R2", "Output R3".
std::string SolvedColumnTitle(bool r2Ticked, bool r3Ticked);

// List mode: every input value of the list converted in turn. The value replaces R2 (r2Ticked) and R3
// (r3Ticked) for "Calc U" and gives the output x·V as a list cell; for "Calc R(s)" the wanted voltage is
// value / x and the output is the solved resistor as a list cell. The first error stops the list: the outputs
// hold the rows done before it.
struct ListResult {
  std::vector<std::string> outputs;
  BridgeError error = BridgeError::kNone;
};
ListResult VoltagesOfList(const BridgeCircuit& c, bool r2Ticked, bool r3Ticked, double x,
                          const std::vector<std::string>& inputs);
ListResult ResistorsOfList(const BridgeCircuit& c, int variable, double x, const std::vector<std::string>& inputs);

// A list cell: 6 decimals, more for a small value so that it keeps at least 6 significant digits
// ("0.000002" would be 1.5µ).
std::string ListCellText(double x);

// A line of a pasted list read as value text with its sign ("2k2" 2200, "-1,5" -1.5); nothing for a text the value
// text refuses or a value beyond the range of numbers.
std::optional<double> ReadListValue(std::string_view text);

// A track bar position from a text: its leading integer, clamped to the int range (0 for no number).
int LeadingInteger(std::string_view text);
// v toward zero, clamped to the int range (0 for NaN).
int ClampedInteger(double v);

}  // namespace bridgecalc
