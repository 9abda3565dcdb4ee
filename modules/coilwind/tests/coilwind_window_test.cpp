/*
 * Drives the coil calculator's windows in process. Each test fills fields or tables, sends an
 * event to HandleEvent and then compares field texts, rows, colours, focus and recorded messages.
 * The fixture writes tab-separated tables into a temporary folder and makes it the working
 * directory, because the data files are named relative to it. Widgets and the message recorder are
 * shared state, so the steps inside a test build on each other, and the recorder has to be cleared
 * before a later exact comparison of messages.
 */
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coilwind_calc.h"
#include "coilwind_tables.h"
#include "coilwind_window.h"
#include "gui.h"
#include "harness.h"
#include "valuetext_messages.h"

namespace {

using namespace coilwind;

// Recorded messages are compared as one string with a bar in it. The part before the bar is empty
// here and "KS", "toroidlist" or "bobbinlist" for others, so it has to be part of the expected
// text.
const std::string kInvalidMessage = "|Ungültige Zeichen im String!";

// Small tables: two RM cores, formers for RM8 and RM10, two wires.
const char* const kCores =
    "Kern\tAL\tWerkst.\tTol+\tTol-\tSpalt\tLoch\tH\xFClse\tNummer\n"
    "RM8\t250\tMZ20\t3\t3\t0.30\tja\tnein\tK-RM8-250\n"
    "rm10\t160\tMZ20\t3\t3\t0.76\tja\tnein\tK-RM10-160\n"
    "P14x8\t100\tMZ20\t3\t3\t0.30\tja\tja\tK-P14-100\n";
// The umlaut is a single Latin-1 byte, while the former table is later expected to show it as
// UTF-8. The literal is split after \xDC because the following "be" are hex digits too and would
// be read as part of the escape.
const char* const kFormers =
    "Kern\tA\tKammern\tPins\tLoch\tBemerkung\tNummer\n"
    "RM8\t30.5\t1\t12 THT\trund\tStandard\tW-RM8-1\n"
    "RM10\t44.0\t1\t12 THT\trund\tStandard\tW-RM10-1\n"
    "RM8\t25.9\t2\t12 THT\trund\t\xDC" "bertrager\tW-RM8-2\n";
// A row taken over supplies two values: G1 or G2, depending on the selected group, for the wire
// diameter, and Rnom for the resistance per metre.
const char* const kWires =
    "d\tG1\tG2\tRmin\tRnom\tRmax\n"
    "0.100\t0.117\t0.125\t2.0692\t2.1952\t2.3331\n"
    "0.200\t0.225\t0.238\t0.5327\t0.5488\t0.5657\n";

// A file that cannot be read gives the same empty string as an empty file. The length is passed
// on, so zero bytes in the content survive.
std::string ReadAll(const std::string& path) {
  gchar* c = nullptr;
  gsize n = 0;
  if (!g_file_get_contents(path.c_str(), &c, &n, nullptr)) return "";
  std::string s(c, n);
  g_free(c);
  return s;
}

// Gives each test its own folder, data files and freshly built main window, plus short helpers
// that stand in for the user's actions.
class CoilWindow : public ::testing::Test {
 protected:
  // The order counts: the working directory and the files are in place before the window is built.
  // A failed ASSERT leaves this method at once, and the test body is then not run.
  void SetUp() override {
    oldDir_ = g_get_current_dir();
    gchar* tmp = g_dir_make_tmp("coilwind-XXXXXX", nullptr);
    ASSERT_NE(tmp, nullptr);
    dir_ = tmp;
    g_free(tmp);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    WriteData(kCores, kFormers, kWires);
    tk::InstallValueTextMessages();
    LoadBoldFont();
    ASSERT_TRUE(BuildCoilWindow());
    // Cleared last, so a message raised during the setup does not count towards the test.
    testkit::Dialogs().Clear();
  }
  void TearDown() override {
    // The main window comes last, after the windows opened from it. The list is fixed, so it also
    // names windows that a given test never opened.
    for (int w : {kAboutWindow, kWireCalcWindow, kWireWindow, kFormerWindow, kCoreWindow, kMainWindow})
      gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
    // The process has to leave the temporary folder before it is removed, and the next test's
    // SetUp remembers whatever directory is current then.
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
    // g_rmdir removes only empty folders, hence files first, then Data, then the folder itself.
    for (const char* f : {kCoreFile, kFormerFile, kWireFile}) g_remove((dir_ + "/" + f).c_str());
    g_rmdir((dir_ + "/Data").c_str());
    g_rmdir(dir_.c_str());
  }
  // Replaces all three data files; a null text means that the file is to be missing. The texts are
  // written up to their terminating zero, so a table cannot contain a zero byte. A failed ASSERT
  // leaves only this helper, not the calling test.
  void WriteData(const char* cores, const char* formers, const char* wires) {
    // The result is ignored because a test may call this again while the folder already exists.
    g_mkdir((dir_ + "/Data").c_str(), 0755);
    const std::pair<const char*, const char*> files[] = {{kCoreFile, cores}, {kFormerFile, formers},
                                                         {kWireFile, wires}};
    for (const auto& [name, text] : files) {
      const std::string path = dir_ + "/" + name;
      if (text) {
        ASSERT_TRUE(g_file_set_contents(path.c_str(), text, -1, nullptr));
      } else {
        g_remove(path.c_str());
      }
    }
  }

