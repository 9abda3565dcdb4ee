/*
 * Moves the window's field contents to and from files, the clipboard and spreadsheet formulas.
 * Saving gathers field texts into a struct, has a Write function turn it into one text and hands
 * that to SaveTo. Loading runs the other way, through ChooseAndReadFile, a Read function and
 * Accept, and touches the fields only once a value has come back. The clipboard commands share the
 * gather and show helpers but skip the file steps. The values live in the window's controls, while
 * the default folder and the last formula cell sit in Settings().
 */
#include "tempsensor_files.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <array>
#include <optional>

#include "errorreport.h"
#include "gui.h"
#include "platinum_calc.h"
#include "sensorfiles_calc.h"
#include "tempsensor_window.h"

namespace tempsensor {

namespace {

// Matched by index with ShhCalibration: entry 0 is R1 and entry 3 is T1. Saving, loading and
// pasting all rely on this order, so moving an entry here would put values from existing files
// into the wrong fields.
constexpr std::array<int, 6> kCalibrationFields = {kFieldR1, kFieldR2, kFieldR3, kFieldT1, kFieldT2, kFieldT3};

// Both strings must name the same extension: one completes a typed name, the other filters the
// dialog. If they differed, a saved file would not show up in the open dialog.
struct FileKind {
  const char* extension;  // without the dot
  const char* pattern;    // "Name|*.ext"
};
constexpr FileKind kShhco = {"shhco", "SHHCO files|*.shhco"};
constexpr FileKind kShhcs = {"shhcs", "SHHCS files|*.shhcs"};
constexpr FileKind kPtxco = {"ptxco", "PTXCO files|*.ptxco"};
constexpr FileKind kPtxcs = {"ptxcs", "PTXCS files|*.ptxcs"};
constexpr FileKind kPlgco = {"plgco", "polygon coefficient files|*.plgco"};
constexpr FileKind kPoly = {"poly", "Polygon files|*.poly"};

std::string DefaultFile(const FileKind& kind) {
  return "./" + Settings().defaultFolder + "/*." + kind.extension;
}

// Looks at the last path component only, so "./a.b/set" has no extension although its folder has a
// dot. Any dot in the name counts: "set.1" is taken as complete and gets nothing appended.
bool HasExtension(const std::string& path) {
  gchar* base = g_path_get_basename(path.c_str());
  const bool dotted = std::string(base).find('.') != std::string::npos;
  g_free(base);
  return dotted;
}

// The save dialog; a name without an extension gets the kind's. The dialog confirms replacing the name it
// returns; a file found under the completed name is confirmed here. Empty when cancelled.
std::string ChooseSaveFile(const char* title, const FileKind& kind) {
  // The folder is made before the dialog opens, so that the start path exists; a folder that is
  // already there is no error.
  g_mkdir_with_parents(Settings().defaultFolder.c_str(), 0755);
  std::string path = gui::SaveFileRequester(title, DefaultFile(kind), kind.pattern);
  if (path.empty() || HasExtension(path)) return path;
  path += std::string(".") + kind.extension;
  if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS) &&
      gui::MessageBox(kShortTitle, "Die Datei \"" + path + "\" existiert bereits. Soll sie ersetzt werden?",
                      gui::kMessageYesNo) != gui::kResultYes)
    return "";
  return path;
}

// The text is built by the caller before the dialog opens, so it holds the fields as they were
// when the command started. A failed write needs no handling here because WriteSensorFile shows
// its own message.
void SaveTo(const char* title, const FileKind& kind, const std::string& text) {
  const std::string path = ChooseSaveFile(title, kind);
  if (!path.empty()) WriteSensorFile(path, text);
}

// The text of a file chosen in the open dialog; nothing when cancelled or refused (with a message).
std::optional<std::string> ChooseAndReadFile(const char* title, const FileKind& kind) {
  const std::string path = gui::OpenFileRequester(title, DefaultFile(kind), kind.pattern);
  if (path.empty()) return std::nullopt;
  GStatBuf st;
  // The size is checked before reading, so that a huge file is never pulled into memory. The size
  // means something only for regular files, and a failed stat is left to the read below, which
  // reports the reason.
  if (g_stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<unsigned long long>(st.st_size) > kMaxSensorFileBytes) {
    Message("Die Datei \"" + path + "\" ist zu groß (über 1 MB) und wurde nicht gelesen.");
    return std::nullopt;
  }
  gchar* data = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  // GLib fills either data or error, never both, so the failure branch frees only the error and
  // the success path only the data.
  if (!g_file_get_contents(path.c_str(), &data, &length, &error)) {
    Message("Die Datei \"" + path + "\" kann nicht gelesen werden: " + error->message);
    g_error_free(error);
    return std::nullopt;
  }
  // The length is passed explicitly: a zero byte inside the file then stays in the text for
  // TextProblem to see, instead of cutting it short.
  std::string text(data, length);
  g_free(data);
  // The second length check covers what the first cannot judge: something other than a regular
  // file, or a file that grew in between. TextProblem runs only on a text that fits.
  const std::string problem = length > kMaxSensorFileBytes ? "Die Datei ist zu groß." : TextProblem(text);
  if (!problem.empty()) {
    Message("\"" + path + "\": " + problem);
    return std::nullopt;
  }
  return text;
}

