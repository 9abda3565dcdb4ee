/*
 * Opens the sensor program's main window, fills its six tabs and sends each event to the tab it
 * belongs to. PrepareSensorModule readies fonts, input filters and the user folder, then
 * BuildSensorWindow loads the pictures before the pages that show them. Menu choices, Return and
 * Space arrive as menu events; control events go from one tab handler to the next until one
 * accepts. The tabs share the helpers here for layout, for reading numbers and for refusing bad
 * input, and they call BuildTab before using fields of a page that may not exist yet.
 */
#include "tempsensor_window.h"

#include <glib/gstdio.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <iterator>

#include "about.h"
#include "buttons.h"
#include "errorreport.h"
#include "numbertext.h"
#include "numericfilter.h"
#include "tabs.h"
#include "valuetext.h"
#include "tempsensor_calc.h"

namespace tempsensor {

namespace {

constexpr uint32_t kComputedBack = 0xFFFFF0;
constexpr uint32_t kForeignBack = 0xFFDCE7;
constexpr int kDiagramFrame = 4;  // the sunken frame around a diagram, both sides together

// The pictures come from the resources built into the program. One that fails to load doesn't stop
// the start; Icon and IconButton then leave out their control.
bool LoadPicture(int image, const char* name) {
  return gui::LoadImageResource(image, std::string("/ohmix/tempsensor/") + name);
}

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle,
                             "Thermistor (NTC/PTC), PTx, Thermoelement: Umrechnung, Listen- und Einheiten "
                             "konvertieren, Koeffizientenbestimmung.");
  tk::AboutWindow(c);
}

// Space runs the calculator of the tab shown, except where the focus is in a text field: there it is typed.
gboolean OnMainWindowKey(GtkWidget* window, GdkEventKey* ev, gpointer) {
  // Space together with Shift, Ctrl or Alt is left to GTK. Caps Lock and Num Lock aren't in the
  // mask, so they don't get in the way.
  if (ev->keyval != GDK_space || (ev->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK))) return FALSE;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
  if (focus && GTK_IS_EDITABLE(focus)) return FALSE;
  // The work is posted as a menu event and runs later in OnSpace, outside the key handler.
  // Returning TRUE keeps GTK from also using the key, for instance to press the focused button.
  gui::PostEvent(gui::MenuEvent, kMainWindow, kItemSpace);
  return TRUE;
}

// Return starts the main calculation of the tab shown: the fit with its curve, the deviation plot,
// or the polynomial by way of its arrow button. The remaining tabs ignore it.
void OnReturn() {
  switch (gui::GetState(kTabPanel)) {
    case kTabThermistor:
      if (SteinhartHartFit()) ThermistorCurve();
      break;
    case kTabPlatinum: PrtDeviationPlot(); break;
    case kTabPolynomial: gui::PostEvent(gui::ControlEvent, kMainWindow, kPolyArrow); break;
    default: break;
  }
}

// Only the thermistor and platinum tabs react to Space, by a posted event of their arrow button,
// so key and click take the same path. On the others the key ends here.
void OnSpace() {
  switch (gui::GetState(kTabPanel)) {
    case kTabThermistor: gui::PostEvent(gui::ControlEvent, kMainWindow, kThermistorArrow); break;
    case kTabPlatinum: gui::PostEvent(gui::ControlEvent, kMainWindow, kPrtArrow); break;
    default: break;
  }
}