  // Passes the event through the test kit to HandleEvent and hands back its answer, which matters
  // only where the main window is closed.
  static bool Send(int code, int window, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, window, object, subType);
  }
  // Only the event is sent and no pointer is moved, so a control's own state does not change. A
  // test that needs a new state, such as another group or tab, sets it first.
  static void Click(int window, int control) { Send(gui::ControlEvent, window, control, gui::ControlLeftClick); }
  static void Calculate() { Send(gui::MenuEvent, kMainWindow, kItemCalculate); }
  // The row is selected before the event because the event itself carries no row number. A row of
  // -1 stands for a double click with nothing selected.
  static void DoubleClickRow(int window, int list, int row) {
    gui::SetState(list, row);
    Send(gui::ControlEvent, window, list, gui::ControlLeftDoubleClick);
  }
  // The defaults for area and wire diameter are the window's start values, so a test on L, AL and
  // N always has valid winding data.
  static void Fill(const std::string& l, const std::string& al, const std::string& n, const std::string& a = "9.5",
                   const std::string& d = "0.11") {
    gui::SetText(kFieldL, l);
    gui::SetText(kFieldAL, al);
    gui::SetText(kFieldN, n);
    gui::SetText(kFieldArea, a);
    gui::SetText(kFieldWire, d);
  }
  // The order is L, AL, N, Nmax, fill, and the expected lists in the tests rely on it.
  static std::vector<std::string> Coil() {
    return {gui::GetText(kFieldL), gui::GetText(kFieldAL), gui::GetText(kFieldN), gui::GetText(kFieldNmax),
            gui::GetText(kFieldFill)};
  }
  static std::vector<std::string> Column(int list, int column) {
    std::vector<std::string> r;
    for (int k = 0; k < gui::CountItems(list); ++k) r.push_back(gui::GetItemText(list, k, column));
    return r;
  }
  // Reads the colour set on the widget itself, not the theme's. GDK channels have 16 bits; the
  // upper byte of each is packed as red, green, blue, so 0xFFFF, 0x8080, 0 becomes 0xFF8000.
  static uint32_t Background(int c) {
    GtkRcStyle* style = gtk_widget_get_modifier_style(gui::Widget(c));
    const GdkColor& col = style->base[GTK_STATE_NORMAL];
    return static_cast<uint32_t>((col.red >> 8) << 16 | (col.green >> 8) << 8 | (col.blue >> 8));
  }
  static std::vector<std::string> Messages() { return testkit::Dialogs().Messages(); }

  std::string oldDir_, dir_;
};

