/*
 * Builds the filter window with its three tabs, routes its events and writes results back into the
 * controls. The widgets hold the inputs: each calculation reads fields, boxes and options, passes
 * the numbers to the rolloff_calc functions and writes texts, list rows or a picture. The last
 * computed curve is kept in g_response, which DrawPassiveResponse replaces and CopyResponseValues
 * exports. LoadResources comes first, then BuildFilterWindow, then HandleEvent for each event
 * until it returns false. Tabs are filled through g_tabs, and code that reads the controls of a
 * tab needs that tab to be filled.
 */
#include "rolloff_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "about.h"
#include "buttons.h"
#include "errorreport.h"
#include "listview.h"
#include "tabs.h"
#include "rolloff_calc.h"
#include "valuetext.h"

namespace rolloff {

namespace {

// With neither a minus nor letters in the set, ReadPlainField refuses negative values and short
// forms such as 4k7 in the R, C and f fields.
constexpr const char* kPlainChars = "0123456789.,";
constexpr const char* kPhaseChars = "0123456789.,-";
constexpr const char* kUnitsMessage = "Invalid signs in focused Input String!\nDon't use units here!";

// The diagram image and the control showing it with its frame border.
constexpr int kDiagramImageW = 285, kDiagramImageH = 265;

Response g_response;  // the points shown in the diagram

// The pictures of the resources, each loaded when a control first needs it.
const char* PictureName(int image) {
  switch (image) {
    case kImageAbout: return "about";
    case kImageLowEven: return "lp_even";
    case kImageHighEven: return "hp_even";
    case kImageLowOdd: return "lp_odd";
    case kImageHighOdd: return "hp_odd";
    case kImageReceded: return "ap_receded";
    case kImagePreceded: return "ap_preceded";
    case kImageCR: return "cr";
    case kImageLR: return "lr";
    case kImagePassLow:
    case kImageActiveLow: return "lowpass";
    case kImagePassHigh:
    case kImageActiveHigh: return "highpass";
    default: return nullptr;
  }
}

int Picture(int image) {
  // An image already present is not loaded again. The id comes back in every case, also without a
  // name or after a failed load, so a call can stand directly in an argument list.
  if (!gui::IsImage(image))
    if (const char* name = PictureName(image))
      gui::LoadImageResource(image, std::string("/ohmix/rolloff/") + name + ".png");
  return image;
}

// Label ids are handed out in the order in which the tabs are filled. The id of a given plain
// label is therefore not fixed, and other code must not address one by number.
int g_nextLabel = kFirstLabel;

void PlainLabel(int x, int y, int w, const char* text, unsigned flags = gui::kAlignRight) {
  gui::Label(g_nextLabel++, x, y, w, 20, text, flags);
}

// Pictures in front of the texts of a combo box, one per item in order.
void PictureCell(GtkCellLayout*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* iter, gpointer data) {
  // GTK calls this whenever it needs the cell of a row; data is the array that was given to
  // AddComboPictures.
  const int* images = static_cast<const int*>(data);
  // The path is a new object that belongs to this function, so the row index is read out before
  // the path is freed.
  GtkTreePath* path = gtk_tree_model_get_path(model, iter);
  const int row = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  g_object_set(cell, "pixbuf", row >= 0 && row < 2 ? gui::ImagePixbuf(images[row]) : nullptr, nullptr);
}

void AddComboPictures(int control, const int* images) {
  // The pictures are loaded first because PictureCell only looks up their pixbufs and loads
  // nothing itself.
  for (int k = 0; k < 2; ++k) Picture(images[k]);
  GtkCellLayout* layout = GTK_CELL_LAYOUT(gui::Widget(control));
  GtkCellRenderer* cell = gtk_cell_renderer_pixbuf_new();
  gtk_cell_layout_pack_start(layout, cell, FALSE);
  // The new renderer is packed behind the text renderer; moving it to position 0 puts the picture
  // in front.
  gtk_cell_layout_reorder(layout, cell, 0);
  // The box keeps this bare pointer for later calls and nothing frees it, so the array must
  // outlive the box. The picture arrays below are namespace constants for that use; a local array
  // would dangle.
  gtk_cell_layout_set_cell_data_func(layout, cell, PictureCell, const_cast<int*>(images), nullptr);
}

void Combo(int id, int x, int y, int w, int h, std::initializer_list<const char*> items, int selected,
           const char* tip, const int* pictures = nullptr) {
  gui::ComboBox(id, x, y, w, h);
  for (const char* item : items) gui::AddComboItem(id, -1, item);
  if (pictures) AddComboPictures(id, pictures);
  // The index refers to the items, so they have to be in the box before the selection is set.
  gui::SetState(id, selected);
  gtk_combo_box_set_focus_on_click(GTK_COMBO_BOX(gui::Widget(id)), FALSE);
  if (tip) gui::SetToolTip(id, tip);
}

// A labelled plain field with its unit behind it.
void Field(int id, int y, const char* label, const char* text, const char* unit, const char* tip, int x = 8) {
  PlainLabel(x, y + 3, 76, label);
  gui::TextField(id, x + 80, y, 96, 26, text);
  PlainLabel(x + 180, y + 3, 24, unit, 0);
  if (tip) gui::SetToolTip(id, tip);
}

constexpr int kPassPartsPictures[2] = {kImageCR, kImageLR};
constexpr int kPassTypePictures[2] = {kImagePassLow, kImagePassHigh};
constexpr int kActiveTypePictures[2] = {kImageActiveLow, kImageActiveHigh};

void BuildPassiveTab() {
  PlainLabel(8, 12, 60, "Parts");
  Combo(kPassParts, 72, 6, 124, 32, {"CR", "LR"}, 0, "Auswahl des Schaltung: C+R oder L+R.", kPassPartsPictures);
  PlainLabel(8, 50, 60, "Type");
  Combo(kPassType, 72, 44, 124, 32, {"Low-Pass", "High-Pass"}, 0,
        "Auswahl des Schaltungstyps Tief- oder Hochpass.", kPassTypePictures);

  // Each row ties an option to the field and the unit of the quantity it solves. The three ids
  // must be consecutive in this order, because SetPassiveOutputField reaches field and unit by
  // adding 1 and 2 to the option.
  const struct {
    int option, field, unit, y;
    const char *name, *text, *unitText, *optionTip, *fieldTip;
  } rows[] = {
      {kSolveImpedance, kFieldR, kUnitR, 88, "Imped.", "4700", "R", "Berechneter Wert ist Widerstand.",
       "Eingabe des Widerstandswertes in Ohm (= Impedanz bei Grenzfrequenz). Eingabe in Kurzform 1k5, 1M möglich."},
      {kSolveReactive, kFieldX, kUnitX, 120, "Capacity", "6n8", "F", "Berechneter Wert ist Kondensator oder Spule.",
       "Eingabe des Kondensator- oder Spulenwertes in Farad/Henry. Eingabe in Kurzform 2n2, 680p möglich."},
      {kSolveFrequency, kFieldF, kUnitF, 152, "Frequ.", "4979.8", "Hz", "Berechneter Wert ist Frequenz.",
       "Eingabe der Frequenz in Hz (= Grenzfrequenz). Eingabe in Kurzform 22k, 1M möglich."},
  };
  // One option group: the options are placed before any other control.
  for (const auto& r : rows) gui::OptionButton(r.option, 8, r.y, 88, 26, r.name);
  for (const auto& r : rows) {
    gui::SetToolTip(r.option, r.optionTip);
    gui::TextField(r.field, 96, r.y, 80, 26, r.text);
    gui::FitFieldText(r.field, "888.8888m");  // a solved value: a prefix and four decimals
    gui::SetToolTip(r.field, r.fieldTip);
    gui::Label(r.unit, 180, r.y + 3, 20, 20, r.unitText);
  }
  // This is the state SetPassiveOutputField would produce with the frequency as output. The start
  // texts agree with each other: 4700 Ω and 6.8 nF give 4979.8 Hz.
  gui::SetState(kSolveFrequency, 1);
  gui::DisableControl(kFieldF, true);
  gui::DisableControl(kUnitF, true);

  PlainLabel(8, 202, 88, "Freq. fr. [Hz]");
  // DrawPassiveResponse parses the text of the selected item, so the items must stay plain
  // numbers. The highest lower limit, 1000, and the lowest upper limit, 10000, still leave the one
  // decade that ComputeResponse requires.
  Combo(kRangeLow, 100, 196, 96, 30, {"1", "10", "100", "1000"}, 1, "Auswahl der unteren Frequenz im Diagramm.");
  PlainLabel(8, 238, 88, "to [Hz]");
  Combo(kRangeHigh, 100, 232, 96, 30, {"10000000", "1000000", "100000", "10000"}, 1,
        "Auswahl der oberen Frequenz im Diagramm.");

  // The picture is created once and drawn over on each redraw. The control is 2 pixels wider and
  // higher to make room for the frame border.
  gui::CreateImage(kImageDiagram, kDiagramImageW, kDiagramImageH, 0xFFFFFF);
  gui::ImageControl(kDiagram, 204, 6, kDiagramImageW + 2, kDiagramImageH + 2, kImageDiagram, gui::kImageBorder);
  gui::SetToolTip(kDiagram,
                  "Frequenzgangsdiagramm. Rechtsklick exportiert Image oder Wertepaare in das Clipboard.");
}

void BuildActiveTab() {
  PlainLabel(8, 12, 64, "Character");
  Combo(kCharacter, 76, 6, 160, 30, {"Bessel", "Butterworth", "Chebyshev 0.1dB", "Chebyshev 0.5dB"}, 1,
        "Auswahl der Filter-Charakteristik.");
  PlainLabel(8, 48, 64, "Type");
  Combo(kActiveType, 76, 42, 160, 32, {"Low-Pass", "High-Pass"}, 0, "Auswahl des Filter-Typs.\nTiefpass oder Hochpass.",
        kActiveTypePictures);
  PlainLabel(240, 12, 48, "Order");
  // Item 0 is order 2, so the calculation adds 2 to the index. Index and order are odd together,
  // which UpdateFilterType uses to choose the schematic.
  Combo(kActiveOrder, 292, 6, 64, 30, {" 2.", " 3.", " 4.", " 5.", " 6.", " 7.", " 8.", " 9.", "10."}, 2,
        "Auswahl der Filter-Ordnung (Steilheit der Flanke).");

  Field(kActiveR, 76, "Impedance", "4700", "R",
        "Eingabe in Ohm, mit Punkt, keine Einheiten erlaubt.\nEntspricht dem Wert für R1, R2 (und R3).");
  Field(kActiveC, 104, "Capacity", "4.7", "nF",
        "Eingabe in nF, mit Punkt, keine Einheiten erlaubt.\nEntspricht dem Wert für C1, C2 (und C3).");
  // The tab starts as a low pass, where the capacitors are the result and only R is entered.
  // UpdateFilterType exchanges the two fields when the type changes.
  gui::DisableControl(kActiveC, true);
  Field(kActiveF, 132, "Frequ.", "1000", "Hz", "Eingabe in Hz, mit Punkt, keine Einheiten erlaubt.");

  gui::ListView(kStageList, 2, 164, 494, 114, "Stage", 50, gui::kListGridLines);
  const char* const* titles = StageColumnTitles(false);
  const int widths[6] = {80, 80, 80, 65, 65, 60};
  // Column 0 is the stage column created with the list, so the six part columns start at 1.
  for (int c = 0; c < 6; ++c) gui::AddColumn(kStageList, c + 1, titles[c], widths[c]);
  tk::SetColumnAlign(kStageList, 0, 1.0);
  for (int c = 1; c <= 6; ++c) tk::SetColumnAlign(kStageList, c, 0.5);

  gui::ImageControl(kActiveSchematic, 328, 44, 162, 82, Picture(kImageLowEven), gui::kImageBorder);
  gui::SetToolTip(kActiveSchematic, "Schaltung des Filters. Bei ungerader Ordnung der letzten Filterstufe.");
}

void BuildAllpassTab() {
  PlainLabel(8, 12, 76, "Character.");
  Combo(kDirection, 88, 6, 232, 30, {"Allpass receded, 1. ord.", "Allpass preceded, 1. ord."}, 1,
        "Auswahl der Richtung für den Phasenschieber: Nacheilend (re-) oder voreilend (pre-).");
  Field(kAllpassR, 44, "Impedance", "3300", "R",
        "Eingabe in Ohm, mit Punkt, keine Einheiten erlaubt.\nEntspricht dem Wert für R1.");
  Field(kAllpassC, 76, "Capacity", "1.0", "nF",
        "Eingabe in nF, mit Punkt, keine Einheiten erlaubt.\nEntspricht dem Wert für C1.");
  Field(kAllpassF, 108, "Frequ.", "20000", "Hz", "Eingabe in Hz, mit Punkt, keine Einheiten erlaubt.");
  Field(kDelay, 140, "t", "0.0001", "ms", nullptr);
  gui::DisableControl(kDelay, true);
  Field(kPhase, 172, "φ", "135", "°",
        "Eingabe in Grad, mit Punkt, keine Einheiten erlaubt.\nEntspricht der Phasenverschiebung.");

  // The ends stay 1° short of ±180°: at -180° AllpassOmegaRC would meet the tangent of 90°, and at
  // +180° ωRC would be 0.
  gui::TrackBar(kPhaseBar, 8, 212, 480, 40, -179, 179);
  gui::SetState(kPhaseBar, 135);  // the phase of the start values
  GtkScale* scale = GTK_SCALE(gui::Widget(kPhaseBar));
  // Clearing first leaves just the 15° marks set below.
  gtk_scale_clear_marks(scale);
  for (int v = -180; v <= 180; v += 15) gtk_scale_add_mark(scale, v, GTK_POS_BOTTOM, nullptr);
  gui::SetToolTip(kPhaseBar, "Einstellung des Phasenverschiebung φ in zw. -179 ... +179°");

  PlainLabel(320, 100, 168, "'Calculate' computes ...", 0);
  gui::OptionButton(kOptionR, 328, 124, 160, 26, "Impedance");
  gui::OptionButton(kOptionC, 328, 150, 160, 26, "Capacity");
  gui::OptionButton(kOptionPhase, 328, 176, 160, 26, "Phase φ [°]");
  gui::SetState(kOptionPhase, 1);

  gui::ImageControl(kAllpassSchematic, 328, 8, 162, 82, Picture(kImagePreceded), gui::kImageBorder);
  gui::SetToolTip(kAllpassSchematic, "Schaltung des Allpass. Vor- oder nacheilend.");
}

// The position of an entry is its tab number, so the order has to agree with the kTab constants
// that TabFilled, Calculate and UpdateFilterType compare with.
constexpr tk::TabPage kTabPages[] = {{"Passive Lo-/Highpass", BuildPassiveTab},
                                     {"Active Lo-/Highpass", BuildActiveTab},
                                     {"Allpass (Phaseshifter)", BuildAllpassTab}};
constexpr int kTabCount = static_cast<int>(std::size(kTabPages));

void TabFilled(int tab) {
  gui::FitWindowText(kMainWindow);
  // The curve is computed from the passive fields, so the first drawing has to wait until their
  // tab is filled.
  if (tab == kTabPassive) DrawPassiveResponse();
}
tk::LazyTabs g_tabs(kTabPages, TabFilled);

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle,
                             "Passive RC- und RL-Filter mit Frequenzgang, aktive Sallen-Key-Filter und Allpass.");
  tk::AboutWindow(c);
}

