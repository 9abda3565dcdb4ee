// Op-amp circuits: the mixed amplifier, the inverting summing amplifier and the low-impedance inverter whose
// feedback resistor is replaced by a T network.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ampcalc {

// A value text read into base units, with its normalised form.
struct Reading {
  std::string text;
  double value = 0;
  bool refused = false;  // invalid characters: the message was shown
};

// Reads value text starting from 0, so no sign or value of an earlier read carries over: an empty text reads 0, one
// with invalid characters is refused (message shown, control focused) and reads 0. keepSign 1 keeps a typed "-".
Reading ReadValue(std::string_view text, int keepSign, int control = -1);

// A result as value text with its SI prefix; keepSign 1 writes a negative value with its sign.
std::string ValueText(double value, int keepSign = 0);

struct MixedInputs {
  double uMinus = 0, uPlus = 0, uRef = 0;  // V
  double r1 = 0, rf = 0, rs = 0, rd = 0;   // Ω
};

// Voltage at the non-inverting input: U+ divided by Rs and Rd towards Uref (needs Rd > 0).
double PlusInputVoltage(const MixedInputs& in);
// Output voltage of the mixed amplifier (needs R1 > 0 and Rd > 0).
double MixedOutput(const MixedInputs& in);

// One input of the summing amplifier: the texts of its list row.
struct SummingRow {
  std::string resistance;
  std::string voltage;
};

// Reads every row (resistance unsigned, voltage signed; the normalised texts are written back into the rows)
// and returns the output voltage -R2·Σ Ui/Ri. A row with a resistance of 0 makes it infinite or NaN. A refused
// text gives nothing and leaves every row as it was.
std::optional<double> SumInputs(double r2, std::vector<SummingRow>& rows);

// The summing amplifier's output as shown: 3 decimals, no prefix letter.
std::string SummingText(double ua);

// The popup menus of the input list: "Add Line" alone, or with "Delete Line".
enum LineMenuNumber { kMenuAddOnly = 0, kMenuAddDelete = 1 };
// The menu a right click on the list opens: Delete only for a selected row of a list of more than one row.
int LineMenu(int selectedRow, int rowCount);

// Gains up to this limit are built as a plain inverter; above it with a T network.
inline constexpr double kPlainInverterLimit = 1.01;

struct LowZDesign {
  bool tNetwork = false;
  double ra = 0, rb = 0, rc = 0;  // T network (tNetwork only)
  double r2 = 0;                  // the feedback resistor the network replaces
  double gain = 0;                // magnitude of the gain the circuit gives
};

// Dimensions the inverter for input resistor R1 > 0 and gain magnitude V > 0.
LowZDesign DesignLowZ(double r1, double v);

}  // namespace ampcalc
