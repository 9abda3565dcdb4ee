/*
 * Builds the colour-code window and turns its events into changes of one shared RingState,
 * g_rings. A table click goes through TableClicked to SetRingFromCellShown, which updates the
 * state, paints the ring and rewrites the value fields. In the other direction ValueToRings
 * analyses the typed text and feeds the digits through that same function, so both ways end in the
 * same display. BuildColorCodeWindow has to run before events are handled, because the handlers
 * read and write the controls it creates.
 */
#include "bandreader_window.h"

#include <gtk/gtk.h>

#include "about.h"
#include "buttons.h"
#include "errorreport.h"
#include "numbertext.h"
#include "sibling.h"

namespace bandreader {

namespace {

// Indexed by column - 1: the first three are digits, then multiplier and tolerance.
constexpr int kRingControls[] = {kRing1, kRing2, kRing3, kRing4, kRing5};  // columns 1..5

// The single source for the rings, the value and the SMD label; the texts in the controls are
// derived from it, except while the user types in field 3.
RingState g_rings;
tk::Sibling g_table{tk::kESeriesTable};

void Message(const std::string& text) { gui::MessageBox("", text); }

bool LoadPicture(int image, const char* name) {
  return gui::LoadImageResource(image, std::string("/ohmix/bandreader/") + name);
}

// Fills the ring image of a column (1..5) with the colour of the table cell and shows it.
void FillRingImage(int column, int row) {
  // The column must be 1..5, as it indexes the array and picks one of the images 11..15.
  const int control = kRingControls[column - 1];
  const int image = kImageRing1 + column - 1;
  // The heights match the image controls: ring 5 is 59 high, the others 49.
  gui::CreateImage(image, 12, column == 5 ? 59 : 49, ColourCell(row, column).back);
  gui::SetImage(control, image);
}

// Field 5: the value of field 3 with an SI prefix.
void ShowValueWithUnit(int control) {
  // The call needs a variable for the number it reads; only the returned text is used here.
  double value = 0;
  gui::SetText(kFieldUnit, vt::NormalizeSIValue(gui::GetText(control), value, 0, control, ValueTextOptions()));
}

void ShowValue() {
  // Field 3 is written first because the next call reads its text back. Whatever the user typed
  // there is replaced.
  gui::SetText(kFieldValue, RingsToValue(g_rings));
  ShowValueWithUnit(kFieldValue);
  gui::SetText(kLabelSmd, SmdCodeFromRings(g_rings));
}

// The percentage is read from the table's own text, so there is no second list to keep in step.
// tolIndex always names a row with a tolerance, since SetRingFromCell refuses the others.
double TolerancePercent() { return vt::ReadNumber(ColourCell(g_rings.tolIndex, kColumnTol).text); }

void SetRingColumnTitles() {
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kColourTable));
  // With 4 rings the first digit column is hidden and the next two are renamed. Their column
  // numbers stay 2 and 3, so clicks still reach d2 and d3.
  const bool five = g_rings.ringCount == 5;
  if (GtkTreeViewColumn* c = gtk_tree_view_get_column(tv, kColumnRing1)) gtk_tree_view_column_set_visible(c, five);
  if (GtkTreeViewColumn* c = gtk_tree_view_get_column(tv, kColumnRing2))
    gtk_tree_view_column_set_title(c, five ? "Ring 2" : "Ring 1");
  if (GtkTreeViewColumn* c = gtk_tree_view_get_column(tv, kColumnRing3))
    gtk_tree_view_column_set_title(c, five ? "Ring 3" : "Ring 2");
}

void ShowRingCount() {
  gui::HideControl(kRing1, g_rings.ringCount != 5);
  SetRingColumnTitles();
}

// Change of combo box 1; data 0 is the user's change, which moves the digits and the multiplier.
void SwitchRings(long data) {
  // Entry 1 of the combo box is "5 Rings".
  const int count = gui::GetState(kRingCount) == 1 ? 5 : 4;
  if (data == 0) {
    SwitchRingCount(g_rings, count);
    // With 4 rings the first ring is hidden, so its image can stay as it is. The tolerance ring
    // does not depend on the count.
    if (count == 5) FillRingImage(kColumnRing1, g_rings.d1);
    FillRingImage(kColumnRing2, g_rings.d2);
    FillRingImage(kColumnRing3, g_rings.d3);
    FillRingImage(kColumnMult, g_rings.multIndex);
    ShowValue();
  } else {
    // ValueToRings posts this change with data 1 and sets the digits itself; moving them here
    // would spoil its result.
    g_rings.ringCount = count;
  }
  ShowRingCount();
}

