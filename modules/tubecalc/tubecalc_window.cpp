/*
 * Builds the program's windows and turns their events into calculations, table edits and the
 * response diagram. Controls are addressed by number, and the two list controls are the tables'
 * working store: the calculators read tube data back out of their cells. LoadResources must run
 * before BuildWindows, which loads both lists before a calculator fills its combo box from them.
 * HandleEvent sends each event to the handler of its window, and a false result comes from the
 * start window alone. Closing a calculator or list window merely hides it, so its content stays;
 * the diagram and about windows are really closed.
 */
#include "tubecalc_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "about.h"
#include "buttons.h"
#include "listview.h"
#include "numbertext.h"
#include "numericfilter.h"
#include "spin.h"
#include "tubecalc_calc.h"
#include "valuetext_messages.h"

namespace tubecalc {
namespace {

constexpr const char* kTools = "Tube Tools";
constexpr const char* kNoTube = "Keine Röhre ausgewählt: die Röhrenliste ist leer!";
constexpr const char* kOutOfRange = "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";
constexpr uint32_t kInput = 0xAAFFFF, kOutput = 0xFFFFDC;

// One of the two tube tables: its list window, entry panel and the calculator that uses it.
struct Table {
  // Control numbers. opener is the calculator's button that shows the list window and stays
  // disabled while that is open; combo is the calculator's tube selection.
  int win, list, panel, closePicture, commit, newButton, change, remove, sort, up, down, opener, combo;
  // Entry i belongs to list column i + 1, because column 0 holds the row number.
  std::vector<int> fields;  // entry fields in column order
  const char* file;
  const char* saveCaption;
  const char* validCaption;
  const char* missing;
  bool (*valid)(const std::vector<std::string>&);
  // Set when a row is added, changed, deleted or moved; cleared by a successful save and by
  // BuildWindows.
  bool modified = false;
};

// The entry fields follow the file's columns (name, mu, Ri, S, Cga, Cgk), not the order of their
// numbers; ValidPreampRow depends on that order.
Table preampTable{5, 133, 141, 142, 155, 135, 137, 136, 138, 139, 140, 69, 67, {144, 150, 146, 148, 152, 154},
                  kPreampFile, "Preamp-Tube - Tabelle:", "PreTube-Liste: ", "File: '/Data/PreTubeData.csv' not found!",
                  ValidPreampRow};
Table powerTable{2, 44, 52, 53, 62, 46, 48, 47, 49, 50, 51, 13, 8, {60, 58, 54, 56}, kPowerFile,
                 "BIAS-Calculator - Tabelle:", "Bias-Liste: ", "File: '/Data/PwrTubeData.csv' not found!",
                 ValidPowerRow};

// BuildBiasWindow fills in the widget and hands this object's address to the value-changed signal,
// so it must live as long as the spin field.
tk::SpinMirror spinMirror{nullptr, 1, 10};

// The selected preamp tube; the tube and load of the last calculation, for the response diagram.
PreampTube tube;
// Copies, so that picking another tube or typing new values does not alter the diagram until the
// next calculation. Cathode-follower mode leaves them as they are.
PreampTube lastTube;
int64_t lastRaEffective = 0;
float lastRk = 0;

// Data columns without the row number; loops that run to <= Columns(t) go from the number column 0
// to the last data column.
int Columns(const Table& t) { return static_cast<int>(t.fields.size()); }

// gui::AddItem takes a row as one text with its cells parted by LF. A tube name with a LF would
// shift the cells behind it, one reason why ValidTubeName refuses it.
std::string Join(const std::vector<std::string>& cells) {
  std::string s;
  for (size_t i = 0; i < cells.size(); ++i) s += (i ? "\n" : "") + cells[i];
  return s;
}

// A negative from renumbers the whole list, as after a deletion. Otherwise just the rows around a
// move target are written: target 5 covers rows 4 to 7, cut to the list's ends, which includes
// both rows that changed places.
void Renumber(const Table& t, int from) {
  const int last = gui::CountItems(t.list) - 1;
  const int lo = from < 0 ? 0 : std::max(0, from - 1), hi = from < 0 ? last : std::min(last, from + 2);
  for (int i = lo; i <= hi; ++i) gui::SetItemText(t.list, i, 0, std::to_string(i + 1));
}

std::string Cell(const Table& t, int row, int column) { return gui::GetItemText(t.list, row, column); }

// ---- preamp calculator ----

void SelectPreampTube(int index) {
  gui::SetState(67, index);
  // Without a valid row the tube is reset to zeros and the data fields are emptied;
  // ReadAndCalculate then reports the lack of a tube.
  if (index < 0 || index >= gui::CountItems(133)) {
    tube = {};
    for (int f = 81; f <= 85; ++f) gui::SetText(f, "");
    return;
  }
  const Table& t = preampTable;
  tube.mu = LeadingInteger(Cell(t, index, 2));
  tube.ri = LeadingInteger(Cell(t, index, 3));
  tube.s = vt::ReadNumber(Cell(t, index, 4));
  tube.cga = static_cast<float>(vt::ReadNumber(Cell(t, index, 5)));
  tube.cgk = static_cast<float>(vt::ReadNumber(Cell(t, index, 6)));
  // Fields 81 to 85 show Ri before mu, while the list has mu in column 2 and Ri in column 3, hence
  // the swapped start.
  const int columnOf[] = {3, 2, 4, 5, 6};
  for (int i = 0; i < 5; ++i) gui::SetText(81 + i, Cell(t, index, columnOf[i]));
}

bool CathodeMode() { return gui::GetState(76) == 1; }

void SetFollowerMode(bool cathode) {
  // The controls without meaning for a cathode follower. The outputs 87, 88 and 90 are absent
  // because that mode writes them, and so is 78, its one input.
  std::vector<int> controls = {77, 79, 86, 68, 80, 89, 100, 99, 101, 128};
  for (int c = 91; c <= 98; ++c) controls.push_back(c);
  for (int c = 114; c <= 125; ++c) controls.push_back(c);
  for (int c : controls) gui::DisableControl(c, cathode);
  // The loop above also covers 119, so this has to come after it: 119 and 130 stay disabled in
  // both modes.
  gui::DisableControl(119, true);
  gui::DisableControl(130, true);
  gui::DisableControl(131, cathode);
  gui::SetImage(74, cathode ? kImageCathode : kImageAnode);
}

// Posts an event for button 64 instead of calling ReadAndCalculate, so that the combo box, the
// mode buttons, the load box and the Return key share the path that also enables the diagram
// button. HandlePreampEvent compares the sub type with ControlChange alone.
void PostCalculate() { gui::PostEvent(gui::ControlEvent, 3, 64, 17); }

// Returns true when valid results were written, which lets the caller enable the diagram button.
// Implausible input returns early and leaves the old outputs in place, while a missing tube or a
// result out of range empties them.
bool ReadAndCalculate() {
  const bool load = gui::GetState(68) == 1;
  const int64_t ra = LeadingInteger(gui::GetText(77)), rl = LeadingInteger(gui::GetText(80));
  const int64_t ub = LeadingInteger(gui::GetText(79));
  const int field = PreampImplausibleField(CathodeMode(), ra, LeadingInteger(gui::GetText(78)), ub, load, rl);
  if (field != 0) {
    // The implausible field's number is also its control number, so the cursor goes straight to
    // the value to correct.
    gui::SetActiveControl(field);
    gui::MessageBox(kTools, "Plausible Werte in aktiviertes Eingabefeld eingeben!");
    gui::MessageBox(kTools, "Eingabefehler: Wert korrigieren! (>0)");
    return false;
  }
  const float rk = static_cast<float>(vt::ReadNumber(gui::GetText(78)));
  // Without a tube or without a finite result the fields are emptied and a message says why.
  const bool noTube = gui::GetState(67) < 0 || gui::GetState(67) >= gui::CountItems(133);
  // The missing tube is reported first: its zeroed data would make the result invalid as well, and
  // the range message would mislead.
  auto refuse = [&](const PreampResult& r) {
    if (noTube) gui::MessageBox(kTools, kNoTube);
    else if (!r.valid) gui::MessageBox(kTools, kOutOfRange);
    return noTube || !r.valid;
  };
  if (CathodeMode()) {
    PreampResult r = CathodeFollower(tube, rk);
    // Folded into valid before the fields are written, so that a missing tube empties them.
    r.valid = r.valid && !noTube;
    gui::SetText(90, r.valid ? std::to_string(r.rout0) : "");
    gui::SetText(87, r.valid ? vt::WriteNumber(r.a0, 3) : "");
    gui::SetText(88, r.valid ? vt::WriteNumber(r.a0dB, 3) : "");
    refuse(r);
    return r.valid;
  }
  // AnodeFollower gets both values: the gains use the load in parallel, the DC operating point
  // uses Ra alone.
  const int64_t rae = EffectiveLoad(ra, load, rl);
  PreampResult r = AnodeFollower(tube, ra, rae, rk, ub);
  // Stored before the result is checked, so the diagram data follow a refused calculation too.
  lastTube = tube;
  lastRaEffective = rae;
  lastRk = rk;
  // Must come before the put calls, which write empty texts once valid is false.
  if (refuse(r)) r.valid = false;
  // Negative decimals mean a whole number: 38462 is written as it stands, without a decimal part.
  auto put = [&](int field, double v, int decimals) {
    gui::SetText(field, !r.valid ? "" : decimals < 0 ? std::to_string(static_cast<int64_t>(v))
                                                     : vt::WriteNumber(v, decimals));
  };
  put(87, r.a0, 3), put(88, r.a0dB, 3), put(92, r.a1, 3), put(93, r.a1dB, 3), put(97, r.diff, 3);
  put(98, r.diffDB, 3), put(89, r.cm0, 3), put(94, r.cm1, 3), put(86, r.ua, 1), put(91, r.uaPercent, 1);
  put(90, static_cast<double>(r.rout0), -1), put(95, static_cast<double>(r.rout1), -1), put(96, r.uk, 2);
  return r.valid;
}

// Digits-only text fields: the live filter with a pattern of digits, so a typed or pasted text holding anything
// else leaves the field as it was.
constexpr int kPatternDigits = 3;
// Filled while the windows are built and searched at each change event.
std::vector<int> g_digitsFields;

void DigitsOnly(std::initializer_list<int> fields) {
  // The windows can be built more than once in a run; the search keeps a field from being listed
  // twice.
  for (int f : fields)
    if (std::find(g_digitsFields.begin(), g_digitsFields.end(), f) == g_digitsFields.end()) g_digitsFields.push_back(f);
}

// Fields that were not registered pass through untouched, so handlers may call this for whatever
// control reported a change.
void FilterDigitsField(int field) {
  if (std::find(g_digitsFields.begin(), g_digitsFields.end(), field) != g_digitsFields.end())
    tk::NumericEntryFilter(field, kPatternDigits);
}

void Heading(int id, int x, int y, int w, const std::string& text, uint32_t colour) {
  gui::Label(id, x, y, w, 20, text);
  gui::SetControlColor(id, gui::kColorFront, colour);
  gui::SetControlFont(id, kFontHeading);
}

void OutputField(int label, int lx, int ly, int lw, int field, int fx, int fy, int fw, const std::string& text) {
  gui::Label(label, lx, ly, lw, 20, text);
  gui::TextField(field, fx, fy, fw, 26, "", gui::kReadOnly | gui::kAlignRight);
  gui::SetControlColor(field, gui::kColorBack, kOutput);
}

// Builds the window hidden; the start window shows it. The tube data are filled in afterwards by
// FillCombo, and the outputs stay empty until a calculation runs.
void BuildPreampWindow() {
  gui::OpenWindow(3, 0, 0, 535, 515, "Tube Preamp Calculator", gui::kWindowNormal | gui::kWindowInvisible, 0);
  // Return arrives as menu event 13, which HandlePreampEvent turns into a calculation.
  gui::AddShortcut(3, gui::kKeyReturn, 0, 13);
  gui::ImageControl(63, 10, 3, 515, 32, kImageBanner);
  Heading(102, 5, 40, 220, "Input-field (must)...", 0x0000FF);
  gui::Frame(70, 10, 56, 235, 144, "");
  gui::Label(103, 20, 70, 65, 20, "Tube type", gui::kAlignRight);
  gui::ComboBox(67, 90, 65, 150, 28);
  const struct { int label, lx, lw, field, y; const char* text; const char* value; } inputs[] = {
      {104, 45, 85, 77, 95, "R-Anode[Ohm]", "100000"},
      {105, 35, 95, 78, 120, "R-Cathode[Ohm]", "1500"},
      {106, 35, 95, 79, 145, "at Ub[V]", "250"}};
  for (const auto& in : inputs) {
    gui::Label(in.label, in.lx, in.y + 5, in.lw, 20, in.text);
    gui::TextField(in.field, 135, in.y, 105, 26, in.value);
    gui::SetControlColor(in.field, gui::kColorBack, kInput);
  }
  gui::CheckBox(68, 35, 170, 95, 25, "load[Ohm]");
  gui::TextField(80, 135, 170, 105, 26, "440000");
  gui::SetControlColor(80, gui::kColorBack, kInput);
  // The load value takes part just when box 68 is ticked, so the field appears with the tick.
  gui::HideControl(80, true);
  Heading(107, 386, 45, 125, "Tube Data...", 0x0000FF);
  gui::ImageControl(74, 280, 47, 67, 80, kImageAnode);
  gui::Frame(71, 250, 135, 130, 65, "Operation mode...");
  gui::OptionButton(75, 255, 155, 120, 20, "Anode follow.");
  gui::OptionButton(76, 255, 177, 120, 20, "Cathode follow.");
  gui::SetState(75, 1);
  const char* tubeLabels[] = {"Ri[Ohm]", "µ", "S(A/V)/MHo", "Cga/-stray", "Cgk"};
  const int labelX[] = {390, 390, 383, 380, 380};
  // The order of these labels must match columnOf in SelectPreampTube, which fills 81 to 85.
  for (int i = 0; i < 5; ++i) {
    gui::Label(108 + i, labelX[i], 70 + 25 * i, 450 - labelX[i], 20, tubeLabels[i], gui::kAlignRight);
    gui::TextField(81 + i, 455, 65 + 25 * i, 70, 26, "", gui::kReadOnly | gui::kAlignRight);
    gui::SetControlColor(81 + i, gui::kColorBack, kInput);
  }
  Heading(113, 5, 210, 190, "Output data...", 0x804040);
  gui::Frame(72, 10, 225, 515, 165, "");
  OutputField(114, 20, 240, 80, 86, 105, 235, 85, "Uanode[VDC]");
  gui::Label(125, 105, 265, 90, 20, "w/o Ck...");
  const char* rows[] = {"Gain", "Gain[dB]", "Millercap.[pF]", "Ri(dyn.)[Ohm]"};
  // The label numbers have gaps and need arrays, while the output fields run on: 87 to 90 without
  // the cathode capacitor, 92 to 95 with it.
  const int left[] = {126, 127, 128, 129}, right[] = {116, 117, 123, 124};
  for (int i = 0; i < 4; ++i) {
    OutputField(left[i], 20, 285 + 25 * i, 80, 87 + i, 105, 280 + 25 * i, 85, rows[i]);
    OutputField(right[i], 195, 285 + 25 * i, 75, 92 + i, 275, 280 + 25 * i, 85, rows[i]);
  }
  OutputField(115, 195, 240, 75, 91, 275, 235, 45, "➜ % from Ub");
  gui::Label(118, 275, 265, 90, 20, "with Ck[max]...");
  OutputField(120, 355, 240, 70, 96, 430, 235, 85, "Ucath.[VDC]");
  gui::Label(131, 430, 265, 90, 20, "Difference...");
  OutputField(121, 375, 285, 50, 97, 430, 280, 85, "Gain");
  OutputField(122, 375, 310, 50, 98, 430, 305, 85, "Gain[dB]");
  gui::Label(119, 5, 400, 240, 20, "Diagramm settings ...");
  gui::DisableControl(119, true);
  gui::Frame(73, 10, 420, 515, 40, "");
  gui::Label(132, 12, 432, 92, 20, "Anode-C.[pF]");
  gui::SetControlColor(132, gui::kColorFront, 0x804040);
  gui::TextField(100, 105, 429, 85, 26, "");
  gui::Label(130, 195, 434, 77, 20, "Cath.-C.[µF]");
  gui::SetControlColor(130, gui::kColorFront, 0x804040);
  gui::TextField(99, 275, 429, 85, 26, "4.7");
  gui::Button(101, 365, 429, 150, 26, "Show Diagramm...");
  gui::DisableControl(101, true);
  tk::StockButton(66, 10, 470, 110, 36, "gtk-close");
  tk::StockButton(65, 125, 470, 110, 36, "gtk-save");
  gui::DisableControl(65, true);
  tk::CalculateButton(64, 240, 470, 150, 36);
  gui::Button(69, 395, 480, 130, 26, "Edit List ➜");
  for (int c : {68, 71, 75, 76}) gui::SetControlFont(c, 1);
  // Captions that end at one edge share a size; so do the captions of the output fields, which name the same rows.
  gui::FitLabelGroup({104, 105, 106});
  gui::FitLabelGroup({108, 109, 110, 111, 112});
  gui::FitLabelGroup({114, 126, 127, 128, 129, 115, 116, 117, 123, 124, 120, 121, 122});
  gui::FitWindowText(3);
  // Field 99 is left out because it takes fractions such as 4.7; DrawPreampResponse checks its
  // text when the diagram is asked for.
  DigitsOnly({77, 78, 79, 80, 100});
  SetFollowerMode(false);
  // SetFollowerMode(false) has just enabled 101 along with the other anode controls. The diagram
  // needs a finished calculation, so the button is disabled again.
  gui::DisableControl(101, true);
}

// ---- bias calculator ----

constexpr struct {
  // Entry i is the cell for 120 - 10 * i percent, in the order of BiasCurrents. x falls as i
  // rises, so the scale reads from 10 % at the left to 120 % at the right.
  int x, y, w;
  uint32_t front, back;
  // Number of a font from LoadResources; FillBiasTable returns to it before it fits a new text.
  int font;
} kBiasCells[12] = {
    {455, 40, 40, 0xFEFEFE, 0xCD0000, 0}, {415, 40, 40, 0xFEFEFE, 0xFF3232, 0}, {375, 40, 40, 0xFEFEFE, 0xFF6464, 0},
    {335, 40, 40, 0x000000, 0xDCDC01, 0}, {295, 40, 40, 0x000000, 0xFFFF00, 0}, {255, 30, 40, 0x000000, 0x00C800, 5},
    {210, 30, 45, 0x000000, 0x00FF00, 3}, {170, 30, 40, 0x000000, 0xC8FFC8, 5}, {130, 40, 40, 0x000000, 0xE1E1FF, 0},
    {90, 40, 40, 0x000000, 0xC8C8FF, 0},  {50, 40, 40, 0xFEFEFE, 0x9696FF, 0},  {10, 40, 40, 0xFEFEFE, 0x6464FF, 0}};

void Cell(int id, int x, int y, int w, int h, const std::string& text, uint32_t front, uint32_t back, int font) {
  gui::TextField(id, x, y, w, h, text, gui::kReadOnly | gui::kAlignCenter);
  gtk_entry_set_has_frame(GTK_ENTRY(gui::Widget(id)), FALSE);
  // A cell of the scale: its colour reaches its edges, its text may too.
  GtkBorder edgeToEdge{0, 0, 0, 0};
  // GTK keeps its own copy of the border, so the local one may go out of scope.
  gtk_entry_set_inner_border(GTK_ENTRY(gui::Widget(id)), &edgeToEdge);
  gui::SetControlColor(id, gui::kColorFront, front);
  gui::SetControlColor(id, gui::kColorBack, back);
  gui::SetControlFont(id, font);
}

// GdkColor has 16 bits per channel; times 257 maps 0 to 0 and 255 to 65535, the full range. The
// spin field is coloured through its widget, as its number is given as -1.
void SetSpinBase(uint32_t rgb) {
  GdkColor c;
  c.red = static_cast<guint16>(((rgb >> 16) & 0xFF) * 257);
  c.green = static_cast<guint16>(((rgb >> 8) & 0xFF) * 257);
  c.blue = static_cast<guint16>((rgb & 0xFF) * 257);
  gtk_widget_modify_base(spinMirror.spin, GTK_STATE_NORMAL, &c);
}

// The colour last set; ColourVoltage compares with it to skip needless restyling while the voltage
// changes.
uint32_t spinColour = 0xFFFFFF;
// The colour last given to the scale's container 14, kept for the same comparison in
// FillBiasTable.
uint32_t scaleColour = kOutput;

void ColourVoltage(uint32_t rgb) {
  if (spinColour == rgb) return;
  spinColour = rgb;
  // White is the normal state with a black label; any other colour is a warning and turns the
  // label red.
  gui::SetControlColor(9, gui::kColorFront, rgb == 0xFFFFFF ? 0x000000 : 0xFF0000);
  SetSpinBase(rgb);
}

// Recomputes the twelve currents from the voltage in 10 and the dissipation in 12, so both must be
// set before the call.
void FillBiasTable() {
  const int u = gui::GetState(10);
  // Below the lowest permitted voltage the scale is tinted and keeps its last currents; the next
  // valid voltage restores the colour.
  if (u < 150) {
    scaleColour = 0xFFDCDC;
    gui::SetControlColor(14, gui::kColorBack, scaleColour);
    return;
  }
  if (scaleColour != kOutput) gui::SetControlColor(14, gui::kColorBack, scaleColour = kOutput);
  const auto cells = BiasCurrents(LeadingInteger(gui::GetText(12)), u);
  for (int i = 0; i < 12; ++i) {
    const std::string text = vt::WriteNumber(cells[i], 1);
    gui::SetText(15 + i, text);
    // A current too long for its cell is drawn smaller; a shorter one at the cell's own font again.
    gui::SetControlFont(15 + i, kBiasCells[i].font);
    gui::FitFieldText(15 + i, text);
  }
}

void CheckMaxAnodeVoltage() {
  const int row = gui::GetState(8);
  if (row < 0 || row >= gui::CountItems(44)) return;
  // Column 4 is Umax. With a limit of 300 V, 300 stays white and 301 turns the field orange.
  ColourVoltage(gui::GetState(10) > LeadingInteger(Cell(powerTable, row, 4)) ? 0xFF9600 : 0xFFFFFF);
}

// Takes over a tube's default voltage and dissipation and refills the scale. An index outside the
// list leaves the old values standing.
void SelectPowerTube(int index) {
  gui::SetState(8, index);
  if (index < 0 || index >= gui::CountItems(44)) return;
  const int64_t u = LeadingInteger(Cell(powerTable, index, 3));
  // Clamped while still 64 bits wide, as LeadingInteger may return its largest value, which an int
  // could not hold.
  gui::SetState(10, static_cast<int>(std::clamp<int64_t>(u, 150, 800)));
  // The spin field emits value-changed just when its value differs. Two tubes with the same
  // default voltage would give no signal, so 10 is set directly above and the scale is filled
  // below.
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(spinMirror.spin), static_cast<double>(u));
  // No caller passes 0, so this makes ColourVoltage act even when white was the last colour.
  spinColour = 0;
  ColourVoltage(0xFFFFFF);
  gui::SetText(12, Cell(powerTable, index, 2));
  FillBiasTable();
}

void BuildBiasWindow() {
  gui::OpenWindow(1, 0, 0, 542, 240, "Tube Bias Calculator", gui::kWindowNormal | gui::kWindowInvisible, 0);
  gui::ImageControl(6, 9, 2, 500, 25, kImageBanner);
  gui::Label(7, 85, 41, 80, 20, "Tubetype:", gui::kAlignRight);
  gui::ComboBox(8, 170, 36, 150, 28);
  gui::Label(9, 335, 41, 135, 20, "Anode voltage[V]:", gui::kAlignRight);
  gui::TrackBar(10, 474, 37, 60, 26, 150, 800);
  gui::SetState(10, 350);
  // The hidden track bar holds the voltage as a numbered control that the rest of the code can
  // read; the user works with the spin field laid over it, which passes its value on through
  // spinMirror.
  gui::HideControl(10, true);
  spinMirror.spin = tk::CreateSpinControl(-1, 474, 38, 60, 26, 350, 150, 800, 1, 10, 0);
  g_signal_connect(spinMirror.spin, "value-changed", G_CALLBACK(tk::OnSpinValueChanged), &spinMirror);
  gui::Label(11, 10, 70, 155, 20, "max. power dissipation [W]:", gui::kAlignRight);
  gui::TextField(12, 170, 66, 56, 24, "25", gui::kReadOnly);
  gui::Button(13, 410, 65, 125, 26, "Edit List ➜");
  gui::Container(14, 10, 96, 525, 140, gui::kContainerBorder);
  gui::SetControlColor(14, gui::kColorBack, kOutput);
  for (int i = 0; i < 12; ++i) {
    const auto& c = kBiasCells[i];
    const int percent = 120 - 10 * i;
    // Cell 6 is 45 pixels wide and its label 40, so the label moves from 210 to 213 to stay
    // centred.
    gui::Label(28 + i, i == 6 ? 213 : c.x, 10, 40, 18, std::to_string(percent) + "%", gui::kAlignCenter);
    if (i == 2) gui::SetControlFont(30, 1);
    if (i == 6) gui::SetControlFont(34, 2);
    // Cells that start at y 30 are 60 high, the others 40, so all are centred on one line. The
    // percentage is a first text that FillBiasTable replaces with a current once a tube is
    // selected.
    Cell(15 + i, c.x, c.y, c.w, c.y == 30 ? 60 : 40, vt::WriteNumber(percent, 1), c.front, c.back, c.font);
  }
  Cell(27, 495, 52, 25, 16, "mA", 0x000000, kOutput, 0);
  gui::Label(-1, 60, 90, 100, 18, "Op. mode A/B: ", gui::kAlignRight);
  Cell(40, 170, 90, 125, 18, "A/B", 0x000000, 0x00FF00, kFontBold);
  Cell(41, 295, 90, 200, 18, "Overload at 70%", 0xFFFFFF, 0xFF0000, kFontBold);
  gui::Label(-1, 60, 110, 100, 18, "Op. mode A: ", gui::kAlignRight);
  Cell(42, 355, 110, 60, 18, "A", 0x000000, 0x00FF00, kFontBold);
  Cell(43, 415, 110, 80, 18, "Overload", 0xFFFFFF, 0xFF0000, kFontBold);
  gui::CloseControlList();
  gui::FitWindowText(1);
  // Slows the stepping while a spin arrow is held down. This is a setting of the whole
  // application, not of this window alone.
  g_object_set(gtk_settings_get_default(), "gtk-timeout-repeat", 100, nullptr);
}

// ---- tube tables ----

void FillCombo(const Table& t, int selection) {
  // Rebuilds the names from the list and then selects through the calculator's own function, so
  // that its tube data follow the changed rows too. It needs both the list and the combo box to
  // exist.
  std::vector<std::string> names;
  for (int i = 0, n = gui::CountItems(t.list); i < n; ++i) names.push_back(Cell(t, i, 1));
  gui::SetComboItems(t.combo, names);
  if (&t == &preampTable) SelectPreampTube(selection); else SelectPowerTube(selection);
}

// Returns the selected row, negative for none, and enables the row buttons to match. It is called
// after edits as well, to bring the buttons back in step.
int SelectTubeRow(const Table& t) {
  const int row = gui::GetState(t.list);
  for (int c : {t.change, t.remove, t.up, t.down}) gui::DisableControl(c, row < 0);
  return row;
}

// The rows of a table changed: its columns' texts are fitted again and the calculator's combo box follows.
void RowsChanged(const Table& t, int selection) {
  gui::FitColumnTexts(t.list);
  FillCombo(t, selection);
}

// Replaces the list's rows with those of the file; if the file cannot be read, the list stays
// empty. The combo box is not touched, because at start-up it does not exist yet;
// BuildCalculatorWindow fills it.
void LoadTable(Table& t) {
  gui::ClearItems(t.list);
  gchar* text = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(t.file, &text, &length, nullptr)) {
    gui::MessageBox(kTools, t.missing);
    return;
  }
  // Rows the entry check would refuse (a binary or cut file) are left out and named by their lines.
  const TubeTableRead read = ReadTubeTable(std::string_view(text, length), &t == &preampTable);
  g_free(text);
  const auto& rows = read.rows;
  gui::BeginUpdate(t.list);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<std::string> cells{std::to_string(i + 1)};
    cells.insert(cells.end(), rows[i].begin(), rows[i].end());
    gui::AddItem(t.list, -1, Join(cells));
  }
  gui::EndUpdate(t.list);
  // The window is of fixed size: a value wider than its column is drawn smaller where that shows it whole.
  gui::FitColumnTexts(t.list);
  if (!read.refused.empty()) gui::MessageBox(kTools, RefusedLinesMessage(std::string("/") + t.file, read.refused));
}

