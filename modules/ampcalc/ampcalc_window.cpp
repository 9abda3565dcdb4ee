/*
 * Builds the calculator window with its three tabs and turns its events into calculations. The
 * window and the popup menus are created first; then every event enters through HandleEvent, whose
 * false result ends the main loop. The button and the Return shortcut both lead to Calculate,
 * which picks the calculation by the selected tab. A calculation reads its fields through
 * FieldReader, checks them, computes with plain numbers and writes its result last, so an early
 * return leaves the old result standing. No values are kept here between events: the controls hold
 * them.
 */
#include "ampcalc_window.h"

#include <gtk/gtk.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "about.h"
#include "ampcalc_calc.h"
#include "buttons.h"
#include "errorreport.h"
#include "listview.h"

namespace ampcalc {

namespace {

constexpr uint32_t kInputBack = 0xDCDCFF;
constexpr uint32_t kResultBack = 0xFFFFDC;
// OnLabelExpose reads this as 0xRRGGBB, so it is a light grey with 230 of 255 in each channel.
constexpr uint32_t kGainLabelBack = 0xE6E6E6;
constexpr int kFieldH = 26;
// The widest texts the value fields show: a value with a prefix and all its decimals, with and without a sign.
constexpr const char* kLongestSigned = "-888.888888m";
constexpr const char* kLongestValue = "888.888888m";

constexpr const char* kUnitsHint = "Eingabe von Einheiten (k, M, E, ...) möglich!";
constexpr const char* kMinusBranchMessage = "Ungültige Dimensionierung im '-'-Zweig!";
constexpr const char* kPlusBranchMessage = "Ungültige Dimensionierung im '+'-Zweig!";
constexpr const char* kSummingR2Message = "R2 muss einen gültige Werte haben!";
constexpr const char* kLowZMessage = "R1, sowie R2 ODER V müssen gültige Werte haben!";
constexpr const char* kRangeMessage = "Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!";

// The window number and first control given here are also passed to tk::HandleAboutEvent in
// HandleEvent, so both places must change together.
void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle,
                             "Berechnungen zu Operationsverstärkern: gemischter Verstärker (invertierend, "
                             "nicht invertierend, Differenz), Summierer und Low-Z-Inverter mit T-Netzwerk.");
  tk::AboutWindow(c);
}

// Reads fields and writes each normalised text back at once. After a refused text (message shown, the field focused
// and left as typed) it reads nothing more and `ok` stays false, so the calculation changes nothing.
struct FieldReader {
  // Nothing sets this back to true, so each calculation makes its own reader.
  bool ok = true;
  // With keepSign 0 a minus is dropped, so "-10k" becomes "10k"; with 1 "-5" stays -5. Voltages
  // are read with 1, resistors and the gain with 0.
  double operator()(int field, int keepSign) {
    // This 0 is only a filler. Callers may run several reads in a row, but must test `ok` before
    // they use or compare the values.
    if (!ok) return 0;
    const Reading r = ReadValue(gui::GetText(field), keepSign, field);
    if (r.refused) {
      ok = false;
      return 0;
    }
    gui::SetText(field, r.text);
    return r.value;
  }
};

void Field(int id, int x, int y, int w, const char* text, const std::string& tip, unsigned flags = 0) {
  gui::TextField(id, x, y, w, kFieldH, text, flags);
  gui::SetToolTip(id, tip);
}

void ResultField(int id, int x, int y, int w, const std::string& tip, unsigned align = gui::kAlignLeft) {
  Field(id, x, y, w, "", tip, gui::kReadOnly | align);
  gui::SetControlColor(id, gui::kColorBack, kResultBack);
}

// A label has no window of its own: its background is painted under the text on every expose.
gboolean OnLabelExpose(GtkWidget* label, GdkEventExpose*, gpointer rgb) {
  // The colour travels inside the pointer value itself, so there is no memory to free when the
  // label goes away.
  const auto colour = static_cast<uint32_t>(GPOINTER_TO_UINT(rgb));
  cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(label));
  GtkAllocation a;
  gtk_widget_get_allocation(label, &a);
  cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
  // The label draws on its parent's window, so the fill must start at the allocation's x and y and
  // not at 0, 0.
  cairo_rectangle(cr, a.x, a.y, a.width, a.height);
  cairo_fill(cr);
  cairo_destroy(cr);
  // FALSE lets GTK go on to the label's own drawing, which puts the text over the fill; TRUE would
  // leave a blank box.
  return FALSE;
}