// The value of a read, or its message shown (when it has one).
template <class T>
std::optional<T> Accept(Read<T> r) {
  if (!r.value && !r.message.empty()) Message(r.message);
  // The explicit move is needed because a member of a parameter is not moved implicitly on return;
  // without it the value would be copied.
  return std::move(r.value);
}

ShhCoefficients ThermistorCoefficientTexts() {
  // Positional: A2 stands before C, in the order of the struct's members.
  return {DecimalPointText(kCoeffA), DecimalPointText(kCoeffB), DecimalPointText(kCoeffA2),
          DecimalPointText(kCoeffC)};
}

void ShowThermistorCoefficients(const ShhCoefficients& k) {
  gui::SetText(kCoeffA, k.a);
  gui::SetText(kCoeffB, k.b);
  gui::SetText(kCoeffA2, k.a2);
  gui::SetText(kCoeffC, k.c);
  // Comes last, when all four fields already hold the new set.
  ColourCoefficientFields(1);
}

PrtCoefficients IndividualCoefficientTexts() {
  return {DecimalPointText(kIndividualR0), DecimalPointText(kIndividualA), DecimalPointText(kIndividualB)};
}

void ShowIndividualCoefficients(const PrtCoefficients& k) {
  gui::SetText(kIndividualR0, k.r0);
  gui::SetText(kIndividualA, k.a);
  gui::SetText(kIndividualB, k.b);
}

void ShowPolyCoefficients(const PolyCoefficients& k) {
  // Relies on the field ids being consecutive: coefficient i belongs to control kPolyFieldFirst +
  // i.
  for (int i = 0; i < kPolyTerms; ++i) gui::SetText(kPolyFieldFirst + i, k[i]);
}

PolyCoefficients PolyCoefficientTexts() {
  PolyCoefficients k;
  for (int i = 0; i < kPolyTerms; ++i) k[i] = DecimalPointText(kPolyFieldFirst + i);
  return k;
}

PolyTicks PolyTickStates() {
  PolyTicks t{};
  // Tick i belongs to coefficient i, so the check boxes need consecutive ids in the same order as
  // the fields.
  for (int i = 0; i < kPolyTerms; ++i) t[i] = gui::GetState(kPolyCheckFirst + i) != 0;
  return t;
}

// An empty entry in the pasted set leaves its field as it was, so a partial paste keeps the other
// values. Loading a file differs: it writes all six fields, blanks included.
void PasteCalibration(bool withTemperatures) {
  const Read<ShhCalibration> r = ReadCalibrationPaste(gui::GetClipboardText(), withTemperatures);
  if (const auto set = Accept(r))
    for (std::size_t i = 0; i < set->size(); ++i)
      if (!(*set)[i].empty()) gui::SetText(kCalibrationFields[i], (*set)[i]);
}

// The cell the next formula uses: asked for with the last one offered, kept in capitals.
std::string AskFormulaCell() {
  // A reference into the settings, so the assignment below also changes the default offered next
  // time: answering "b2" returns "B2" and offers "B2" at the next export.
  std::string& cell = Settings().defaultCell;
  gchar* upper = g_utf8_strup(
      gui::InputBox("Copy formula for spreadsheet", "Enter the default cell: ", cell).c_str(), -1);
  cell = upper;
  g_free(upper);
  return cell;
}

// When there is no formula, the clipboard keeps its former content.
void CopyFormula(Read<std::string> formula) {
  if (const auto text = Accept(std::move(formula))) gui::SetClipboardText(*text);
}

}  // namespace

bool WriteSensorFile(const std::string& path, const std::string& text) {
  GError* error = nullptr;
  if (g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), &error)) return true;
  Message("Die Datei \"" + path + "\" konnte nicht gespeichert werden: " + error->message);
  g_error_free(error);
  return false;
}

// ---- Thermistor -----------------------------------------------------------------------------------------------

void SaveThermistorCoefficients() {
  OHMIX_LINE();
  SaveTo("Save SHH coefficients ...", kShhco, WriteShhCoefficients(ThermistorCoefficientTexts()));
}