// The list window shows the entry panel at 590 pixels and hides it at 420. The window is of fixed size, so the
// size its client area asks for changes with it.
void SetListWindowWidth(int win, int width) {
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(gui::WindowWidget(win)));
  GList* children = gtk_container_get_children(GTK_CONTAINER(box));
  // In a window of fixed size the size request decides the width, so resizing the window alone
  // would not be enough.
  if (children != nullptr) gtk_widget_set_size_request(GTK_WIDGET(children->data), width, 300);
  // Frees the list cells; the widgets in them still belong to the container.
  g_list_free(children);
  gui::ResizeWindow(win, width, 300);
}

// Opens the window at its full 590 pixels so that the entry panel has room while it is built, then
// hides the panel and narrows the window. The file is loaded last, when the list and its columns
// exist.
void BuildTableWindow(Table& t) {
  const bool pre = &t == &preampTable;
  gui::OpenWindow(t.win, 0, 0, 590, 300, pre ? "Preamp Tube Data..." : "Power tube data...",
                  gui::kWindowTitleBar | gui::kWindowCloseBox | gui::kWindowCentered | gui::kWindowInvisible, 0);
  if (pre) {
    gui::ListView(t.list, 5, 35, 410, 255, "#", 25, gui::kListGridLines | gui::kListFullRowSelect);
    const std::pair<const char*, int> cols[] = {{"Tubetype:", 120}, {"µ:", 34}, {"Ri:", 60},
                                                 {"S:", 62}, {"Cga:", 50}, {"Cgk:", 43}};
    for (int i = 0; i < 6; ++i) gui::AddColumn(t.list, i + 1, cols[i].first, cols[i].second);
  } else {
    gui::ListView(t.list, 10, 35, 400, 255, "#", 25, gui::kListGridLines | gui::kListFullRowSelect);
    const std::pair<const char*, int> cols[] = {
        {"Tubetype:", 110}, {"Pmax [W]:", 75}, {"Udefault [V]:", 100}, {"Umax [V]:", 80}};
    for (int i = 0; i < 4; ++i) gui::AddColumn(t.list, i + 1, cols[i].first, cols[i].second);
  }
  // The name in column 1 is set to the left, the row number and the values to the right.
  for (int c = 0; c <= Columns(t); ++c) tk::SetColumnAlign(t.list, c, c == 1 ? 0.0 : 1.0);
  gui::Label(pre ? 134 : 45, 10, 10, 45, 20, "Entry:");
  gui::Button(t.newButton, 55, 5, 70, 25, "New...");
  gui::Button(t.change, 130, 5, 70, 25, "Change");
  gui::Button(t.remove, 205, 5, 70, 25, "Delete");
  gui::Button(t.sort, 280, 5, 70, 25, "Sort");
  gui::Button(t.up, 360, 5, 25, 25, "⬆");
  gui::Button(t.down, 387, 5, 25, 25, "⬇");
  for (int c : {t.up, t.down}) gui::SetControlFont(c, kFontArrows);
  for (int c : {t.change, t.remove, t.up, t.down}) gui::DisableControl(c, true);
  gui::Container(t.panel, 415, 35, 165, 255, gui::kContainerBorder);
  gui::ImageButton(t.closePicture, 142, 2, 20, 20, kImageClose);
  gui::SetToolTip(t.closePicture, "Schließt die Eingabe");
  if (pre) {
    gui::Label(143, 5, 10, 100, 20, "Tubetype:");
    gui::TextField(144, 10, 26, 144, 20, "");
    const char* labels[] = {"µ:", "Ri [Ohm]:", "S:", "Cga/-stray:", "Cgk:"};
    // Pairs of label and field, in the column order of the labels above.
    const int ids[][2] = {{149, 150}, {145, 146}, {147, 148}, {151, 152}, {153, 154}};
    for (int i = 0; i < 5; ++i) {
      gui::Label(ids[i][0], 5, 60 + 30 * i, 60, 20, labels[i], gui::kAlignRight);
      gui::TextField(ids[i][1], 70, 58 + 30 * i, i == 0 ? 50 : 80, 20, "");
    }
  } else {
    gui::Label(61, 5, 10, 100, 20, "Tubetype:");
    gui::TextField(60, 10, 26, 144, 20, "");
    const char* labels[] = {"Pmax [W]:", "Udefault [V]:", "Umax [V]:"};
    // Label, field and the field's y position; the label stands 16 pixels above its field.
    const int ids[][3] = {{59, 58, 76}, {55, 54, 124}, {57, 56, 176}};
    for (int i = 0; i < 3; ++i) {
      gui::Label(ids[i][0], 5, ids[i][2] - 16, 100, 20, labels[i]);
      gui::TextField(ids[i][1], 10, ids[i][2], 50, 20, "");
    }
  }
  gui::Button(t.commit, 55, 220, 100, 25, "Add");
  // The remaining value fields take decimals and are filtered by the patterns in HandleTableEvent.
  if (pre) DigitsOnly({146}); else DigitsOnly({54, 56});
  gui::CloseControlList();
  gui::HideControl(t.panel, true);
  SetListWindowWidth(t.win, 420);
  LoadTable(t);
}

