// Every window of every program, built in this process as its program builds it, drawn at its defaults, after
// calculations that fill its results with long texts and with every value field at the longest text of its form:
// no text wider or higher than its control (a text field shows its whole text), no two controls' texts overlapping,
// every list's columns within the list.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"

#include "ampcalc_window.h"
#include "bandreader_window.h"
#include "bridgecalc_window.h"
#include "coilwind_window.h"
#include "columnmill_window.h"
#include "combifinder_window.h"
#include "decadetable_window.h"
#include "dividercalc_window.h"
#include "duojoin_window.h"
#include "launcher_window.h"
#include "lettertable_window.h"
#include "levelcalc_window.h"
#include "markfinder_window.h"
#include "ohmwheel_window.h"
#include "rolloff_window.h"
#include "tankcalc_window.h"
#include "tempsensor_window.h"
#include "tubecalc_window.h"
#include "viewer_window.h"

namespace {

constexpr int kMostWindows = 16;

using Handler = std::function<bool(const gui::Event&)>;
// Texts the test typed into fields the user types into: the program need not show them whole.
using TypedTexts = std::set<std::string>;

struct Click {
  int window, control;
};

// Drives a program through its own events with long inputs and checks every state it reaches.
struct Driver {
  const Handler& handle;
  std::function<void(const std::string& state, const TypedTexts& typed)> check;
  TypedTexts typed;