Parts SelectedParts() { return gui::GetState(kPassParts) == 1 ? Parts::LR : Parts::CR; }

Direction SelectedDirection() {
  // The item index equals the enum value. SetDirection and CalcAllpass depend on this when they
  // cast a Direction to a state.
  return gui::GetState(kDirection) == 0 ? Direction::Receded : Direction::Preceded;
}

// Sets the direction box and lets UpdateFilterType follow from the event loop.
void SetDirection(Direction d) {
  gui::SetState(kDirection, static_cast<int>(d));
  // Posting instead of calling lets the caller finish its own texts first, since UpdateFilterType
  // reads the phase field. Called directly while the bar moves from 30 to -10, it would still find
  // 30, turn it into -150 and move the bar there.
  gui::PostEvent(gui::Event{gui::ControlEvent, kMainWindow, kDirection, gui::ControlChange, static_cast<int>(d)});
}

// The bar holds whole degrees within its range; a typed phase may be any finite number.
void SetPhaseBar(double phi) { gui::SetState(kPhaseBar, static_cast<int>(std::lround(std::clamp(phi, -179.0, 179.0)))); }

void Calculate() {
  switch (gui::GetState(kTabPanel)) {
    case kTabPassive:
      // The calculation goes first because it may write R or X, and the drawing reads both from
      // their fields.
      CalcPassiveFilter();
      DrawPassiveResponse();
      break;
    case kTabActive: CalcActiveFilterStages(); break;
    case kTabAllpass: CalcAllpass(); break;
    default: break;
  }
}

