/*
 * Builds the main coil window, the wire calculation window and the core, former and wire table
 * windows, and handles their events. HandleEvent routes each event by its window to one handler.
 * Calculations read field texts, pass them to the coil and wire solvers and write the returned
 * texts back. A double click in a table copies cells into fields of the main or wire calculation
 * window and closes the table. Module variables carry the last core name, the last wire resistance
 * and the wire table's target from one window to the next.
 */
#include "coilwind_window.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "about.h"
#include "buttonimage.h"
#include "buttons.h"
#include "coilwind_calc.h"
#include "coilwind_tables.h"
#include "errorreport.h"
#include "listview.h"

namespace coilwind {

namespace {

constexpr uint32_t kResultBack = 0xF2F2F2;

// Module state: the core taken last, the resistance per metre of the wire taken last into the main window, and
// where the open wire table puts its value.
std::string g_coreName;
// Empty until a wire has been taken into the main window. It stays a text because it is only
// copied from a table cell into a field.
std::string g_wireOhmPerMetre;
// Either kFieldWire or kOhmPerMetre; BuildWireListWindow sets it and HandleWireWindow reads it at
// the double click.
int g_wireTarget = kFieldWire;
// The core and former records stay in memory so that each search can go through the whole table
// without reading the file again.
std::vector<ListRecord> g_cores;
std::vector<ListRecord> g_formers;

// The callers ignore the result. PictureButton and PictureTab ask gui::IsImage later and leave
// their picture out when there is none.
bool LoadPicture(int image, const char* name) {
  return gui::LoadImageResource(image, std::string("/ohmix/coilwind/") + name);
}

void RightLabel(int x, int y, int w, const char* text) { gui::Label(-1, x, y, w, 22, text, gui::kAlignRight); }

// A picture that acts as a small button; only created when its picture decoded.
void PictureButton(int id, int x, int y, int image, const char* tip = nullptr) {
  if (!gui::IsImage(image)) return;
  gui::ImageControl(id, x, y, 16, 16, image);
  if (tip) gui::SetToolTip(id, tip);
}

// Draws a push button's caption smaller when the desktop font makes it wider than the button's inside.
void FitButtonCaption(int id) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(gui::Widget(id)));
  // A button whose child is not a plain label, such as a box with a picture, is left as it is.
  if (!label || !GTK_IS_LABEL(label)) return;
  PangoLayout* layout = gtk_widget_create_pango_layout(label, gtk_label_get_text(GTK_LABEL(label)));
  int textW = 0, textH = 0;
  pango_layout_get_pixel_size(layout, &textW, &textH);
  // The layout was created for this measurement and belongs to the caller, so it is released here.
  g_object_unref(layout);
  const int inside = gui::ControlWidth(id) - 14;  // frame, focus line and padding of the button
  // The test for a width of 0 or less also protects the division below.
  if (textW <= inside || textW <= 0) return;
  // The description in the style belongs to the style and must not be changed, hence the copy.
  PangoFontDescription* font = pango_font_description_copy(gtk_widget_get_style(label)->font_desc);
  // Multiplying before dividing keeps the integer arithmetic from dropping the ratio to 0. With
  // 136 pixels inside and a caption of 170, a size of 10240 becomes 8192, that is 10 pt become 8
  // pt.
  pango_font_description_set_size(font, pango_font_description_get_size(font) * inside / textW);
  gtk_widget_modify_font(label, font);
  pango_font_description_free(font);
}

void ResultField(int id, int x, int y, int w) {
  gui::TextField(id, x, y, w, 26, "", gui::kReadOnly);
  // For kFieldNmax this colour lasts until the first solved calculation, when CalculateCoil sets
  // the one SolveCoil chose.
  gui::SetControlColor(id, gui::kColorBack, kResultBack);
}

void BoldFrame(int id, int x, int y, int w, int h, const char* title) {
  gui::Frame(id, x, y, w, h, title);
  gui::SetControlFont(id, kFontBold);
}

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle, "Berechnungen zum Wickeln von Spulen mit Kern. Mit Kern-, Körper-, "
                                          "Drahttabellen, Widerstands- u. Längen-Berechnung.");
  tk::AboutWindow(c);
}

// The bytes of a table file, read-only; false when it cannot be read.
bool ReadFile(const char* path, std::string& bytes) {
  gchar* contents = nullptr;
  gsize length = 0;
  // On failure GLib leaves contents null, so there is nothing to free on this path.
  if (!g_file_get_contents(path, &contents, &length, nullptr)) return false;
  bytes.assign(contents, length);
  // The buffer belongs to the caller and has to go back through g_free once its bytes are copied.
  g_free(contents);
  return true;
}