// Locks the list while the panel is open, so the row to change is still the selected one at
// commit. Leaving the editing state does not enable the row buttons here; SelectTubeRow does that
// according to the selection.
void SetEditing(Table& t, bool editing) {
  gui::HideControl(t.panel, !editing);
  SetListWindowWidth(t.win, editing ? 590 : 420);
  for (int c : {t.list, t.newButton, t.sort}) gui::DisableControl(c, editing);
  if (editing) {
    for (int c : {t.change, t.remove, t.up, t.down}) gui::DisableControl(c, true);
  }
}

// Whether the entry fields may be stored; the message names what is wrong.
bool ValidateTubeRow(const Table& t, const std::vector<std::string>& fields) {
  // An empty name skips this message and falls to the general one below, which also covers values
  // out of range, such as a Umax of 149.
  if (!fields[0].empty() && !ValidTubeName(fields[0])) {
    gui::MessageBox(t.validCaption, "Der Röhrentyp darf keinen Tabulator und keinen Zeilenumbruch enthalten!");
    return false;
  }
  if (t.valid(fields)) return true;
  gui::MessageBox(t.validCaption, "Bitte alle Felder ausfüllen!");
  return false;
}

// mode 1 opens the panel for a new row, 2 opens it for the selected row, 0 stores the entry and -1
// closes without storing. The result is 1 when a change is asked for with no row selected,
// otherwise 0.
int EditTubeRow(Table& t, int mode) {
  const int row = SelectTubeRow(t);
  if (mode == 2 && row < 0) return 1;
  if (mode >= 1) {
    SetEditing(t, true);
    for (int i = 0; i < Columns(t); ++i) gui::SetText(t.fields[i], mode == 2 ? Cell(t, row, i + 1) : "");
    // The button's caption also remembers the kind of edit: the commit below compares it with
    // "Add". Whoever rewords it must change both places.
    gui::SetText(t.commit, mode == 2 ? "Change" : "Add");
    gui::SetActiveControl(t.fields[0]);
    return 0;
  }
  // The panel closes before the entry is checked, so a refused entry leaves it closed. The fields
  // can still be read while hidden.
  SetEditing(t, false);
  if (mode == 0) {
    std::vector<std::string> fields;
    for (int f : t.fields) fields.push_back(gui::GetText(f));
    if (ValidateTubeRow(t, fields)) {
      // Read before the rows change, because RowsChanged rebuilds the combo box and needs the
      // selection to restore.
      const int selection = gui::GetState(t.combo);
      if (gui::GetText(t.commit) == "Add") {
        fields.insert(fields.begin(), std::to_string(gui::CountItems(t.list) + 1));
        gui::AddItem(t.list, -1, Join(fields));
      } else if (row >= 0) {
        for (int i = 0; i < Columns(t); ++i) gui::SetItemText(t.list, row, i + 1, fields[i]);
      }
      RowsChanged(t, selection);
      t.modified = true;
    }
    SelectTubeRow(t);
  }
  return 0;
}