  void Check(const std::string& state) { check(state, typed); }
  // A text typed into a field: the program reads it when it calculates.
  void Type(int c, const std::string& text) {
    gui::SetText(c, text);
    typed.insert(text);
  }
  void Click(int win, int c) { testkit::Send(handle, gui::ControlEvent, win, c, gui::ControlLeftClick); }
  // An item of a combo box chosen, or a field changed, by the user.
  void Choose(int win, int c, int index) {
    gui::SetState(c, index);
    Change(win, c);
  }
  void Change(int win, int c) { testkit::Send(handle, gui::ControlEvent, win, c, gui::ControlChange); }
  // The window's spin field set to a value: the spin posts the change of the control it mirrors.
  void Spin(int win, int value) {
    GtkSpinButton* spin = FindSpin(gui::WindowWidget(win));
    ASSERT_NE(spin, nullptr) << "window " << win;
    gtk_spin_button_set_value(spin, value);
    testkit::Drain(handle);
  }
  static GtkSpinButton* FindSpin(GtkWidget* w) {
    if (!w) return nullptr;
    if (GTK_IS_SPIN_BUTTON(w)) return GTK_SPIN_BUTTON(w);
    if (!GTK_IS_CONTAINER(w)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    GtkSpinButton* found = nullptr;
    for (GList* k = children; k && !found; k = k->next) found = FindSpin(GTK_WIDGET(k->data));
    g_list_free(children);
    return found;
  }
};

struct Program {
  const char* name;
  std::function<bool()> build;  // start-up as the program's main does
  Handler handle;
  std::vector<Click> opens;     // clicks that open the program's further windows
  int calcWindow = 0;           // where Return calculates (-1: nothing to calculate)
  int calcItem = 13;
  std::vector<Click> results{}; // clicks that open or redraw windows showing the calculation's results
  int resultWindow = -1;        // the window they open
  std::function<void(Driver&)> drive{};  // further calculations with long inputs, through the program's events
};

void CloseAll() {
  for (int w = kMostWindows - 1; w >= 0; --w) gui::CloseWindow(w);
  gui::FlushEvents();
  testkit::Settle(10);
}

// Shows the windows a program builds hidden, as its buttons would.
void ShowBuiltWindows() {
  for (int w = 0; w < kMostWindows; ++w)
    if (gui::IsWindow(w)) gui::HideWindow(w, false);
}

constexpr int kMostControls = 400;

// Texts that make results long: many significant digits, a small magnitude with a sign and without, a large one,
// and one whose results are written with an exponent.
constexpr const char* kLongInputs[] = {"-0.000987654321", "0.000987654321", "987654.321", "1e+15"};

// The form of the value texts (number, SI prefix) a field has shown: the most decimals, and whether negative.
struct ValueForm {
  int decimals = 0;
  bool negative = false;
};
using ValueForms = std::map<int, ValueForm>;

std::optional<ValueForm> FormOf(const std::string& text) {
  static const std::set<std::string> prefixes = {"a", "f", "p", "n", "µ", "m", "k", "M", "G", "T"};
  ValueForm form;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') form.negative = true, ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    const size_t first = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    form.decimals = static_cast<int>(i - first);
  }
  if (!prefixes.count(text.substr(i))) return std::nullopt;
  return form;
}

GtkWidget* Field(int c) {
  GtkWidget* w = gui::IsControl(c) ? gui::Widget(c) : nullptr;
  return w && GTK_IS_ENTRY(w) ? w : nullptr;
}

bool Typed(int c, const TypedTexts& typed) {
  GtkWidget* w = Field(c);
  return w && gtk_editable_get_editable(GTK_EDITABLE(w)) && typed.count(gui::GetText(c));
}

// Every shown window's faults, each once, as "program window n: fault". Notes the form of every value text the
// program has put into a field.
void CheckState(const char* program, const std::string& state, std::set<std::string>& faults, ValueForms& forms,
                const TypedTexts& typed = {}) {
  testkit::Settle();
  for (int w = 0; w < kMostWindows; ++w)
    if (gui::IsWindow(w))
      for (const gui::LayoutFault& f : gui::CheckLayout(w))
        if (!(f.other < 0 && Typed(f.control, typed)))
          faults.insert(std::string(program) + " window " + std::to_string(w) + " (" + state + "): " + f.what);
  for (int c = 0; c < kMostControls; ++c)
    if (Field(c) && !Typed(c, typed))
      if (std::optional<ValueForm> form = FormOf(gui::GetText(c))) {
        ValueForm& seen = forms[c];
        seen.decimals = std::max(seen.decimals, form->decimals);
        seen.negative = seen.negative || form->negative;
      }
}

// Puts the longest text of its form into every field that has shown value texts: three integer digits, the most
// decimals seen, a sign where it has shown one, and the widest prefix.
void ShowLongestValues(const ValueForms& forms) {
  for (const auto& [c, form] : forms) {
    GtkWidget* w = Field(c);
    if (!w) continue;
    std::string number = std::string(form.negative ? "-" : "") + "987";
    if (form.decimals > 0) number += "." + std::string("654321098765432").substr(0, form.decimals);
    std::string widest;
    int widestPx = -1;
    for (const char* prefix : {"a", "f", "p", "n", "µ", "m", "k", "M", "G", "T"}) {
      PangoLayout* layout = gtk_widget_create_pango_layout(w, (number + prefix).c_str());
      int px, py;
      pango_layout_get_pixel_size(layout, &px, &py);
      g_object_unref(layout);
      if (px > widestPx) widestPx = px, widest = number + prefix;
    }
    gui::SetText(c, widest);
  }
}

// Calls `each` with every page of the window's tab panels shown in turn (the programs calculate the shown page),
// or once where it has none.
void ForEachPage(int win, const std::function<void(const std::string& page)>& each) {
  bool paged = false;
  for (int c = 0; c < kMostControls; ++c) {
    GtkWidget* w = gui::IsControl(c) ? gui::Widget(c) : nullptr;
    if (!w || !GTK_IS_NOTEBOOK(w) || gtk_widget_get_toplevel(w) != gui::WindowWidget(win)) continue;
    paged = true;
    const int shown = gui::GetState(c);
    for (int page = 0; page < gtk_notebook_get_n_pages(GTK_NOTEBOOK(w)); ++page) {
      gui::SetState(c, page);
      each(" on page " + std::to_string(page));
    }
    gui::SetState(c, shown);
  }
  if (!paged) each("");
}

// The editable fields of the window that can be typed into now.
std::vector<int> EditableFields(int win) {
  std::vector<int> fields;
  for (int c = 0; c < kMostControls; ++c) {
    GtkWidget* w = Field(c);
    if (w && gtk_editable_get_editable(GTK_EDITABLE(w)) && !gui::IsHidden(c) && !gui::IsDisabled(c) &&
        gtk_widget_get_toplevel(w) == gui::WindowWidget(win))
      fields.push_back(c);
  }
  return fields;
}

// Puts `text` into the given fields and empties the window's other editable fields; with no fields given, every
// editable field takes the text.
void FillInputs(int win, const char* text, const std::set<int>& inputs) {
  for (int c : EditableFields(win)) gui::SetText(c, inputs.empty() || inputs.count(c) ? text : "");
}

// tubecalc's bias window: a power tube of the largest dissipation its list takes added through the list window, and
// the first and that tube each at the lowest and the highest anode voltage.
void DriveTubeBias(Driver& d) {
  d.Click(1, 13);  // the power tube list
  d.Click(2, 46);  // a new row
  d.Type(60, "KT-Extralong-Type 6550/A");
  d.Type(58, "999.9");
  d.Type(54, "150");
  d.Type(56, "150");
  d.Click(2, 62);  // Add
  const int tubes = gui::CountComboItems(8);
  ASSERT_GT(tubes, 1);
  EXPECT_EQ(gui::GetComboItemText(8, tubes - 1), "KT-Extralong-Type 6550/A");
  for (int tube : {0, tubes - 1})
    for (int volts : {150, 800}) {
      d.Choose(1, 8, tube);
      d.Spin(1, volts);
      d.Check("bias of tube " + std::to_string(tube) + " at " + std::to_string(volts) + " V");
    }
}

// Inputs typed into fields, by control.
using Inputs = std::vector<std::pair<int, const char*>>;

// Types the inputs, calculates with Return and checks; the program must take the inputs without a message.
void CalculateWith(Driver& d, int win, int item, const Inputs& inputs, const std::string& state) {
  for (auto [c, text] : inputs) d.Type(c, text);
  testkit::Dialogs().Clear();
  testkit::Send(d.handle, gui::MenuEvent, win, item);
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{}) << state;
  d.Check(state);
}

