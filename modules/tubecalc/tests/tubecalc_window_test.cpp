#include <gtest/gtest.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <string>

#include "gui.h"
#include "harness.h"
#include "numbertext.h"
#include "tubecalc_calc.h"
#include "tubecalc_window.h"

namespace tubecalc {
namespace {

bool Handle(const gui::Event& e) { return HandleEvent(e); }

std::string ReadFile(const char* path) {
  gchar* text = nullptr;
  gsize n = 0;
  if (!g_file_get_contents(path, &text, &n, nullptr)) return "<none>";
  std::string s(text, n);
  g_free(text);
  return s;
}

void WriteFile(const char* path, const std::string& text) {
  ASSERT_TRUE(g_file_set_contents(path, text.data(), static_cast<gssize>(text.size()), nullptr));
}

const char* const kPreamp = "ECC83\t100\t62500\t0.0016\t1.6\t1.6\nECC82\t17\t7700\t0.0022\t1.5\t1.6\n";
const char* const kPower = "EL34\t25\t350\t800\nEL84\t12\t250\t300\n";

class TubeWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadResources(); }
  void SetUp() override {
    gchar* dir = g_dir_make_tmp("tubecalc-XXXXXX", nullptr);
    ASSERT_NE(dir, nullptr);
    folder_ = dir;
    g_free(dir);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    ASSERT_EQ(g_mkdir("Data", 0700), 0);
    WriteFile(kPreampFile, kPreamp);
    WriteFile(kPowerFile, kPower);
    Rebuild();
  }
  void TearDown() override {
    for (int w : {6, 4, 1, 3, 2, 5, 0}) gui::CloseWindow(w);
    gui::FlushEvents();
    g_remove(kPreampFile);
    g_remove(kPowerFile);
    g_rmdir(kPowerFile);
    g_rmdir("Data");
    g_rmdir(folder_.c_str());
  }
  static void Rebuild() {
    for (int w : {6, 4, 1, 3, 2, 5, 0}) gui::CloseWindow(w);
    ASSERT_TRUE(BuildWindows());
    testkit::Settle();
  }
  static void Send(int win, int control, int subType = gui::ControlLeftClick) {
    testkit::Send(Handle, gui::ControlEvent, win, control, subType);
  }
  static void Close(int win) { testkit::Send(Handle, gui::CloseEvent, win, -1); }
  static void Calculate() { testkit::Send(Handle, gui::MenuEvent, 3, 13); }
  // Adds a power tube through the entry panel.
  static void AddPower(const std::string& name, const std::string& pmax, const std::string& ud,
                       const std::string& umax) {
    Send(2, 46);
    gui::SetText(60, name), gui::SetText(58, pmax), gui::SetText(54, ud), gui::SetText(56, umax);
    Send(2, 62);
  }
  std::string folder_;
};

TEST_F(TubeWindows, PreampStatedResults) {
  EXPECT_EQ(gui::GetText(67), "ECC83");
  EXPECT_EQ(gui::GetText(81), "62500");
  EXPECT_EQ(gui::GetText(82), "100");
  EXPECT_TRUE(gui::IsDisabled(101));
  // Digits-only fields take no other text: a refused key is undone quietly and the keys behind it go on into the
  // field.
  const struct { int bound, cursor; const char* keys; const char* after; } keys[] = {
      {0, 0, "e", "100000"}, {0, 6, "k", "100000"}, {0, 6, "1,5k", "15"}, {6, 6, "x7", "1000007"},
  };
  gui::HideWindow(3, false);  // keys reach a shown window
  testkit::Settle();
  for (const auto& k : keys) {
    SCOPED_TRACE(k.keys);
    gui::SetText(77, "100000");
    gui::SetActiveControl(77);
    gtk_editable_select_region(GTK_EDITABLE(gui::Widget(77)), k.bound, k.cursor);
    testkit::Dialogs().Clear();
    for (const char* c = k.keys; *c; ++c) {
      gtk_test_widget_send_key(gui::Widget(77), gdk_unicode_to_keyval(static_cast<guint32>(*c)),
                               static_cast<GdkModifierType>(0));
      testkit::Drain(Handle);
    }
    EXPECT_EQ(gui::GetText(77), k.after);
    EXPECT_TRUE(testkit::Dialogs().seen.empty());
  }
  gui::SetText(77, "100000");
  Calculate();
  EXPECT_EQ(gui::GetText(87), "31.847");
  EXPECT_EQ(gui::GetText(92), "61.538");
  EXPECT_EQ(gui::GetText(95), "38462");
  EXPECT_FALSE(gui::IsDisabled(101));
  // The load box: Ra' = 100000 ∥ 440000 = 81481.
  gui::SetState(68, 1);
  Send(3, 68);
  EXPECT_FALSE(gui::IsHidden(80));
  EXPECT_EQ(gui::GetText(87), vt::WriteNumber(static_cast<float>(100 * 81481.0 / (62500 + 81481 + 151500)), 3));
  const std::string a1 = gui::GetText(92);
  // Cathode follower writes only its three fields.
  gui::SetState(76, 1);
  Send(3, 76);
  EXPECT_TRUE(gui::IsDisabled(77));
  EXPECT_EQ(gui::GetText(87), "0.701");
  EXPECT_EQ(gui::GetText(90), "438");
  EXPECT_EQ(gui::GetText(92), a1);
}