void PaintLabelBackground(int label, uint32_t rgb) {
  GtkWidget* w = gui::Widget(label);
  if (!w) return;
  // Right-aligned and vertically centred, so that "V= -" ends close to the gain field beside it.
  gtk_misc_set_alignment(GTK_MISC(w), 1.0f, 0.5f);
  g_signal_connect(w, "expose-event", G_CALLBACK(OnLabelExpose), GUINT_TO_POINTER(rgb));
}

std::string WithUnitsHint(const std::string& text) { return text + "\n" + kUnitsHint; }

// The start values form a complete example: U+ equals Uref, so the divider has no effect, and the
// output is -0.666667 + 3.666667 * 2.5 = 8.5 V.
void BuildMixedTab() {
  constexpr int px = 100, py = 8;  // the picture's place; fields sit on the parts they stand for
  gui::ImageControl(kMixedPicture, px, py, 215, 190, kImageMixed);
  Field(kMixedUMinus, 8, py + 67, 84, "-0.666667", "'-'-Eingangsspannung des OP in Volt");
  Field(kMixedUPlus, 8, py + 137, 84, "3", "'+'-Eingangsspannung des OP in Volt");
  Field(kMixedURef, 8, py + 171, 84, "3",
        "Referenzwert (Basis) für Spannungsteiler (z.B. '0')\n"
        "oder bei gleichem Wert mit '+'-Eingangsspannung Umgehung des Spannungsteilers.");
  for (int c : {kMixedUMinus, kMixedUPlus, kMixedURef}) gui::SetControlColor(c, gui::kColorBack, kInputBack);
  Field(kMixedR1, px + 4, py + 46, 80, "10000",
        WithUnitsHint("Eingangswiderstand für '-'-Eingang (invertierender Betrieb) und Querwiderstand (Teiler) für "
                      "nicht invertierenden oder Differenzbetrieb."));
  Field(kMixedRf, px + 108, py + 30, 80, "15000", WithUnitsHint("Rückkopplungswiderstand."));
  Field(kMixedRs, px + 4, py + 116, 80, "10000",
        WithUnitsHint("Längswiderstand für Vorteiler im nicht invertierenden Betrieb. I.d.R. für "
                      "Differenzverstärker."));
  Field(kMixedRd, px + 108, py + 153, 80, "10000",
        "Teilerwiderstand für Vorteiler im nicht invertierenden Betrieb. I.d.R. für Differenzverstärker.\n"
        "Eingabe von Einheiten (k, M, E, ...)  möglich!");
  ResultField(kMixedOutput, px + 216, py + 87, 86,
              "Ausgangsspannung des OP in Volt ohne Berücksichtigung von Spannungsgrenzen (UB, etc.)");
}

void BuildSummingTab() {
  gui::ListView(kInputList, 8, 8, 165, 140, "R1-Rn", 70, gui::kListGridLines);
  gui::AddColumn(kInputList, 1, "Uin 1-n", 70);
  // A newline separates the two cells of a row. With R2 at 10000 each of these rows adds 1 V,
  // which gives an output of -3.000.
  for (const char* row : {"10000\n1.0", "20000\n2.0", "30000\n3.0"}) gui::AddItem(kInputList, -1, row);
  gui::SetToolTip(kInputList,
                  "Rechtsklick um Zeile zu addieren oder löschen.\n"
                  "Doppelklick um Zelle zu editieren.Spalte 1: Widerstand in Ohm.Spalte 2: Zugeh. "
                  "Eingangsspannung in Volt.\n" + std::string(kUnitsHint));
  // GTK would otherwise open its search box when someone types while the list has the focus.
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(gui::Widget(kInputList)), FALSE);

  constexpr int px = 181, py = 8;
  gui::ImageControl(kSummingPicture, px, py, 215, 140, kImageSumming);
  Field(kSummingR2, px + 88, py + 18, 80, "10000", WithUnitsHint("Gegenkopplungswiderstand in Ohm."));
  ResultField(kSummingOutput, px + 138, py + 100, 76, "Resultierende Ausgangsspannung.", gui::kAlignRight);
}