void DeleteTubeRow(Table& t) {
  const int row = SelectTubeRow(t);
  if (row < 0) return;
  gui::RemoveItem(t.list, row);
  // Each row behind the deleted one has moved up, so the whole list is numbered again.
  Renumber(t, -1);
  // The calculator goes back to the first tube, since the one it showed may be the deleted one.
  RowsChanged(t, 0);
  t.modified = true;
  SelectTubeRow(t);
}

void MoveTubeRow(Table& t, int step) {
  const int row = SelectTubeRow(t), target = row + step;
  // The first row cannot go up nor the last one down; such a call changes nothing and does not
  // mark the table as modified.
  if (row < 0 || target < 0 || target >= gui::CountItems(t.list)) return;
  std::vector<std::string> cells;
  for (int c = 0; c <= Columns(t); ++c) cells.push_back(Cell(t, row, c));
  gui::RemoveItem(t.list, row);
  // target counts in the list without the row, which fits both directions: row 1 of 0 to 2 moved
  // down is removed and inserted at 2, the end. The old number travels along until Renumber
  // corrects it.
  gui::AddItem(t.list, target, Join(cells));
  gui::SetState(t.list, target);
  Renumber(t, target);
  gui::SetActiveControl(t.list);
  // The calculator keeps its selection by index, not by tube.
  RowsChanged(t, gui::GetState(t.combo));
  t.modified = true;
}