TEST_F(CoilWindow, MainWindowAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Core Inductor Calculation");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 400);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 370);
  // L and AL are preset, while N and both results stay empty until the first calculation.
  EXPECT_EQ(Coil(), (std::vector<std::string>{"149.9715m", "315n", "", "", ""}));
  EXPECT_EQ(gui::GetText(kFieldArea), "9.5");
  EXPECT_EQ(gui::GetText(kFieldWire), "0.11");
  EXPECT_TRUE(gui::IsDisabled(kSaveButton));
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);
  for (int c : {kClearL, kClearAL, kClearN, kClearArea, kClearWire, kCoreList, kFormerList, kWireList, kRoundTurns})
    EXPECT_TRUE(gui::IsControl(c)) << c;
  EXPECT_EQ(gui::ControlX(kFieldWire), 190);
  EXPECT_EQ(gui::ControlY(kWireCalcButton), 296);
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
}

TEST_F(CoilWindow, StatedCoilExamples) {
  // N is the root of L / AL: 149.9715m / 315n = 476100, whose root is 690. Nmax is A / d², 9.5 /
  // 0.0121 or about 785.124, and 690 of these are 87.884 percent.
  Calculate();
  EXPECT_EQ(Coil(), (std::vector<std::string>{"149.9715m", "315n", "690.000", "785.123966", "87.884"}));
  EXPECT_EQ(Background(kFieldNmax), kFitsBack);
  EXPECT_TRUE(Messages().empty());

  // Turns at or above Nmax colour the estimate orange.
  Fill("0", "1µ", "1000", "10", "0.1");
  // L = N² * AL = 1000² * 1µ = 1. Nmax is 10 / 0.01 = 1000, exactly the turns entered, so this is
  // the lowest value that counts as overfull.
  Click(kMainWindow, kCalculateButton);
  EXPECT_EQ(Coil(), (std::vector<std::string>{"1", "1µ", "1000.000", "1k", "100.000"}));
  EXPECT_EQ(Background(kFieldNmax), kOverfullBack);

  // Rounding N empties L and computes it again from the rounded N.
  Fill("149.9715m", "315n", "690.5");
  // 690.5 becomes 691, and 691² * 315n gives 150.406515m. The old L must not survive, since it
  // belongs to 690 turns.
  Click(kMainWindow, kRoundTurns);
  EXPECT_EQ(Coil(), (std::vector<std::string>{"150.406515m", "315n", "691.000", "785.123966", "88.012"}));
}

TEST_F(CoilWindow, MessagesLeaveResultsAlone) {
  struct Case {
    std::vector<std::string> fields;  // L, AL, N, A, d
    std::string message;
    std::vector<std::string> after;   // L, AL, N as written back
  };
  // In turn: all three coil values given so nothing is left to compute, only one given, and the
  // wire diameter missing. L, AL and N are written back in normal form even though a message
  // appears.
  const Case cases[] = {
      {{"1m", "100n", "100", "9.5", "0.11"}, "|Zu berechnendes Feld auf unter 'Spulendaten' auf '0' setzen!",
       {"1m", "100n", "100.000"}},
      {{"1m", "", "", "9.5", "0.11"}, "|Mindestens 2 Felder unter 'Spulendaten' müssen belegt sein!",
       {"1m", "0", "0.000"}},
      {{"149.9715m", "315n", "", "9.5", ""}, "|Beide Felder der 'Wicklungsdaten' müssen belegt sein!",
       {"149.9715m", "315n", "0.000"}},
  };
  for (const Case& c : cases) {
    testkit::Dialogs().Clear();
    // "keep" can never be a result, so finding it afterwards shows that the calculation did not
    // touch the two result fields.
    gui::SetText(kFieldNmax, "keep");
    gui::SetText(kFieldFill, "keep");
    Fill(c.fields[0], c.fields[1], c.fields[2], c.fields[3], c.fields[4]);
    Calculate();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(Coil(), (std::vector<std::string>{c.after[0], c.after[1], c.after[2], "keep", "keep"}));
  }
}

