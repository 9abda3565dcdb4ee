/*
 * Turns coefficients and calibration sets of thermistors, platinum sensors and polynomials into
 * line-based texts for files and the clipboard, reads such texts back, and builds spreadsheet
 * formulas from the coefficients. A value is known only by its line position, so a writer and its
 * reader must keep the same order. Readers split the text with TextLines or ContentLines, check
 * the number texts and return a Read with the value or a German refusal; ReadCalibrationPaste can
 * return neither. Numbers stay texts, so no digits are lost in a double; ReadNumber serves only
 * for tests. No state is shared, and checking raw bytes with TextProblem is left to the caller.
 */
#include "sensorfiles_calc.h"

#include <charconv>
#include <cmath>

#include "numbertext.h"
#include "tempsensor_calc.h"

namespace tempsensor {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The line, or empty when the text has fewer lines.
std::string_view LineAt(const std::vector<std::string_view>& lines, std::size_t i) {
  // A missing line and an empty line look the same to the caller. A reader that must tell them
  // apart, or must refuse surplus lines, has to look at lines.size() itself.
  return i < lines.size() ? lines[i] : std::string_view();
}

// The lines without the empty ones at the end, which a trailing blank line in an editor leaves.
std::vector<std::string_view> ContentLines(std::string_view text) {
  // The views point into text, so the buffer behind it must outlive the result. Only fully empty
  // lines are dropped; one that holds a blank stays and counts.
  std::vector<std::string_view> lines = TextLines(text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A number text with decimal commas read as points; nothing when it is no number (or, with allowEmpty false,
// empty).
std::optional<std::string> CleanNumber(std::string_view line, bool allowEmpty) {
  std::string s = DecimalPointClean(line, true);
  // Empty is decided before IsNumberText, which needs at least one digit and would refuse an
  // optional field left blank.
  if (s.empty()) return allowEmpty ? std::optional<std::string>(s) : std::nullopt;
  if (!IsNumberText(s)) return std::nullopt;
  return s;
}

// A number other than 0.
std::optional<std::string> NonZeroNumber(std::string_view line) {
  std::optional<std::string> s = CleanNumber(line, false);
  // The value is compared, not the text, so "0.00" and "-0" are refused just like "0".
  if (!s || vt::ReadNumber(*s) == 0) return std::nullopt;
  return s;
}

// A field text as a file stores it: a number, empty, or the lone sign a number field shows while it is typed.
std::optional<std::string> FieldNumber(std::string_view line) {
  // The lone minus must be let through before CleanNumber, where it would fail for want of a
  // digit. Without this a set saved while a field is half typed could not be loaded again.
  if (line == "-") return std::string(line);
  return CleanNumber(line, true);
}

// line is the zero-based index and the message counts from one: index 6 gives "Zeile 7".
std::string LineNumbered(const char* base, std::size_t line, const char* what) {
  return std::string(base) + " Zeile " + std::to_string(line + 1) + ": " + what;
}

// One text per line; a line break inside a text would shift every following line, so it becomes a blank.
void AppendLine(std::string& out, std::string_view text) {
  // Both '\n' and '\r' are replaced, since TextLines would also strip a '\r' at the end of a line.
  for (char ch : text) out += (ch == '\n' || ch == '\r') ? ' ' : ch;
  out += '\n';
}

std::optional<unsigned long> ReadCount(std::string_view s) {
  unsigned long n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be digits: from_chars stops at the first other character, so "3 " or "3x"
  // leaves end short of the text's end. It takes no sign for an unsigned type and reports a number
  // too large for it through ec.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

template <class T>
Read<T> Refuse(std::string message) {
  // A refusal is an empty value together with a message; callers that pass on a result rely on the
  // message being set.
  return Read<T>{std::nullopt, std::move(message)};
}

}  // namespace

// Walks the bytes one UTF-8 sequence at a time and returns the message for the first problem, or
// an empty string when there is none. A NUL byte counts as binary data although UTF-8 allows it.
std::string TextProblem(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return "Die Datei enthält Binärdaten.";
    int follow = 0;
    unsigned long cp = 0, least = 0;
    if (c < 0x80) { ++i; continue; }
    // The lead byte gives the number of following bytes, its own payload bits and the smallest
    // code point that needs this length. E2 82 AC, for example, has follow 2 and starts with cp 2;
    // the next bytes make it 0x82 and then 0x20AC, which is above least 0x800.
    if ((c & 0xE0) == 0xC0) { follow = 1; cp = c & 0x1F; least = 0x80; }
    else if ((c & 0xF0) == 0xE0) { follow = 2; cp = c & 0x0F; least = 0x800; }
    else if ((c & 0xF8) == 0xF0) { follow = 3; cp = c & 0x07; least = 0x10000; }
    else return "Die Datei ist kein UTF-8-Text.";
    // The rest, lead byte included, must be longer than follow; otherwise the loop below would
    // read past the end of a text cut off inside a character.
    if (bytes.size() - i <= static_cast<std::size_t>(follow)) return "Die Datei ist kein UTF-8-Text.";
    for (int k = 1; k <= follow; ++k) {
      const unsigned char f = static_cast<unsigned char>(bytes[i + k]);
      if ((f & 0xC0) != 0x80) return "Die Datei ist kein UTF-8-Text.";
      cp = cp << 6 | (f & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives 0, below least 0x80), values above the Unicode range and
    // the surrogates, none of which are valid UTF-8.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return "Die Datei ist kein UTF-8-Text.";
    i += follow + 1;
  }
  return "";
}

// Splits at '\n' and drops one '\r' before it, so Windows line ends read the same. A final line
// break ends the last line and starts no new one: "a\nb\n" gives two lines, "a\n\n" gives "a" and
// an empty line, and an empty text gives none. The lines are views into text.
std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

// Accepts an optional sign, digits with at most one decimal point, and an optional exponent. ".5"
// and "5." pass, while ".", "1e", "1,5" and a text with blanks do not.
bool IsNumberText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // The digits on both sides of the point are counted together, so one on either side is enough.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  // The index must have reached the end, which refuses trailing characters. ReadNumber comes last
  // and sees only well-formed texts; a value that is not finite is refused too.
  return i == s.size() && std::isfinite(vt::ReadNumber(s));
}

// ---- Thermistor ---------------------------------------------------------------------------------------------

std::string WriteShhCoefficients(const ShhCoefficients& k) {
  std::string out;
  // The line order is A, B, A2, C, with A2 before C; ReadShhcoFile takes the lines in this order.
  // An unused A2 still writes its empty line, so C stays on the fourth.
  for (const std::string* s : {&k.a, &k.b, &k.a2, &k.c}) AppendLine(out, *s);
  return out;
}

namespace {

// A, B and C must be numbers other than 0, while A2 may be empty or 0. The source line of each
// value is chosen by the caller.
Read<ShhCoefficients> ShhFromLines(std::string_view a, std::string_view b, std::string_view a2, std::string_view c,
                                   const char* refusal) {
  ShhCoefficients k;
  const std::optional<std::string> va = NonZeroNumber(a), vb = NonZeroNumber(b), vc = NonZeroNumber(c),
                                   va2 = CleanNumber(a2, true);
  if (!va || !vb || !vc || !va2) return Refuse<ShhCoefficients>(refusal);
  return {ShhCoefficients{*va, *vb, *va2, *vc}, ""};
}

}  // namespace

Read<ShhCoefficients> ReadShhcoFile(std::string_view text) {
  const auto lines = ContentLines(text);
  // Too few lines need no check of their own: the missing C arrives as an empty line and
  // NonZeroNumber refuses it.
  if (lines.size() > 4) return Refuse<ShhCoefficients>(kShhcoFaulty);
  return ShhFromLines(LineAt(lines, 0), LineAt(lines, 1), LineAt(lines, 2), LineAt(lines, 3), kShhcoFaulty);
}

Read<ShhCoefficients> ReadShhClipboard(std::string_view text) {
  const auto lines = TextLines(text);
  // Three lines are A, B, C with an empty A2; four lines are A, B, A2, C as in the file. TextLines
  // keeps a blank line at the end, so it counts here: three numbers and a blank line are read as
  // four lines and refused for the empty C.
  if (lines.size() == 3) return ShhFromLines(lines[0], lines[1], "", lines[2], kShhClipboardFaulty);
  if (lines.size() == 4) return ShhFromLines(lines[0], lines[1], lines[2], lines[3], kShhClipboardFaulty);
  return Refuse<ShhCoefficients>(kShhClipboardFaulty);
}

std::string WriteShhCalibration(const ShhCalibration& set) {
  std::string out;
  for (const std::string& s : set) AppendLine(out, s);
  return out;
}

Read<ShhCalibration> ReadShhcsFile(std::string_view text) {
  const auto lines = ContentLines(text);
  if (lines.size() > 6) return Refuse<ShhCalibration>(std::string(kShhcsFaulty) + " Mehr als 6 Zeilen.");
  ShhCalibration set;
  // Lines missing at the end are read as empty fields, because ContentLines also removes the empty
  // values that WriteShhCalibration put there.
  for (std::size_t i = 0; i < set.size(); ++i) {
    const std::optional<std::string> v = FieldNumber(LineAt(lines, i));
    if (!v) return Refuse<ShhCalibration>(LineNumbered(kShhcsFaulty, i, "keine Zahl."));
    set[i] = *v;
  }
  return {set, ""};
}

Read<ShhCalibration> ReadCalibrationPaste(std::string_view text, bool withTemperatures) {
  const auto lines = TextLines(text);
  // Neither value nor message: the text is not a block of three lines, which the caller can tell
  // from a refusal by the empty message.
  if (lines.size() != 3) return {};
  ShhCalibration set;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string_view line = lines[i];
    const std::size_t tab = line.find('\t');
    std::string_view r, t;
    // A line without a tab is a single column: it fills the resistance when withTemperatures is
    // set, otherwise the temperature. The other half of the pair stays empty.
    if (tab == std::string_view::npos) {
      (withTemperatures ? r : t) = line;
    } else if (withTemperatures && line.find('\t', tab + 1) == std::string_view::npos) {
      r = line.substr(0, tab);
      t = line.substr(tab + 1);
    }
    const std::optional<std::string> vr = CleanNumber(r, true), vt = CleanNumber(t, true);
    if (!vr || !vt) return Refuse<ShhCalibration>(kPairsFaulty);
    // The resistances take places 0 to 2 and the temperatures 3 to 5, so the second line of
    // "100\t20" lands in set[1] and set[4].
    set[i] = *vr;
    set[3 + i] = *vt;
  }
  return {set, ""};
}

// ---- Platinum sensor ----------------------------------------------------------------------------------------

std::string WritePrtCoefficients(const PrtCoefficients& k) {
  std::string out;
  for (const std::string* s : {&k.r0, &k.a, &k.b}) AppendLine(out, *s);
  return out;
}

namespace {

Read<PrtCoefficients> PrtFromLines(const std::vector<std::string_view>& lines, const char* refusal) {
  const std::optional<std::string> r0 = NonZeroNumber(LineAt(lines, 0)), a = NonZeroNumber(LineAt(lines, 1)),
                                   b = NonZeroNumber(LineAt(lines, 2));
  // The surplus check sits here for the file; the clipboard reader has already insisted on exactly
  // three lines. Missing lines fail as empty numbers.
  if (lines.size() > 3 || !r0 || !a || !b) return Refuse<PrtCoefficients>(refusal);
  return {PrtCoefficients{*r0, *a, *b}, ""};
}

}  // namespace

Read<PrtCoefficients> ReadPtxcoFile(std::string_view text) { return PrtFromLines(ContentLines(text), kPtxcoFaulty); }

Read<PrtCoefficients> ReadPrtClipboard(std::string_view text) {
  const auto lines = TextLines(text);
  if (lines.size() != 3) return Refuse<PrtCoefficients>(kPtxClipboardFaulty);
  return PrtFromLines(lines, kPtxClipboardFaulty);
}

// Writes the type, the row count, R0, A, B and a blank line, then the first values of all rows
// followed by all the second values. The rows therefore start at index 6, and ReadPtxcsFile
// depends on that.
std::string WritePrtCalibration(const PrtCalibration& set) {
  std::string out;
  AppendLine(out, set.type);
  AppendLine(out, std::to_string(set.rows.size()));
  out += WritePrtCoefficients(set.individual);
  out += '\n';
  for (const auto& row : set.rows) AppendLine(out, row.first);
  for (const auto& row : set.rows) AppendLine(out, row.second);
  return out;
}

Read<PrtCalibration> ReadPtxcsFile(std::string_view text) {
  // TextLines and not ContentLines: empty values at the end are real rows here, and dropping them
  // would make the file look shorter than its row count.
  const auto lines = TextLines(text);
  PrtCalibration set;
  set.type = std::string(LineAt(lines, 0));
  const std::optional<unsigned long> n = ReadCount(LineAt(lines, 1));
  if (!n) return Refuse<PrtCalibration>(LineNumbered(kPtxcsFaulty, 1, "keine Zeilenzahl."));
  // Checked before resize, so a huge count in the file can neither claim memory nor overflow 2 *
  // n. Two rows need 6 + 4 = 10 lines, and (10 - 6) / 2 = 2 lets them pass; with fewer than 6
  // lines only the count 0 does. Further lines after the rows are ignored.
  if (*n > (lines.size() < 6 ? 0 : (lines.size() - 6) / 2))
    return Refuse<PrtCalibration>(std::string(kPtxcsFaulty) + " Die Datei enthält weniger als " +
                                  std::to_string(*n) + " Wertepaare.");
  // These three are taken over as they stand, without a number check; PrtFormula checks its
  // coefficients itself.
  set.individual = {std::string(LineAt(lines, 2)), std::string(LineAt(lines, 3)), std::string(LineAt(lines, 4))};
  set.rows.resize(*n);
  for (std::size_t i = 0; i < 2 * *n; ++i) {
    const std::size_t at = 6 + i;
    const std::optional<std::string> v = FieldNumber(lines[at]);
    if (!v) return Refuse<PrtCalibration>(LineNumbered(kPtxcsFaulty, at, "keine Zahl."));
    (i < *n ? set.rows[i].first : set.rows[i - *n].second) = *v;
  }
  return {std::move(set), ""};
}

// ---- Polynomial ---------------------------------------------------------------------------------------------

std::string WritePolyCoefficientsFile(const PolyCoefficients& k) {
  std::string out;
  for (const std::string& s : k) AppendLine(out, s);
  return out;
}

namespace {

// Missing lines give empty coefficients, and lines beyond the last term are not looked at, so a
// caller that wants to refuse them must do so first. numbered chooses between a message with the
// line and the plain refusal.
Read<PolyCoefficients> PolyFromLines(const std::vector<std::string_view>& lines, const std::string& refusal,
                                     bool numbered) {
  PolyCoefficients k;
  for (std::size_t i = 0; i < k.size(); ++i) {
    const std::optional<std::string> v = CleanNumber(LineAt(lines, i), true);
    if (!v) return Refuse<PolyCoefficients>(numbered ? LineNumbered(refusal.c_str(), i, "keine Zahl.") : refusal);
    k[i] = *v;
  }
  return {k, ""};
}

}  // namespace

Read<PolyCoefficients> ReadPlgcoFile(std::string_view text) {
  const auto lines = ContentLines(text);
  if (lines.size() > kPolyTerms)
    return Refuse<PolyCoefficients>(std::string(kPlgcoFaulty) + " Mehr als 11 Zeilen.");
  return PolyFromLines(lines, kPlgcoFaulty, true);
}

std::string PolyCoefficientClipboard(const PolyCoefficients& k, const PolyTicks& ticked) {
  std::string out;
  for (int i = 0; i < kPolyTerms; ++i) {
    // The first four coefficients are copied whatever their ticks. From e on, the list ends at the
    // first one that is not ticked or is 0: the reader knows a coefficient only by its position,
    // so one cannot be skipped while later ones follow.
    if (i >= 4 && (!ticked[i] || vt::ReadNumber(k[i]) == 0)) break;
    out += k[i];
    out += '\n';
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

Read<PolyCoefficients> ReadPolyClipboard(std::string_view text) {
  // A text without a line break is refused, so a single copied number is not taken for a set with
  // only the first coefficient.
  if (text.find('\n') == std::string_view::npos) return Refuse<PolyCoefficients>(kPolyClipboardFaulty);
  return PolyFromLines(TextLines(text), kPolyClipboardFaulty, false);
}

// Writes 28 lines: four for form, usage and offset, two for each of the 11 terms (tick, then
// coefficient), and two for x and t. Term i has its tick at index 4 + 2i and its coefficient at 5
// + 2i, which puts x at 26 and t at 27.
std::string WritePolySet(const PolySet& set) {
  std::string out;
  AppendLine(out, std::to_string(set.form));
  AppendLine(out, set.usage);
  AppendLine(out, set.offsetTicked ? "1" : "0");
  AppendLine(out, set.offset);
  for (int i = 0; i < kPolyTerms; ++i) {
    AppendLine(out, set.ticked[i] ? "1" : "0");
    AppendLine(out, set.coefficients[i]);
  }
  AppendLine(out, set.x);
  AppendLine(out, set.t);
  return out;
}

Read<PolySet> ReadPolySetFile(std::string_view text) {
  // Empty fields at the end may have been dropped here and are read as empty again through LineAt.
  // A missing tick is refused, however, so a file needs at least 25 lines, up to the tick of the
  // last term.
  const auto lines = ContentLines(text);
  constexpr std::size_t kLines = 28;
  if (lines.size() > kLines) return Refuse<PolySet>(std::string(kPolyFaulty) + " Mehr als 28 Zeilen.");
  PolySet set;
  const std::optional<unsigned long> form = ReadCount(LineAt(lines, 0));
  if (!form || *form >= kPolyForms) return Refuse<PolySet>(LineNumbered(kPolyFaulty, 0, "keine Formel 0 bis 10."));
  set.form = static_cast<int>(*form);
  set.usage = std::string(LineAt(lines, 1));
  auto state = [&](std::size_t i, bool& out) {
    const std::string_view s = LineAt(lines, i);
    out = s == "1";
    return s == "0" || s == "1";
  };
  auto number = [&](std::size_t i, std::string& out) {
    const std::optional<std::string> v = FieldNumber(LineAt(lines, i));
    if (v) out = *v;
    return v.has_value();
  };
  // bad holds the index of the first faulty line, and kLines means none so far. Each later check
  // runs only while it is kLines, so the message names the first fault in file order.
  std::size_t bad = kLines;
  const char* what = "keine Zahl.";
  if (!state(2, set.offsetTicked)) bad = 2, what = "kein Zustand 0 oder 1.";
  else if (!number(3, set.offset)) bad = 3;
  for (int i = 0; i < kPolyTerms && bad == kLines; ++i) {
    if (!state(4 + 2 * i, set.ticked[i])) bad = 4 + 2 * i, what = "kein Zustand 0 oder 1.";
    else if (!number(5 + 2 * i, set.coefficients[i])) bad = 5 + 2 * i;
  }
  if (bad == kLines && !number(26, set.x)) bad = 26;
  if (bad == kLines && !number(27, set.t)) bad = 27;
  if (bad != kLines) return Refuse<PolySet>(LineNumbered(kPolyFaulty, bad, what));
  return {std::move(set), ""};
}

// ---- Spreadsheet formulas -----------------------------------------------------------------------------------

std::optional<std::string> FormulaNumber(std::string_view text) {
  // An empty field counts as 0, since leaving the text out would put two operators next to each
  // other in the formula.
  if (text.empty()) return std::string("0");
  if (!IsNumberText(text)) return std::nullopt;
  return std::string(text);
}

std::string FormulaRefusal(std::string_view name) {
  return "Der Koeffizient " + std::string(name) + " ist keine Zahl; es wurde keine Formel kopiert.";
}

namespace {

// The formula texts of named coefficients, or the refusal naming the first that is no number.
template <std::size_t N>
std::optional<std::string> FormulaNumbers(const std::array<std::pair<const char*, std::string_view>, N>& in,
                                          std::array<std::string, N>& out) {
  for (std::size_t i = 0; i < N; ++i) {
    std::optional<std::string> v = FormulaNumber(in[i].second);
    if (!v) return FormulaRefusal(in[i].first);
    out[i] = *v;
  }
  // Here an empty result is the success; a filled one is the message, which the callers test for.
  return std::nullopt;
}

}  // namespace

Read<std::string> ThermistorFormula(int item, const ShhCoefficients& k, std::string_view cellText) {
  std::array<std::string, 3> v;
  // A, B and C are checked first and A2 after them, so with several faulty fields the message
  // names the first in that order.
  if (auto refusal = FormulaNumbers<3>({{{"A", k.a}, {"B", k.b}, {"C", k.c}}}, v)) return Refuse<std::string>(*refusal);
  const std::string& a = v[0];
  const std::string& b = v[1];
  const std::string& c = v[2];
  const std::optional<std::string> a2 = FormulaNumber(k.a2);
  if (!a2) return Refuse<std::string>(FormulaRefusal("A2"));
  const bool square = vt::ReadNumber(*a2) != 0;  // the calculator's four-term form
  const std::string cell(cellText);
  // The power binds more tightly than the multiplication, so appending "^2" or "^3" raises the
  // logarithm alone and not its product with the coefficient.
  const std::string ln = "*LN(" + cell + ")";
  if (item == 12)
    return {"=1/(" + a + "+" + b + ln + (square ? "+" + *a2 + ln + "^2" : "") + "+" + c + ln + "^3)-273.15", ""};
  // Only the one-cell temperature formula can carry A2; the inversions below solve a cubic that
  // has no square term.
  if (square) return Refuse<std::string>(kPolygonModeText);

  // Three cells, the last holding R; each refers to its left neighbours. The root is the calculator's: for B and C
  // of one sign the single real root (Cardano, both radicands non-negative); for opposite signs (a PTC) the
  // middle of the three real roots in trigonometric form, an error beyond the curve's turn where the calculator
  // has no resistance either; for C = 0 the linear model.
  const std::string left1 = "INDIREKT(ADRESSE(ZEILE(), SPALTE()-1, 4))";
  const std::string left2 = "INDIREKT(ADRESSE(ZEILE(), SPALTE()-2, 4))";
  const std::string y = "1/(" + cell + "+273.15)";
  const double bv = vt::ReadNumber(b), cv = vt::ReadNumber(c);
  // C = 0 must leave before the divisions by C below. The cells hold (A - y)/B, its negative,
  // which is ln R, and then R.
  if (cv == 0) return {"=(" + a + "-" + y + ")/" + b + "\t=-" + left1 + "\t=EXP(" + left1 + ")", ""};
  const std::string x = "=(" + a + "-" + y + ")/" + c;
  // The cubic for u = ln R is u^3 + (B/C)*u + x = 0. With B/C = 3 and x = -4 the middle cell gives
  // the root of 1 + 4, about 2.236, and the last takes the cube roots of 4.236 and 0.236, 1.618 -
  // 0.618 = 1, so R = EXP(1). The radicands stay non-negative only for B/C of at least 0.
  if (bv / cv >= 0)
    return {x + "\t" + "=WURZEL(((" + b + "/(3*" + c + "))^3) + (" + left1 + "/2)^2)\t" + "=EXP((" + left1 + "-(" +
                left2 + "/2))^(1/3) - ((" + left1 + "+(" + left2 + "/2))^(1/3)))",
            ""};
  // B stands in brackets so that its own sign does not merge with the minus. With B/C = -3 and x =
  // 0, rad is 1 and the roots are -1.732, 0 and 1.732; the angle PI/2 gives COS(PI/6 - 2*PI/3) =
  // 0, the middle one.
  const std::string rad = "WURZEL(-(" + b + ")/(3*" + c + "))";
  return {x + "\t=ARCCOS(-(" + left1 + "/2)/" + rad + "^3)\t=EXP(2*" + rad + "*COS(" + left1 + "/3-2*PI()/3))", ""};
}

Read<std::string> PrtFormula(bool resistance, const PrtCoefficients& k, std::string_view cellText,
                             std::string_view cText) {
  std::array<std::string, 3> v;
  if (auto refusal = FormulaNumbers<3>({{{"R0", k.r0}, {"A", k.a}, {"B", k.b}}}, v))
    return Refuse<std::string>(*refusal);
  const std::string& r0 = v[0];
  const std::string& a = v[1];
  const std::string& b = v[2];
  const std::string cell(cellText);
  // An empty C selects the quadratic model. Its inverse takes the root that gives 0 at R = R0 for
  // a positive A: with R0 = 100, A = 0.004, B = -0.000001 and R = 139 it is (-0.4 + 0.38) /
  // -0.0002 = 100. A C of "0" goes on to the longer formulas.
  if (cText.empty()) {
    if (resistance) return {"=" + r0 + "*(1+" + a + "*" + cell + "+" + b + "*" + cell + "^2)", ""};
    return {"=(-" + a + "*" + r0 + "+WURZEL((" + a + "*" + r0 + ")^2-4*" + b + "*" + r0 + "*(" + r0 + "-" + cell +
                ")))/(2*" + b + "*" + r0 + ")",
            ""};
  }
  const std::optional<std::string> c = FormulaNumber(cText);
  if (!c) return Refuse<std::string>(FormulaRefusal("C"));
  // Below 0 °C the term C·(T − 100)·T³; a comparison counts 1 or 0, so no branch needs an argument separator.
  if (resistance)
    return {"=" + r0 + "*(1+" + a + "*" + cell + "+" + b + "*" + cell + "^2+" + *c + "*(" + cell + "-100)*" + cell +
                "^3*(" + cell + "<0))",
            ""};
  // T from R: with T⁴ − 100·T³ = (T − 25)⁴ − 3750·T² + 62500·T − 390625 the model is a quadratic in T plus
  // C·(T − 25)⁴, in which T stands once. Each step solves the quadratic with that term taken at the previous T,
  // so the text grows linearly; below R0 each step gains a factor of at least 20, above R0 C is switched off and
  // the first step is the quadratic's exact root.
  const std::string cOn = "(" + *c + "*(" + cell + "<" + r0 + "))";
  const std::string a1 = "(" + a + "+62500*" + cOn + ")";
  const std::string b1 = "(" + b + "-3750*" + cOn + ")";
  // Starting at 0 makes the C part of the constant vanish in the first step, because (0-25)^4 is
  // just 390625. Each pass puts the previous text into the new one once.
  std::string t = "0";
  for (int step = 0; step < kPrtFormulaSteps; ++step)
    t = "(-" + a1 + "+WURZEL(" + a1 + "^2-4*" + b1 + "*(1-" + cell + "/" + r0 + "+" + cOn + "*((" + t +
        "-25)^4-390625))))/(2*" + b1 + ")";
  return {"=" + t, ""};
}

Read<std::string> PolynomialFormula(int form, const PolyTicks& ticked, const PolyCoefficients& k,
                                    std::string_view offsetText, std::string_view cellText) {
  // The separator and indexes outside the list give an empty formula without a message, which is
  // not a refusal. This also keeps the switch below to forms it knows.
  if (form == 6 || form < 0 || form >= kPolyForms) return {std::string(), ""};
  static const char* const kNames[kPolyTerms] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  std::array<std::string, kPolyTerms> v;
  std::array<bool, kPolyTerms> used{};
  for (int i = 0; i < kPolyTerms; ++i) {
    // a to d are always used and so must be numbers even where the form leaves one out. A higher
    // coefficient that is not ticked, empty or "0" is not checked and cannot block the formula.
    used[i] = i < 4 || (ticked[i] && !k[i].empty() && k[i] != "0");
    if (!used[i]) continue;
    std::optional<std::string> n = FormulaNumber(k[i]);
    if (!n) return Refuse<std::string>(FormulaRefusal(kNames[i]));
    v[i] = *n;
  }
  std::optional<std::string> o = FormulaNumber(offsetText);
  const bool offsetUsed = !offsetText.empty() && offsetText != "0";
  // An offset that is no number refuses the formula for all forms, also for 0 to 5, whose text
  // holds no offset.
  if (!o && (offsetUsed || form >= 9)) return Refuse<std::string>(FormulaRefusal("O₀"));
  const std::string c(cellText);
  const std::string ln = "*LN(" + c + ")";
  // The quotient has its own brackets, so "^2" and "^3" appended to it raise only the inverse and
  // not its coefficient.
  const std::string inverse = "*(1/(" + c + "+" + (o ? *o : "") + "))";
  std::string f;
  switch (form) {
    case 0: case 3: f = "=" + v[0] + "+" + v[1] + "*" + c + "+" + v[2] + "*" + c + "^2"; break;
    case 1: case 4:
      f = "=" + v[0] + "+" + v[1] + "*" + c + "+" + v[2] + "*" + c + "^2+" + v[3] + "*" + c + "^3";
      break;
    case 2: case 5:
      // Each term leaves a plus for the next one, and the pluses at the end are removed
      // afterwards. With no higher term the text ends in "^3+" and loses that plus; a gap, such as
      // e unused and f used, needs no special case.
      f = "=" + v[0] + "+" + v[1] + "*" + c + "+" + v[2] + "*" + c + "^2+" + v[3] + "*" + c + "^3+";
      for (int i = 4; i < kPolyTerms - 1; ++i)
        if (used[i]) f += v[i] + "*" + c + "^" + std::to_string(i) + "+";
      if (used[10]) f += v[10] + "*" + c + "^10";
      while (!f.empty() && f.back() == '+') f.pop_back();
      break;
    case 7: case 8:
      f = "=1/(" + v[0] + "+" + v[1] + ln + "+" + v[2] + ln + "^2+" + v[3] + ln + "^3";
      if (form == 8 && used[4]) f += "+" + v[4] + ln + "^4";
      f += ")";
      // A signed offset brings its own operator: "-273.15" is appended as it is, while "5" becomes
      // "+5".
      if (offsetUsed) f += (o->front() == '-' || o->front() == '+' ? "" : "+") + *o;
      break;
    case 9: f = "=EXP(" + v[0] + "+" + v[1] + inverse + "+" + v[3] + inverse + "^2)"; break;
    case 10: f = "=EXP(" + v[0] + "+" + v[1] + inverse + "+" + v[2] + inverse + "^2+" + v[3] + inverse + "^3)"; break;
  }
  return {f, ""};
}

}  // namespace tempsensor