// Returns false, which ends the event loop, for the close event and the close button; everything
// else returns true, handled or not.
bool HandleMainWindow(const gui::Event& e) {
  switch (e.code) {
    case gui::CloseEvent: return false;
    case gui::MenuEvent:
      switch (e.object) {
        // The Return shortcut arrives as this menu item and is turned into a press of the button,
        // so both ways run through the same branch below.
        case kItemCalculate: gui::PostEvent(gui::ControlEvent, kMainWindow, kCalculateButton); break;
        case kItemExportImage:
          if (gui::SetClipboardImage(kImageDiagram))
            gui::MessageBox(kShortTitle, "Diagram image is stored in the clipboard.");
          break;
        case kItemExportValues: CopyResponseValues(); break;
        default: break;
      }
      return true;
    case gui::ControlEvent: break;
    default: return true;
  }
  switch (e.object) {
    case kCloseButton: return false;
    // After a tab change the focus goes to the Calculate button instead of staying on the tabs.
    case kTabPanel: gui::SetActiveControl(kCalculateButton); break;
    case kPassParts: {
      // Just the name and the unit change here. Values and curve stay until the next Calculate,
      // and the same holds for the passive filter type and the range boxes, which have no case in
      // this switch.
      const bool lr = gui::GetState(kPassParts) == 1;
      gui::SetText(kSolveReactive, lr ? "Inductivity" : "Capacity");
      gui::SetText(kUnitX, lr ? "H" : "F");
      break;
    }
    case kSolveImpedance:
    case kSolveReactive:
    case kSolveFrequency: SetPassiveOutputField(); break;
    case kDiagram:
      // The popup opens on a right click; other events of the diagram do nothing.
      if (e.subType == gui::ControlRightClick) gui::ShowPopupMenu(kDiagramMenu, kMainWindow);
      break;
    case kCalculateButton: Calculate(); break;
    case kActiveType:
    case kActiveOrder:
    case kDirection:
      // SetDirection posts an event with this same sub type, so a direction set by code passes
      // through here like one chosen by the user.
      if (e.subType == gui::ControlChange) UpdateFilterType();
      break;
    case kAboutPicture: OpenAbout(); break;
    case kPhaseBar: FollowPhaseTrackBar(); break;
    default: break;
  }
  return true;
}