TEST_F(CoilWindow, OddInputInTheFields) {
  // Unit letters alone read as empty without a message.
  Fill("Hz", "315n", "kk");
  Calculate();
  EXPECT_EQ(Messages(), std::vector<std::string>{"|Mindestens 2 Felder unter 'Spulendaten' müssen belegt sein!"});
  EXPECT_EQ(gui::GetText(kFieldL), "");
  EXPECT_EQ(gui::GetText(kFieldAL), "315n");

  // A "-" is read only as an exponent's sign; any other is refused and the field counts as empty.
  for (const char* refused : {"-3.15m", "10-3", "1.2.3"}) {
    testkit::Dialogs().Clear();
    // The refused L counts as empty, so it is computed from the other two: 100² * 315n = 3.15m.
    // The field therefore ends up with a result although a message was shown.
    Fill(refused, "315n", "100");
    Calculate();
    EXPECT_EQ(Messages(), std::vector<std::string>{kInvalidMessage}) << refused;
    EXPECT_EQ(gui::GetText(kFieldL), "3.15m") << refused;
    EXPECT_EQ(gui::GetActiveControl(), kFieldL) << refused;
  }
  testkit::Dialogs().Clear();
  // The minus after "e" belongs to the exponent and is accepted. With one turn L equals AL, so
  // both fields show the same text.
  Fill("", "1.6e-22", "1");
  Calculate();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(gui::GetText(kFieldAL), "1.6e-22");
  EXPECT_EQ(gui::GetText(kFieldL), "1.6e-22");

  // A result beyond the range of numbers is refused as a whole.
  testkit::Dialogs().Clear();
  // 200 nines are about 1e200, and their square of 1e400 is beyond the largest double of about
  // 1.8e308.
  Fill("", "1T", std::string(200, '9'));
  Calculate();
  EXPECT_EQ(Messages(), std::vector<std::string>{"KS|" + std::string(kOutOfRange)});
  EXPECT_EQ(gui::GetText(kFieldL), "0");

  // The two arrays are paired by index: each clear button has to empty the field at the same
  // place.
  const int clears[] = {kClearL, kClearAL, kClearN, kClearArea, kClearWire};
  const int fields[] = {kFieldL, kFieldAL, kFieldN, kFieldArea, kFieldWire};
  for (int k = 0; k < 5; ++k) {
    gui::SetText(fields[k], "1");
    Click(kMainWindow, clears[k]);
    EXPECT_EQ(gui::GetText(fields[k]), "") << k;
  }
}

// A cell pasted from a spreadsheet ends in a line break: in every field it computes as the bare value does (and
// L, AL and N show it as they show the bare value). Inner blanks and other trailing junk stay refused.
TEST_F(CoilWindow, PastedCellsComputeAsTheirValue) {
  // L, AL, N, A, d with the field under test as "%": two of L, AL and N filled.
  const std::vector<std::string> layouts[] = {
      {"%", "315n", "", "9.5", "0.11"},    {"149.9715m", "%", "", "9.5", "0.11"}, {"", "315n", "%", "9.5", "0.11"},
      {"149.9715m", "315n", "", "%", "0.11"}, {"149.9715m", "315n", "", "9.5", "%"},
  };
  // Pairs of a pasted text and the bare value it has to equal. They cover a line feed, a blank
  // before it, carriage return with line feed, and the two-byte µ in front of the break.
  const std::pair<const char*, const char*> texts[] = {
      {"4k7\n", "4k7"}, {"680 \n", "680"}, {"160n\r\n", "160n"}, {"2.5µ\n", "2.5µ"}};
  // Puts the text in place of "%", calculates, and returns the five coil fields followed by the
  // messages. Comparing two such lists therefore compares results and messages at once.
  const auto run = [&](const std::vector<std::string>& layout, const std::string& text) {
    std::vector<std::string> f = layout;
    for (std::string& v : f) if (v == "%") v = text;
    testkit::Dialogs().Clear();
    Fill(f[0], f[1], f[2], f[3], f[4]);
    Calculate();
    std::vector<std::string> seen = Coil();
    for (const std::string& m : Messages()) seen.push_back(m);
    return seen;
  };
  for (size_t k = 0; k < std::size(layouts); ++k) {
    for (const auto& [pasted, bare] : texts) {
      SCOPED_TRACE(std::to_string(k) + " " + bare);
      const std::vector<std::string> want = run(layouts[k], bare);
      // Without this check the comparison below would also hold if the bare value and the pasted
      // one were both refused.
      EXPECT_EQ(std::count(want.begin(), want.end(), kInvalidMessage), 0);
      EXPECT_EQ(run(layouts[k], pasted), want);
    }
  }

  for (const char* refused : {"1 0\n", "10)\n", "315n;\r\n"}) {
    testkit::Dialogs().Clear();
    // The refused AL counts as empty and N is empty as well, so L alone is left. That is why the
    // second message follows the first.
    Fill("149.9715m", refused, "");
    Calculate();
    EXPECT_EQ(Messages(), (std::vector<std::string>{kInvalidMessage,
                                                     "|Mindestens 2 Felder unter 'Spulendaten' müssen belegt sein!"}))
        << refused;
  }
}