// bridgecalc: small supplies with resistors of many decimals down to the smallest the fields take, and the largest
// resistors the fields take on a high supply; voltages from resistors and resistors from a voltage, on the fields
// and on a pasted list.
void DriveBridge(Driver& d) {
  using namespace bridgecalc;
  const std::vector<std::pair<const char*, Inputs>> cases = {
      {"small", {{kFieldUbPlus, "0.987654"}, {kFieldUbMinus, "-0.123456"}, {kFieldRv1, "0.000001"},
                 {kFieldRv2, "0.000002"}, {kFieldR1, "0.123456"}, {kFieldR2, "0.654321"}, {kFieldR3, "0.987654"},
                 {kFieldR4, "0.123456"}, {kFieldX, "-0.000123"}}},
      {"large", {{kFieldUbPlus, "98.765432"}, {kFieldUbMinus, "-98.765432"}, {kFieldRv1, "99999999.999999"},
                 {kFieldRv2, "0.000001"}, {kFieldR1, "99999999.999999"}, {kFieldR2, "0.123456"},
                 {kFieldR3, "12345678.123456"}, {kFieldR4, "99999999.999999"}, {kFieldX, "-9.876543"}}}};
  gui::SetClipboardText("0.000001\n0.123456\n99999999.999999\n12345678.123456\n");
  gui::SetState(kListToggle, 1);
  d.Click(kMainWindow, kListToggle);  // the list panel shown
  for (const auto& [name, inputs] : cases) {
    d.Choose(kMainWindow, kDirection, kCalcU);
    CalculateWith(d, kMainWindow, kItemCalculate, inputs, std::string("voltages of the ") + name + " bridge");
    d.Click(kMainWindow, kPasteButton);
    d.Click(kMainWindow, kListCalcButton);
    d.Check(std::string("a list of voltages of the ") + name + " bridge");
    for (auto [r2, r3] : {std::pair{1, 0}, {0, 1}}) {
      gui::SetState(kVarR2, r2), d.Click(kMainWindow, kVarR2);
      gui::SetState(kVarR3, r3), d.Click(kMainWindow, kVarR3);
      d.Choose(kMainWindow, kDirection, kCalcR);
      Inputs solve = inputs;
      solve.push_back({kFieldV, name == std::string("small") ? "0.012345" : "-9.876543"});
      CalculateWith(d, kMainWindow, kItemCalculate, solve,
                    std::string("R") + (r2 ? "2" : "3") + " of the " + name + " bridge");
      d.Click(kMainWindow, kListCalcButton);
      d.Check(std::string("a list of R") + (r2 ? "2" : "3") + " of the " + name + " bridge");
    }
  }
}