// The program builds a calculator window when it is first opened, with the tube of the table's first row.
TEST_F(TubeWindows, CalculatorWindowsBuiltWhenFirstOpened) {
  for (int w : {6, 4, 1, 3, 2, 5, 0}) gui::CloseWindow(w);
  ASSERT_TRUE(BuildWindows(false));
  EXPECT_FALSE(gui::IsWindow(3));
  EXPECT_FALSE(gui::IsWindow(1));
  Send(0, 0);
  ASSERT_TRUE(gui::IsWindow(3));
  EXPECT_TRUE(gtk_widget_get_visible(gui::WindowWidget(3)));
  EXPECT_EQ(gui::GetText(67), "ECC83");
  EXPECT_FALSE(gui::IsWindow(1));
  Send(0, 1);
  ASSERT_TRUE(gui::IsWindow(1));
  EXPECT_EQ(gui::GetText(8), "EL34");
}

TEST_F(TubeWindows, PreampPlausibility) {
  struct Case { const char* ub; const char* rk; bool cathode; bool refused; } cases[] = {
      {"49", "1500", false, true}, {"50", "1500", false, false}, {"0", "0", true, true}, {"0", "1500", true, false}};
  for (const Case& c : cases) {
    testkit::Dialogs().Clear();
    gui::SetState(c.cathode ? 76 : 75, 1);
    Send(3, c.cathode ? 76 : 75);
    testkit::Dialogs().Clear();
    gui::SetText(79, c.ub);
    gui::SetText(78, c.rk);
    Calculate();
    const auto seen = testkit::Dialogs().Messages();
    if (c.refused) {
      ASSERT_EQ(seen.size(), 2u) << c.ub;
      EXPECT_EQ(seen[0], "Tube Tools|Plausible Werte in aktiviertes Eingabefeld eingeben!");
      EXPECT_EQ(seen[1], "Tube Tools|Eingabefehler: Wert korrigieren! (>0)");
    } else {
      EXPECT_TRUE(seen.empty()) << c.ub;
    }
  }
}

TEST_F(TubeWindows, BiasScale) {
  EXPECT_EQ(gui::GetText(12), "25");
  EXPECT_EQ(gui::GetText(17), "71.4");
  EXPECT_EQ(gui::GetText(15), "85.7");
  EXPECT_EQ(gui::GetText(26), "7.1");
  gui::SetState(10, 500);  // as the spin field mirrors a new value
  Send(1, 10, gui::ControlChange);
  EXPECT_EQ(gui::GetText(17), "50.0");
  gui::SetState(8, 1);
  Send(1, 8, gui::ControlChange);  // the combo reports a new selection as a change
  EXPECT_EQ(gui::GetText(12), "12");
  EXPECT_EQ(gui::GetText(17), "48.0");
}

