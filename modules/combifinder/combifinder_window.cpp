/*
 * Builds the main window, turns its events into a search or an evaluation, and moves texts between
 * the controls and the calculation. BuildCombinationWindow has to run first, because the handlers
 * address the controls by number; after that the loop in main passes events to HandleEvent until
 * it returns false. A search fills the list from the required value and the combo boxes, and
 * selecting a row fills the result fields. The list texts are the only store of the found rows:
 * evaluation reads them back and parses them again.
 */
#include "combifinder_window.h"

#include <gtk/gtk.h>

#include <iterator>

#include "about.h"
#include "buttons.h"
#include "combifinder_calc.h"
#include "errorreport.h"
#include "eseries.h"
#include "listview.h"
#include "quoted.h"

namespace combifinder {

namespace {

constexpr uint32_t kResultBack = 0xF2F2F2;

// The series of the combo box, in its order.
constexpr int kSeriesSizes[] = {6, 12, 24, 48, 96, 192};

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle,
                             "Widerstandsberechnung aus Parallel- u. Seriellschaltung der Reihen E6 - E196.\n"
                             "Mit E-Reihen-Tabelle.");
  tk::AboutWindow(c);
}

void RightLabel(int id, int x, int y, int w, const char* text) { gui::Label(id, x, y, w, 22, text, gui::kAlignRight); }

// Appends the items in order and selects the first, so the state of a box is the zero-based
// position of its item. The functions below turn that position into a scheme, a series size or a
// resistor count, so reordering items means changing them too.
void Combo(int id, int x, int y, int w, std::initializer_list<const char*> items) {
  gui::ComboBox(id, x, y, w, 28);
  for (const char* item : items) gui::AddComboItem(id, -1, item);
  gui::SetState(id, 0);
}

void ResultField(int id, int x, int y, int w, const char* tooltip) {
  gui::TextField(id, x, y, w, 26, "", gui::kReadOnly);
  gui::SetControlColor(id, gui::kColorBack, kResultBack);
  gui::SetToolTip(id, tooltip);
}

// Anything but position 1, including no selection, counts as serial.
Scheme SelectedScheme() { return gui::GetState(kComboScheme) == 1 ? Scheme::kParallel : Scheme::kSerial; }

void ClearResults() {
  for (int field : {kFieldCombined, kFieldPercent, kFieldOhms}) gui::SetText(field, "");
}

void ShowInvalidValue(const std::string& text) { gui::MessageBox("", kInvalidValueMessage + tk::QuotedInput(text)); }

// Replaces the rows and shows the list from its first row.
void ShowRows(const std::vector<Row>& rows) {
  gui::BeginUpdate(kList);
  gui::ClearItems(kList);
  // One text fills the four columns, separated by newlines. Empty cells keep their newline, so
  // 6.8k, 1k, nothing and 100 still put the 100 into the "Rest" column.
  for (const Row& row : rows) gui::AddItem(kList, -1, row[0] + '\n' + row[1] + '\n' + row[2] + '\n' + row[3]);
  gui::EndUpdate(kList);
  if (GtkAdjustment* v = gtk_tree_view_get_vadjustment(GTK_TREE_VIEW(gui::Widget(kList))))
    gtk_adjustment_set_value(v, gtk_adjustment_get_lower(v));
}

bool HandleMainWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent) return false;
  // The Return shortcut arrives as a menu event and starts the same search as the calculate
  // button.
  if (e.code == gui::MenuEvent && e.object == kItemCalculate) SearchCombinations();
  if (e.code != gui::ControlEvent) return true;
  switch (e.object) {
    case kCloseButton: return false;
    case kCalculateButton: SearchCombinations(); break;
    case kList:
      if (e.subType == gui::ControlChange) EvaluateSelectedCombination();
      break;
    case kTableButton: tk::StartOrRaise(ESeriesTable()); break;
    case kAboutPicture: OpenAbout(); break;
    default: break;
  }
  return true;
}

}  // namespace

// Created at the first call. main calls this again after its loop to end the sibling, so both
// callers must get the same object.
tk::Sibling& ESeriesTable() {
  static tk::Sibling table{tk::kESeriesTable};
  return table;
}