// dividercalc: the same for a divider chain, taps from resistors and resistors from taps.
void DriveDivider(Driver& d) {
  using namespace dividercalc;
  const std::vector<std::pair<const char*, Inputs>> cases = {
      {"small", {{kFieldUin, "0.987654"}, {kFieldUgnd, "-0.123456"}, {kFieldR4, "0.000001"}, {kFieldR3, "0.123456"},
                 {kFieldR2, "0.654321"}, {kFieldR1, "0.987654"}, {kFieldU1, "0.876543"}, {kFieldU2, "0.456789"},
                 {kFieldU3, "-0.098765"}}},
      {"large", {{kFieldUin, "987.654321"}, {kFieldUgnd, "-987.654321"}, {kFieldR4, "99999999.999999"},
                 {kFieldR3, "0.000001"}, {kFieldR2, "12345678.123456"}, {kFieldR1, "99999999.999999"},
                 {kFieldU1, "876.543210"}, {kFieldU2, "-12.345678"}, {kFieldU3, "-987.123456"}}}};
  for (const auto& [name, inputs] : cases)
    for (int direction : {kCalcVoltages, kCalcResistors}) {
      d.Choose(kMainWindow, kDirection, direction);
      CalculateWith(d, kMainWindow, kItemCalculate, inputs,
                    std::string(direction == kCalcVoltages ? "taps" : "resistors") + " of the " + name + " chain");
    }
}

// columnmill: numbers of many digits, large and small, pasted and converted with "+ a" at the most decimals, so that
// both columns of the list hold their longest texts.
void DriveColumnmill(Driver& d) {
  using namespace columnmill;
  gui::SetClipboardText("123456789012.5\n-987654321098.25\n0.000123456789012\n3\n");
  d.Click(kMainWindow, kPasteButton);
  d.Choose(kMainWindow, kTypeCombo, 0);
  d.Choose(kMainWindow, kFirstOperationCombo, 0);
  d.Type(kParamA, "1");
  d.Click(kMainWindow, kConvertButton);
  ASSERT_EQ(gui::GetItemText(kList, 0, 1), "123456789013.500000000");
  d.Check("long numbers converted");
}

// tempsensor: every tab's calculators, each way, with long well-formed numbers of the forms its fields take, across
// the working range of its sensors, for every type its combo boxes offer.
void DriveTempsensor(Driver& d) {
  using namespace tempsensor;
  constexpr int w = kMainWindow;
  // Three calibration pairs of an NTC thermistor and of a PTC of low resistance.
  const std::vector<std::vector<const char*>> pairs = {
      {"9876543.123456", "10000.123456", "67.123456", "-55.123456", "25.123456", "299.999999"},
      {"0.987654", "1.234567", "9.876543", "-55.123456", "25.123456", "299.999999"}};
  const char* resistances[] = {"0.012345", "9876543.123456"};
  const char* temperatures[] = {"-55.123456", "299.999999"};
  const char* voltages[] = {"-9.876543", "78.765432"};
  d.Choose(w, kTabPanel, kTabThermistor);
  for (const auto& p : pairs) {
    const int fields[] = {kFieldR1, kFieldR2, kFieldR3, kFieldT1, kFieldT2, kFieldT3};
    for (int i = 0; i < 6; ++i) d.Type(fields[i], p[i]);
    d.Click(w, kCalculateButton);
    for (int i = 0; i < 2; ++i) {
      d.Type(kCalcR, resistances[i]), d.Type(kCalcT, "");
      d.Click(w, kThermistorArrow);
      d.Type(kCalcR, ""), d.Type(kCalcT, temperatures[i]);
      d.Click(w, kThermistorArrow);
      d.Check(std::string("thermistor fitted from R1 ") + p[0] + ", " + resistances[i] + " and " + temperatures[i]);
    }
  }
  d.Choose(w, kTabPanel, kTabPlatinum);
  for (int type = 0; type < gui::CountComboItems(kPrtType); ++type) {
    d.Choose(w, kPrtType, type);
    for (auto [r, t] : {std::pair{"18.523456", "-199.999999"}, {"3904.809876", "849.999999"}}) {
      d.Type(kPrtCalcR, r), d.Type(kPrtCalcT, "");
      d.Click(w, kPrtArrow);
      d.Type(kPrtCalcR, ""), d.Type(kPrtCalcT, t);
      d.Click(w, kPrtArrow);
      d.Check("platinum type " + std::to_string(type) + " at " + r + " and " + t);
    }
  }
  d.Choose(w, kTabPanel, kTabThermocouple);
  for (int type = 0; type < gui::CountComboItems(kTcType); ++type)
    for (int amplified : {0, 1}) {
      d.Choose(w, kTcType, type);
      gui::SetState(kAmplMode, amplified);
      d.Click(w, kAmplMode);
      if (amplified) d.Type(kGain, "98.765432"), d.Type(kOffset, "-9.876543");
      for (int i = 0; i < 2; ++i) {
        d.Type(kTcU, voltages[i]), d.Type(kTcT, "");
        d.Click(w, kTcArrow);
        d.Type(kTcU, ""), d.Type(kTcT, i ? "1767.999999" : "-269.999999");
        d.Click(w, kTcArrow);
        d.Check("thermocouple type " + std::to_string(type) + (amplified ? " amplified" : "") + " at " +
                voltages[i] + " and " + temperatures[i]);
      }
    }
  d.Choose(w, kTabPanel, kTabPolynomial);
  for (int form = 0; form < gui::CountComboItems(kPolyForm); ++form) {
    d.Choose(w, kPolyForm, form);
    for (int i = 0; i < 2; ++i) {
      const char* x = i ? "4739.522123" : "-9.876543";
      d.Type(kPolyX, x), d.Type(kPolyT, "");
      d.Click(w, kPolyArrow);
      d.Type(kPolyX, ""), d.Type(kPolyT, temperatures[i]);
      d.Click(w, kPolyArrow);
      d.Check("polynomial form " + std::to_string(form) + " at " + x + " and " + temperatures[i]);
    }
  }
  d.Choose(w, kTabPanel, kTabList);
  gui::SetClipboardText(std::string(resistances[0]) + "\n" + resistances[1] + "\n" + temperatures[0] + "\n" +
                        temperatures[1] + "\n" + voltages[0] + "\n");
  d.Click(w, kListPaste);
  d.Spin(w, 9);  // the most decimals
  for (int conversion = 0; conversion < gui::CountComboItems(kListConversion); ++conversion) {
    d.Choose(w, kListConversion, conversion);
    d.Click(w, kListCalculate);
    d.Check("list conversion " + std::to_string(conversion));
  }
  d.Choose(w, kTabPanel, kTabConverter);
  for (int unit = kUnitFirst; unit <= kUnitLast; ++unit)
    for (const char* t : {"-123.456789", "9999.999999"}) {
      d.Type(unit, t);
      d.Change(w, unit);
      d.Check("converter from field " + std::to_string(unit) + " at " + t);
    }
  d.Choose(w, kTabPanel, kTabThermistor);
}