// A long tube name changes no column's width while the user pages through the table: every column stays in sight,
// also beside the vertical scroll bar, and the name ends in "…"; the values show whole, the last column's fitted to
// the room the scroll bar leaves it.
TEST_F(TubeWindows, LongTubeNameKeepsEveryColumnInSight) {
  const std::string name = "ECC83-Special long name, gold pins, NOS matched pair 1965 for preamp stages";
  std::string table = kPreamp;
  for (int i = 0; i < 40; ++i) table += (i == 30 ? name : "T" + std::to_string(i)) + "\t100\t62500\t0.00175\t1.6\t10.25\n";
  WriteFile(kPreampFile, table);
  Rebuild();
  Send(3, 69);
  ASSERT_TRUE(gtk_widget_get_visible(gui::WindowWidget(5)));
  testkit::Settle();
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(133));
  ASSERT_EQ(gui::GetItemText(133, 32, 1), name);
  const int widths[] = {25, 120, 34, 60, 62, 50, 43};
  for (int row : {0, 32, 41}) {
    SCOPED_TRACE(row);
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_scroll_to_cell(tv, path, nullptr, TRUE, 0.5, 0);
    gtk_tree_path_free(path);
    testkit::Settle();
    GdkRectangle visible;
    gtk_tree_view_get_visible_rect(tv, &visible);
    int right = 0;
    for (int c = 0; c < 7; ++c) {
      GtkTreeViewColumn* col = gtk_tree_view_get_column(tv, c);
      if (c < 6) {
        EXPECT_EQ(gtk_tree_view_column_get_fixed_width(col), widths[c]);
      }
      right += gtk_tree_view_column_get_width(col);
    }
    // The last column gives the vertical scroll bar its room.
    EXPECT_LE(gtk_tree_view_column_get_width(gtk_tree_view_get_column(tv, 6)), widths[6]);
    EXPECT_LE(right, visible.x + visible.width);
    EXPECT_EQ(visible.x, 0);
    EXPECT_TRUE(gui::CheckLayout(5).empty());
  }
  // The window is of fixed size: the values, drawn smaller where they need it, show whole.
  for (int c : {0, 2, 3, 4, 5, 6}) EXPECT_EQ(testkit::CutCells(133, c), "") << c;
  EXPECT_EQ(testkit::CutCells(133, 1), "32: " + name + "\n");
}

TEST_F(TubeWindows, TableValidationAndSave) {
  Send(1, 13);
  AddPower("KT88", "42", "450", "149");
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Bias-Liste: |Bitte alle Felder ausfüllen!"});
  EXPECT_EQ(gui::CountItems(44), 2);
  AddPower("KT\t88", "42", "450", "800");
  EXPECT_EQ(gui::CountItems(44), 2);
  ASSERT_EQ(testkit::Dialogs().Messages().size(), 2u);
  EXPECT_NE(testkit::Dialogs().Messages()[1].find("Tabulator"), std::string::npos);
  testkit::Dialogs().Clear();
  AddPower("KT88", "42", "450", "150");
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
  ASSERT_EQ(gui::CountItems(44), 3);
  EXPECT_EQ(gui::GetItemText(44, 2, 0), "3");
  EXPECT_EQ(gui::GetComboItemText(8, 2), "KT88");
  testkit::Settle(300);
  EXPECT_EQ(gui::WindowWidth(2), 420);

  // No keeps the flag: the question comes again at the next close.
  testkit::Dialogs().answers = {"No"};
  Close(2);
  EXPECT_EQ(testkit::Dialogs().Messages().back(), "BIAS-Calculator - Tabelle:|Liste speichern?");
  EXPECT_EQ(ReadFile(kPowerFile), kPower);
  testkit::Dialogs().Clear();
  testkit::Dialogs().answers = {"Yes"};
  Close(2);
  EXPECT_EQ(ReadFile(kPowerFile), std::string(kPower) + "KT88\t42\t450\t150\n");
  testkit::Dialogs().Clear();
  Close(2);
  EXPECT_TRUE(testkit::Dialogs().Messages().empty());
}

// A failing save (the file's path is taken by a folder, which stops root too) reports the error, keeps the flag
// and leaves the file as it was.
TEST_F(TubeWindows, FailedSaveIsReported) {
  g_remove(kPowerFile);
  ASSERT_EQ(g_mkdir(kPowerFile, 0700), 0);
  AddPower("KT88", "42", "450", "800");
  testkit::Dialogs().answers = {"Yes", "Yes"};
  Close(2);
  auto seen = testkit::Dialogs().Messages();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].rfind("BIAS-Calculator - Tabelle:|Datei konnte nicht gespeichert werden!", 0), 0u);
  EXPECT_TRUE(g_file_test(kPowerFile, G_FILE_TEST_IS_DIR));
  Close(2);
  EXPECT_EQ(testkit::Dialogs().Messages().back(), "BIAS-Calculator - Tabelle:|Liste speichern?");  // asked again
}