// ---- Table windows ------------------------------------------------------------------------------------------

struct TableColumn {
  const char* title;
  int width;
  // Horizontal alignment as GTK counts it: 0.0 is left, 1.0 is right.
  double xalign;
};

// Opens a table window anew (closing the open one) with its list view, columns and alignment.
bool OpenTableWindow(int win, int w, const char* title, int list, int listW, const std::vector<TableColumn>& cols) {
  if (gui::IsWindow(win)) gui::CloseWindow(win);
  const unsigned flags = gui::kWindowTitleBar | gui::kWindowCloseBox | gui::kWindowCentered;
  if (!gui::OpenWindow(win, -1, -1, w, 300, title, flags, kMainWindow)) return false;
  // The list view is created together with its first column, so cols must hold at least one entry;
  // the next loop therefore starts at 1, while the alignment loop covers column 0 as well.
  gui::ListView(list, 5, 40, listW, 255, cols[0].title, cols[0].width);
  for (size_t k = 1; k < cols.size(); ++k) gui::AddColumn(list, static_cast<int>(k), cols[k].title, cols[k].width);
  for (size_t k = 0; k < cols.size(); ++k) tk::SetColumnAlign(list, static_cast<int>(k), cols[k].xalign);
  // Turns off GTK's own type-ahead, which would otherwise open a search entry when a key is typed
  // in the list.
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(gui::Widget(list)), FALSE);
  return true;
}

void FindButton(int id, int x) {
  gui::Button(id, x, 3, 28, 28, "");
  GtkButton* b = GTK_BUTTON(gui::Widget(id));
  gtk_button_set_relief(b, GTK_RELIEF_NONE);
  // A click leaves the keyboard focus where it was, for instance in the search field, so Return
  // can repeat the search from there.
  gtk_button_set_focus_on_click(b, FALSE);
  tk::SetButtonImage(id, gtk_image_new_from_stock("gtk-find", GTK_ICON_SIZE_MENU), 0);
}

// The ids given here must be the same ones the window's handler puts into its SearchTable, or the
// search controls would get no reaction.
void SearchRow(int nameField, int valueField, int nameButton, int valueButton) {
  RightLabel(5, 10, 75, "Find Core");
  gui::TextField(nameField, 82, 5, 70, 26, "");
  RightLabel(190, 10, 45, "... AL");
  gui::TextField(valueField, 237, 5, 70, 26, "");
  FindButton(nameButton, 152);
  FindButton(valueButton, 307);
}

// Shows the given records (all when `only` is null) in the list view, detached while it is filled.
void ShowRecords(int list, const std::vector<ListRecord>& records, const std::vector<size_t>* only = nullptr) {
  gui::BeginUpdate(list);
  gui::ClearItems(list);
  if (only) {
    // The indexes must come from this same vector. After a search the row numbers of the list no
    // longer equal record indexes, so the handlers take their values from the list's cells and not
    // from the records.
    for (size_t k : *only) gui::AddItem(list, -1, RowCells(records[k]));
  } else {
    for (const ListRecord& r : records) gui::AddItem(list, -1, RowCells(r));
  }
  gui::EndUpdate(list);
}

// The table file's records into `records`; the message under `caption` when it cannot be read.
void LoadTable(const char* path, int fields, const char* caption, std::vector<ListRecord>& records) {
  // Emptied before reading, so that a file that cannot be read leaves an empty table and not the
  // rows of an earlier load.
  records.clear();
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    gui::MessageBox(caption, kNoDataFolder);
    return;
  }
  records = ReadTable(bytes, fields);
}

// Search field text against one record field: an empty text shows all rows, no match keeps the rows shown.
void Filter(int list, const std::vector<ListRecord>& records, int searchField, size_t recordField) {
  const std::string key = gui::GetText(searchField);
  if (key.empty()) {
    ShowRecords(list, records);
    return;
  }
  // The search covers all records and not just the rows on show, so a second search does not
  // narrow the first.
  const std::vector<size_t> hits = MatchRecords(records, recordField, key);
  if (!hits.empty()) ShowRecords(list, records, &hits);
}

// Runs each time the core window is built, so changes to the file appear at the next opening. If
// reading fails, the message is followed by an empty list and the window stays open.
void LoadCoreTable() {
  LoadTable(kCoreFile, kCoreFields, "toroidlist", g_cores);
  ShowRecords(kCoreTable, g_cores);
}

void LoadFormerTable() {
  LoadTable(kFormerFile, kFormerFields, "bobbinlist", g_formers);
  ShowRecords(kFormerTable, g_formers);
}