// The result is false only for closing the window and for the Close button; anything else, handled
// or not, returns true.
bool HandleMainWindow(const gui::Event& e) {
  if (e.code == gui::CloseEvent) return false;
  if (e.code == gui::MenuEvent) {
    switch (e.object) {
      case kItemReturn: OnReturn(); break;
      case kItemSpace: OnSpace(); break;
      case kItemThermistorTemperature:
      case kItemThermistorResistor: ThermistorFormulaExport(e.object); break;
      case kItemPrtBasicTemperature:
      case kItemPrtBasicResistor:
      case kItemPrtIndividualTemperature:
      case kItemPrtIndividualResistor: PrtFormulaExport(e.object); break;
      // Items not listed above, such as those of the calibration menu, go to the platinum tab.
      default: HandlePlatinumMenu(e.object); break;
    }
    return true;
  }
  if (e.code != gui::ControlEvent) return true;
  // The tab handlers are joined by ||, so the first that returns true ends the search. A handler
  // must return false for a control that isn't its own, or the tabs after it would never see their
  // events.
  if (e.object == kAboutPicture) OpenAbout();
  else if (e.object == kCloseButton) return false;
  else
    HandleThermistorControl(e) || HandlePlatinumControl(e) || HandleThermocoupleControl(e) ||
        HandlePolynomialControl(e) || HandleListControl(e) || HandleConverterControl(e);
  return true;
}

}  // namespace

// One object for the whole program, created at the first call, so it can be used regardless of the
// order in which other statics are set up. Callers get a reference and change the shared settings.
SensorSettings& Settings() {
  static SensorSettings s;
  return s;
}

// Has to succeed before the window is used, because FilterField relies on the compiled patterns.
bool PrepareSensorModule() {
  OHMIX_LINE();
  tk::LoadDesktopBoldFont(kFontHeading);
  gui::LoadFont(kFontDiagram, "Monospace", 8);
  // The first pattern that doesn't compile ends the preparation with false, before the folder is
  // created.
  for (int p : kPatternCompileOrder)
    if (!tk::CompileFilterPattern(p, kPatterns[p])) return false;
  // The folder of the user's coefficient and calibration files.
  g_mkdir_with_parents(Settings().defaultFolder.c_str(), 0755);
  return true;
}

// ---- Shared by the tabs ---------------------------------------------------------------------------------------

void Message(const std::string& text) { gui::MessageBox(kShortTitle, text); }

// Returns the cleaned text and also puts it into the field, so the user sees exactly what is
// calculated with. The field is written only if cleaning changed something.
std::string DecimalPointText(int control) {
  const std::string text = gui::GetText(control);
  std::string clean = DecimalPointClean(text, true);
  if (clean != text) gui::SetText(control, clean);
  return clean;
}

// The same for a cell of a list, with the other setting of DecimalPointClean.
std::string DecimalPointText(int list, int row, int column) {
  const std::string text = gui::GetItemText(list, row, column);
  std::string clean = DecimalPointClean(text, false);
  if (clean != text) gui::SetItemText(list, row, column, clean);
  return clean;
}

namespace {

// The tab whose page holds a control, by the number ranges of the tabs.
int TabOf(int control) {
  // Works only while the control numbers rise from tab to tab in this order. A control numbered
  // outside the range of its tab would make RefuseField open the wrong page.
  if (control < kPrtType) return kTabThermistor;
  if (control < kTcType) return kTabPlatinum;
  if (control < kPolyForm) return kTabThermocouple;
  if (control < kListConversion) return kTabPolynomial;
  if (control < kUnitFirst) return kTabList;
  return kTabConverter;
}

// Reading and refusing are joined here, so callers of DecimalPointValue and FieldValue can simply
// stop on an empty result: the user has already been told.
std::optional<double> CheckedValue(int control, std::string_view text) {
  const std::optional<double> v = ReadFieldValue(text);
  if (!v) RefuseField(control);
  return v;
}

}  // namespace

// The order matters: the message comes first, then the page holding the field is brought to the
// front, and only then can the field take the focus. The bad field may lie on a hidden page when a
// list conversion reads another tab's coefficients.
void RefuseField(int control) {
  gui::MessageBox("", vt::kInvalidCharactersMessage);
  if (gui::GetState(kTabPanel) != TabOf(control)) gui::SetState(kTabPanel, TabOf(control));
  gui::SetActiveControl(control);
}