// The cell under the table cursor, then the selection cleared.
void TableClicked() {
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kColourTable));
  GtkTreePath* path = nullptr;
  GtkTreeViewColumn* column = nullptr;
  gtk_tree_view_get_cursor(tv, &path, &column);
  if (path && column) {
    const gint* indices = gtk_tree_path_get_indices(path);
    GList* columns = gtk_tree_view_get_columns(tv);
    // The position in the full list, which includes a hidden column, equals the column number of
    // the colour table.
    const int col = g_list_index(columns, column);
    g_list_free(columns);
    // The indices belong to the path, so the path is freed only after this call.
    if (indices) SetRingFromCellShown(indices[0], col);
  }
  if (path) gtk_tree_path_free(path);
  // A remaining selection would cover the cell colours of the row.
  gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(tv));
}

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle,
                             "Farb- und SMD-Codes sowie Werte und zugehörige E-Reihen von Widerständen anzeigen.");
  tk::AboutWindow(c);
}

bool HandleMainWindow(const gui::Event& e) {
  switch (e.code) {
    // False ends the event loop in main.
    case gui::CloseEvent: return false;
    case gui::MenuEvent:
      // The Enter shortcut arrives as a menu event and counts only while the cursor is in field 3.
      if (e.object == kItemCalculate && gui::GetActiveControl() == kFieldValue) ValueToRings();
      return true;
    case gui::ControlEvent: break;
    default: return true;
  }
  switch (e.object) {
    case kColourTable:
      if (e.subType == gui::ControlLeftClick) TableClicked();
      break;
    case kRingCount:
      if (e.subType == gui::ControlChange) SwitchRings(e.data);
      break;
    case kRingsButton: ValueToRings(); break;
    case kAboutPicture: OpenAbout(); break;
    case kTableButton: tk::StartOrRaise(g_table); break;
    default: break;
  }
  return true;
}

// Cell colours of the table, drawn from the colour data for every row.
void OnCellData(GtkTreeViewColumn*, GtkCellRenderer* renderer, GtkTreeModel* model, GtkTreeIter* iter,
                gpointer column) {
  GtkTreePath* path = gtk_tree_model_get_path(model, iter);
  const gint* indices = path ? gtk_tree_path_get_indices(path) : nullptr;
  // Without a row the -1 gives the uncoloured cell.
  const Cell c = ColourCell(indices ? indices[0] : -1, GPOINTER_TO_INT(column));
  if (path) gtk_tree_path_free(path);
  // One renderer draws all rows of a column, so the colours set for the previous row must be
  // switched off here.
  if (!c.coloured) {
    g_object_set(renderer, "cell-background-set", FALSE, "foreground-set", FALSE, nullptr);
    return;
  }
  // "#" plus six hex digits and the closing null make 8; blue 0x0000FF becomes "#0000FF".
  gchar back[8], front[8];
  g_snprintf(back, sizeof back, "#%06X", static_cast<unsigned>(c.back));
  g_snprintf(front, sizeof front, "#%06X", static_cast<unsigned>(c.front));
  g_object_set(renderer, "cell-background", back, "foreground", front, nullptr);
}

// Mode 0: columns resizable; 1, 2, 3: not resizable and grow-only, autosize or fixed.
void SetupColorTableColumns(int list, int mode) {
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(list));
  const int n = tk::CountColumns(list);
  for (int i = 0; i < n; ++i) {
    GtkTreeViewColumn* c = gtk_tree_view_get_column(tv, i);
    if (!c) continue;
    if (mode == 0) {
      gtk_tree_view_column_set_resizable(c, TRUE);
      continue;
    }
    gtk_tree_view_column_set_resizable(c, FALSE);
    // GTK numbers the sizing modes 0 grow-only, 1 autosize, 2 fixed, so mode 3 becomes fixed.
    gtk_tree_view_column_set_sizing(c, static_cast<GtkTreeViewColumnSizing>(mode - 1));
  }
}