void LoadWireTable() {
  std::string bytes;
  // Unlike LoadTable this gives no message; the window just shows an empty list. The records can
  // be local because this window has no search that would need them later.
  if (!ReadFile(kWireFile, bytes)) return;
  const std::vector<ListRecord> rows = ReadTable(bytes, kWireFields);
  ShowRecords(kWireTable, rows);
}

int SelectedRow(int list) { return gui::GetState(list); }

// Whether one of the controls has the keyboard focus within window `win`.
bool HasFocus(int win, std::initializer_list<int> controls) {
  // GTK returns null when no widget of the window has the focus, which counts as no match below.
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(gui::WindowWidget(win)));
  for (int c : controls) {
    if (focus && focus == gui::Widget(c)) return true;
  }
  return false;
}

bool IsDoubleClick(const gui::Event& e, int list) {
  return e.code == gui::ControlEvent && e.object == list && e.subType == gui::ControlLeftDoubleClick;
}

// The controls of a table window with a search row.
struct SearchTable {
  // Filled by position from six plain ints, so the compiler does not notice two swapped ids. The
  // handlers must keep this order.
  int window, list, nameField, valueField, nameButton, valueButton;
  // A reference to the module's vector, not a copy; a SearchTable is built for one event and
  // dropped afterwards.
  const std::vector<ListRecord>& records;
};

// The close box, Return and the search buttons of a table window; returns the row of a double click in its list
// (-1 for every other event and when no row is selected).
int HandleSearchTable(const gui::Event& e, const SearchTable& t) {
  // Returns at once, because the code below asks for widgets of the window just closed.
  if (e.code == gui::CloseEvent) {
    gui::CloseWindow(t.window);
    return -1;
  }
  // Return arrives as a menu event through the window's shortcut, not as an event of the focused
  // control, so the focus has to tell which of the two searches is meant.
  const bool enter = e.code == gui::MenuEvent && e.object == kItemCalculate;
  const bool control = e.code == gui::ControlEvent;
  // Record field 1 is the second table column: the AL value for cores, the winding area for
  // formers.
  if ((enter && HasFocus(t.window, {t.valueField, t.valueButton})) || (control && e.object == t.valueButton))
    Filter(t.list, t.records, t.valueField, 1);
  if ((enter && HasFocus(t.window, {t.nameField, t.nameButton})) || (control && e.object == t.nameButton))
    Filter(t.list, t.records, t.nameField, 0);
  return IsDoubleClick(e, t.list) ? SelectedRow(t.list) : -1;
}

void HandleCoreWindow(const gui::Event& e) {
  const SearchTable table{kCoreWindow, kCoreTable, kCoreFindName, kCoreFindAL, kCoreNameButton, kCoreALButton,
                          g_cores};
  const int row = HandleSearchTable(e, table);
  if (row < 0) return;
  // The cells are read before the window closes, since the list goes with it. The name is kept to
  // fill the search field when the core or former table is opened next.
  g_coreName = gui::GetItemText(kCoreTable, row, 0);
  // The column is in nH and the field in H, so the cell 315 becomes "315n", which is read as
  // 315e-9.
  gui::SetText(kFieldAL, gui::GetItemText(kCoreTable, row, 1) + "n");
  gui::CloseWindow(kCoreWindow);
}

void HandleFormerWindow(const gui::Event& e) {
  const SearchTable table{kFormerWindow,     kFormerTable,      kFormerFindName, kFormerFindArea,
                          kFormerNameButton, kFormerAreaButton, g_formers};
  const int row = HandleSearchTable(e, table);
  if (row < 0) return;
  // The column is already in mm², the unit of the field, so no suffix is added.
  gui::SetText(kFieldArea, gui::GetItemText(kFormerTable, row, 1));
  gui::CloseWindow(kFormerWindow);
}

void HandleWireWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent) {
    gui::CloseWindow(kWireWindow);
  } else if (IsDoubleClick(e, kWireTable)) {
    const int row = SelectedRow(kWireTable);
    if (row < 0) return;
    // Column 4 is the nominal resistance per metre, between the minimum in column 3 and the
    // maximum in column 5.
    const std::string ohm = gui::GetItemText(kWireTable, row, 4);
    // Opened from the wire calculation, the table supplies just the resistance. Opened from the
    // main window, it supplies the outer diameter and the resistance is remembered for later.
    if (g_wireTarget == kOhmPerMetre) {
      gui::SetText(kOhmPerMetre, ohm);
    } else {
      // The outer diameter for Group 1 is in column 1 and for Group 2 in column 2. The option is
      // read at the double click, so it can be changed while the table is open.
      gui::SetText(kFieldWire, gui::GetItemText(kWireTable, row, gui::GetState(kGroup1) == 1 ? 1 : 2));
      g_wireOhmPerMetre = ohm;
    }
    gui::CloseWindow(kWireWindow);
  }
}