void BuildLowZTab() {
  constexpr int px = 8, py = 8;
  gui::ImageControl(kLowZPicture, px, py, 260, 190, kImageLowZ);
  Field(kLowZR1, px + 4, py + 136, 80, "100000", WithUnitsHint("Eingangswiderstand in Ohm."));
  gui::Label(-1, px + 4, py + 196, 80, 22, "In: 1V", gui::kAlignRight);
  Field(kLowZR2, px + 128, py + 0, 80, "200000",
        "Zu ersetzender Gegenkopplungswiderstand in Ohm.\n"
        "Verwendet zur Verstärkungsberechnung falls Feld auf '0' gesetzt ist.\n" + std::string(kUnitsHint));
  ResultField(kLowZRa, px + 80, py + 52, 80, "Errechneter Wert für Ra.");
  ResultField(kLowZRb, px + 180, py + 52, 80, "Errechneter Wert für Rb.");
  ResultField(kLowZRc, px + 180, py + 82, 80, "Errechneter Wert für Rc.");
  ResultField(kLowZOutput, px + 176, py + 155, 86, "Ausgangsspannung in Volt bei 1V Eingangsspannung.");
  // The minus sign belongs to the label, so the gain field beside it takes the bare factor.
  gui::Label(kLowZGainLabel, 276, py + 134, 40, kFieldH, "V= -", gui::kAlignRight);
  PaintLabelBackground(kLowZGainLabel, kGainLabelBack);
  Field(kLowZGain, 320, py + 134, 76, "2",
        "Gewünschter neg. Verstärkungsfaktor. (Minus nicht eingeben!). Hat Vorrang vor R2-Wert.");
}

// The cell renderer of a list column.
GtkCellRenderer* ColumnRenderer(int control, int column) {
  GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(control)), column);
  if (!col) return nullptr;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  GtkCellRenderer* renderer = nullptr;
  for (GList* l = cells; l && !renderer; l = l->next)
    if (GTK_IS_CELL_RENDERER_TEXT(l->data)) renderer = GTK_CELL_RENDERER(l->data);
  // Frees only the list nodes; the renderers in them are not owned here.
  g_list_free(cells);
  return renderer;
}

// The list keeps an edited cell's text as typed ("4,7k"); the calculation reads and normalises it.
void OnCellEdited(GtkCellRendererText*, const gchar* path, const gchar* newText, gpointer data) {
  const int control = GPOINTER_TO_INT(data);
  // The signal names only the row; the column comes from the number stored at the list control,
  // and a negative one means that nothing is written.
  const long column = gui::GetData(control);
  if (column >= 0 && path && newText) {
    const std::string_view p(path);
    int row = -1;
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), row);
    // The path must be one plain row number: "2" passes, while "2:0" leaves text over and is
    // dropped, as is a row past the end of the list.
    if (ec == std::errc() && end == p.data() + p.size() && row >= 0 && row < gui::CountItems(control))
      gui::SetItemText(control, row, static_cast<int>(column), newText);
  }
  // Return is taken from the calculation while a cell is open, so it is given back here even if
  // the text was not stored. Escape sends no "edited" signal and does not come through here.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
}

void MakeListEditable() {
  for (int column : {0, 1}) {
    tk::SetColumnAlign(kInputList, column, 1.0);
    tk::MakeColumnEditable(kInputList, column, 1, {kMainWindow, kItemCalculate});
    GtkCellRenderer* renderer = ColumnRenderer(kInputList, column);
    if (!renderer) continue;
    gpointer data = GINT_TO_POINTER(kInputList);
    // This has to follow MakeColumnEditable, and both the function and the data must match that
    // connection. Without a match both handlers would run on an edit.
    g_signal_handlers_disconnect_by_func(renderer, reinterpret_cast<gpointer>(&tk::OnCellEdited), data);
    g_signal_connect(renderer, "edited", G_CALLBACK(OnCellEdited), data);
  }
}

void ShowLineMenu() {
  gui::ShowPopupMenu(LineMenu(gui::GetState(kInputList), gui::CountItems(kInputList)), kMainWindow);
}

// Applies the same rule as the popup menu, so a delete event that arrives without a valid
// selection or with one row left does nothing. AddInputLine relies on a row being there to copy.
void DeleteInputLine() {
  const int selected = gui::GetState(kInputList);
  if (LineMenu(selected, gui::CountItems(kInputList)) == kMenuAddDelete) gui::RemoveItem(kInputList, selected);
}

void Calculate() {
  switch (gui::GetState(kTabPanel)) {
    case kTabMixed: CalcMixedAmplifier(); break;
    case kTabSumming: CalcSummingAmplifier(); break;
    case kTabLowZ: CalcLowZInverter(); break;
    default: break;
  }
}