// The text of a level-grid label: right-aligned in 3 characters, a longer text keeps its first 3.
std::string LevelLabel(int v) {
  std::string s = vt::WriteNumber(v);
  return s.size() >= 3 ? s.substr(0, 3) : std::string(3 - s.size(), ' ') + s;
}

std::string FrequencyLabel(int k) {
  // k is the power of ten in Hz and the label is in kHz: k = 1 gives " 0.01" and k = 6 gives "
  // 1000". Padding to 5 characters aligns the labels at the right in the fixed-width font.
  const std::string s = vt::WriteNumber(std::pow(10.0, k) / 1000);
  return s.size() >= 5 ? s : std::string(5 - s.size(), ' ') + s;
}

}  // namespace

void LoadResources() {
  // The font is used by the first drawing of the curve and the menu by a right click on it, so
  // both must exist before the window handles events.
  gui::LoadFont(kFontDiagram, "Monospace", 7);
  gui::CreatePopupMenu(kDiagramMenu);
  gui::AddMenuItem(kDiagramMenu, kItemExportImage, "Export diagram image");
  gui::AddMenuItem(kDiagramMenu, kItemExportValues, "Export diagram values");
}

void BuildTab(int tab) { g_tabs.Fill(tab); }

bool BuildFilterWindow(bool allTabs) {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 510, 398, kMainTitle,
                       gui::kWindowTitleBar | gui::kWindowCloseBox | gui::kWindowMinimize))
    return false;
  gui::ImageControl(kAboutPicture, 454, 4, 48, 24, Picture(kImageAbout));
  gui::Label(kStatusLine, 8, 8, 430, 20, "");

  gui::TabPanel(kTabPanel, 4, 32, 502, 314);
  g_tabs.AddTabs(kTabPanel);

  tk::StockButton(kCloseButton, 8, 352, 160, 38, "gtk-close");
  tk::StockButton(kSaveButton, 176, 352, 160, 38, "gtk-save");
  gui::DisableControl(kSaveButton, true);
  tk::CalculateButton(kCalculateButton, 344, 352, 158, 38);

  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  // Just this tab is filled at the start; the others are left to g_tabs unless allTabs is set.
  BuildTab(kTabActive);  // fits the text of the whole window
  gui::SetState(kTabPanel, kTabActive);
  gui::SetActiveControl(kCalculateButton);
  if (allTabs) {
    // The active tab was filled above and is passed on once more here, so Fill must accept a tab
    // that is already filled.
    for (int tab = 0; tab < kTabCount; ++tab) BuildTab(tab);
    // The loop relies on the picture ids lying between kImageAbout and kImageIcon. Picture returns
    // an id without a name unchanged, so gaps do no harm.
    for (int image = kImageAbout; image < kImageIcon; ++image) Picture(image);
  }
  return true;
}

bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    // The result of the about window is not passed on: closing it must not end the program.
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    default: return true;
  }
}

void CalcPassiveFilter() {
  OHMIX_LINE();
  // All three fields are read, the output field included, because SolvePassive requires each of
  // them to be above 0. The control id lets a refused text get the focus.
  const double r = ReadPassiveValue(gui::GetText(kFieldR), kFieldR);
  const double x = ReadPassiveValue(gui::GetText(kFieldX), kFieldX);
  const double f = ReadPassiveValue(gui::GetText(kFieldF), kFieldF);
  // Frequency is the fallback when neither of the other two options is set, the same rule as in
  // SetPassiveOutputField.
  Solve solve = Solve::Frequency;
  int field = kFieldF;
  if (gui::GetState(kSolveImpedance) == 1) {
    solve = Solve::Impedance;
    field = kFieldR;
  } else if (gui::GetState(kSolveReactive) == 1) {
    solve = Solve::Reactive;
    field = kFieldX;
  }
  double result = 0;
  if (!SolvePassive(SelectedParts(), solve, r, x, f, result)) {
    gui::MessageBox(kShortTitle, "One of the terms is negative!");
    return;
  }
  // The result is written in the short form that ReadPassiveValue accepts, such as 4.9798k. When R
  // or X was solved, the following drawing reads it back and so uses the value rounded for
  // display.
  gui::SetText(field, ShowPassive(solve, result));
}

void SetPassiveOutputField() {
  const int selected = gui::GetState(kSolveImpedance) == 1  ? kSolveImpedance
                       : gui::GetState(kSolveReactive) == 1 ? kSolveReactive
                                                            : kSolveFrequency;
  // All three groups are set each time, so the previous output becomes editable again while field
  // and unit of the new one are disabled.
  for (int option : {kSolveImpedance, kSolveReactive, kSolveFrequency}) {
    gui::DisableControl(option + 1, option == selected);
    gui::DisableControl(option + 2, option == selected);
  }
}