// ---- Main window and wire calculation -----------------------------------------------------------------------

bool HandleMainWindow(const gui::Event& e) {
  // The close box and the Close button of this window are the only events for which HandleEvent
  // returns false.
  if (e.code == gui::CloseEvent) return false;
  if (e.code == gui::MenuEvent && e.object == kItemCalculate) CalculateCoil();
  // Menu events stop here, so that a menu id is never compared with the control ids below.
  if (e.code != gui::ControlEvent) return true;
  switch (e.object) {
    case kCloseButton: return false;
    case kCalculateButton: CalculateCoil(); break;
    case kClearL: gui::SetText(kFieldL, ""); break;
    case kClearAL: gui::SetText(kFieldAL, ""); break;
    case kClearN: gui::SetText(kFieldN, ""); break;
    case kClearArea: gui::SetText(kFieldArea, ""); break;
    case kClearWire: gui::SetText(kFieldWire, ""); break;
    case kCoreList:
      // The last core's name is only filled in as a suggestion; all cores stay listed until a
      // search is started.
      if (BuildCoreListWindow() && !g_coreName.empty()) gui::SetText(kCoreFindName, g_coreName);
      break;
    case kFormerList:
      // Here the search runs at once, because the first column of the former table also names the
      // core. If no former contains that name, Filter leaves the whole table on show.
      if (BuildFormerListWindow() && !g_coreName.empty()) {
        gui::SetText(kFormerFindName, g_coreName);
        FilterFormerByName();
      }
      break;
    case kWireList: BuildWireListWindow(kFieldWire); break;
    case kRoundTurns:
      // An empty or refused turns text gives no value, and then all fields stay as they are.
      if (const auto rounded = RoundedTurns(gui::GetText(kFieldN), kFieldN)) {
        gui::SetText(kFieldN, *rounded);
        // Emptying L makes it the unknown, so the calculation derives it from the whole number of
        // turns. With AL at 315n, 690.5 turns become 691 and L becomes 691² * 315e-9, about 150.4
        // mH. Without this step all three fields could be filled and SolveCoil would find nothing
        // to compute.
        gui::SetText(kFieldL, "");
        CalculateCoil();
      }
      break;
    case kWireCalcButton: {
      const std::string turns = gui::GetText(kFieldN);
      BuildWireCalcWindow();
      // Both texts replace the sample values that BuildWireCalcWindow enters, even when they are
      // empty.
      gui::SetText(kOhmPerMetre, g_wireOhmPerMetre);
      gui::SetText(kTurns, turns);
      break;
    }
    case kAboutPicture: OpenAbout(); break;
    default: break;
  }
  return true;
}

void HandleWireCalcWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent || (e.code == gui::ControlEvent && e.object == kWireCloseButton)) {
    gui::CloseWindow(kWireCalcWindow);
    return;
  }
  const bool calculate = (e.code == gui::MenuEvent && e.object == kItemCalculate) ||
                         (e.code == gui::ControlEvent && e.object == kWireCalculateButton);
  if (calculate) {
    // Tabs count from 0 in the order they were added, so 1 is the rectangular former.
    if (gui::GetState(kFormerTabs) == 1) {
      WireLengthRectangular();
    } else {
      WireLengthRound();
    }
  } else if (e.code == gui::ControlEvent && e.object == kFormerTabs) {
    // The results on show belong to the former of the other tab, so they are cleared when the tab
    // changes.
    for (int field : {kMeanTurn, kWireLength, kResistance}) gui::SetText(field, "");
  } else if (e.code == gui::ControlEvent && e.object == kWireTableButton) {
    // With this target a double click in the table fills the resistance field of this window and
    // leaves the main window alone.
    BuildWireListWindow(kOhmPerMetre);
  }
}

// A tab title with a small picture before it.
void PictureTab(int page, int image, const char* title) {
  GtkNotebook* nb = GTK_NOTEBOOK(gui::Widget(kFormerTabs));
  GtkWidget* child = gtk_notebook_get_nth_page(nb, page);
  // Without a picture the plain title given to AddTab stays in place.
  if (!child || !gui::IsImage(image)) return;
  GtkWidget* box = gtk_hbox_new(FALSE, 4);
  gtk_box_pack_start(GTK_BOX(box), gtk_image_new_from_pixbuf(gui::ImagePixbuf(image)), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new(title), FALSE, FALSE, 0);
  // New GTK widgets start hidden; without this call the tab would have no visible title.
  gtk_widget_show_all(box);
  gtk_notebook_set_tab_label(nb, child, box);
}