bool HandleMainWindow(const gui::Event& e) {
  switch (e.code) {
    case gui::CloseEvent: return false;
    // The Return shortcut arrives here as kItemCalculate, in the same way as a choice from a popup
    // menu.
    case gui::MenuEvent:
      switch (e.object) {
        case kItemCalculate: Calculate(); break;
        case kItemAddLine: AddInputLine(); break;
        case kItemDeleteLine: DeleteInputLine(); break;
        default: break;
      }
      return true;
    case gui::ControlEvent:
      switch (e.object) {
        case kCloseButton: return false;
        case kCalculateButton: Calculate(); break;
        case kInputList:
          if (e.subType == gui::ControlRightClick) ShowLineMenu();
          break;
        case kAboutPicture: OpenAbout(); break;
        default: break;
      }
      return true;
    default: return true;
  }
}

void Message(const char* caption, const char* text) { gui::MessageBox(caption, text); }

}  // namespace

// Returns false, with nothing else built, if the window cannot be opened.
bool BuildOpAmpWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 420, 360, kMainTitle, gui::kWindowNormal)) return false;
  for (auto [image, name] : {std::pair{kImageMixed, "mixed.png"}, {kImageSumming, "summing.png"},
                             {kImageLowZ, "lowz.png"}, {kImageAbout, "about.png"}})
    gui::LoadImageResource(image, std::string("/ohmix/ampcalc/") + name);
  gui::ImageControl(kAboutPicture, 368, 4, 48, 24, kImageAbout);

  gui::TabPanel(kTabPanel, 4, 32, 412, 280);
  // The order must match the Tab enum, because Calculate takes the state of the panel as one of
  // its values.
  const struct {
    const char* title;
    void (*build)();
  } tabs[] = {{"Mixed", BuildMixedTab}, {"Summing Amp", BuildSummingTab}, {"Low-Z-Inverter", BuildLowZTab}};
  for (const auto& tab : tabs) {
    gui::AddTab(kTabPanel, tab.title);
    tab.build();
    gui::CloseControlList();
  }
  gui::SetState(kTabPanel, kTabMixed);
  // Needs the list that BuildSummingTab has created, so it cannot run before the loop above.
  MakeListEditable();
  // Voltages can be negative and the Low-Z output gets a "-" put in front, so these fields are
  // fitted to the longer text. The fields below show no sign.
  for (int field : {kMixedUMinus, kMixedUPlus, kMixedURef, kMixedOutput, kLowZOutput})
    gui::FitFieldText(field, kLongestSigned);
  for (int field : {kMixedR1, kMixedRf, kMixedRs, kMixedRd, kSummingR2, kLowZGain, kLowZR1, kLowZR2, kLowZRa,
                    kLowZRb, kLowZRc})
    gui::FitFieldText(field, kLongestValue);

  tk::StockButton(kCloseButton, 8, 318, 128, 34, "gtk-close");
  tk::StockButton(kSaveButton, 144, 318, 128, 34, "gtk-save");
  gui::DisableControl(kSaveButton, true);
  tk::CalculateButton(kCalculateButton, 280, 318, 132, 34);

  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::SetActiveControl(kCalculateButton);
  return true;
}

// Two fixed menus, because LineMenu answers with a menu number. Both use the same item numbers, so
// HandleMainWindow need not know which one was open.
void CreateLinePopupMenus() {
  gui::CreatePopupMenu(kMenuAddOnly);
  gui::AddMenuItem(kMenuAddOnly, kItemAddLine, "Add Line");
  gui::CreatePopupMenu(kMenuAddDelete);
  gui::AddMenuItem(kMenuAddDelete, kItemAddLine, "Add Line");
  gui::AddMenuItem(kMenuAddDelete, kItemDeleteLine, "Delete Line");
}

bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    // True even when this event closes the About window, since only the main window may end the
    // program.
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    default: return true;
  }
}

void AddInputLine() {
  const int rows = gui::CountItems(kInputList);
  // A new row is a copy of an existing one, so an empty list gives nothing to start from.
  if (rows <= 0) return;
  const int selected = gui::GetState(kInputList);
  // Without a valid selection the last row is copied: with 3 rows and a state of -1 the source is
  // row 2.
  const int source = selected >= 0 && selected < rows ? selected : rows - 1;
  const std::string cells =
      gui::GetItemText(kInputList, source, 0) + "\n" + gui::GetItemText(kInputList, source, 1);
  // Selecting the new row means that a repeated Add Line copies the same texts again.
  gui::SetState(kInputList, gui::AddItem(kInputList, -1, cells));
}