std::optional<double> DecimalPointValue(int control) { return CheckedValue(control, DecimalPointText(control)); }

// Checks the text exactly as it stands, without cleaning it first or changing the field.
std::optional<double> FieldValue(int control) { return CheckedValue(control, gui::GetText(control)); }

// All four fields change together: 0 stands for coefficients computed here, any other value for
// foreign ones.
void ColourCoefficientFields(int foreign) {
  for (int c : {kCoeffA, kCoeffB, kCoeffA2, kCoeffC})
    gui::SetControlColor(c, gui::kColorBack, foreign == 0 ? kComputedBack : kForeignBack);
}

bool FilterField(const gui::Event& e, int pattern) {
  // The filter keeps each field's last valid text itself, so focusing a field needs nothing more.
  if (e.subType == gui::ControlChange) tk::NumericEntryFilter(e.object, pattern);
  // True only for a change or a focus event, not as a verdict on the text.
  return e.subType == gui::ControlChange || e.subType == gui::ControlFocus;
}

int Heading(int x, int y, int w, const std::string& text) {
  // The text comes after the font, so it is laid out and fitted in the heading's font only.
  const int n = gui::Label(-1, x, y, w, 22, "");
  gui::SetControlFont(n, kFontHeading);
  gui::SetText(n, text);
  return n;
}

// The -1 asks for a free control number. It is returned because some callers need it, as the
// polynomial tab does to disable a label.
int RightLabel(int x, int y, int w, const std::string& text) {
  return gui::Label(-1, x, y, w, 22, text, gui::kAlignRight);
}

// The control is larger than the picture by the frame: 380 x 270 becomes 384 x 274, so the picture
// isn't cut off.
int Diagram(int id, int x, int y, int image, int w, int h) {
  gui::CreateImage(image, w, h, 0xFFFFFF);
  return gui::ImageControl(id, x, y, w + kDiagramFrame, h + kDiagramFrame, image, gui::kImageBorder);
}

int Icon(int id, int x, int y, int image) {
  if (!gui::IsImage(image)) return -1;
  return gui::ImageControl(id, x, y, 16, 16, image);
}

// Returns the control's number, or -1 if the picture is missing and no button was made.
int IconButton(int id, int x, int y, int image) {
  if (!gui::IsImage(image)) return -1;
  const int n = gui::ImageButton(id, x, y, 28, 28, image);
  FlatButton(n);
  return n;
}

void FlatButton(int control, bool takesFocus) {
  GtkWidget* w = gui::Widget(control);
  // A number without a widget, or one that isn't a button, is passed over quietly.
  if (!w || !GTK_IS_BUTTON(w)) return;
  gtk_button_set_relief(GTK_BUTTON(w), GTK_RELIEF_NONE);
  if (!takesFocus) gtk_button_set_focus_on_click(GTK_BUTTON(w), FALSE);
}

// ---- The window -----------------------------------------------------------------------------------------------

namespace {

// The position in this table is the tab number used by BuildTab, TabOf and the state of the tab
// panel, so it must agree with the kTab constants: 0 is the thermistor, 5 the converter.
constexpr tk::TabPage kTabPages[] = {{"Thermistor-NTC-PTC", BuildThermistorTab}, {"PRT (PTx)", BuildPlatinumTab},
                                     {"Thermoelements", BuildThermocoupleTab}, {"T↔(R/U) polynomical", BuildPolynomialTab},
                                     {"Convert List", BuildListTab}, {"Temperature Converter", BuildConverterTab}};
constexpr int kTabCount = static_cast<int>(std::size(kTabPages));

// Runs after a page was filled, when its controls exist: texts are fitted, and the platinum page
// gets its first plot.
void TabFilled(int tab) {
  gui::FitWindowText(kMainWindow);
  if (tab == kTabPlatinum) PrtDeviationPlot();
}
tk::LazyTabs g_tabs(kTabPages, TabFilled);

}  // namespace

