// The calibration list of the platinum tab: its rows, their editing and import, and the fit of the individual
// coefficients to them.
#include "errorreport.h"
#include "numbertext.h"
#include "platinum_fit_calc.h"
#include "tempsensor_calc.h"
#include "tempsensor_window.h"
#include "valuetext.h"

namespace tempsensor {

namespace {

// Row numbers are stored as cell text, so every insertion or deletion has to rewrite them.
// Imported rows carry their source line number until then.
void RenumberCalibrationRows() {
  const int n = gui::CountItems(kCalibrationList);
  for (int i = 0; i < n; ++i) gui::SetItemText(kCalibrationList, i, 0, std::to_string(i + 1) + ".");
}

}  // namespace

// All or nothing: the first unreadable cell, row by row with R before T, shows the message, brings
// its row into focus and ends the reading. Blank cells count as 0, and an empty list gives an
// empty vector, not nullopt.
std::optional<std::vector<CalibrationPair>> CalibrationPairs(bool rewriteCells) {
  const int n = gui::CountItems(kCalibrationList);
  std::vector<CalibrationPair> pairs;
  pairs.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double rt[2] = {0, 0};
    for (int column : {1, 2}) {
      const std::string text =
          rewriteCells ? DecimalPointText(kCalibrationList, i, column) : gui::GetItemText(kCalibrationList, i, column);
      const std::optional<double> v = ReadFieldValue(text);
      if (!v) {
        gui::MessageBox("", vt::kInvalidCharactersMessage);
        if (gui::GetState(kTabPanel) != kTabPlatinum) gui::SetState(kTabPanel, kTabPlatinum);
        gui::SetState(kCalibrationList, i);
        gui::SetActiveControl(kCalibrationList);
        return std::nullopt;
      }
      // Column 0 holds the row number, so columns 1 and 2 map to R and T at indexes 0 and 1.
      rt[column - 1] = *v;
    }
    pairs.push_back({rt[0], rt[1]});
  }
  return pairs;
}

// The individual fields are written only after a successful fit; a bad cell or a refused fit
// leaves their old texts in place.
void PrtCoefficientFit() {
  OHMIX_LINE();
  const std::optional<std::vector<CalibrationPair>> pairs = CalibrationPairs(true);
  if (!pairs) return;
  const PrtFitResult fit = FitPrtCoefficients(*pairs);
  if (fit.error != PrtFitError::kNone) {
    Message(PrtFitMessage(fit.error));
    return;
  }
  gui::SetText(kIndividualR0, fit.r0);
  gui::SetText(kIndividualA, fit.a);
  gui::SetText(kIndividualB, fit.b);
}

void InsertCalibrationRow(int below) {
  int s = gui::GetState(kCalibrationList);
  const bool selected = s >= 0;
  int at = 0;
  if (!selected) {
    at = below == 1 ? gui::CountItems(kCalibrationList) : 0;
  } else if (below == 1) {
    // The selection index moves along with the insertion point, so the new row ends up selected.
    // With index 1 selected, the row goes in at index 2 and is numbered "3.".
    at = ++s;
  } else {
    // The new row takes over the selected index and pushes the old row down, so selecting s again
    // selects the new one.
    at = s;
  }
  gui::AddItem(kCalibrationList, at, "\n\n");
  RenumberCalibrationRows();
  gui::SetState(kCalibrationList, selected ? s : -1);
}

void DeleteCalibrationRow() {
  const int s = gui::GetState(kCalibrationList);
  if (s >= 0) gui::RemoveItem(kCalibrationList, s);
  RenumberCalibrationRows();
  gui::SetState(kCalibrationList, -1);
}

void ImportCalibrationList() {
  // Parsing comes before clearing, so a clipboard that yields no rows leaves the list untouched.
  // Otherwise the import replaces the whole list.
  const std::optional<std::vector<CalibrationRow>> rows = ParseCalibrationImport(gui::GetClipboardText());
  if (!rows) return;
  gui::BeginUpdate(kCalibrationList);
  gui::ClearItems(kCalibrationList);
  for (const CalibrationRow& row : *rows)
    gui::AddItem(kCalibrationList, -1, std::to_string(row.line) + ".\n" + row.r + "\n" + row.t);
  gui::EndUpdate(kCalibrationList);
}

}  // namespace tempsensor