bool BuildCombinationWindow(const std::string& requiredValue) {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 470, 430, kMainTitle, gui::kWindowNormal)) return false;
  gui::LoadImageResource(kImageAbout, "/ohmix/combifinder/about.png");
  gui::ImageControl(kAboutPicture, 410, 5, 48, 24, kImageAbout);

  RightLabel(kLabelRequired, 5, 54, 110, "Required Value");
  gui::TextField(kFieldRequired, 125, 50, 100, 26, requiredValue);
  gui::FitFieldText(kFieldRequired, "888.888888m");  // a value read back with a prefix and six decimals
  gui::SetToolTip(kFieldRequired,
                  "Eingabe in Ohm.\n"
                  "Angabe von Einheit oder Exponent (z.B. 15k, 1M5 oder 10e3) ist ebenfalls möglich.");
  gui::Label(kLabelRequiredUnit, 230, 54, 40, 22, "Ohm");
  RightLabel(kLabelScheme, 5, 84, 110, "Scheme");
  Combo(kComboScheme, 125, 79, 100, {"Serial", "Parallel"});
  gui::SetToolTip(kComboScheme, "Die Kombination (Verschaltung) der Widerstände.");
  RightLabel(kLabelNumber, 280, 54, 90, "Number");
  Combo(kComboNumber, 380, 49, 80, {"2", "3"});
  RightLabel(kLabelSeries, 280, 84, 90, "from series");
  // Must match kSeriesSizes entry by entry: position 3 is E48 and looks up 48.
  Combo(kComboSeries, 380, 79, 80, {"E6", "E12", "E24", "E48", "E96", "E192"});
  gui::Button(kTableButton, 380, 106, 80, 18, ">>");
  gui::SetToolTip(kTableButton, "Zeigt Liste der E-Reihen E6 ... E192");

  gui::ListView(kList, 10, 128, 450, 190, "Resistance 1", 100);
  gui::AddColumn(kList, 1, "Resistance 2", 100);
  gui::AddColumn(kList, 2, "Resistance 3", 100);
  // Narrow enough that the four columns fit beside a vertical scroll bar: the list never scrolls sideways.
  gui::AddColumn(kList, 3, "Rest", 120);
  for (int column = 0; column < 4; ++column) tk::SetColumnAlign(kList, column, 1.0);

  RightLabel(kLabelCombined, 5, 324, 110, "Combi-Resistance");
  ResultField(kFieldCombined, 125, 320, 100, "Erreichter Wert der selektierten Widerstandskombination.");
  gui::Label(kLabelCombinedUnit, 230, 324, 40, 22, "Ohm");
  RightLabel(kLabelOhms, 270, 324, 104, "Deviation [Ohm]");
  ResultField(kFieldOhms, 380, 320, 80, "Ohmsche Abweichung der selektierten Kombination vom gesuchten Wert.");
  RightLabel(kLabelPercent, 270, 354, 104, "Deviation [%]");
  ResultField(kFieldPercent, 380, 350, 80, "Prozentuale Abweichung der selektierten Kombination vom gesuchten Wert.");

  tk::StockButton(kCloseButton, 10, 385, 140, 36, "gtk-close");
  tk::StockButton(kSaveButton, 160, 385, 140, 36, "gtk-save");
  gui::DisableControl(kSaveButton, true);
  tk::CalculateButton(kCalculateButton, 310, 385, 150, 36);

  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::FitWindowText(kMainWindow);
  gui::SetActiveControl(kCalculateButton);
  return true;
}

// Only the main window can end the program; events of the About window, its closing included,
// yield true.
bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    default: return true;
  }
}

void SearchCombinations() {
  OHMIX_LINE();
  // Cleared first, because the old results belong to a row that is about to leave the list.
  ClearResults();
  double r = 0;
  // An empty or blank field is not invalid: r stays 0, the search returns no rows and the
  // no-combination message appears.
  const ReadResult read = NormalizeValue(gui::GetText(kFieldRequired), r);
  // The normalised text replaces the input, so 7900 shows as 7.9k; a refused text goes back in its
  // cleaned form.
  gui::SetText(kFieldRequired, read.text);
  if (read.invalid) {
    ShowRows({});
    ShowInvalidValue(read.text);
    gui::SetActiveControl(kFieldRequired);
    return;
  }
  const int series = gui::GetState(kComboSeries);
  // The state is checked before it indexes the table; without a valid selection the search uses
  // E6.
  const int size = series >= 0 && series < static_cast<int>(std::size(kSeriesSizes)) ? kSeriesSizes[series] : 6;
  // Position 0 of the number box means two resistors and position 1 three, hence the + 2.
  const std::vector<Row> rows =
      combifinder::SearchCombinations(r, SelectedScheme(), eseries::Texts(size), gui::GetState(kComboNumber) + 2);
  OHMIX_LINE();
  ShowRows(rows);
  if (rows.empty()) gui::MessageBox(kShortTitle, NoCombinationMessage(SelectedScheme()));
}

// Uses the wanted value and the scheme as they are now, which may differ from those the row was
// searched with. Changing a combo box alone recalculates nothing; it takes effect at the next
// selection or search.
void EvaluateSelectedCombination() {
  OHMIX_LINE();
  double r = 0;
  const ReadResult read = NormalizeValue(gui::GetText(kFieldRequired), r);
  if (read.invalid) {
    ClearResults();
    ShowInvalidValue(read.text);
    return;
  }
  const int selected = gui::GetState(kList);
  // Without a selected row the result fields keep their content.
  if (selected < 0) return;
  Row row;
  for (int column = 0; column < 4; ++column) row[static_cast<size_t>(column)] = gui::GetItemText(kList, selected, column);
  // For 7900, serial and the row 6.8k, 1k, empty, 100 this gives 7800.000, 1.266 percent (100 *
  // 100 / 7900) and 100.000.
  const Evaluation e = EvaluateRow(r, SelectedScheme(), row);
  gui::SetText(kFieldCombined, e.combined);
  gui::SetText(kFieldPercent, e.percent);
  gui::SetText(kFieldOhms, e.ohms);
}

}  // namespace combifinder