void LoadThermistorCoefficients() {
  OHMIX_LINE();
  const std::optional<std::string> text = ChooseAndReadFile("Choose SHH coefficients ...", kShhco);
  if (!text) return;
  if (const auto k = Accept(ReadShhcoFile(*text))) ShowThermistorCoefficients(*k);
}

void SaveThermistorCalibration() {
  OHMIX_LINE();
  // The calibration texts are taken straight from the fields, whereas the coefficients go through
  // DecimalPointText.
  ShhCalibration set;
  for (std::size_t i = 0; i < set.size(); ++i) set[i] = gui::GetText(kCalibrationFields[i]);
  SaveTo("Save Calibration set ...", kShhcs, WriteShhCalibration(set));
}

void LoadThermistorCalibration() {
  OHMIX_LINE();
  const std::optional<std::string> text = ChooseAndReadFile("Choose Calibration set ...", kShhcs);
  if (!text) return;
  const auto set = Accept(ReadShhcsFile(*text));
  // A refused file ends here, before the first field is changed, so the old set is never half
  // overwritten.
  if (!set) return;
  for (std::size_t i = 0; i < set->size(); ++i) gui::SetText(kCalibrationFields[i], (*set)[i]);
  // The curve is drawn only when the fit to the newly loaded pairs reports success.
  if (SteinhartHartFit()) ThermistorCurve();
}

void CopyThermistorCoefficients() { gui::SetClipboardText(WriteShhCoefficients(ThermistorCoefficientTexts())); }

void PasteThermistorCoefficients() {
  if (const auto k = Accept(ReadShhClipboard(gui::GetClipboardText()))) ShowThermistorCoefficients(*k);
}

void PasteCalibrationPairs() { PasteCalibration(true); }
void PasteCalibrationTemperatures() { PasteCalibration(false); }

// The item is passed on unchanged, and ThermistorFormula picks the formula by it.
void ThermistorFormulaExport(int item) {
  OHMIX_LINE();
  const std::string cell = AskFormulaCell();
  const ShhCoefficients k = ThermistorCoefficientTexts();
  CopyFormula(ThermistorFormula(item, k, cell));
}

// ---- Platinum sensors -----------------------------------------------------------------------------------------

void SavePrtCoefficients() {
  OHMIX_LINE();
  SaveTo("Save PTx Calibration set ...", kPtxco, WritePrtCoefficients(IndividualCoefficientTexts()));
}

void LoadPrtCoefficients() {
  OHMIX_LINE();
  const std::optional<std::string> text = ChooseAndReadFile("Choose PTx Coeffizients ...", kPtxco);
  if (!text) return;
  if (const auto k = Accept(ReadPtxcoFile(*text))) ShowIndividualCoefficients(*k);
}

void SavePrtCalibration() {
  OHMIX_LINE();
  PrtCalibration set;
  const int type = gui::GetState(kPrtType);
  // The type is stored by its name, not its index, so that loading can find it by text. With
  // nothing selected the index is negative and the name stays at its default.
  if (type >= 0) set.type = gui::GetComboItemText(kPrtType, type);
  set.individual = IndividualCoefficientTexts();
  const int n = gui::CountItems(kCalibrationList);
  // Column 0 is only the running number and is not stored; loading numbers the rows afresh from 1.
  for (int row = 0; row < n; ++row)
    set.rows.emplace_back(gui::GetItemText(kCalibrationList, row, 1), gui::GetItemText(kCalibrationList, row, 2));
  SaveTo("Save PTx Calibration set ...", kPtxcs, WritePrtCalibration(set));
}

// Restores the pairs and the sensor type. The individual coefficients are not shown from here; the
// caller runs the fit on the restored pairs.
bool LoadPrtCalibration() {
  OHMIX_LINE();
  const std::optional<std::string> text = ChooseAndReadFile("Choose PTx Calibration set ...", kPtxcs);
  if (!text) return false;
  const auto set = Accept(ReadPtxcsFile(*text));
  if (!set) return false;
  // Cleared only after the file was accepted, so a cancelled or refused load keeps the rows.
  gui::ClearItems(kCalibrationList);
  int number = 1;
  for (const auto& [r, t] : set->rows)
    gui::AddItem(kCalibrationList, -1, std::to_string(number++) + ".\n" + r + "\n" + t);
  for (int i = 0; i < gui::CountComboItems(kPrtType); ++i) {
    if (gui::GetComboItemText(kPrtType, i) != set->type) continue;
    gui::SetState(kPrtType, i);
    // The posted change event leads to ApplyPrtType, which fills in the type's basic coefficients.
    // A name that is not in the combo box posts nothing and leaves type and coefficients alone.
    gui::PostEvent(gui::ControlEvent, kMainWindow, kPrtType, gui::ControlChange);
    break;
  }
  return true;
}