void BuildColourTable() {
  gui::ListView(kColourTable, 5, 150, 340, 300, "#", 25, gui::kListGridLines);
  const char* titles[] = {"Ring 1", "Ring 2", "Ring 3", "Mult.", "Tol.", "TK. [mK]"};
  // Starts at 1 because ListView has already created column 0.
  for (int c = 1; c < kColumns; ++c) gui::AddColumn(kColourTable, c, titles[c - 1], 50);
  for (int row = 0; row < kRows; ++row) {
    std::string cells;
    // One line per column; an empty cell still adds its line break, so later texts stay in their
    // columns. Rows go in by table order because the row index later selects the colour.
    for (int c = 0; c < kColumns; ++c) cells += (c ? "\n" : "") + ColourCell(row, c).text;
    gui::AddItem(kColourTable, -1, cells);
  }
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kColourTable));
  for (int c = 0; c < kColumns; ++c) {
    GtkTreeViewColumn* column = gtk_tree_view_get_column(tv, c);
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
    if (cells) {
      // The column number travels in the pointer itself, so there is nothing to free.
      gtk_tree_view_column_set_cell_data_func(column, GTK_CELL_RENDERER(cells->data), OnCellData,
                                              GINT_TO_POINTER(c), nullptr);
      g_object_set(cells->data, "xalign", 0.5, nullptr);
    }
    g_list_free(cells);
  }
  SetupColorTableColumns(kColourTable, 3);
  // The table cannot scroll sideways: a text wider than its 50 px column is drawn smaller.
  gui::FitColumnTexts(kColourTable);
  // The seven columns fill the width exactly; no scroll bar may take room from the rows.
  GtkWidget* scroller = gtk_widget_get_parent(gui::Widget(kColourTable));
  if (GTK_IS_SCROLLED_WINDOW(scroller))
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
}

}  // namespace

const RingState& Rings() { return g_rings; }

bool BuildColorCodeWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 350, 455, kTitle, gui::kWindowNormal)) return false;
  gui::LoadFont(kFontSmd, tk::GetSystemFontName() + " bold", 12);
  LoadPicture(kImageAbout, "about.png");
  LoadPicture(kImageBody, "body.png");
  LoadPicture(kImageSmd, "smd.png");
  g_rings = RingState{};

  gui::ImageControl(kAboutPicture, 300, 5, 48, 24, kImageAbout);
  gui::ComboBox(kRingCount, 5, 18, 85, 30);
  gui::AddComboItem(kRingCount, -1, "4 Rings");
  gui::AddComboItem(kRingCount, -1, "5 Rings");
  // Must agree with the 4 rings of the fresh RingState above.
  gui::SetState(kRingCount, 0);
  gui::SetToolTip(kRingCount, "Wahl der Anzahl an Ringen für Farbwahl und Werteingabe.");
  gui::Button(kRingsButton, 95, 22, 16, 22, "=");
  gui::SetToolTip(kRingsButton, "Klick zur Anzeige des Farbcodes aus dem eingegebenen Wert.");
  gui::TextField(kFieldValue, 115, 20, 85, 26, "");
  gui::SetToolTip(kFieldValue, "Ausgabe des Wertes aus angeklickten Feldern.\nEingabe des Wertes zur Anzeige des "
                               "Farbcodes.\nKEINE Einheit oder Exponent wie 15k, 1M5 oder 10e3 erlaubt!");
  gui::Label(-1, 202, 22, 15, 22, "≜", gui::kAlignRight);
  gui::TextField(kFieldUnit, 220, 20, 76, 26, "", gui::kReadOnly);
  gui::SetControlColor(kFieldUnit, gui::kColorBack, 0xF2F2F2);
  gui::SetToolTip(kFieldUnit, "Ausgabe des Wertes mit Einheit!");
  gui::Label(kLabelTolerance, 5, 50, 40, 22, "");
  gui::Label(kLabelLower, 50, 50, 75, 22, "");
  gui::Label(kLabelUpper, 130, 50, 75, 22, "");
  gui::Label(-1, 205, 50, 36, 42, "is in:");
  gui::Label(kLabelSeries, 243, 50, 103, 38, "", gui::kLabelWrap);

  gui::ImageControl(kBodyPicture, 5, 80, 208, 61, kImageBody);
  // The first four rings stand 20 px apart, at x = 73, 93, 113 and 133.
  for (int k = 0; k < 4; ++k) gui::ImageControl(kRingControls[k], 73 + 20 * k, 86, 12, 49);
  gui::ImageControl(kRing5, 163, 81, 12, 59);
  gui::ImageControl(kSmdPicture, 215, 95, 79, 32, kImageSmd);
  // Drawn on the window itself, so the code label on it stays visible.
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(gui::Widget(kSmdPicture)), FALSE);
  // A first text only; ShowValue replaces it with "472" during the start clicks below.
  gui::Label(kLabelSmd, 229, 100, 50, 22, "4752", gui::kAlignCenter);
  gui::SetControlColor(kLabelSmd, gui::kColorFront, 0xFFFFFF);
  gui::SetControlFont(kLabelSmd, kFontSmd);
  gui::Button(kTableButton, 300, 130, 45, 18, ">>");
  gui::SetToolTip(kTableButton, "Zeigt Liste der E-Reihen E6 ... E192");
  BuildColourTable();

  // 4.7 kΩ 1 %, set as by clicks; the tolerance first, so the limits stay empty until the first "=".
  SetRingFromCellShown(g_rings.tolIndex, kColumnTol);
  SetRingFromCellShown(4, kColumnRing2);
  SetRingFromCellShown(7, kColumnRing3);
  SetRingFromCellShown(2, kColumnMult);
  // Hides the first ring and sets the column titles, so the table must exist by now.
  ShowRingCount();

  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::FitWindowText(kMainWindow);
  return true;
}

