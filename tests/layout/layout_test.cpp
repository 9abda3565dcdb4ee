// Every window of every program, built in this process as its program builds it, drawn at its defaults and after
// calculations that fill its results with long texts: no text wider or higher than its control, no two controls'
// texts overlapping, every list's columns within the list.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <functional>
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

// Every shown window's faults, each once, as "program window n: fault".
void Inspect(const char* program, const char* state, std::set<std::string>& faults) {
  testkit::Settle();
  for (int w = 0; w < kMostWindows; ++w)
    if (gui::IsWindow(w))
      for (const gui::LayoutFault& f : gui::InspectLayout(w))
        faults.insert(std::string(program) + " window " + std::to_string(w) + " (" + state + "): " + f.what);
}

// Texts that make results long: many significant digits, a sign and a small magnitude.
void FillInputs(int win) {
  for (int c = 0; c < 200; ++c) {
    GtkWidget* w = gui::IsControl(c) ? gui::Widget(c) : nullptr;
    if (!w || !GTK_IS_ENTRY(w) || !gtk_editable_get_editable(GTK_EDITABLE(w)) || gui::IsHidden(c) ||
        gui::IsDisabled(c))
      continue;
    if (gtk_widget_get_toplevel(w) != gui::WindowWidget(win)) continue;
    gui::SetText(c, "-0.000987654321");
  }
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
       coilwind::HandleEvent, {{0, coilwind::kAboutPicture}}},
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
       tubecalc::HandleEvent, {{0, 5}}, 3},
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
  Inspect(p.name, "defaults", faults);
  for (const Click& c : p.opens) {
    testkit::Send(p.handle, gui::ControlEvent, c.window, c.control, gui::ControlLeftClick);
    Inspect(p.name, "opened", faults);
  }
  ShowBuiltWindows();
  Inspect(p.name, "all shown", faults);
  if (p.calcWindow >= 0) {
    testkit::Send(p.handle, gui::MenuEvent, p.calcWindow, p.calcItem);
    Inspect(p.name, "calculated", faults);
    FillInputs(p.calcWindow);
    testkit::Send(p.handle, gui::MenuEvent, p.calcWindow, p.calcItem);
    Inspect(p.name, "long results", faults);
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// The check itself, on a window with one fault of each kind, and the common size of a column of labels.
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
  testkit::Settle();
  std::set<int> faulty;
  for (const gui::LayoutFault& f : gui::InspectLayout(kWin)) faulty.insert(f.control), faulty.insert(f.other);
  for (int c : {1, 2, 3, 4, 5, 6, 7}) EXPECT_TRUE(faulty.count(c)) << c;

  gui::FreeControl(1), gui::FreeControl(2), gui::FreeControl(4);
  gui::FitWindowText(kWin);
  testkit::Settle();
  std::string left;
  for (const gui::LayoutFault& f : gui::InspectLayout(kWin)) left += f.what + "\n";
  EXPECT_EQ(left, "");
  const auto points = [](int c) {
    return pango_font_description_get_size(gtk_widget_get_style(gui::Widget(c))->font_desc);
  };
  EXPECT_EQ(points(6), points(7));
  // A text set later starts from the column's size, so the column stays alike.
  gui::SetText(6, "Other");
  EXPECT_EQ(points(6), points(7));
  gui::CloseWindow(kWin);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Layout, ::testing::Range<size_t>(0, Programs().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(Programs()[info.param].name);
                         });

}  // namespace