// With OHMIX_LAYOUT_SHOTS set to a folder, every shown window (each page of its tab panels) is saved there as
// <program>-<window>[-<panel>-<page>].png, for a look by eye at what the check cannot judge.
void SaveShots(const char* program) {
  const char* folder = g_getenv("OHMIX_LAYOUT_SHOTS");
  if (!folder) return;
  const auto save = [&](int win, const std::string& suffix) {
    testkit::Settle();
    GtkWidget* top = gui::WindowWidget(win);
    GdkWindow* drawn = top ? gtk_widget_get_window(top) : nullptr;
    if (!drawn || !gtk_widget_get_visible(top)) return;
    // Drawn off the screen, so that no other window covers it.
    GdkPixmap* drawing = gtk_widget_get_snapshot(top, nullptr);
    if (!drawing) return;
    int w = 0, h = 0;
    gdk_drawable_get_size(drawing, &w, &h);
    if (GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, drawing, nullptr, 0, 0, 0, 0, w, h)) {
      const std::string name = std::string(folder) + "/" + program + "-" + std::to_string(win) + suffix + ".png";
      gdk_pixbuf_save(shot, name.c_str(), "png", nullptr, nullptr);
      g_object_unref(shot);
    }
    g_object_unref(drawing);
  };
  for (int win = 0; win < kMostWindows; ++win) {
    if (!gui::IsWindow(win)) continue;
    save(win, "");
    for (int c = 0; c < kMostControls; ++c) {
      GtkWidget* w = gui::IsControl(c) ? gui::Widget(c) : nullptr;
      if (!w || !GTK_IS_NOTEBOOK(w) || gtk_widget_get_toplevel(w) != gui::WindowWidget(win)) continue;
      const int shown = gtk_notebook_get_current_page(GTK_NOTEBOOK(w));
      for (int page = 0; page < gtk_notebook_get_n_pages(GTK_NOTEBOOK(w)); ++page) {
        gtk_notebook_set_current_page(GTK_NOTEBOOK(w), page);
        save(win, "-" + std::to_string(c) + "-" + std::to_string(page));
      }
      gtk_notebook_set_current_page(GTK_NOTEBOOK(w), shown);
    }
  }
}

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      {"ampcalc", [] { return ampcalc::BuildOpAmpWindow(); }, ampcalc::HandleEvent, {{0, ampcalc::kAboutPicture}}},
      {"bandreader", [] { return bandreader::BuildColorCodeWindow(); }, bandreader::HandleEvent,
       {{0, bandreader::kRingsButton}, {0, bandreader::kAboutPicture}}},
      {"bridgecalc", [] { return bridgecalc::BuildBridgeWindow(); }, bridgecalc::HandleEvent,
       {{0, bridgecalc::kListToggle}, {0, bridgecalc::kAboutPicture}}, 0, bridgecalc::kItemCalculate, {}, -1,
       DriveBridge},
      {"coilwind",
       [] {
         coilwind::LoadBoldFont();
         if (!coilwind::BuildCoilWindow()) return false;
         coilwind::BuildWireCalcWindow();
         return coilwind::BuildCoreListWindow() && coilwind::BuildFormerListWindow() &&
                coilwind::BuildWireListWindow(coilwind::kFieldWire);
       },
       coilwind::HandleEvent, {{0, coilwind::kAboutPicture}}, 0, 13,
       {{0, coilwind::kWireCalcButton}, {coilwind::kWireCalcWindow, coilwind::kWireCalculateButton}},
       coilwind::kWireCalcWindow},
      {"columnmill",
       [] {
         columnmill::PrepareConverter();
         return columnmill::BuildConverterWindow();
       },
       columnmill::HandleEvent,
       {{0, columnmill::kFormatButton}, {0, columnmill::kTableButton}, {0, columnmill::kAboutPicture}}, 0, 13, {},
       -1, DriveColumnmill},
      {"combifinder", [] { return combifinder::BuildCombinationWindow(); }, combifinder::HandleEvent,
       {{0, combifinder::kAboutPicture}}},
      {"dividercalc", [] { return dividercalc::BuildDividerWindow(); }, dividercalc::HandleEvent,
       {{0, dividercalc::kAboutPicture}}, 0, dividercalc::kItemCalculate, {}, -1, DriveDivider},
      {"duojoin",
       [] {
         duojoin::ResetSlots();
         return duojoin::BuildMainWindow();
       },
       duojoin::HandleEvent, {{0, duojoin::kAboutPicture}}},
      {"levelcalc", [] { return levelcalc::BuildMainWindow(); }, levelcalc::HandleEvent, {}},
      {"ohmwheel", [] { return ohmwheel::BuildMainWindow(); }, ohmwheel::HandleEvent,
       {{0, ohmwheel::kWheelButton}, {0, ohmwheel::kAboutPicture}}},
      {"rolloff",
       [] {
         rolloff::LoadResources();
         return rolloff::BuildFilterWindow();
       },
       rolloff::HandleEvent, {{0, rolloff::kAboutPicture}}},
      {"tankcalc",
       [] {
         tankcalc::LoadBoldFont();
         return tankcalc::BuildMainWindow();
       },
       tankcalc::HandleEvent, {{0, tankcalc::kAboutPicture}}},
      {"tempsensor",
       [] { return tempsensor::PrepareSensorModule() && tempsensor::BuildSensorWindow(); },
       tempsensor::HandleEvent, {{0, tempsensor::kAboutPicture}}, -1, 13, {}, -1, DriveTempsensor},
      {"tubecalc",
       [] {
         tubecalc::LoadResources();
         if (!tubecalc::BuildWindows()) return false;
         ShowBuiltWindows();
         return true;
       },
       tubecalc::HandleEvent, {{0, 5}}, 3, 13, {{3, 101}}, 4, DriveTubeBias},
      {"decadetable", [] { return decadetable::BuildESeriesTable(); }, decadetable::HandleEvent, {}, -1},
      {"lettertable",
       [] {
         lettertable::LoadTableFont();
         return lettertable::BuildGreekTable();
       },
       lettertable::HandleEvent, {}, -1},
      {"markfinder", [] { return markfinder::BuildMarkingCodeWindow(); }, markfinder::HandleEvent, {}, -1},
      {"footprints", [] { return lists::OpenListWindow(lists::kFootprints) && (lists::LoadListData(), true); },
       lists::HandleEvent, {}, -1},
      {"redoxtable", [] { return lists::OpenListWindow(lists::kRedoxTable) && (lists::LoadListData(), true); },
       lists::HandleEvent, {}, -1},
      {"dielectrics", [] { return lists::OpenListWindow(lists::kDielectrics) && (lists::LoadListData(), true); },
       lists::HandleEvent, {}, -1},
      {"seebecktable", [] { return lists::OpenListWindow(lists::kSeebeckTable) && (lists::LoadListData(), true); },
       lists::HandleEvent, {}, -1},
      {"strandtable", [] { return lists::OpenListWindow(lists::kStrandTable) && (lists::LoadListData(), true); },
       lists::HandleEvent, {}, -1},
      {"launcher",
       [] {
         launcher::SetProgramFolder(OHMIX_DIR);
         if (chdir(OHMIX_DIR) != 0) return false;
         launcher::BuildLauncherWindow();
         return true;
       },
       launcher::HandleEvent, {}, -1},
  };
  return programs;
}