TEST_F(CoilWindow, WireCalculationOfBothFormers) {
  BuildWireCalcWindow();
  EXPECT_EQ(gui::GetWindowTitle(kWireCalcWindow), "Wire Calculation");
  EXPECT_TRUE(gui::IsDisabled(kWireSaveButton));
  // The mean turn is π times the mean of both diameters, π * 7.5 = 23.562 mm. With 551 turns this
  // makes 12.983 m, and at 2.687 ohms per metre 34.884 ohms.
  Send(gui::MenuEvent, kWireCalcWindow, kItemCalculate);
  EXPECT_EQ(gui::GetText(kMeanTurn), "23.562");
  EXPECT_EQ(gui::GetText(kWireLength), "12.983");
  EXPECT_EQ(gui::GetText(kResistance), "34.884");

  gui::SetState(kFormerTabs, 1);
  // Setting the tab's state does not reach the handler, so the change event is sent separately. It
  // empties the three results, which belonged to the other former shape.
  Send(gui::ControlEvent, kWireCalcWindow, kFormerTabs, gui::ControlChange);
  EXPECT_EQ(gui::GetText(kMeanTurn), "");
  EXPECT_EQ(gui::GetText(kWireLength), "");
  EXPECT_EQ(gui::GetText(kResistance), "");
  Click(kWireCalcWindow, kWireCalculateButton);
  EXPECT_EQ(gui::GetText(kMeanTurn), "20.900");
  EXPECT_EQ(gui::GetText(kWireLength), "11.516");

  // The turns are refused before anything is written, so the length of the previous calculation
  // stays in its field.
  gui::SetText(kTurns, "-5");
  Click(kWireCalcWindow, kWireCalculateButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"KS|" + std::string(kNegativeWireValue)});
  EXPECT_EQ(gui::GetText(kWireLength), "11.516");

  // A decimal comma counts; a negative size, or a text that is not wholly a number, is refused with its message
  // and the field focused; nothing is written.
  gui::SetState(kFormerTabs, 0);
  Send(gui::ControlEvent, kWireCalcWindow, kFormerTabs, gui::ControlChange);
  gui::SetText(kTurns, "1000");
  gui::SetText(kOhmPerMetre, "1");
  // The comma is read as a point: the mean diameter is (6.5 + 9) / 2 = 7.75 mm, one turn is 24.347
  // mm, and 1000 turns are 24.347 m.
  gui::SetText(kInnerDiameter, "6,5");
  Click(kWireCalcWindow, kWireCalculateButton);
  EXPECT_EQ(gui::GetText(kWireLength), "24.347");
  struct Refused { int field; const char* text; std::string message; };
  for (const Refused& r : {Refused{kInnerDiameter, "-6", "KS|" + std::string(kNegativeWireValue)},
                           Refused{kTurns, "1k", kInvalidMessage}, Refused{kOuterDiameter, "9,0 mm", kInvalidMessage}}) {
    testkit::Dialogs().Clear();
    gui::SetText(r.field, r.text);
    Click(kWireCalcWindow, kWireCalculateButton);
    EXPECT_EQ(Messages(), std::vector<std::string>{r.message}) << r.text;
    // The focus is asked of GTK for this window, because the main window is open beside it.
    EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(gui::WindowWidget(kWireCalcWindow))), gui::Widget(r.field)) << r.text;
    EXPECT_EQ(gui::GetText(kWireLength), "24.347") << r.text;
    // Puts the valid text back, so the next case is refused for its own field and not for this
    // one.
    gui::SetText(r.field, r.field == kTurns ? "1000" : r.field == kInnerDiameter ? "6,5" : "9.0");
  }

  Click(kWireCalcWindow, kWireCloseButton);
  EXPECT_FALSE(gui::IsWindow(kWireCalcWindow));
}