void DrawPassiveResponse() {
  OHMIX_LINE();
  // The limits come from the item texts, not from the indices, so reordering the items needs no
  // change here.
  const double lo = vt::ReadNumber(gui::GetComboItemText(kRangeLow, gui::GetState(kRangeLow)));
  const double hi = vt::ReadNumber(gui::GetComboItemText(kRangeHigh, gui::GetState(kRangeHigh)));
  const double r = ReadPassiveValue(gui::GetText(kFieldR), kFieldR);
  const double x = ReadPassiveValue(gui::GetText(kFieldX), kFieldX);
  const PassType type = gui::GetState(kPassType) == 1 ? PassType::HighPass : PassType::LowPass;
  Response response;
  // Values that give no finite curve (0, an empty field) keep the last picture.
  if (!ComputeResponse(SelectedParts(), type, r, x, lo, hi, response)) return;
  // From here on the new curve is the one exported, and DiagramScale gets a pointer to g_response
  // because the local object has been moved from.
  g_response = std::move(response);

  // The scale works with the size of the control, 287 x 267, while the boxes use the image size,
  // which is 2 less each way.
  const int w = kDiagramImageW + 2, h = kDiagramImageH + 2;
  const int iw = kDiagramImageW, ih = kDiagramImageH;
  const DiagramScale s{&g_response, w, h};
  {
    // The Drawing lives in its own block so that it is finished before SetImage hands the picture
    // to the control.
    gui::Drawing d(kImageDiagram);
    if (!d.ok()) return;
    d.Box(0, 0, iw, ih, 0xFFFFF5);
    cairo_t* cr = d.cairo();
    // The gradient fills the plot area from x = 45 down to ih - 25. It has to come before grid and
    // curve, which it would cover.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(15, 10, 15, ih - 40);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0xDA / 255.0, 0xED / 255.0, 1);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 1, 1, 1);
    cairo_rectangle(cr, 45, 0, iw - 45, ih - 25);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern as its source, so this releases only the
    // reference created here.
    cairo_pattern_destroy(gradient);

    // Both limits are multiples of 3, so the lines meet the lower and the upper end exactly. The
    // start values give -48 to 0 dB and 17 lines.
    for (int v = g_response.dBlow; v <= g_response.dBhigh; v += 3) {
      // Rounding to whole pixels keeps a line of height 1 sharp.
      const double y = std::round(s.Y(v));
      d.Box(48, y, w - 55, 1, 0xCCCCCC);
      // The label starts 6 pixels above its line, which centres the small text on it.
      d.Text(12, y - 6, LevelLabel(v), 0x000000, 0xFFFFFF, kFontDiagram);
    }
    const double logMin = std::log10(g_response.fMin);
    const int kLast = static_cast<int>(std::lround(std::log10(g_response.fMax)));
    // lround is needed because log10 may fall just short of a whole number, and a plain cast would
    // then lose a decade. For 10 Hz to 1 MHz, k runs from 1 to 6.
    for (int k = static_cast<int>(std::lround(logMin)); k <= kLast; ++k) {
      // The same formula as DiagramScale::X without its margin, so curve and grid agree. Five
      // decades over 232 pixels are 46.4 pixels each.
      const double offset = (k - logMin) * (w - 55) / g_response.decades;
      d.Box(std::round(48 + offset), 5, 1, h - 40, 0xCCCCCC);
      // The label starts 25 pixels to the left of its line and sits just below the plot.
      d.Text(std::round(23 + offset), h - 25, FrequencyLabel(k), 0x000000, 0xFFFFFF, kFontDiagram);
    }
    // Each step joins a point to the one before it. ComputeResponse delivers at least two points
    // in rising frequency, so there is always a segment and the line runs from left to right.
    for (size_t i = 1; i < g_response.points.size(); ++i) {
      const ResponsePoint& a = g_response.points[i - 1];
      const ResponsePoint& b = g_response.points[i];
      const double x1 = std::round(s.X(a.f)), y1 = std::round(s.Y(a.dB));
      const double x2 = std::round(s.X(b.f)), y2 = std::round(s.Y(b.dB));
      d.Line(x1, y1, x2, y2, 0x7F7FFF);
      // The same segment one pixel lower makes the curve two pixels thick.
      d.Line(x1, y1 + 1, x2, y2 + 1, 0x7F7FFF);
    }
    d.Text(1, ih - 26, "dB", 0x0000FF, -1, kFontDiagram);
    d.Text(4, ih - 12, "f[kHz]", 0x0000FF, -1, kFontDiagram);
    // The frame follows the edges of the gradient area, so it is drawn after the gradient, which
    // would paint over it.
    d.Box(45, 0, iw - 45, ih - 25, 0x0000B9, false);
  }
  gui::SetImage(kDiagram, kImageDiagram);
}