// A result longer than the field was sized for is drawn smaller until it fits; a shorter one at the field's size.
void ShowResult(int field, const std::string& text) {
  const std::string sized = "888888.888";
  gui::SetText(field, text);
  // Null removes the font set by an earlier fit, so that a short result after a very long one is
  // not left in the small size.
  gtk_widget_modify_font(gui::Widget(field), nullptr);
  // Up to ten characters, such as "23.562", the sample decides the size, so ordinary results look
  // alike. An eleven-character result such as "1234567.891" is fitted by its own width.
  gui::FitFieldText(field, text.size() > sized.size() ? text : sized);
}

// Solves the wire window from its fields: the former's sizes, then the turns and the resistance per metre.
void ShowWire(std::vector<int> fields) {
  // The parameter is a copy, so the two common fields can be appended. SolveWireTexts expects them
  // last and in this order.
  fields.push_back(kTurns);
  fields.push_back(kOhmPerMetre);
  std::vector<std::string> texts;
  for (int f : fields) texts.push_back(gui::GetText(f));
  // Four sizes plus the two common fields make 6 for the rectangular former; the round one has two
  // sizes and comes to 4.
  const WireResult r = SolveWireTexts(fields.size() == 6, texts);
  if (!r.message.empty()) {
    gui::MessageBox(r.message == vt::kInvalidCharactersMessage ? "" : kShortTitle, r.message);
    // The texts were collected in the order of fields, so the index of the refused text also finds
    // its control. A result out of range has field -1 and leaves the focus alone.
    if (r.field >= 0) gui::SetActiveControl(fields[static_cast<size_t>(r.field)]);
    return;
  }
  ShowResult(kMeanTurn, r.meanText);
  ShowResult(kWireLength, r.lengthText);
  ShowResult(kResistance, r.resistanceText);
}

}  // namespace

// Prepares the font id that BoldFrame gives to the frames of the main window.
void LoadBoldFont() { tk::LoadDesktopBoldFont(kFontBold); }

