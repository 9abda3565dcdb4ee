// coilwind calculations: inductance, AL value or turns of a coil on a core, the winding estimate, wire length
// and resistance.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "valuetext.h"

namespace coilwind {

inline constexpr double kPi = 3.141592653589793;

// The value text of this program: trailing junk and every "-" but an exponent's sign are refused (values are never
// negative; "1.5e-25" reads as written), a number part after a down letter is written without fixed decimals
// ("4700n" -> "4.7µ").
inline constexpr vt::Options kValueText{
    .decimals = 6, .lenientCharacters = false, .exponentSign = true, .fixedDownDecimals = false};

// Reads a field text into value (which starts at 0) and returns the normalised text. Invalid characters show
// the value-text message with the focus to `control` and leave the value 0.
std::string ReadValue(const std::string& text, double& value, int control = -1);
// A value in the format mode of the value text.
std::string FormatValue(double value);

// ---- Coil ---------------------------------------------------------------------------------------------------

inline constexpr const char* kNothingToCompute = "Zu berechnendes Feld auf unter 'Spulendaten' auf '0' setzen!";
inline constexpr const char* kTooFewCoilFields = "Mindestens 2 Felder unter 'Spulendaten' müssen belegt sein!";
inline constexpr const char* kWindingFieldsMissing = "Beide Felder der 'Wicklungsdaten' müssen belegt sein!";
inline constexpr const char* kOutOfRange = "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";

inline constexpr unsigned kFitsBack = 0x55FF55;      // N below Nmax
inline constexpr unsigned kOverfullBack = 0xFF9600;  // N at or above Nmax

// The five inputs in base units (H, H per turn², turns, mm², mm); 0 is an empty field.
struct CoilInput {
  double l = 0, al = 0, n = 0, area = 0, wire = 0;
};

// What a calculation writes. `message` (empty when solved) is shown with an empty caption, or with the
// program's caption for kOutOfRange; then nothing is written.
struct CoilResult {
  std::string message;
  std::string lText, alText, nText;  // the computed one of the three, others empty
  std::string nmaxText, fillText;
  unsigned nmaxBack = kFitsBack;
  double l = 0, al = 0, n = 0, nmax = 0, fill = 0;
};
CoilResult SolveCoil(const CoilInput& in);

// The turns text written back into the turns field: 3 decimals.
std::string TurnsText(double n);
// The turns field read as this program's value text ("690,5", "1.5k"), rounded to a whole number (halves away
// from zero) and written without decimals. Nothing for an empty field, and nothing with the value-text message
// (focus to `control`) for a text the value text refuses.
std::optional<std::string> RoundedTurns(const std::string& text, int control = -1);

// ---- Wire ---------------------------------------------------------------------------------------------------

inline constexpr const char* kNegativeWireValue = "Negative Werte sind hier nicht möglich!";

// Mean turn length in mm of a round former from the inner and outer winding diameter.
double MeanTurnRound(double innerDiameter, double outerDiameter);
// Mean turn length in mm of a rectangular former: the mean of the inner and outer perimeter.
double MeanTurnRectangular(double innerWidth, double innerLength, double outerWidth, double outerLength);

struct WireResult {
  std::string message;  // shown with the program's caption, or with none for the invalid-characters message;
                        // nothing written then
  int field = -1;       // the input refused, an index into the texts of SolveWireTexts (-1 for none)
  std::string meanText, lengthText, resistanceText;
};
// Length (m) and resistance of N turns of the mean length (mm) with r ohm per metre, 3 decimals each.
WireResult SolveWire(double meanTurn, double turns, double ohmPerMetre);

// The wire window's texts as typed: the former's sizes in mm (round: inner and outer diameter; rectangular: inner
// width, inner length, outer width, outer length), then the turns and the resistance per metre. Each is a plain
// number with "," or "." as the decimal point (an empty text is 0); a text that is not wholly a number gives
// vt::kInvalidCharactersMessage, a negative size, turns or resistance kNegativeWireValue, naming the field.
WireResult SolveWireTexts(bool rectangular, const std::vector<std::string>& texts);

}  // namespace coilwind