// May be called for a page that is already filled; the calculators rely on this and call it at
// every run.
void BuildTab(int tab) { g_tabs.Fill(tab); }

bool BuildSensorWindow(bool allTabs) {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 515, 560, kMainTitle, gui::kWindowNormal)) return false;
  // Return is a plain shortcut. Space needs the key handler instead, because it must still be
  // typed in text fields.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemReturn);
  g_signal_connect(gui::WindowWidget(kMainWindow), "key-press-event", G_CALLBACK(OnMainWindowKey), nullptr);
  // Must come before any page is built, since Icon and IconButton check for their picture at that
  // moment.
  for (auto [image, name] : {std::pair{kImageAbout, "about.png"}, {kImagePaste, "paste.png"}, {kImageCopy, "copy.png"},
                             {kImageFormula, "formula.png"}, {kImageOpen, "open.png"}, {kImageSave, "save.png"},
                             {kImageClear, "clear.png"}, {kImageInfo, "info.png"}, {kImageArrow, "arrow.png"}})
    LoadPicture(image, name);
  if (gui::IsImage(kImageAbout)) gui::ImageControl(kAboutPicture, 462, 5, 48, 24, kImageAbout);

  gui::TabPanel(kTabPanel, 5, 30, 505, 525);
  // The six tab titles are wider than the panel: arrows scroll them.
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(gui::Widget(kTabPanel)), TRUE);
  g_tabs.AddTabs(kTabPanel);
  BuildTab(kTabThermistor);
  // Keeps the focus out of the text fields at the start, so Space works as a command straight
  // away.
  gui::SetActiveControl(kCalculateButton);
  ThermistorCurve();
  // Fills every page at once instead of waiting until it is needed. Page 0 is asked for a second
  // time here.
  if (allTabs)
    for (int tab = 0; tab < kTabCount; ++tab) BuildTab(tab);
  return true;
}

// The item numbers are the link to the code: HandleMainWindow acts on them, so an item added here
// also needs a case there or in HandlePlatinumMenu.
void CreatePopupMenus() {
  gui::CreatePopupMenu(kCalibrationMenu);
  gui::AddMenuItem(kCalibrationMenu, kItemDeleteLine, "Delete line");
  gui::AddMenuItem(kCalibrationMenu, kItemDeleteAll, "Delete all lines");
  gui::AddMenuItem(kCalibrationMenu, kItemAddAbove, "Add line above");
  gui::AddMenuItem(kCalibrationMenu, kItemAddBelow, "Add line below");
  gui::AddMenuBar(kCalibrationMenu);
  gui::AddMenuItem(kCalibrationMenu, kItemImportList, "Import List");

  gui::CreatePopupMenu(kPrtFormulaMenu);
  gui::AddMenuItem(kPrtFormulaMenu, kItemPrtBasicTemperature, "Formula for basic temperature");
  gui::AddMenuItem(kPrtFormulaMenu, kItemPrtBasicResistor, "Formula for basic resistor");
  gui::AddMenuItem(kPrtFormulaMenu, kItemPrtIndividualTemperature, "Formula for individ. temperature");
  gui::AddMenuItem(kPrtFormulaMenu, kItemPrtIndividualResistor, "Formula for individ. resistor");

  gui::CreatePopupMenu(kThermistorFormulaMenu);
  gui::AddMenuItem(kThermistorFormulaMenu, kItemThermistorTemperature, "Formula for temperature");
  gui::AddMenuItem(kThermistorFormulaMenu, kItemThermistorResistor, "Formulas for resistor");
}

// Only the main window can return false. Events of the About window and of unknown windows always
// give true.
bool HandleEvent(const gui::Event& e) {
  switch (e.window) {
    case kMainWindow: return HandleMainWindow(e);
    case kAboutWindow: tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst); return true;
    default: return true;
  }
}

}  // namespace tempsensor
