// The text formats of tempsensor's files and clipboard texts, and its spreadsheet formulas: text in, field texts
// out. Every reader refuses what it cannot use and then hands back nothing; no GTK.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tempsensor {

// Larger files are refused unread; the largest real file is a calibration list of a few kB.
inline constexpr std::size_t kMaxSensorFileBytes = 1 << 20;

// Empty when the bytes can be read as text; otherwise why not (a NUL byte, invalid UTF-8).
std::string TextProblem(std::string_view bytes);

// The lines of a text: split at LF, a CR before the LF dropped, a final LF ends the last line.
std::vector<std::string_view> TextLines(std::string_view text);

// A complete plain number: optional sign, digits with "." as decimal point, optional exponent, finite.
bool IsNumberText(std::string_view text);

// A reader's outcome: the values, or the message that refuses the text.
template <class T>
struct Read {
  std::optional<T> value;
  std::string message;
};

// ---- Thermistor: ".shhco" coefficients A, B, A2, C and ".shhcs" calibration R1..R3, T1..T3 ---------------------

inline constexpr const char* kShhcoFaulty = "SHH-Koeffizienten-Datei fehlerhaft.";
inline constexpr const char* kShhClipboardFaulty = "Im Clipboard befinden sich vermtl. keine SHH-Koeffizienten.";
inline constexpr const char* kShhcsFaulty = "Kalibrier-Datei fehlerhaft.";
inline constexpr const char* kPairsFaulty = "Im Clipboard befinden sich vermtl. keine Kalibrierwerte.";

struct ShhCoefficients {
  std::string a, b, a2, c;
};
// A, B, A2, C, each ended by LF; also the clipboard text of the coefficients.
std::string WriteShhCoefficients(const ShhCoefficients& k);
// Four lines; A, B and C numbers other than 0, A2 empty or a number. Decimal commas read as points.
Read<ShhCoefficients> ReadShhcoFile(std::string_view text);
// Three lines A, B, C (A2 empty) or four lines A, B, A2, C.
Read<ShhCoefficients> ReadShhClipboard(std::string_view text);

using ShhCalibration = std::array<std::string, 6>;  // R1, R2, R3, T1, T2, T3 as the fields show them
std::string WriteShhCalibration(const ShhCalibration& set);
Read<ShhCalibration> ReadShhcsFile(std::string_view text);

// Three clipboard lines of "R TAB T", "R" or "" (withTemperatures) or of "T" and "" (temperatures only): the texts
// for R1..R3 and T1..T3, empty where a line sets nothing. Nothing (and no message) unless the text has 3 lines.
Read<ShhCalibration> ReadCalibrationPaste(std::string_view text, bool withTemperatures);

// ---- Platinum sensor: ".ptxco" coefficients R0, A, B and ".ptxcs" calibration set -------------------------------

inline constexpr const char* kPtxcoFaulty = "PTx-Koeffizienten-Datei fehlerhaft.";
inline constexpr const char* kPtxClipboardFaulty = "Im Clipboard befinden sich vermtl. keine PTx-Koeffizienten.";
inline constexpr const char* kPtxcsFaulty = "PTx-Kalibrier-Datei fehlerhaft.";

struct PrtCoefficients {
  std::string r0, a, b;
};
// R0, A, B, each ended by LF; also the clipboard text.
std::string WritePrtCoefficients(const PrtCoefficients& k);
// Three numbers other than 0.
Read<PrtCoefficients> ReadPtxcoFile(std::string_view text);
Read<PrtCoefficients> ReadPrtClipboard(std::string_view text);

struct PrtCalibration {
  std::string type;                                        // "PT100", ...
  PrtCoefficients individual;                              // written, not read back: the fit recomputes them
  std::vector<std::pair<std::string, std::string>> rows;  // Ri, Ti as the list shows them
};
std::string WritePrtCalibration(const PrtCalibration& set);
// The type, the row count n and its 2n cells, which must all be present; cells empty or numbers.
Read<PrtCalibration> ReadPtxcsFile(std::string_view text);

// ---- Polynomial: ".plgco" coefficients a..k and ".poly" calculation set ----------------------------------------

inline constexpr int kPolyTerms = 11;
inline constexpr int kPolyForms = 11;
inline constexpr const char* kPlgcoFaulty = "Koeffizienten-Datei fehlerhaft.";
inline constexpr const char* kPolyFaulty = "Set-Datei fehlerhaft.";
inline constexpr const char* kPolyClipboardFaulty = "Im Clipboard befinden sich vermtl. keine Pln-Koeffizienten.";

using PolyCoefficients = std::array<std::string, kPolyTerms>;
using PolyTicks = std::array<bool, kPolyTerms>;

// The 11 texts, each ended by LF.
std::string WritePolyCoefficientsFile(const PolyCoefficients& k);
// Up to 11 lines (missing ones read empty), each empty or a number.
Read<PolyCoefficients> ReadPlgcoFile(std::string_view text);
// a to d, then e to k while each is ticked and its leading number is not 0; LF between, none at the end.
std::string PolyCoefficientClipboard(const PolyCoefficients& k, const PolyTicks& ticked);
// Lines into a to k (missing ones empty, more ignored); a text without LF is refused.
Read<PolyCoefficients> ReadPolyClipboard(std::string_view text);

struct PolySet {
  int form = 0;
  std::string usage;
  bool offsetTicked = false;
  std::string offset;
  PolyTicks ticked{};
  PolyCoefficients coefficients;
  std::string x, t;  // the calculator's R or U and T
};
std::string WritePolySet(const PolySet& set);
// 28 lines: the form index 0..10, states "0" or "1", texts empty or numbers except the free "used for" line.
Read<PolySet> ReadPolySetFile(std::string_view text);

// ---- Spreadsheet formulas ---------------------------------------------------------------------------------------

// A coefficient as the formula writes it: a number text unchanged, empty as "0"; nothing for any other text.
std::optional<std::string> FormulaNumber(std::string_view text);
// The message for a coefficient that is no number.
std::string FormulaRefusal(std::string_view name);

// Thermistor, items 12 (T from R in cell) and 13 (R from T, three TAB-separated cells, R in the last), each
// giving what the calculator gives: A2 other than 0 joins item 12 and refuses item 13 (kPolygonModeText); item 13
// takes the calculator's root of the cubic for either sign of B·C. Refused: the name of the first coefficient
// that is no number, in `message`.
Read<std::string> ThermistorFormula(int item, const ShhCoefficients& k, std::string_view cell);
// The quadratic solves the temperature formula of a platinum sensor with C chains: from 0 °C each cuts the
// error below 0 °C by a factor of at least 20 down to -200 °C, where the first is 2.6 K off.
inline constexpr int kPrtFormulaSteps = 7;
// Platinum sensor: temperature (resistance false) or resistance from the cell, with R0, A, B, and with c not
// empty the term C·(T − 100)·T³ below 0 °C (the standard types).
Read<std::string> PrtFormula(bool resistance, const PrtCoefficients& k, std::string_view cell,
                             std::string_view c = {});
// The polynomial of form 0..10 with the ticks of e..k, the coefficients a..k and the offset O0; empty for form 6.
Read<std::string> PolynomialFormula(int form, const PolyTicks& ticked, const PolyCoefficients& k,
                                    std::string_view offset, std::string_view cell);

}  // namespace tempsensor