// Writes the table file atomically; a failure is reported and the table stays modified.
void SaveTubeList(Table& t) {
  // Any answer but Yes leaves modified set, so the question returns at the next close.
  if (gui::MessageBox(t.saveCaption, "Liste speichern?", gui::kMessageYesNo) != gui::kResultYes) return;
  std::vector<std::vector<std::string>> rows;
  for (int r = 0, n = gui::CountItems(t.list); r < n; ++r) {
    std::vector<std::string> row;
    // Starts at column 1, as the row number is not stored.
    for (int c = 1; c <= Columns(t); ++c) row.push_back(Cell(t, r, c));
    rows.push_back(std::move(row));
  }
  const std::string text = WriteTubeTable(rows);
  GError* error = nullptr;
  if (!g_file_set_contents(t.file, text.data(), static_cast<gssize>(text.size()), &error)) {
    gui::MessageBox(t.saveCaption, std::string("Datei konnte nicht gespeichert werden!\n") +
                                       (error != nullptr ? error->message : ""));
    g_clear_error(&error);
    return;
  }
  t.modified = false;
}

bool HandleTableEvent(Table& t, const gui::Event& e) {
  if (e.code == gui::CloseEvent) {
    // The window is hidden whatever the answer or the outcome of the save; rows and flag stay in
    // memory.
    if (t.modified) SaveTubeList(t);
    gui::HideWindow(t.win, true);
    gui::DisableControl(t.opener, false);
    return true;
  }
  if (e.code != gui::ControlEvent) return true;
  if (e.subType == gui::ControlChange) {
    if (e.object == t.list) SelectTubeRow(t);  // the selection moved by keyboard or click
    // Pairs of entry field and filter pattern. The field numbers differ between the two tables, so
    // one list serves both.
    const int patterns[][2] = {{150, 2}, {148, 0}, {152, 1}, {154, 1}, {58, 2}};
    for (const auto& p : patterns) {
      if (p[0] == e.object) tk::NumericEntryFilter(p[0], p[1]);
    }
    FilterDigitsField(e.object);
    return true;
  }
  if (e.object == t.newButton) EditTubeRow(t, 1);
  else if (e.object == t.change) EditTubeRow(t, 2);
  else if (e.object == t.remove) DeleteTubeRow(t);
  else if (e.object == t.up) MoveTubeRow(t, -1);
  else if (e.object == t.down) MoveTubeRow(t, 1);
  else if (e.object == t.commit) EditTubeRow(t, 0);
  else if (e.object == t.closePicture) EditTubeRow(t, -1);
  else if (e.object == t.list && e.subType == gui::ControlLeftClick) SelectTubeRow(t);
  else if (e.object == t.list && e.subType == gui::ControlLeftDoubleClick) EditTubeRow(t, 2);
  return true;
}