bool HandleEvent(const gui::Event& e) {
  // The About window gets the event first; what it does not take goes to the main window, and
  // events of other windows are ignored.
  if (tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst)) return true;
  if (e.window == kMainWindow) return HandleMainWindow(e);
  return true;
}

void EndSiblings() { tk::EndSibling(g_table); }

// Applies a click or an analysed digit to g_rings and shows the result. A refused digit or
// multiplier changes nothing on screen.
void SetRingFromCellShown(int row, int column) {
  OHMIX_LINE();
  const bool accepted = SetRingFromCell(g_rings, row, column);
  if (column >= kColumnRing1 && column <= kColumnMult) {
    if (!accepted) return;
    FillRingImage(column, row);
  } else if (column == kColumnTol) {
    if (accepted) {
      FillRingImage(column, row);
      const std::string text = ColourCell(row, column).text;
      gui::SetText(kLabelTolerance, text);
      // The limits use the text standing in field 3 now, before ShowValue at the end writes the
      // rings' value there.
      const std::optional<double> v = TypedFieldValue(gui::GetText(kFieldValue));
      if (!v) {
        Message(OutcomeText(RingOutcome::kInvalidCharacters, g_rings.ringCount));
        gui::SetActiveControl(kFieldValue);
      } else if (*v != 0) {
        // With 4700 in the field and 1% this gives "≥ 4.653k". An empty or zero field leaves the
        // limits as they were.
        gui::SetText(kLabelLower, LowerLimitText(*v, vt::ReadNumber(text), true));
        gui::SetText(kLabelUpper, UpperLimitText(*v, vt::ReadNumber(text), true));
      }
    }
  } else {
    return;
  }
  ShowValue();
}

// Rings from the text in field 3. With any outcome other than kRings the digits stay untouched.
void ValueToRings() {
  OHMIX_LINE();
  const RingAnalysis a = AnalyseValue(gui::GetText(kFieldValue), g_rings.ringCount);
  if (a.outcome == RingOutcome::kAskFiveRings) {
    if (gui::MessageBox("", OutcomeText(a.outcome, g_rings.ringCount), gui::kMessageYesNo) != gui::kResultYes)
      return;
    // Set directly and not through SwitchRingCount, because the digits come from the typed text
    // and must not be shifted.
    g_rings.ringCount = 5;
    gui::SetState(kRingCount, 1);
    // The data 1 tells SwitchRings to adjust only the display of the ring count, such as the first
    // ring and the titles.
    gui::PostEvent(gui::Event{gui::ControlEvent, kMainWindow, kRingCount, gui::ControlChange, 1});
    // Runs once more at most, as AnalyseValue asks for 5 rings only when given 4. The second pass
    // can still end in a message: 0.475 is below the 1 ohm that 5 rings start at.
    ValueToRings();
    return;
  }
  if (a.outcome != RingOutcome::kRings) {
    Message(OutcomeText(a.outcome, g_rings.ringCount));
    return;
  }
  // Each of these calls rewrites field 3 from half-updated rings; that does no harm because the
  // analysis is already held in a. The count must be right beforehand, since column 1 is refused
  // with 4 rings.
  if (g_rings.ringCount == 5) SetRingFromCellShown(a.d1, kColumnRing1);
  SetRingFromCellShown(a.d2, kColumnRing2);
  SetRingFromCellShown(a.d3, kColumnRing3);
  SetRingFromCellShown(a.multIndex, kColumnMult);
  // Field 3 now holds the text made from the rings, so a typed "4,7" is read here as "4.7".
  const double v = vt::ReadNumber(gui::GetText(kFieldValue));
  if (v != 0) {
    gui::SetText(kLabelLower, LowerLimitText(v, TolerancePercent(), false));
    gui::SetText(kLabelUpper, UpperLimitText(v, TolerancePercent(), false));
  }
  gui::SetText(kLabelSeries, ESeriesMembership(v));
}

}  // namespace bandreader
