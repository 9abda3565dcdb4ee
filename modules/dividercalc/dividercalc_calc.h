// The voltage divider: a chain R4, R3, R2, R1 from Uin down to Ugnd with taps U1, U2, U3 between them. Tap
// voltages from the resistors, and resistors from the tap voltages for a total kept, given or fixed by a
// potentiometer R2 + R3. Pure C++ on doubles and plain number texts.
#pragma once

#include <string>
#include <string_view>

namespace dividercalc {

struct Chain {
  double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  double uin = 0, ugnd = 0;
};

struct Taps {
  double u1 = 0, u2 = 0, u3 = 0;  // absolute voltages
};

enum class DividerError {
  kNone,
  kNoTotal,     // the resistors add up to 0
  kNoVoltage,   // Uin equals Ugnd
  kNegativeTotal,  // a given total below 0
  kOutOfRange,  // a result beyond the range of numbers
};
std::string ErrorText(DividerError e);

// The tap voltages of the chain.
DividerError CalcTapVoltages(const Chain& c, Taps& taps);

// The current through the chain; 0 when the resistors add up to 0.
double ChainCurrent(const Chain& c);
double ChainTotal(const Chain& c);

// How the resistors are scaled when they are calculated from the taps.
enum class ScaleMode {
  kKeepTotal,   // the present total of the four resistors remains
  kGivenTotal,  // the total typed into the ∑R field
  kLockedPot,   // R2 + R3 keep their total, the potentiometer spanning U1..U3
};

struct ResistorRequest {
  ScaleMode mode = ScaleMode::kKeepTotal;
  Chain chain;        // the present resistors, Uin and Ugnd
  Taps taps;          // wanted, absolute; u2 exactly 0 asks for the middle of U1 and U3
  double givenTotal = 0;
};

struct ResistorResult {
  DividerError error = DividerError::kNone;
  double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  bool u2Replaced = false;  // U2 was 0 and became the middle of U1 and U3
  double u2 = 0;            // that voltage, absolute
  bool negative = false;    // a resistor came out below 0
};
ResistorResult CalcResistors(const ResistorRequest& q);

// Field texts: taps with 3 decimals, resistors and the total with 1, the current with 5.
std::string TapText(double u);
std::string ResistorText(double r);
std::string CurrentText(double i);
std::string TotalText(double r);

// The potentiometer values of the popup menu, in menu order (items 1 to 37).
inline constexpr int kPotCount = 37;
int PotValue(int item);
// Each half of a potentiometer value, as R2 and R3 show it ("47000" -> "23500", "47" -> "23.5").
std::string PotHalfText(std::string_view itemText);

// The start argument for the combination finder from the focused field's text: its value text as a plain number
// ("1.5k" -> "1500", "500m" -> "0.5"), or empty when the value text refuses it or the value is not above 0.
std::string CombinationArgumentOf(std::string_view fieldText);

// "Current power on focussed R:\n" + I²·R with 5 decimals + " W".
std::string PowerText(double current, double r);

}  // namespace dividercalc