void CopyResponseValues() {
  // Exports the points of the last computed curve. Fields edited since then have no effect until
  // Calculate replaces g_response.
  gui::SetClipboardText(ResponseText(g_response));
  gui::MessageBox(kShortTitle, "Diagram values are stored in the clipboard as Freq. + TAB + dB.");
}

void CalcActiveFilterStages() {
  OHMIX_LINE();
  const int order = 2 + gui::GetState(kActiveOrder);
  // The cast requires the items of the box to be in the order of the Character enum.
  const Character character = static_cast<Character>(gui::GetState(kCharacter));
  const bool high = gui::GetState(kActiveType) == 1;
  double values[3] = {0, 0, 0};
  // The order of the fields fixes the index in values and also which bad field is reported first.
  const int fields[3] = {kActiveR, kActiveF, kActiveC};
  for (int k = 0; k < 3; ++k) {
    const std::optional<double> v = ReadPlainField(gui::GetText(fields[k]), kPlainChars);
    if (!v) {
      // The return comes before the list is cleared, so a refused text leaves the earlier stages
      // visible. The disabled field is checked as well, though its value is not used for the
      // parts.
      gui::SetActiveControl(fields[k]);
      gui::MessageBox("Active Filter Modul", kUnitsMessage);
      return;
    }
    values[k] = *v;
  }
  // The given part is listed with the text as typed: "4,7" appears as 4,7nF while the calculation
  // uses 4.7.
  const std::string rText = gui::GetText(kActiveR), cText = gui::GetText(kActiveC);
  const double r = values[0], f = values[1];
  const double c = values[2] * 1e-9;
  const std::vector<StageRow> rows = ActiveStages(character, order, high, r, c, f, rText, cText);

  gui::ClearItems(kStageList);
  const char* const* titles = StageColumnTitles(high);
  GtkTreeView* view = GTK_TREE_VIEW(gui::Widget(kStageList));
  // The titles change together with the rows and not when the type is switched, so the list stays
  // consistent until the next Calculate. col + 1 skips the stage column.
  for (int col = 0; col < 6; ++col)
    if (GtkTreeViewColumn* column = gtk_tree_view_get_column(view, col + 1))
      gtk_tree_view_column_set_title(column, titles[col]);
  for (const StageRow& row : rows) {
    std::string cells = row.stage;
    // The cells of a row are joined by line feeds. An empty cell still adds its line feed; without
    // it the given parts would slide into the columns of the computed ones when a stage has no
    // third part.
    for (const std::string& cell : row.cells) cells += "\n" + cell;
    gui::AddItem(kStageList, -1, cells);
  }
}

void UpdateFilterType() {
  switch (gui::GetState(kTabPanel)) {
    case kTabActive: {
      // Index 1 is order 3, so an odd index means an odd order and the schematic of a stage with a
      // third part.
      const bool odd = gui::GetState(kActiveOrder) % 2 == 1;
      const bool high = gui::GetState(kActiveType) == 1;
      // The given part stays editable: R for the low pass, C for the high pass. The stage list is
      // not recalculated here.
      gui::DisableControl(kActiveC, !high);
      gui::DisableControl(kActiveR, high);
      gui::SetImage(kActiveSchematic, Picture(high ? (odd ? kImageHighOdd : kImageHighEven)
                                                   : (odd ? kImageLowOdd : kImageLowEven)));
      // The empty text removes the notice again when type or order no longer calls for it.
      gui::SetText(kStatusLine, high && odd ? "Values might be not exact enough!" : "");
      break;
    }
    case kTabAllpass: {
      const Direction d = SelectedDirection();
      gui::SetImage(kAllpassSchematic, Picture(d == Direction::Preceded ? kImagePreceded : kImageReceded));
      // Any whole number is brought into the direction's range ("1e300" too); any other text is left for
      // Calculate to refuse with its message.
      const std::optional<double> typed = ReadPlainField(gui::GetText(kPhase), "0123456789.,-+eE");
      if (!typed) break;
      // A phase of -45 becomes 135 when the direction changes to preceded, which keeps R, C and f
      // consistent with it. An empty field reads 0 and is written as 0.
      const double phi = PhaseForDirection(d, *typed);
      if (!std::isfinite(phi)) break;
      gui::SetText(kPhase, vt::WriteNumber(phi));
      SetPhaseBar(phi);
      break;
    }
    default: break;
  }
}