// A result longer than the field was sized for is drawn smaller until it fits; a short one afterwards at the size
// the field was built with again.
TEST_F(CoilWindow, WireResultsFitTheirFields) {
  BuildWireCalcWindow();
  testkit::Settle(30);
  // The font size before any result is the measure for the cases below. It is taken from the style
  // in effect, where a later shrinking shows up too.
  const int sized = pango_font_description_get_size(gtk_widget_get_style(gui::Widget(kResistance))->font_desc);
  // The order long, short, long checks both directions: the font shrinks, returns to its built
  // size, and shrinks again. The first case is 9000000 turns of 23.562 mm at 95 ohms per metre.
  const struct { const char* ohmPerMetre; const char* turns; const char* resistance; bool smaller; } cases[] = {
      {"95", "9000000", "20145462.891", true},
      {"2.687", "551", "34.884", false},
      {"1000", "99999999", "2356194466.630", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resistance);
    gui::SetText(kOhmPerMetre, c.ohmPerMetre);
    gui::SetText(kTurns, c.turns);
    Send(gui::MenuEvent, kWireCalcWindow, kItemCalculate);
    ASSERT_EQ(gui::GetText(kResistance), c.resistance);
    testkit::Settle(10);
    for (int field : {kMeanTurn, kWireLength, kResistance}) {
      GtkWidget* e = gui::Widget(field);
      int w, h;
      pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(e)), &w, &h);
      // The laid-out text is measured in pixels against the room inside the field, so the check
      // holds whatever font size was chosen.
      EXPECT_LE(w, gui::FieldTextRoom(e)) << gui::GetText(field);
    }
    const int size = pango_font_description_get_size(gtk_widget_get_style(gui::Widget(kResistance))->font_desc);
    EXPECT_EQ(size < sized, c.smaller);
  }
}