// ---- response diagram ----

void DrawPreampResponse() {
  const std::optional<double> ckTyped = tk::ReadNumberField(99);
  // Both fields are read before the window is opened, so refused text leaves no empty window
  // behind.
  if (!ckTyped) return;
  const std::optional<double> caTyped = tk::ReadNumberField(100);
  if (!caTyped) return;
  // The fields hold µF and pF, PreampResponse takes farads: 4.7 becomes 4.7e-6.
  const double ck = *ckTyped * 1e-6, ca = *caTyped * 1e-12;
  gui::OpenWindow(4, 0, 0, 640, 435, "Tube Preamp frequ. response", gui::kWindowNormal, 0);
  const int W = 630, H = 400;
  if (!gui::CreateImage(kImageDiagram, W, H)) return;
  gui::ImageControl(160, 5, 30, W, H, -1);
  const auto points = PreampResponse(lastTube, static_cast<double>(lastRaEffective), lastRk,
                                     std::isfinite(ck) ? ck : 0, std::isfinite(ca) ? ca : 0);
  const LevelAxis axis = ResponseAxis(points);
  {
    // The block ends the drawing before the finished picture is given to control 160 below.
    gui::Drawing d(kImageDiagram);
    if (!d.ok()) return;
    d.Box(0, 0, W, H, 0xFFFFFF);
    d.GradientBox(60, 10, W - 70, H - 40, 0xE6E6E6, 0xFFFFFF);
    // ResponseX leaves out the left margin, so 60 is added here; ResponseY already contains its
    // own.
    auto px = [&](const ResponsePoint& p) { return std::nearbyint(ResponseX(p.f, W) + 60); };
    auto py = [&](const ResponsePoint& p) { return std::nearbyint(ResponseY(p.dB, axis, H)); };
    auto dot = [&](const ResponsePoint& p) {
      d.Circle(px(p), py(p), 4, 0x6496FF);
      d.Circle(px(p), py(p), 2, 0xFFFF7F);
    };
    for (size_t i = 0; i < points.size(); ++i) {
      if (i > 0) {
        d.Line(px(points[i - 1]), py(points[i - 1]), px(points[i]), py(points[i]), 0x7F7FFF);
        // A second line one pixel lower makes the curve two pixels thick.
        d.Line(px(points[i - 1]), py(points[i - 1]) + 1, px(points[i]), py(points[i]) + 1, 0x7F7FFF);
        // The new segment runs over the previous dot, so that dot is drawn again on top.
        dot(points[i - 1]);
      }
      dot(points[i]);
    }
    auto padded = [](const std::string& s) { return s.size() >= 6 ? s.substr(0, 6) : std::string(6 - s.size(), ' ') + s; };
    // Both ends of the axis are multiples of 3, so the steps meet them exactly: 27 to 36 gives
    // lines at 27, 30, 33 and 36.
    for (int v = axis.low; v <= axis.high; v += 3) {
      const double y = std::nearbyint(ResponseY(v, axis, H));
      d.Box(60, y, W - 70, 1, 0xCCCCCC);
      d.Text(2, y - 6, padded(std::to_string(v)) + "dB", 0x000000, 0xFFFFFF, kFontMono);
    }
    // 560 / 4 = 140 pixels per decade, the spacing of ResponseX at this width, so the lines stand
    // at x 60, 200, 340, 480 and 620.
    const int s = (W - 70) / 4;
    const char* decades[] = {"10", "100", "1000", "10000", "100000"};
    for (int k = 0; k <= 4; ++k) {
      d.Box(k * s + 60, 10, 1, H - 40, 0xCCCCCC);
      d.Text(k * s + 28, H - 20, padded(decades[k]), 0x000000, 0xFFFFFF, kFontMono);
    }
    d.Box(60, 10, W - 70, H - 40, 0x0000B9, false);
    // Turned text is placed by its top left; its foot stands at H - 32.
    const std::string title = "Amplitude [dB]";
    d.Text(1, H - 32 - d.TextWidth(title, kFontMono), title, 0x0000FF, 0xFFFFFF, kFontMono, 90);
    d.Text(10, H - 18, "f[Hz]", 0x0000FF, 0xFFFFFF, kFontMono);
  }
  gui::SetImage(160, kImageDiagram);
}