class Layout : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override { ASSERT_EQ(chdir(MODULES_DIR), 0); }
  void TearDown() override {
    CloseAll();
    testkit::UseScriptedDialogs();
  }
};

TEST_P(Layout, TextFitsAndNothingOverlaps) {
  const Program& p = Programs()[GetParam()];
  ASSERT_TRUE(p.build()) << p.name;
  std::set<std::string> faults;
  ValueForms forms;
  TypedTexts typed;
  CheckState(p.name, "defaults", faults, forms);
  for (const Click& c : p.opens) {
    testkit::Send(p.handle, gui::ControlEvent, c.window, c.control, gui::ControlLeftClick);
    CheckState(p.name, "opened", faults, forms);
  }
  ShowBuiltWindows();
  CheckState(p.name, "all shown", faults, forms);
  if (p.calcWindow >= 0) {
    const auto calculate = [&] {
      testkit::Send(p.handle, gui::MenuEvent, p.calcWindow, p.calcItem);
      for (const Click& c : p.results)
        testkit::Send(p.handle, gui::ControlEvent, c.window, c.control, gui::ControlLeftClick);
      if (p.resultWindow >= 0) {
        EXPECT_TRUE(gui::IsWindow(p.resultWindow)) << p.name;
      }
    };
    // The fields given at start are the inputs the program calculates from (where it fills the empty ones).
    std::set<int> given;
    for (int c : EditableFields(p.calcWindow))
      if (!gui::GetText(c).empty()) given.insert(c);
    ForEachPage(p.calcWindow, [&](const std::string& page) {
      calculate();
      CheckState(p.name, ("calculated" + page).c_str(), faults, forms);
    });
    for (const std::set<int>& inputs : {std::set<int>{}, given})
      for (const char* input : kLongInputs) {
        FillInputs(p.calcWindow, input, inputs);
        typed.insert(input);
        const std::string state = std::string("long results of ") + input + (inputs.empty() ? " in every field" : "");
        ForEachPage(p.calcWindow, [&](const std::string& page) {
          calculate();
          CheckState(p.name, (state + page).c_str(), faults, forms, typed);
        });
      }
  }
  if (p.drive) {
    Driver d{p.handle, [&](const std::string& state, const TypedTexts& texts) {
               CheckState(p.name, state, faults, forms, texts);
             }, typed};
    p.drive(d);
    typed = d.typed;
  }
  ShowLongestValues(forms);
  CheckState(p.name, "longest values", faults, forms, typed);
  SaveShots(p.name);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// The check itself, on a window with one fault of each kind, and the common size of a column of labels and the
// smaller text of a field too narrow for its value.
TEST(LayoutCheck, FindsEachFaultAndColumnsShareOneSize) {
  constexpr int kWin = 0;
  ASSERT_TRUE(gui::OpenWindow(kWin, -1, -1, 400, 300, "Layout", gui::kWindowNormal));
  gui::Label(1, 10, 10, 30, 20, "Much too long a caption");                   // wider than its box
  gui::Label(2, 10, 40, 200, 20, "Overlapping");                               // runs into field 3
  gui::TextField(3, 60, 38, 100, 26, "");
  gui::ListView(4, 10, 80, 200, 100, "One", 150);                              // 300 px of columns in 200
  gui::AddColumn(4, 1, "Two", 150);
  gui::Button(5, 10, 190, 16, 22, "=");                                        // caption wider than its room
  gui::Label(6, 220, 10, 90, 20, "Short", gui::kAlignRight);                   // a column: one fits, one not
  gui::Label(7, 220, 40, 90, 20, "A longer caption", gui::kAlignRight);
  gui::TextField(8, 220, 80, 90, 26, "-987.654321m", gui::kReadOnly);           // scrolls its value
  gui::OptionButton(9, 220, 120, 90, 22, "Short");                             // a column of options and checks:
  gui::CheckBox(10, 220, 145, 90, 22, "Check text");                           // one fits, one not
  gui::OptionButton(11, 220, 170, 90, 22, "Alike");
  testkit::Settle();
  std::set<int> faulty;
  for (const gui::LayoutFault& f : gui::CheckLayout(kWin)) faulty.insert(f.control), faulty.insert(f.other);
  for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 10}) EXPECT_TRUE(faulty.count(c)) << c;

  gui::FreeControl(1), gui::FreeControl(2), gui::FreeControl(4);
  gui::FitWindowText(kWin);
  gui::FitFieldText(8, "-888.888888m");
  testkit::Settle();
  std::string left;
  for (const gui::LayoutFault& f : gui::CheckLayout(kWin)) left += f.what + "\n";
  EXPECT_EQ(left, "");
  const auto points = [](int c) {
    GtkWidget* w = gui::Widget(c);
    if (GTK_IS_BUTTON(w)) w = gtk_bin_get_child(GTK_BIN(w));
    return pango_font_description_get_size(gtk_widget_get_style(w)->font_desc);
  };
  EXPECT_EQ(points(6), points(7));
  EXPECT_EQ(points(9), points(10));
  EXPECT_EQ(points(11), points(10));
  // A text set later starts from the column's size, so the column stays alike.
  gui::SetText(6, "Other");
  gui::SetText(9, "Other");
  EXPECT_EQ(points(6), points(7));
  EXPECT_EQ(points(9), points(10));
  EXPECT_LT(points(8), points(3));
  // A caption of the column drawn at another size is found.
  PangoFontDescription* larger = pango_font_description_copy(gtk_widget_get_style(gui::Widget(3))->font_desc);
  gtk_widget_modify_font(gtk_bin_get_child(GTK_BIN(gui::Widget(11))), larger);
  pango_font_description_free(larger);
  testkit::Settle();
  left.clear();
  for (const gui::LayoutFault& f : gui::CheckLayout(kWin)) left += f.what + "\n";
  EXPECT_NE(left.find("check or option buttons of one column drawn at different sizes"), std::string::npos) << left;
  gui::CloseWindow(kWin);
}