TEST_F(CoilWindow, CoreTakenOverFiltersTheFormers) {
  Click(kMainWindow, kCoreList);
  ASSERT_TRUE(gui::IsWindow(kCoreWindow));
  EXPECT_EQ(gui::GetWindowTitle(kCoreWindow), "L-Core / Spulenkern Data");
  EXPECT_EQ(gui::CountColumns(kCoreTable), 9);
  EXPECT_EQ(Column(kCoreTable, 0), (std::vector<std::string>{"RM8", "rm10", "P14x8"}));
  EXPECT_EQ(gui::GetItemText(kCoreTable, 2, 7), "ja");

  // rm finds RM8 and rm10; a text that matches nothing keeps the rows; an empty field shows all again.
  gui::SetText(kCoreFindName, "rm");
  Click(kCoreWindow, kCoreNameButton);
  EXPECT_EQ(Column(kCoreTable, 0), (std::vector<std::string>{"RM8", "rm10"}));
  gui::SetText(kCoreFindAL, "999");
  // Return arrives as one menu event for the whole window, so the focused search field decides
  // which search runs.
  gui::SetActiveControl(kCoreFindAL);
  Send(gui::MenuEvent, kCoreWindow, kItemCalculate);
  EXPECT_EQ(Column(kCoreTable, 0), (std::vector<std::string>{"RM8", "rm10"}));
  gui::SetText(kCoreFindAL, "16");
  Click(kCoreWindow, kCoreALButton);
  EXPECT_EQ(Column(kCoreTable, 0), (std::vector<std::string>{"rm10"}));
  gui::SetText(kCoreFindName, "");
  gui::SetActiveControl(kCoreFindName);
  Send(gui::MenuEvent, kCoreWindow, kItemCalculate);
  EXPECT_EQ(Column(kCoreTable, 0), (std::vector<std::string>{"RM8", "rm10", "P14x8"}));

  // The table holds 250 without a unit, and the takeover adds the "n" for nanohenry.
  DoubleClickRow(kCoreWindow, kCoreTable, 0);
  EXPECT_FALSE(gui::IsWindow(kCoreWindow));
  EXPECT_EQ(gui::GetText(kFieldAL), "250n");

  // The former table opens filtered by the core taken; the core table shows the name unfiltered.
  Click(kMainWindow, kFormerList);
  EXPECT_EQ(gui::GetText(kFormerFindName), "RM8");
  // These are the areas of the two RM8 rows; the RM10 former with 44.0 is filtered out.
  EXPECT_EQ(Column(kFormerTable, 1), (std::vector<std::string>{"30.5", "25.9"}));
  EXPECT_EQ(gui::GetItemText(kFormerTable, 1, 5), "Übertrager");
  // Row 1 counts within the filtered rows, so it is the third data line of the file with 25.9, not
  // the second with 44.0.
  DoubleClickRow(kFormerWindow, kFormerTable, 1);
  EXPECT_FALSE(gui::IsWindow(kFormerWindow));
  EXPECT_EQ(gui::GetText(kFieldArea), "25.9");
  Click(kMainWindow, kCoreList);
  EXPECT_EQ(gui::GetText(kCoreFindName), "RM8");
  EXPECT_EQ(gui::CountItems(kCoreTable), 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CoilWindow, WireTakenOverByGroupAndIntoTheWireCalculation) {
  Click(kMainWindow, kWireList);
  ASSERT_TRUE(gui::IsWindow(kWireWindow));
  EXPECT_EQ(gui::CountItems(kWireTable), 2);
  EXPECT_EQ(gui::GetState(kGroup1), 1);
  // The state is set before the event, since the event alone does not switch the group.
  gui::SetState(kGroup2, 1);
  Send(gui::ControlEvent, kWireWindow, kGroup2);
  DoubleClickRow(kWireWindow, kWireTable, 1);
  EXPECT_FALSE(gui::IsWindow(kWireWindow));
  EXPECT_EQ(gui::GetText(kFieldWire), "0.238");

  // Calculating first fills N, which the wire calculation then takes over as its turns along with
  // the resistance of the wire chosen before.
  Calculate();
  Click(kMainWindow, kWireCalcButton);
  EXPECT_EQ(gui::GetText(kOhmPerMetre), "0.5488");
  EXPECT_EQ(gui::GetText(kTurns), "690.000");

  // From the wire calculation the table fills only the resistance per metre.
  Click(kWireCalcWindow, kWireTableButton);
  // The same table serves two callers, and the takeover depends on which window opened it. The
  // main window's diameter has to stay at 0.238.
  DoubleClickRow(kWireWindow, kWireTable, 0);
  EXPECT_EQ(gui::GetText(kOhmPerMetre), "2.1952");
  EXPECT_EQ(gui::GetText(kFieldWire), "0.238");
  // A double click without a selected row takes nothing.
  Click(kWireCalcWindow, kWireTableButton);
  DoubleClickRow(kWireWindow, kWireTable, -1);
  EXPECT_TRUE(gui::IsWindow(kWireWindow));
}

TEST_F(CoilWindow, MissingAndOddDataFiles) {
  // Files missing in the Data folder: the tables say so and nothing is created in the folder.
  WriteData(nullptr, "header only\n", nullptr);
  Click(kMainWindow, kCoreList);
  EXPECT_TRUE(gui::IsWindow(kCoreWindow));
  EXPECT_EQ(gui::CountItems(kCoreTable), 0);
  // The first line counts as the header, so a file with nothing else gives an empty table and no
  // message.
  Click(kMainWindow, kFormerList);
  EXPECT_EQ(gui::CountItems(kFormerTable), 0);
  Click(kMainWindow, kWireList);
  EXPECT_EQ(gui::CountItems(kWireTable), 0);
  // Only the core table reports its missing file; the missing wire file just leaves its table
  // empty.
  EXPECT_EQ(Messages(), std::vector<std::string>{"toroidlist|Datenverzeichnis wurde nicht gefunden!"});
  // Opening a table must not create the file it looked for.
  EXPECT_FALSE(g_file_test(kCoreFile, G_FILE_TEST_EXISTS));
  EXPECT_FALSE(g_file_test(kWireFile, G_FILE_TEST_EXISTS));

  // Short, empty and binary lines give rows of what is there.
  WriteData("h\n\n\xFF\x01\t\t\t\t\t\t\t\t\t\t\tx\nRM6\r\n", kFormers, kWires);
  Click(kMainWindow, kCoreList);
  // The first line is skipped as header, the empty line stays as an empty row, byte 0xFF appears
  // as U+00FF, and the carriage return after RM6 is gone. The final line break adds no further
  // row.
  EXPECT_EQ(Column(kCoreTable, 0), (std::vector<std::string>{"", "\u00FF\x01", "RM6"}));
  DoubleClickRow(kCoreWindow, kCoreTable, 2);
  // The row has no AL column, so only the added unit letter arrives. The calculation reads that as
  // empty and writes 0.
  EXPECT_EQ(gui::GetText(kFieldAL), "n");
  Calculate();
  EXPECT_EQ(gui::GetText(kFieldAL), "0");

  // No Data folder at all: both messages, empty tables, the program goes on.
  testkit::Dialogs().Clear();
  // The files have to go first, because the folder can only be removed when it is empty.
  WriteData(nullptr, nullptr, nullptr);
  g_rmdir("Data");
  Click(kMainWindow, kCoreList);
  Click(kMainWindow, kFormerList);
  Click(kMainWindow, kWireList);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"toroidlist|Datenverzeichnis wurde nicht gefunden!",
                                                  "bobbinlist|Datenverzeichnis wurde nicht gefunden!"}));
  EXPECT_TRUE(gui::IsWindow(kWireWindow));
}