bool BuildCoilWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 400, 370, kMainTitle, gui::kWindowNormal)) return false;
  // The pictures are loaded before the controls because PictureButton creates nothing for an image
  // that is not there. The wire calculation window uses kImageAbout and kImageList as well and
  // does not load them itself.
  LoadPicture(kImageAbout, "about.png");
  LoadPicture(kImageClear, "clear.png");
  LoadPicture(kImageList, "list.png");
  LoadPicture(kImageRound, "round.png");
  gui::ImageControl(kAboutPicture, 340, 4, 48, 24, kImageAbout);

  BoldFrame(kCoilFrame, 10, 30, 380, 112, "Spulendaten ...");
  RightLabel(60, 55, 120, "Induktivität");
  RightLabel(60, 85, 120, "Kern-Al-Wert");
  RightLabel(60, 115, 120, "Windungszahl");
  // Sample inputs with the turns left empty, so the first calculation has exactly one unknown and
  // finds 690 turns.
  gui::TextField(kFieldL, 190, 50, 130, 26, "149.9715m");
  gui::TextField(kFieldAL, 190, 80, 130, 26, "315n");
  gui::TextField(kFieldN, 190, 110, 130, 26, "");
  gui::Label(-1, 320, 55, 20, 22, "H", gui::kAlignCenter);
  gui::Label(-1, 320, 85, 20, 22, "H", gui::kAlignCenter);
  PictureButton(kClearL, 350, 53, kImageClear);
  PictureButton(kClearAL, 350, 83, kImageClear);
  PictureButton(kClearN, 350, 113, kImageClear);
  PictureButton(kCoreList, 370, 83, kImageList, "Öffnet eine Liste mit gängigen Kerntypen zur Übernahme.");
  PictureButton(kRoundTurns, 370, 113, kImageRound,
                "Rundet eine vorhandene Windungszahl zum nächstgelegenen ganze Werte und passt die Induktivität an.");

  BoldFrame(kWindingFrame, 10, 150, 380, 142, "Wicklungsdaten ...");
  RightLabel(10, 175, 170, "Wicklungsquerschnitt");
  RightLabel(10, 205, 170, "Draht-Außendurchmesser");
  RightLabel(10, 235, 170, "max. Windungszahl ≈");
  RightLabel(10, 265, 170, "Füll-Anteil ≈");
  gui::TextField(kFieldArea, 190, 170, 130, 26, "9.5");
  gui::TextField(kFieldWire, 190, 200, 130, 26, "0.11");
  ResultField(kFieldNmax, 190, 230, 130);
  ResultField(kFieldFill, 190, 260, 130);
  gui::Label(-1, 320, 175, 30, 22, "qmm", gui::kAlignCenter);
  gui::Label(-1, 320, 205, 30, 22, "mm", gui::kAlignCenter);
  gui::Label(-1, 320, 265, 30, 22, "%", gui::kAlignCenter);
  PictureButton(kClearArea, 350, 173, kImageClear);
  PictureButton(kClearWire, 350, 203, kImageClear);
  PictureButton(kFormerList, 370, 173, kImageList, "Öffnet eine Liste mit gängigen Spulenkörpertypen zur Übernahme.");
  PictureButton(kWireList, 370, 203, kImageList, "Öffnet eine Liste mit gängigen Lackdrahtstärken zur Übernahme.");

  gui::Button(kWireCalcButton, 240, 296, 150, 26, "to wire calculation ...");
  // Measures the finished button, so it has to follow its creation.
  FitButtonCaption(kWireCalcButton);
  tk::StockButton(kCloseButton, 10, 325, 115, 36, "gtk-close");
  tk::StockButton(kSaveButton, 135, 325, 115, 36, "gtk-save");
  gui::DisableControl(kSaveButton, true);
  tk::CalculateButton(kCalculateButton, 260, 325, 130, 36);

  gui::SetToolTip(kFieldL, "Eingabe der gewünschten Induktivität.\nAngabe von Einheit oder Exponent (z.B. 15µ, 4m7 "
                           "oder 10e-3) ist ebenfalls möglich.");
  gui::SetToolTip(kFieldAL, "Eingabe des Kern-AL-Wertes lt. Datenblatt.\nAngabe von Einheit oder Exponent (z.B. "
                            "315n oder 160e-9) ist ebenfalls möglich.\nMit Pfeil rechts ist ein Kern aus einer Liste "
                            "gängiger Typen wählbar.");
  gui::SetToolTip(kFieldN, "Eingabe der Windungszahl der Spule (falls nicht gesucht!).");
  gui::SetToolTip(kFieldArea, "Eingabe der Wicklungvolumens vom Spulenkörper.\nMit Pfeil rechts ist dieser aus einer "
                              "Liste gängiger Typen wählbar.");
  gui::SetToolTip(kFieldWire, "Eingabe des Draht-Außendurchmessers.\nMit Pfeil rechts aus einer Auflistung wählbar.");
  gui::SetToolTip(kFieldNmax, "Errechnete max. Windungszahl für gewählten Draht und Spulenkörper.");
  gui::SetToolTip(kWireCalcButton, "Öffnet Dialog zur Drahtberechnung (Gesamtlänge, -widerstand, ...)");

  // Return reaches HandleMainWindow as a menu event with kItemCalculate and starts the same
  // calculation as the button.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::FitWindowText(kMainWindow);
  gui::SetActiveControl(kCalculateButton);
  return true;
}

// The window has to decide first, since kItemCalculate is shared: it calculates in the main and
// wire calculation windows and searches in the core and former tables. Events of other windows are
// ignored.
bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    case kCoreWindow: HandleCoreWindow(e); return true;
    case kFormerWindow: HandleFormerWindow(e); return true;
    case kWireWindow: HandleWireWindow(e); return true;
    case kWireCalcWindow: HandleWireCalcWindow(e); return true;
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    default: return true;
  }
}

void CalculateCoil() {
  OHMIX_LINE();
  CoilInput in;
  // The normalised text goes back into the field before solving. An empty or refused text leaves
  // the number at 0, which marks the field as the unknown for SolveCoil.
  gui::SetText(kFieldL, ReadValue(gui::GetText(kFieldL), in.l, kFieldL));
  gui::SetText(kFieldAL, ReadValue(gui::GetText(kFieldAL), in.al, kFieldAL));
  ReadValue(gui::GetText(kFieldN), in.n, kFieldN);
  // Turns are shown as a plain number with decimals, so the normalised text from ReadValue is not
  // used here.
  gui::SetText(kFieldN, TurnsText(in.n));
  // Area and wire diameter are only read; their fields keep the text as typed.
  ReadValue(gui::GetText(kFieldArea), in.area, kFieldArea);
  ReadValue(gui::GetText(kFieldWire), in.wire, kFieldWire);
  OHMIX_LINE();
  const CoilResult r = SolveCoil(in);
  // No result is written in this case, but the three coil fields already show their rewritten
  // texts.
  if (!r.message.empty()) {
    gui::MessageBox(r.message == kOutOfRange ? kShortTitle : "", r.message);
    return;
  }
  // Only the computed value has a text, so the two given ones are not overwritten. Afterwards all
  // three fields are filled, and the next calculation needs one of them cleared or SolveCoil
  // answers kNothingToCompute.
  if (!r.lText.empty()) gui::SetText(kFieldL, r.lText);
  if (!r.alText.empty()) gui::SetText(kFieldAL, r.alText);
  if (!r.nText.empty()) gui::SetText(kFieldN, r.nText);
  gui::SetText(kFieldNmax, r.nmaxText);
  gui::SetControlColor(kFieldNmax, gui::kColorBack, r.nmaxBack);
  if (!r.fillText.empty()) gui::SetText(kFieldFill, r.fillText);
}