TEST_F(TubeWindows, DeleteMoveChangeAndEncoding) {
  Send(5, 135);
  for (auto [f, t] : {std::pair{144, "µ-Röhre"}, {150, "0.9"}, {146, "1000"}, {148, "0.001"}, {152, "1"},
                      {154, "1"}}) gui::SetText(f, t);
  Send(5, 155);
  EXPECT_EQ(gui::CountItems(133), 2);  // µ 0.9 reads 0
  Send(5, 135);
  for (auto [f, t] : {std::pair{144, "µ-Röhre"}, {150, "1"}, {146, "1000"}, {148, "0.001"}, {152, "1"},
                      {154, "1"}}) gui::SetText(f, t);
  Send(5, 155);
  ASSERT_EQ(gui::CountItems(133), 3);
  // Change without a selection does nothing; moving the last row down does nothing.
  gui::SetState(133, -1);
  Send(5, 137);
  EXPECT_TRUE(gui::IsHidden(141));
  gui::SetState(133, 2);
  Send(5, 140);
  EXPECT_EQ(gui::GetItemText(133, 2, 1), "µ-Röhre");
  Send(5, 139);
  EXPECT_EQ(gui::GetItemText(133, 1, 1), "µ-Röhre");
  EXPECT_EQ(gui::GetItemText(133, 1, 0), "2");
  EXPECT_EQ(gui::GetItemText(133, 2, 0), "3");
  gui::SetState(133, 0);
  Send(5, 136);
  EXPECT_EQ(gui::GetItemText(133, 0, 1), "µ-Röhre");
  EXPECT_EQ(gui::GetItemText(133, 0, 0), "1");
  EXPECT_EQ(gui::GetItemText(133, 1, 0), "2");
  EXPECT_EQ(gui::GetComboItemText(67, 0), "µ-Röhre");
  // Change the selected row; the combo shows the new name.
  gui::SetState(133, 1);
  Send(5, 137);
  EXPECT_EQ(gui::GetText(155), "Change");
  gui::SetText(144, "Röhre ö");
  Send(5, 155);
  EXPECT_EQ(gui::GetComboItemText(67, 1), "Röhre ö");
  gui::SetState(67, 1);
  Send(3, 67, gui::ControlChange);
  EXPECT_EQ(gui::GetText(82), "17");  // µ of the changed row
  // Names survive save and reload.
  testkit::Dialogs().answers = {"Yes"};
  Close(5);
  for (int i = 0; i < 10; ++i) {
    Rebuild();
    testkit::Dialogs().answers = {"Yes"};
    gui::SetState(133, 0);
    Send(5, 140);  // a change, so the close saves again
    Close(5);
  }
  Rebuild();
  EXPECT_EQ(gui::GetItemText(133, 0, 1), "µ-Röhre");
  EXPECT_EQ(gui::GetItemText(133, 1, 1), "Röhre ö");
}

TEST_F(TubeWindows, MissingFileAndEmptyTable) {
  g_remove(kPreampFile);
  testkit::Dialogs().Clear();
  Rebuild();
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Tube Tools|File: '/Data/PreTubeData.csv' not found!"});
  EXPECT_EQ(gui::CountComboItems(67), 0);
  testkit::Dialogs().Clear();
  Calculate();
  EXPECT_EQ(gui::GetText(87), "");  // no tube: no result instead of nan, and a word why
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{"Tube Tools|Keine Röhre ausgewählt: die Röhrenliste ist leer!"});
  Send(3, 101);
  ASSERT_TRUE(gui::IsWindow(4));
  EXPECT_EQ(gui::ImagePixel(kImageDiagram, 61, 11), 0xE6E6E6u);
}

// A binary or cut table file: the rows the entry check refuses are named at load and left out; Calculate then
// computes with a loaded tube or says why it cannot.
TEST_F(TubeWindows, UnreadableRowsAreRefusedAtLoad) {
  struct Case {
    const char* name;
    std::string preamp;
    int rows;
    std::string message;
  } cases[] = {
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\n\x03\0>\0\x01\0\0\0\t\x10", 21), 0,
       "Tube Tools|File: '/Data/PreTubeData.csv' lines 1, 2 unreadable, not loaded!"},
      {"cut", std::string(kPreamp).substr(0, 40), 1,
       "Tube Tools|File: '/Data/PreTubeData.csv' line 2 unreadable, not loaded!"},
  };
  for (const Case& c : cases) {
    WriteFile(kPreampFile, c.preamp);
    testkit::Dialogs().Clear();
    Rebuild();
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(gui::CountItems(133), c.rows) << c.name;
    EXPECT_EQ(gui::CountComboItems(67), c.rows) << c.name;
    testkit::Dialogs().Clear();
    Calculate();
    if (c.rows > 0) {
      EXPECT_EQ(gui::GetText(87), "31.847") << c.name;
      EXPECT_TRUE(testkit::Dialogs().Messages().empty()) << c.name;
    } else {
      EXPECT_EQ(gui::GetText(87), "") << c.name;
      EXPECT_EQ(testkit::Dialogs().Messages().size(), 1u) << c.name;
    }
  }
}