// ---- start window ----

void BuildStartWindow() {
  gui::OpenWindow(0, 0, 0, 142, 172, "DizaZudar", gui::kWindowTitleBar | gui::kWindowMinimize);
  // Takes away the title bar's close button; the program is left through button 3.
  gtk_window_set_deletable(GTK_WINDOW(gui::WindowWidget(0)), FALSE);
  const char* tools[][2] = {{"gtk-quit", "Beendet das Programm"},
                            {"gtk-help", "Ruft die Hilfe zum Programm auf"},
                            {"gtk-about", "Ruft die Programminfo auf"}};
  for (int i = 0; i < 3; ++i) {
    tk::StockButton(3 + i, 5 + 30 * i, 2, 28, 26, tools[i][0]);
    // The stock button brings a caption along; it is emptied so that the small button shows just
    // its icon.
    gui::SetText(3 + i, "");
    gtk_button_set_image(GTK_BUTTON(gui::Widget(3 + i)),
                         gtk_image_new_from_stock(tools[i][0], GTK_ICON_SIZE_MENU));
    gui::SetToolTip(3 + i, tools[i][1]);
  }
  gui::ImageControl(2, 5, 30, 134, 32, kImageStart);
  gui::Button(0, 5, 65, 134, 32, "Tube-Preamp-Calc.");
  gui::SetToolTip(0, "Ruft die Berechnung von Vorstufen-Röhrenstufen auf");
  gui::Button(1, 5, 100, 134, 32, "Tube-Power-BIAS");
  gui::SetToolTip(1, "Ruft die Berechnung des Endstufen-BIAS auf");
  for (int c : {0, 1}) gui::SetControlFont(c, 1);
}

void TubeAboutWindow() {
  gui::OpenWindow(6, 0, 0, 242, 190, "About", gui::kWindowTitleBar | gui::kWindowCloseBox | gui::kWindowCentered, 0);
  gui::ImageControl(156, 12, 6, 217, 27, kImageStart);
  const char* lines[] = {"Tool for calculation of ... ", "Preamp Tubes, and Tube-", "Poweramp-BIAS-Setting."};
  for (int i = 0; i < 3; ++i) gui::Label(-1, 5, 48 + 16 * i, 230, 18, lines[i], gui::kAlignCenter);
  gui::Label(157, 5, 105, 230, 18, tk::AboutContent::DefaultVersionLine(), gui::kAlignCenter);
  gui::Label(158, 5, 121, 230, 18, tk::AboutContent::DefaultBuildLine(), gui::kAlignCenter);
  gui::Button(159, 10, 155, 220, 25, "Okay");
  gui::FitWindowText(6);
  // Makes Return press Okay, which HandleEvent answers by closing the window.
  tk::MakeDefaultButton(159);
  gtk_window_present(GTK_WINDOW(gui::WindowWidget(6)));
}