void CalcMixedAmplifier() {
  OHMIX_LINE();
  MixedInputs in;
  FieldReader read;
  in.uMinus = read(kMixedUMinus, 1);
  in.rf = read(kMixedRf, 0);
  in.r1 = read(kMixedR1, 0);
  // Must come before the test for 0: a refused R1 also reads as 0 and would bring up a second,
  // misleading message.
  if (!read.ok) return;
  // Leaves before the plus branch is read, so the texts of those four fields stay as typed.
  if (in.r1 == 0) return Message("", kMinusBranchMessage);
  in.uPlus = read(kMixedUPlus, 1);
  in.uRef = read(kMixedURef, 1);
  in.rs = read(kMixedRs, 0);
  in.rd = read(kMixedRd, 0);
  if (!read.ok) return;
  if (in.rd == 0) return Message("", kPlusBranchMessage);
  const double ua = MixedOutput(in);
  // Very large inputs can overflow to infinity; the output field then keeps its earlier text.
  if (!std::isfinite(ua)) return Message(kShortTitle, kRangeMessage);
  gui::SetText(kMixedOutput, ValueText(ua, 1));
}

void CalcSummingAmplifier() {
  OHMIX_LINE();
  FieldReader read;
  const double r2 = read(kSummingR2, 0);
  if (!read.ok) return;
  if (r2 == 0) return Message(kShortTitle, kSummingR2Message);
  const int count = gui::CountItems(kInputList);
  // SumInputs normalises the texts in this copy. They go back to the list only when every row
  // could be read, so one refused row leaves the whole list as typed.
  std::vector<SummingRow> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    rows[static_cast<size_t>(i)] = {gui::GetItemText(kInputList, i, 0), gui::GetItemText(kInputList, i, 1)};
  const std::optional<double> ua = SumInputs(r2, rows);
  if (!ua) return;
  for (int i = 0; i < count; ++i) {
    const SummingRow& row = rows[static_cast<size_t>(i)];
    gui::SetItemText(kInputList, i, 0, row.resistance);
    gui::SetItemText(kInputList, i, 1, row.voltage);
  }
  // There is no range check here: a row with resistance 0 is shown as "-Infinity", "+Infinity" or
  // "NaN".
  gui::SetText(kSummingOutput, SummingText(*ua));
}

void CalcLowZInverter() {
  OHMIX_LINE();
  FieldReader read;
  const double r1 = read(kLowZR1, 0);
  double v = read(kLowZGain, 0);
  if (!read.ok) return;
  // An empty or zero gain is derived from the resistors: 300k / 100k gives 3. Only then is R2
  // read, so with a gain given, even an unreadable R2 does no harm and is overwritten below.
  if (v == 0) {
    const double r2 = read(kLowZR2, 0);
    if (!read.ok) return;
    if (r2 == 0 || r1 == 0) return Message(kShortTitle, kLowZMessage);
    v = r2 / r1;
    if (!std::isfinite(v)) return Message(kShortTitle, kRangeMessage);
    // The derived gain stays in the field and takes priority next time, so a later change to R2
    // has no effect until the gain is cleared.
    gui::SetText(kLowZGain, ValueText(v));
  } else if (r1 == 0) {
    // Without an input resistor no network exists: every result would be NaN.
    return Message(kShortTitle, kLowZMessage);
  }
  const LowZDesign d = DesignLowZ(r1, v);
  if (!std::isfinite(d.r2) || !std::isfinite(d.gain) || !std::isfinite(d.rc))
    return Message(kShortTitle, kRangeMessage);
  // R2 is a result too: with R1 at 100k and a gain of 1.02 it becomes 102k.
  gui::SetText(kLowZR2, ValueText(d.r2));
  // At a gain of 1.01 or below a plain inverter is enough, and the empty texts clear the values of
  // an earlier network.
  gui::SetText(kLowZRa, d.tNetwork ? ValueText(d.ra) : "");
  gui::SetText(kLowZRb, d.tNetwork ? ValueText(d.rb) : "");
  gui::SetText(kLowZRc, d.tNetwork ? ValueText(d.rc) : "");
  gui::SetText(kLowZOutput, "-" + ValueText(d.gain));
}

}  // namespace ampcalc
