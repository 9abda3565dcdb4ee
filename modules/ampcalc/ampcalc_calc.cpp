/*
 * Computes the op-amp circuits and converts between value texts and numbers. SumInputs reads its
 * rows through ReadValue, while the mixed amplifier and the inverter work on plain numbers. No
 * state is kept between calls.
 */
#include "ampcalc_calc.h"

#include "valuetext.h"

namespace ampcalc {

Reading ReadValue(std::string_view text, int keepSign, int control) {
  Reading r;
  // Only the check for refusal comes from ReadValueText; the next call supplies both the text and
  // the value.
  r.refused = !vt::ReadValueText(text, keepSign).has_value();
  r.text = vt::NormalizeSIValue(text, r.value, keepSign, control);
  return r;
}

std::string ValueText(double value, int keepSign) { return vt::NormalizeSIValue("", value, keepSign, -1); }

double PlusInputVoltage(const MixedInputs& in) {
  return in.uRef + (in.uPlus - in.uRef) * in.rd / (in.rd + in.rs);
}

double MixedOutput(const MixedInputs& in) {
  const double up = PlusInputVoltage(in);
  return in.uMinus + (up - in.uMinus) * (in.rf + in.r1) / in.r1;
}

std::optional<double> SumInputs(double r2, std::vector<SummingRow>& rows) {
  double ua = 0;
  // Works on a copy, so a refusal in a later row leaves the caller's rows untouched.
  std::vector<SummingRow> read = rows;
  for (SummingRow& row : read) {
    const Reading ri = ReadValue(row.resistance, 0);
    if (ri.refused) return std::nullopt;
    const Reading ui = ReadValue(row.voltage, 1);
    if (ui.refused) return std::nullopt;
    row = {ri.text, ui.text};
    ua -= r2 * ui.value / ri.value;
  }
  rows = std::move(read);
  return ua;
}

std::string SummingText(double ua) { return vt::WriteNumber(ua, 3); }

int LineMenu(int selectedRow, int rowCount) {
  return selectedRow >= 0 && selectedRow < rowCount && rowCount > 1 ? kMenuAddDelete : kMenuAddOnly;
}

LowZDesign DesignLowZ(double r1, double v) {
  LowZDesign d;
  d.r2 = r1 * v;
  if (v > kPlainInverterLimit) {
    d.tNetwork = true;
    d.ra = r1 / 2;
    d.rb = d.ra;
    // The divisor is r1 * (v - 1), positive above the limit. For r1 = 1000 and v = 10, ra = rb =
    // 500 and rc = 250000 / 9000 = 27.8, which gives a gain of 9 + 1 = 10.
    d.rc = d.ra * d.rb / (r1 * v - d.ra - d.rb);
    d.gain = d.ra * d.ra / (d.rc * r1) + 1;
  } else {
    d.gain = d.r2 / r1;
  }
  return d;
}

}  // namespace ampcalc