void BuildWireCalcWindow() {
  OHMIX_LINE();
  // An open window is replaced, so its entries give way to the initial values below.
  if (gui::IsWindow(kWireCalcWindow)) gui::CloseWindow(kWireCalcWindow);
  if (!gui::OpenWindow(kWireCalcWindow, -1, -1, 420, 345, "Wire Calculation", gui::kWindowNormal, kMainWindow))
    return;
  LoadPicture(kImageRoundFormer, "round_former.png");
  LoadPicture(kImageRectFormer, "rect_former.png");
  gui::ImageControl(kWirePicture, 360, 4, 48, 24, kImageAbout);

  gui::TabPanel(kFormerTabs, 5, 30, 410, 105);
  // Controls created from here to CloseControlList belong to this tab and are placed relative to
  // its page. The call has to come before the next tab and before the controls below the panel.
  gui::AddTab(kFormerTabs, "Round Former");
  // The labels end where their fields begin, so that a wide desktop font shrinks them instead of hiding them.
  gui::Label(-1, 5, 15, 233, 22, "Diameter Winding inner layer [mm]");
  gui::Label(-1, 5, 45, 233, 22, "Diameter Winding outer layer [mm]");
  gui::TextField(kInnerDiameter, 240, 10, 70, 26, "6.0");
  gui::TextField(kOuterDiameter, 240, 40, 70, 26, "9.0");
  gui::CloseControlList();
  gui::AddTab(kFormerTabs, "Rectangular Former");
  gui::Label(-1, 5, 15, 193, 22, "Winding inner layer [mm] -width");
  gui::Label(-1, 5, 45, 193, 22, "Winding outer layer [mm] -width");
  gui::Label(-1, 280, 15, 48, 22, "-length");
  gui::Label(-1, 280, 45, 48, 22, "-length");
  gui::TextField(kInnerWidth, 200, 10, 70, 26, "6.4");
  gui::TextField(kInnerLength, 330, 10, 70, 26, "3.45");
  gui::TextField(kOuterWidth, 200, 40, 70, 26, "7.0");
  gui::TextField(kOuterLength, 330, 40, 70, 26, "4.05");
  gui::CloseControlList();
  // Done after both tabs exist, because PictureTab looks up its page by number.
  PictureTab(0, kImageRoundFormer, "Round Former");
  PictureTab(1, kImageRectFormer, "Rectangular Former");

  gui::Label(-1, 10, 150, 190, 22, "= mean lenght of 1 windung");
  gui::Label(-1, 10, 180, 258, 22, "Nominal wire resistance per meter");
  gui::Label(-1, 10, 210, 258, 22, "Number of windings");
  gui::Label(-1, 10, 240, 190, 22, "= Length of wire ≈");
  gui::Label(-1, 10, 270, 190, 22, "= Total resistance ≈");
  ResultField(kMeanTurn, 270, 145, 90);
  gui::TextField(kOhmPerMetre, 270, 175, 90, 26, "2.687");
  gui::TextField(kTurns, 270, 205, 90, 26, "551");
  ResultField(kWireLength, 270, 235, 90);
  ResultField(kResistance, 270, 265, 90);
  // Results with three decimals: a long winding of thin wire reaches kilometres and kiloohms.
  for (int field : {kMeanTurn, kWireLength, kResistance}) ShowResult(field, "");
  gui::Label(-1, 362, 150, 30, 22, "mm");
  gui::Label(-1, 362, 180, 30, 22, "R");
  gui::Label(-1, 362, 240, 30, 22, "m");
  gui::Label(-1, 362, 270, 30, 22, "R");
  PictureButton(kWireTableButton, 386, 180, kImageList);

  tk::StockButton(kWireCloseButton, 5, 300, 120, 36, "gtk-close");
  tk::StockButton(kWireSaveButton, 135, 300, 120, 36, "gtk-save");
  gui::DisableControl(kWireSaveButton, true);
  tk::CalculateButton(kWireCalculateButton, 265, 300, 150, 36);
  gui::AddShortcut(kWireCalcWindow, gui::kKeyReturn, 0, kItemCalculate);
  gui::FitWindowText(kWireCalcWindow);
}