// Returns false for a close or for button 3, the signal to leave the program, and true for
// everything else.
bool HandleStartEvent(const gui::Event& e) {
  if (e.code == gui::CloseEvent) return false;
  if (e.code != gui::ControlEvent) return true;
  switch (e.object) {
    case 3: return false;
    case 4:
      gui::MessageBox("DizaZudar...", "Die Hilfe sowie die Tooltipps sind\nnoch nicht integriert!");
      break;
    case 5: TubeAboutWindow(); break;
    case 0:
    case 1:
      // Has an effect the first time alone; later the hidden window is shown again with the values
      // it had.
      BuildCalculatorWindow(e.object == 0 ? 3 : 1);
      gui::HideWindow(e.object == 0 ? 3 : 1, false);
      // The button stays disabled while its calculator is open; the close branch of that
      // calculator's handler enables it again.
      gui::DisableControl(e.object, true);
      break;
  }
  return true;
}

void HandlePreampEvent(const gui::Event& e) {
  if (e.code == gui::CloseEvent) {
    gui::HideWindow(3, true);
    gui::DisableControl(0, false);
    return;
  }
  if (e.code == gui::MenuEvent && e.object == 13) return PostCalculate();
  if (e.code != gui::ControlEvent) return;
  // Comes before the ControlChange test below, because a combo box may report a new selection as a
  // change.
  if (e.object == 67) {  // a new selection in the tube combo
    SelectPreampTube(gui::GetState(67));
    return PostCalculate();
  }
  if (e.subType == gui::ControlChange) return FilterDigitsField(e.object);
  switch (e.object) {
    case 68: gui::HideControl(80, gui::GetState(68) != 1); return PostCalculate();
    // The Close button takes the same path as closing the window itself.
    case 66: return gui::PostEvent(gui::CloseEvent, 3, 66);
    case 69:
      gui::HideWindow(5, false);
      gui::DisableControl(69, true);
      return;
    case 75:
    case 76: SetFollowerMode(CathodeMode()); return PostCalculate();
    case 64:
      // The diagram button is enabled here, once an anode-follower calculation has given valid
      // results.
      if (ReadAndCalculate() && !CathodeMode()) gui::DisableControl(101, false);
      return;
    case 101:
      if (!CathodeMode()) DrawPreampResponse();
      return;
  }
}

void HandleBiasEvent(const gui::Event& e) {
  if (e.code == gui::CloseEvent) {
    gui::HideWindow(1, true);
    gui::DisableControl(1, false);
    return;
  }
  if (e.code != gui::ControlEvent) return;
  if (e.object == 13 && e.subType != gui::ControlChange) {
    gui::HideWindow(2, false);
    gui::DisableControl(13, true);
  } else if (e.object == 8) {
    SelectPowerTube(gui::GetState(8));
  } else if (e.object == 10 && e.subType == gui::ControlChange) {
    // A change of 10 comes from the spin field; the currents are renewed first, then the voltage
    // is compared with the tube's limit.
    FillBiasTable();
    CheckMaxAnodeVoltage();
  }
}

}  // namespace

// Must run before BuildWindows: fonts, images and filter patterns are used there and in the
// handlers by their numbers.
void LoadResources() {
  gui::LoadFont(0, "Sans", 9);
  gui::LoadFont(1, "Sans", 8);
  gui::LoadFont(2, "Sans bold", 8);
  gui::LoadFont(3, "Sans bold", 9);
  gui::LoadFont(kFontArrows, "Sans", 9);
  gui::LoadFont(kFontBold, "Sans bold", 9);
  gui::LoadFont(6, "Sans bold", 9);
  gui::LoadFont(kFontHeading, tk::GetSystemFontName(), tk::GetSystemFontSize() + 1);
  gui::LoadFont(kFontMono, "Monospace", 8);
  // Each pattern also accepts empty text and a trailing point, states that a user passes through
  // while typing: "0." on the way to "0.0016".
  tk::CompileFilterPattern(0, R"(^\d{1}$|^\d{1}\.\d{0,5}$|^$)");
  tk::CompileFilterPattern(1, R"(^\d{1,2}$|^\d{1,2}\.\d{0,2}$|^$)");
  tk::CompileFilterPattern(2, R"(^\d{1,3}$|^\d{1,3}\.\d{0,1}$|^$)");
  tk::CompileFilterPattern(kPatternDigits, R"(^\d*$)");
  if (gui::LoadImageResource(kImageIcon, "/ohmix/tubecalc/icon.png")) gui::SetDefaultWindowIcon(kImageIcon);
  gui::LoadImageResource(kImageBanner, "/ohmix/tubecalc/banner.png");
  gui::LoadImageResource(kImageStart, "/ohmix/tubecalc/start.png");
  gui::LoadImageResource(kImageClose, "/ohmix/tubecalc/clear.png");
  gui::LoadImageResource(kImageAnode, "/ohmix/tubecalc/anode.png");
  gui::LoadImageResource(kImageCathode, "/ohmix/tubecalc/cathode.png");
}

bool BuildWindows(bool allWindows) {
  // Both lists are loaded afresh below, so earlier unsaved changes no longer count.
  preampTable.modified = powerTable.modified = false;
  BuildStartWindow();
  if (!gui::IsWindow(0)) return false;
  // The lists come before the calculators, whose combo boxes are filled from them.
  BuildTableWindow(preampTable);
  BuildTableWindow(powerTable);
  if (allWindows) {
    BuildCalculatorWindow(3);
    BuildCalculatorWindow(1);
  }
  return true;
}

void BuildCalculatorWindow(int win) {
  // An existing window is left alone, with its input and selection.
  if (gui::IsWindow(win)) return;
  if (win == 3) {
    BuildPreampWindow();
    FillCombo(preampTable, 0);
  } else if (win == 1) {
    BuildBiasWindow();
    FillCombo(powerTable, 0);
  }
}

bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case 0: return HandleStartEvent(e);
    case 1: HandleBiasEvent(e); break;
    case 2: HandleTableEvent(powerTable, e); break;
    case 3: HandlePreampEvent(e); break;
    case 4:
      if (e.code == gui::CloseEvent) gui::CloseWindow(4);
      // The message appears just when the picture really reached the clipboard.
      if (e.code == gui::ControlEvent && e.object == 160 && e.subType == gui::ControlRightClick &&
          gui::SetClipboardImage(kImageDiagram)) {
        gui::MessageBox(kTools, "Image copied to clipboard.");
      }
      break;
    case 5: HandleTableEvent(preampTable, e); break;
    case 6:
      if (e.code == gui::CloseEvent || (e.code == gui::ControlEvent && e.object == 159)) gui::CloseWindow(6);
      break;
  }
  return true;
}

}  // namespace tubecalc