void CopyPrtCoefficients() { gui::SetClipboardText(WritePrtCoefficients(IndividualCoefficientTexts())); }

void PastePrtCoefficients() {
  if (const auto k = Accept(ReadPrtClipboard(gui::GetClipboardText()))) ShowIndividualCoefficients(*k);
}

void PrtFormulaExport(int item) {
  OHMIX_LINE();
  const std::string cell = AskFormulaCell();
  // Two independent choices are taken from one menu item: which coefficients, and which direction.
  // kItemPrtIndividualResistor, for example, gives basic false and resistance true.
  const bool basic = item == kItemPrtBasicTemperature || item == kItemPrtBasicResistor;
  const PrtCoefficients k = basic ? PrtCoefficients{DecimalPointText(kPrtR0), DecimalPointText(kPrtA),
                                                    DecimalPointText(kPrtB)}
                                  : IndividualCoefficientTexts();
  const bool resistance = item == kItemPrtBasicResistor || item == kItemPrtIndividualResistor;
  // C goes along with the basic set only, as the text of the constant and not of the kPrtC field.
  // A fitted sensor has no C, so its argument is empty.
  CopyFormula(PrtFormula(resistance, k, cell, basic ? PrtCoefficientText(kStandardC) : ""));
}

// ---- Polynomials ----------------------------------------------------------------------------------------------

void PolynomialFormulaExport() {
  OHMIX_LINE();
  // The cell comes from a field of the window here, not from the input box and the settings the
  // other exports use.
  std::string cell = gui::GetText(kDefaultCell);
  if (cell.empty()) cell = "A1";
  const PolyCoefficients k = PolyCoefficientTexts();
  CopyFormula(PolynomialFormula(gui::GetState(kPolyForm), PolyTickStates(), k, DecimalPointText(kPolyOffset), cell));
}

void CopyPolynomialCoefficients() {
  gui::SetClipboardText(PolyCoefficientClipboard(PolyCoefficientTexts(), PolyTickStates()));
}

// Writes the coefficient fields only; ticks, offset and form stay as they are.
void PastePolynomialCoefficients() {
  if (const auto k = Accept(ReadPolyClipboard(gui::GetClipboardText()))) ShowPolyCoefficients(*k);
}

void SavePolynomialCoefficients() {
  OHMIX_LINE();
  SaveTo("Save polygon coefficients ...", kPlgco, WritePolyCoefficientsFile(PolyCoefficientTexts()));
}

void LoadPolynomialCoefficients() {
  OHMIX_LINE();
  const std::optional<std::string> text = ChooseAndReadFile("Load polygon coefficients  ...", kPlgco);
  if (!text) return;
  if (const auto k = Accept(ReadPlgcoFile(*text))) ShowPolyCoefficients(*k);
}

// Stores the whole state of the calculation, where SavePolynomialCoefficients stores the
// coefficients alone. Texts are taken as they stand in the fields.
void SavePolynomialSet() {
  OHMIX_LINE();
  PolySet set;
  set.form = gui::GetState(kPolyForm);
  set.usage = gui::GetText(kPolyUsage);
  set.offsetTicked = gui::GetState(kPolyCheckOffset) != 0;
  set.offset = gui::GetText(kPolyOffset);
  set.ticked = PolyTickStates();
  for (int i = 0; i < kPolyTerms; ++i) set.coefficients[i] = gui::GetText(kPolyFieldFirst + i);
  set.x = gui::GetText(kPolyX);
  set.t = gui::GetText(kPolyT);
  SaveTo("Save calculation set ...", kPoly, WritePolySet(set));
}

void LoadPolynomialSet() {
  OHMIX_LINE();
  const std::optional<std::string> text = ChooseAndReadFile("Choose calculation set ...", kPoly);
  if (!text) return;
  const auto set = Accept(ReadPolySetFile(*text));
  if (!set) return;
  gui::SetState(kPolyForm, set->form);
  gui::SetText(kPolyUsage, set->usage);
  gui::SetState(kPolyCheckOffset, set->offsetTicked);
  gui::SetText(kPolyOffset, set->offset);
  for (int i = 0; i < kPolyTerms; ++i) {
    gui::SetState(kPolyCheckFirst + i, set->ticked[i]);
    gui::SetText(kPolyFieldFirst + i, set->coefficients[i]);
  }
  // x and t come back as stored texts; no calculation is started from here.
  gui::SetText(kPolyX, set->x);
  gui::SetText(kPolyT, set->t);
}

}  // namespace tempsensor