// The order of the ids is the order in which SolveWireTexts reads the sizes, and their number
// tells ShowWire which former is meant.
void WireLengthRound() { ShowWire({kInnerDiameter, kOuterDiameter}); }

// The initial sizes give perimeters of 19.7 and 22.1 mm and so a mean turn of 20.9 mm.
void WireLengthRectangular() { ShowWire({kInnerWidth, kInnerLength, kOuterWidth, kOuterLength}); }

bool BuildCoreListWindow() {
  OHMIX_LINE();
  // The columns follow the order of the record fields, nine as in kCoreFields. HandleCoreWindow
  // and the searches rely on the name in column 0 and the AL value in column 1.
  const std::vector<TableColumn> cols = {
      {"Kern", 74, 0.0},          {"AL-Wert\n(nH)", 64, 1.0}, {"Werkst.", 60, 1.0},
      {"AL-Tol.\n(+%)", 50, 1.0}, {"AL-Tol.\n(-%)", 50, 1.0}, {"Spalt\n(mm)", 50, 1.0},
      {"Loch", 44, 1.0},          {"Hülse", 48, 1.0},         {"Nummer", 165, 0.0}};
  if (!OpenTableWindow(kCoreWindow, 640, "L-Core / Spulenkern Data", kCoreTable, 630, cols)) return false;
  SearchRow(kCoreFindName, kCoreFindAL, kCoreNameButton, kCoreALButton);
  gui::AddShortcut(kCoreWindow, gui::kKeyReturn, 0, kItemCalculate);
  // Needs the list view, so it comes after the window is open. The result is true even if the file
  // could not be read.
  LoadCoreTable();
  return true;
}

bool BuildFormerListWindow() {
  OHMIX_LINE();
  // Seven columns in the order of the record fields; HandleFormerWindow takes the area from column
  // 1.
  const std::vector<TableColumn> cols = {{"Kern", 120, 0.0},  {"A\n[qmm]", 50, 1.0},   {"Kammern", 65, 1.0},
                                        {"Pins", 100, 0.0},  {"Loch", 50, 1.0},      {"Bemerkung", 110, 0.0},
                                        {"Nummer", 80, 0.0}};
  if (!OpenTableWindow(kFormerWindow, 640, "L-Former / Wickelkörper Data", kFormerTable, 630, cols)) return false;
  SearchRow(kFormerFindName, kFormerFindArea, kFormerNameButton, kFormerAreaButton);
  gui::AddShortcut(kFormerWindow, gui::kKeyReturn, 0, kItemCalculate);
  LoadFormerTable();
  return true;
}

bool BuildWireListWindow(int target) {
  OHMIX_LINE();
  // HandleWireWindow reads columns 1, 2 and 4 by number, so a change of order here has to be made
  // there too.
  const std::vector<TableColumn> cols = {{"I-∅\n[mm]", 70, 1.0},      {"O-∅ max\nGroup 1", 75, 1.0},
                                        {"O-∅ Dmax\nGroup 2", 75, 1.0}, {"Ω min\n[x m]", 65, 1.0},
                                        {"Ω nom\n[x m]", 65, 1.0},     {"Ω max\n[x m]", 65, 1.0}};
  if (!OpenTableWindow(kWireWindow, 460, "Enameled wires / Lackdraht Data", kWireTable, 450, cols)) return false;
  // Set only once the window is open, so a failed opening does not change the target.
  g_wireTarget = target;
  RightLabel(5, 11, 95, "Get data from");
  gui::OptionButton(kGroup1, 110, 7, 90, 24, "Group 1");
  gui::OptionButton(kGroup2, 200, 7, 90, 24, "Group 2");
  // Group 1 is preselected, so a double click has a diameter column to take even if no option was
  // touched.
  gui::SetState(kGroup1, 1);
  LoadWireTable();
  return true;
}

// These four run the same searches as HandleSearchTable, with record field 0 for the name and 1
// for the value. The former search by name is also started from the main window.
void FilterCoreByName() { Filter(kCoreTable, g_cores, kCoreFindName, 0); }
void FilterCoreByAL() { Filter(kCoreTable, g_cores, kCoreFindAL, 1); }
void FilterFormerByName() { Filter(kFormerTable, g_formers, kFormerFindName, 0); }
void FilterFormerByArea() { Filter(kFormerTable, g_formers, kFormerFindArea, 1); }

}  // namespace coilwind
