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

struct Click {
  int window, control;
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

// Texts that make results long: many significant digits, a small magnitude with a sign and without, a large one.
constexpr const char* kLongInputs[] = {"-0.000987654321", "0.000987654321", "987654.321"};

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

// A text the test typed into a field the user types into: the program need not show it whole.
bool Typed(int c, const char* typed) {
  GtkWidget* w = Field(c);
  return typed && w && gtk_editable_get_editable(GTK_EDITABLE(w)) && gui::GetText(c) == typed;
}

// Every shown window's faults, each once, as "program window n: fault". Notes the form of every value text the
// program has put into a field.
void CheckState(const char* program, const char* state, std::set<std::string>& faults, ValueForms& forms,
             const char* typed = nullptr) {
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

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      {"ampcalc", [] { return ampcalc::BuildOpAmpWindow(); }, ampcalc::HandleEvent, {{0, ampcalc::kAboutPicture}}},
      {"bandreader", [] { return bandreader::BuildColorCodeWindow(); }, bandreader::HandleEvent,
       {{0, bandreader::kRingsButton}, {0, bandreader::kAboutPicture}}},
      {"bridgecalc", [] { return bridgecalc::BuildBridgeWindow(); }, bridgecalc::HandleEvent,
       {{0, bridgecalc::kListToggle}, {0, bridgecalc::kAboutPicture}}, 0, bridgecalc::kItemCalculate},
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
       {{0, columnmill::kFormatButton}, {0, columnmill::kTableButton}, {0, columnmill::kAboutPicture}}},
      {"combifinder", [] { return combifinder::BuildCombinationWindow(); }, combifinder::HandleEvent,
       {{0, combifinder::kAboutPicture}}},
      {"dividercalc", [] { return dividercalc::BuildDividerWindow(); }, dividercalc::HandleEvent,
       {{0, dividercalc::kAboutPicture}}, 0, dividercalc::kItemCalculate},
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
       tempsensor::HandleEvent, {{0, tempsensor::kAboutPicture}}, -1},
      {"tubecalc",
       [] {
         tubecalc::LoadResources();
         if (!tubecalc::BuildWindows()) return false;
         ShowBuiltWindows();
         return true;
       },
       tubecalc::HandleEvent, {{0, 5}}, 3, 13, {{3, 101}}, 4},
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
  const char* typed = nullptr;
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
        FillInputs(p.calcWindow, typed = input, inputs);
        const std::string state = std::string("long results of ") + input + (inputs.empty() ? " in every field" : "");
        ForEachPage(p.calcWindow, [&](const std::string& page) {
          calculate();
          CheckState(p.name, (state + page).c_str(), faults, forms, typed);
        });
      }
  }
  ShowLongestValues(forms);
  CheckState(p.name, "longest values", faults, forms, typed);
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
  testkit::Settle();
  std::set<int> faulty;
  for (const gui::LayoutFault& f : gui::CheckLayout(kWin)) faulty.insert(f.control), faulty.insert(f.other);
  for (int c : {1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_TRUE(faulty.count(c)) << c;

  gui::FreeControl(1), gui::FreeControl(2), gui::FreeControl(4);
  gui::FitWindowText(kWin);
  gui::FitFieldText(8, "-888.888888m");
  testkit::Settle();
  std::string left;
  for (const gui::LayoutFault& f : gui::CheckLayout(kWin)) left += f.what + "\n";
  EXPECT_EQ(left, "");
  const auto points = [](int c) {
    return pango_font_description_get_size(gtk_widget_get_style(gui::Widget(c))->font_desc);
  };
  EXPECT_EQ(points(6), points(7));
  // A text set later starts from the column's size, so the column stays alike.
  gui::SetText(6, "Other");
  EXPECT_EQ(points(6), points(7));
  EXPECT_LT(points(8), points(3));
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