// The diagram: every dot sits at the level of a direct complex evaluation.
TEST_F(TubeWindows, AboutWindowTakesReturnOnItsDefaultButtonOkay) {
  Send(0, 5);
  ASSERT_TRUE(gui::IsWindow(6));
  testkit::Settle(30);
  GtkWidget* okay = gui::Widget(159);
  EXPECT_TRUE(gtk_widget_has_default(okay));
  EXPECT_EQ(gui::GetActiveControl(), 159);
  ASSERT_TRUE(gtk_test_widget_send_key(okay, gui::kKeyReturn, static_cast<GdkModifierType>(0)));
  testkit::Drain(Handle);
  EXPECT_FALSE(gui::IsWindow(6));
}

TEST_F(TubeWindows, ResponseDiagramPixels) {
  gui::SetText(99, "4.7");
  gui::SetText(100, "470");
  Calculate();
  Send(3, 101);
  ASSERT_TRUE(gui::IsWindow(4));
  EXPECT_EQ(gui::GetWindowTitle(4), "Tube Preamp frequ. response");
  const auto f = ResponseFrequencies();
  std::vector<ResponsePoint> direct;
  for (double fr : f) {
    const double w = 2 * M_PI * fr;
    const std::complex<double> zk = 1.0 / (1.0 / 1500.0 + std::complex<double>(0, w * 4.7e-6));
    const std::complex<double> za = 1.0 / (1.0 / 100000.0 + std::complex<double>(0, w * 470e-12));
    direct.push_back({fr, 20 * std::log10(std::abs(100.0 * za / (62500.0 + za + 101.0 * zk)))});
  }
  const LevelAxis axis = ResponseAxis(direct);
  // Ten points off the grid lines and the frame, which are drawn over the curve.
  for (int k : {1, 3, 5, 7, 9, 13, 17, 23, 27, 33}) {
    const int x = static_cast<int>(std::nearbyint(ResponseX(f[k], 630) + 60));
    const int y = static_cast<int>(std::nearbyint(ResponseY(direct[k].dB, axis, 400)));
    EXPECT_EQ(gui::ImagePixel(kImageDiagram, x, y), 0xFFFF7Fu) << f[k];
  }
  EXPECT_EQ(gui::ImagePixel(kImageDiagram, 60, 200), 0x0000B9u);  // frame
  testkit::Dialogs().Clear();
  Send(4, 160, gui::ControlRightClick);
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"Tube Tools|Image copied to clipboard."});
}

// The cathode capacitance is read as a whole typed number: "4,7" draws what "4.7" draws, never its leading 4;
// other text is refused before the window opens.
TEST_F(TubeWindows, ResponseCapacitanceReadWhole) {
  Calculate();
  auto picture = [](const char* ck) {
    gui::SetText(99, ck);
    testkit::Dialogs().Clear();
    Send(3, 101);
    std::vector<uint32_t> pixels;
    if (!gui::IsWindow(4)) return pixels;
    for (int x = 60; x < 620; x += 4)
      for (int y = 10; y < 370; y += 2) pixels.push_back(gui::ImagePixel(kImageDiagram, x, y));
    gui::CloseWindow(4);
    return pixels;
  };
  const std::vector<uint32_t> dot47 = picture("4.7"), dot5 = picture("0.5");
  ASSERT_FALSE(dot47.empty());
  EXPECT_NE(picture("4"), dot47);
  const struct {
    const char* typed;
    const std::vector<uint32_t>* drawn;  // nullptr: refused
  } cases[] = {{"4,7", &dot47}, {" 4,70 ", &dot47}, {"0,5", &dot5}, {"1,5k", nullptr}, {"2k2", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<uint32_t> drawn = picture(c.typed);
    if (c.drawn) {
      EXPECT_TRUE(drawn == *c.drawn);
      EXPECT_TRUE(testkit::Dialogs().Messages().empty());
    } else {
      EXPECT_TRUE(drawn.empty());
      EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{"|Ungültige Zeichen im String!"});
    }
  }
}

}  // namespace
}  // namespace tubecalc