// The room the check gives a field's text is the room GTK shows it in without scrolling: a text as wide as the
// room stays in place, one pixel narrower a room scrolls it.
TEST(LayoutCheck, FieldRoomIsWhereTheFieldStartsToScroll) {
  constexpr int kWin = 0;
  ASSERT_TRUE(gui::OpenWindow(kWin, -1, -1, 300, 100, "Field", gui::kWindowNormal));
  const std::string text = "-987.654321µ";
  gui::TextField(1, 10, 10, 100, 26, text);
  GtkWidget* w = gui::Widget(1);
  PangoLayout* layout = gtk_widget_create_pango_layout(w, text.c_str());
  int textW, textH;
  pango_layout_get_pixel_size(layout, &textW, &textH);
  g_object_unref(layout);
  const int frame = 100 - gui::FieldTextRoom(w, 100);
  for (int narrower : {0, 1}) {
    SCOPED_TRACE(narrower);
    const int width = textW + frame - narrower;
    gui::ResizeControl(1, -1, -1, width, -1);
    for (int waited = 0; waited < 5000 && w->allocation.width != width; waited += 10) gui::Delay(10);
    gtk_editable_set_position(GTK_EDITABLE(w), -1);
    testkit::Settle();
    EXPECT_EQ(gui::FieldTextRoom(w), textW - narrower);
    EXPECT_EQ(GTK_ENTRY(w)->scroll_offset > 0, narrower > 0);
    EXPECT_EQ(gui::CheckLayout(kWin).empty(), narrower == 0);
  }
  gui::CloseWindow(kWin);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Layout, ::testing::Range<size_t>(0, Programs().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(Programs()[info.param].name);
                         });

}  // namespace