TEST_F(CoilWindow, ReadOnlyDataFolder) {
  g_chmod(kCoreFile, 0444);
  // Without write permission on the folder no file can be created, renamed or deleted in it, so
  // the table has to be read without any side file.
  g_chmod("Data", 0555);
  const std::string before = ReadAll(kCoreFile);
  Click(kMainWindow, kCoreList);
  EXPECT_EQ(gui::CountItems(kCoreTable), 3);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ReadAll(kCoreFile), before);
  // Restored before TearDown, which otherwise could not delete the files.
  g_chmod("Data", 0755);
}

TEST_F(CoilWindow, AboutAndClose) {
  Click(kMainWindow, kAboutPicture);
  ASSERT_TRUE(gui::IsWindow(kAboutWindow));
  EXPECT_NE(gui::GetText(kAboutFirst).find("Ohmix-Modul: KS"), std::string::npos);
  Click(kAboutWindow, kAboutOkay);
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  Click(kMainWindow, kCoreList);
  // A close event concerns the window as a whole, so -1 is passed in place of a control.
  Send(gui::CloseEvent, kCoreWindow, -1);
  EXPECT_FALSE(gui::IsWindow(kCoreWindow));
  EXPECT_TRUE(gui::IsWindow(kMainWindow));
  // The close button and the window's own close box have to give the same answer, false.
  EXPECT_FALSE(Send(gui::ControlEvent, kMainWindow, kCloseButton));
  EXPECT_FALSE(Send(gui::CloseEvent, kMainWindow, -1));
}

}  // namespace