void CalcAllpass() {
  OHMIX_LINE();
  // Commas become points in the fields themselves before any check, so the user sees the number as
  // it is read. This happens even if a later check refuses the text.
  for (int field : {kAllpassR, kAllpassC, kAllpassF, kPhase}) {
    std::string text = gui::GetText(field);
    if (text.find(',') == std::string::npos) continue;
    for (char& ch : text)
      if (ch == ',') ch = '.';
    gui::SetText(field, text);
  }
  const struct {
    int field;
    const char* allowed;
  } checks[] = {{kAllpassR, kPlainChars}, {kAllpassF, kPlainChars}, {kAllpassC, kPlainChars},
                {kPhase, kPhaseChars}};
  // The indices follow checks, where f comes before C.
  double values[4] = {0, 0, 0, 0};  // R, f, C in nF, phase
  for (int k = 0; k < 4; ++k) {
    const std::optional<double> v = ReadPlainField(gui::GetText(checks[k].field), checks[k].allowed);
    if (!v) {
      gui::SetActiveControl(checks[k].field);
      gui::MessageBox("Allpass", kUnitsMessage);
      return;
    }
    values[k] = *v;
  }
  const double r = values[0];
  const double c = values[2] * 1e-9;
  const double f = values[1];
  bool changed = false;
  // The limits of ±179 keep the tangent in AllpassOmegaRC finite. A typed 180 is used as 179, and
  // the field is changed to show it.
  const double phi = ClampValue(values[3], -179, 179, changed);
  if (changed) gui::SetText(kPhase, vt::WriteNumber(phi));
  const double omega = kTwoPi * f;

  if (gui::GetState(kOptionPhase) == 1) {
    // Without three positive values there is no phase to show, and the fields stay as they are.
    if (!(r > 0 && f > 0 && c > 0)) return;
    const double shown = AllpassPhase(SelectedDirection(), r, c, f);
    if (!std::isfinite(shown)) return;
    // The state is set without the event that SetDirection posts, so UpdateFilterType does not run
    // and the phase is written by the lines below alone.
    gui::SetState(kDirection, static_cast<int>(shown < 0 ? Direction::Receded : Direction::Preceded));
    const std::string text = vt::WriteNumber(shown, 1);
    gui::SetText(kPhase, text);
    // The bar takes its value from the rounded text, so both agree: 134.95 is shown as 135 and
    // moves the bar to 135, where truncating the unrounded value would give 134.
    gui::SetState(kPhaseBar, static_cast<int>(std::trunc(vt::ReadNumber(text))));
    return;
  }
  const bool solveR = gui::GetState(kOptionR) == 1;
  const double known = solveR ? c : r;  // the part that stays
  // A phase of 0 means ωRC = 0 and a part of size 0, so nothing is solved for it.
  if (!(known > 0 && f > 0 && phi != 0)) return;
  // Dividing ωRC by ω and the known part leaves the other part. For 135°, 1 nF and 20000 Hz this
  // is 0.4142 / (125664 · 1e-9), about 3296.2 Ω.
  const double result = AllpassOmegaRC(phi) / (omega * known);
  if (!std::isfinite(result)) return;
  // The sign of the phase decides the direction, whatever the box showed before. The picture
  // follows through the posted event, after the result has been written.
  SetDirection(phi < 0 ? Direction::Receded : Direction::Preceded);
  SetPhaseBar(phi);
  if (solveR)
    gui::SetText(kAllpassR, vt::WriteNumber(result, 1));
  else
    gui::SetText(kAllpassC, vt::WriteNumber(result * 1e9, 4));
}

void FollowPhaseTrackBar() {
  // Moving the bar solves for C, whichever option is selected for Calculate.
  const int v = gui::GetState(kPhaseBar);
  const Direction d = SelectedDirection();
  // 0° belongs to the lagging network (C1 → 0); the leading one reaches it only with an infinite C1.
  if (v <= 0 && d == Direction::Preceded) SetDirection(Direction::Receded);
  // The bar crosses between the two networks at 0, so the direction follows the sign of v. When it
  // already fits, no event is posted.
  if (v > 0 && d == Direction::Receded) SetDirection(Direction::Preceded);
  // The phase text must be written before control returns to the event loop, because the posted
  // direction change reads it there.
  gui::SetText(kPhase, std::to_string(v));
  // C follows only from an R and f that read as whole numbers; Calculate names a field that does not.
  const std::optional<double> r = ReadPlainField(gui::GetText(kAllpassR), kPlainChars);
  const std::optional<double> f = ReadPlainField(gui::GetText(kAllpassF), kPlainChars);
  // Phase and direction have been updated by now; a bad R or f leaves just C at its earlier value.
  if (!r || !f) return;
  // The factor 1e9 turns farads into the nF of the field: 135° with 3300 Ω and 20000 Hz gives
  // 9.9885e-10 F, shown as 0.9989.
  gui::SetText(kAllpassC, vt::WriteNumber(AllpassOmegaRC(v) / (kTwoPi * *r * *f) * 1e9, 4));
}

}  // namespace rolloff
