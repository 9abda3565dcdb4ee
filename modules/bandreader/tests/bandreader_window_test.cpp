/*
 * Each test builds the real window in the test process, acts on it and reads the outcome back from
 * the widgets. An action first puts a control into the state a user would leave it in, then posts
 * the matching event, which testkit::Drain runs through HandleEvent. Results are read as field
 * texts, as pixels of the ring images and as titles and visibility of the table columns. Message
 * boxes are recorded by testkit::Dialogs, which also gives the answers preset in it. The
 * table-driven tests call TearDown and SetUp before each case, so that every case starts from 4700
 * with 4 rings.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "bandreader_window.h"
#include "gui.h"
#include "harness.h"
#include "valuetext_messages.h"

namespace {

using namespace bandreader;

using Fields = std::map<int, std::string>;
// Shown() reads this whole set, so the start test also fails if a label that should be empty holds
// text.
const std::vector<int> kShown = {kFieldValue, kFieldUnit, kLabelSmd, kLabelTolerance, kLabelLower, kLabelUpper,
                                 kLabelSeries};

// The fixture has no members of its own: window, texts and recorded dialogs live in gui and
// testkit. That is why the helpers are static and why a case can be reset by calling TearDown and
// SetUp by hand.
class ColourWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::InstallValueTextMessages();
    ASSERT_TRUE(BuildColorCodeWindow());
    testkit::Settle(10);
    // Recorded dialogs are dropped last, so a test counts only the messages of its own actions and
    // not those of an earlier case.
    testkit::Dialogs().Clear();
  }
  void TearDown() override {
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    // The queue is flushed after the windows are closed and settled, so that no leftover event
    // reaches the window of the next case.
    gui::FlushEvents();
  }
  static bool Send(const gui::Event& e) {
    gui::PostEvent(e);
    return testkit::Drain(HandleEvent);
  }
  // Types into field 3 and presses Return there.
  static void Enter(const std::string& text) {
    gui::SetText(kFieldValue, text);
    // The focus is moved and settled before the menu event, since a real Return comes from the
    // field that has the focus.
    gui::SetActiveControl(kFieldValue);
    testkit::Settle(10);
    Send(gui::Event{gui::MenuEvent, kMainWindow, kItemCalculate, 0, 0});
  }
  static void UserSwitch(int rings) {
    // Index 0 of the control stands for 4 rings and index 1 for 5. The new state has to be in
    // place before the change event, which itself carries no value.
    gui::SetState(kRingCount, rings == 5 ? 1 : 0);
    Send(gui::Event{gui::ControlEvent, kMainWindow, kRingCount, gui::ControlChange, 0});
  }
  // Row and column count from 0. The click event names no cell, so the tree cursor must be on the
  // wanted cell before the event is sent. The path stays the caller's after
  // gtk_tree_view_set_cursor and is freed here.
  static void ClickCell(int row, int column) {
    GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kColourTable));
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_set_cursor(tv, path, gtk_tree_view_get_column(tv, column), FALSE);
    gtk_tree_path_free(path);
    Send(gui::Event{gui::ControlEvent, kMainWindow, kColourTable, gui::ControlLeftClick, 0});
  }
  static Fields Shown() {
    Fields f;
    for (int c : kShown) f[c] = gui::GetText(c);
    return f;
  }
  // The colour of a ring image (control 11 to 15).
  static uint32_t RingColour(int control) { return gui::ImagePixel(kImageRing1 + control - kRing1, 5, 20); }
  // GTK keeps ownership of the title; the returned string is a copy and stays valid when a ring
  // switch renames the column.
  static std::string ColumnTitle(int column) {
    return gtk_tree_view_column_get_title(gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(kColourTable)), column));
  }
  static bool ColumnVisible(int column) {
    return gtk_tree_view_column_get_visible(gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(kColourTable)), column));
  }
  static std::vector<std::string> Messages() { return testkit::Dialogs().Messages(); }
};

// With 4 rings the control of ring 1 is hidden and rings 2 to 5 carry the value: yellow 4, violet
// 7, red x 100, brown 1 %. So 47 x 100 gives 4700 and the SMD code 472, which is 47 followed by
// two zeros.
TEST_F(ColourWindow, StartsWithFourPointSevenKiloOhmOnePercent) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Resistor color-codes");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 350);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 455);
  EXPECT_EQ(Shown(), (Fields{{kFieldValue, "4700"}, {kFieldUnit, "4.7k"}, {kLabelSmd, "472"},
                             {kLabelTolerance, "1%"}, {kLabelLower, ""}, {kLabelUpper, ""}, {kLabelSeries, ""}}));
  EXPECT_EQ(gui::GetState(kRingCount), 0);
  EXPECT_EQ(RingColour(kRing2), 0xFFFF00u);
  EXPECT_EQ(RingColour(kRing3), 0xA146FFu);
  EXPECT_EQ(RingColour(kRing4), 0xFF0000u);
  EXPECT_EQ(RingColour(kRing5), 0x8C6300u);
  EXPECT_EQ(gui::ImageHeight(kImageRing1 + 4), 59);
  EXPECT_TRUE(gui::IsHidden(kRing1));
  // Column 1 belongs to the ring that only 5-ring resistors have. While it is hidden, the titles
  // move on by one, so column 2 is called "Ring 1".
  EXPECT_FALSE(ColumnVisible(1));
  EXPECT_EQ(ColumnTitle(2), "Ring 1");
  EXPECT_EQ(ColumnTitle(3), "Ring 2");
  EXPECT_EQ(gui::CountColumns(kColourTable), 7);
  EXPECT_EQ(gui::CountItems(kColourTable), 10);
  EXPECT_EQ(gui::GetItemText(kColourTable, 8, 4), "0.1");
  EXPECT_EQ(gui::GetItemText(kColourTable, 7, 6), "± 5");
  GtkTreeViewColumn* mult = gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(kColourTable)), 4);
  EXPECT_FALSE(gtk_tree_view_column_get_resizable(mult));
  EXPECT_EQ(gtk_tree_view_column_get_sizing(mult), GTK_TREE_VIEW_COLUMN_FIXED);
  struct Place { int c, x, y, w, h; };
  for (const Place& p : std::vector<Place>{{kRingCount, 5, 18, 85, 30}, {kFieldValue, 115, 20, 85, 26},
                                           {kRing3, 113, 86, 12, 49}, {kRing5, 163, 81, 12, 59},
                                           {kLabelSmd, 229, 100, 50, 22}, {kTableButton, 300, 130, 45, 18},
                                           {kColourTable, 5, 150, 340, 300}}) {
    SCOPED_TRACE(p.c);
    EXPECT_EQ(gui::ControlX(p.c), p.x);
    EXPECT_EQ(gui::ControlY(p.c), p.y);
    EXPECT_EQ(gui::ControlWidth(p.c), p.w);
    EXPECT_EQ(gui::ControlHeight(p.c), p.h);
  }
}

// The start tolerance of 1 % stays in force, so 4.7 gives the limits 4.653 and 4.747. The
// multiplier follows from the number of digits: with 4 rings 0.47 is 47 x 0.01 (silver) and 4.7 is
// 47 x 0.1 (gold); with 5 rings 1000000000 is 100 x 10^7 (violet), hence the code 1007.
TEST_F(ColourWindow, TypedValuesGiveTheirRings) {
  // The map lists only the fields a case is about; a field left out is not checked.
  struct Case { const char* text; int rings; Fields shown; uint32_t multColour; };
  for (const Case& k : std::vector<Case>{
           {"4,7", 4, {{kFieldValue, "4.7"}, {kFieldUnit, "4.7"}, {kLabelSmd, "4R7"}, {kLabelLower, "≥4.653"},
                       {kLabelUpper, "≤4.747"}, {kLabelSeries, " E6 E12 E24 E192"}}, 0xDCDC00},
           {"0.47", 4, {{kFieldValue, ".47"}, {kFieldUnit, "470m"}, {kLabelSmd, "R47"}}, 0xDCDCDC},
           {"4.75", 5, {{kFieldValue, "4.75"}, {kLabelSmd, "4R75"}}, 0xDCDCDC},
           {"100", 5, {{kFieldValue, "100"}, {kFieldUnit, "100"}, {kLabelSmd, "1000"}}, 0x000000},
           {"1000000000", 5, {{kFieldValue, "1000000000"}, {kFieldUnit, "1G"}, {kLabelSmd, "1007"}}, 0xA146FF},
           {"4700", 5, {{kFieldValue, "4700"}, {kLabelLower, "≥4.653k"}, {kLabelUpper, "≤4.747k"},
                        {kLabelSeries, " E6 E12 E24 E192"}}, 0x8C6300},
           {"4750", 5, {{kFieldValue, "4750"}, {kLabelSmd, "4751"}, {kLabelSeries, " E96 E192"}}, 0x8C6300},
           {"4800", 5, {{kLabelSeries, "-"}}, 0x8C6300}}) {
    SCOPED_TRACE(k.text);
    TearDown();
    SetUp();
    // The ring count is switched before the value is typed, because it decides how many digits
    // fit: 4.75 needs three digit rings.
    if (k.rings == 5) UserSwitch(5);
    Enter(k.text);
    EXPECT_TRUE(Messages().empty());
    for (const auto& [c, text] : k.shown) EXPECT_EQ(gui::GetText(c), text) << c;
    EXPECT_EQ(RingColour(kRing4), k.multColour);
  }
}

// The cases sit just past what the rings can show: 0.047 would need 47 x 0.001, below the silver
// multiplier, and 4705 and 4751 have four significant digits. A refusal must leave the rings and
// the labels as they were.
TEST_F(ColourWindow, RefusedValuesChangeNothing) {
  struct Case { const char* text; int rings; std::string message; };
  for (const Case& k : std::vector<Case>{
           {"0.047", 4, "Eingegebener Wert ungültig!\nEvtl. zu klein für Anzahl Ringe!"},
           {"10000000000", 5, "Eingegebener Wert zu hoch!"},
           {"4k7", 4, "Ungültige Zeichen im eingegebenen Wert!\nNur Zahlen und Komma/Punkt erlaubt!"},
           {"4705", 4, "Eingegebener Wert mit 4 Ringen nicht darstellbar!"},
           {"4751", 5, "Eingegebener Wert mit 5 Ringen nicht darstellbar!"},
           {"", 4, "Eingegebener Wert ungültig!"}}) {
    SCOPED_TRACE(k.text);
    TearDown();
    SetUp();
    if (k.rings == 5) UserSwitch(5);
    // The ring and the SMD text are noted after the switch, since going to 5 rings alone turns the
    // code 472 into 4701.
    const uint32_t ring2 = RingColour(kRing2);
    const std::string smd = gui::GetText(kLabelSmd);
    Enter(k.text);
    EXPECT_EQ(Messages(), std::vector<std::string>{"|" + k.message});
    EXPECT_EQ(gui::GetText(kLabelSmd), smd);
    EXPECT_EQ(RingColour(kRing2), ring2);
    EXPECT_EQ(gui::GetText(kLabelSeries), "");
  }
}

// 475 has one digit too many for 4 rings but fits 5, so the program asks instead of refusing. "No"
// must leave everything as it was; "Yes" must switch the ring count and then show the value.
TEST_F(ColourWindow, ThirdDigitAsksForFiveRings) {
  // The answer has to be preset before Enter, because the dialog is answered while the event is
  // being handled.
  testkit::Dialogs().answers = {"No"};
  Enter("475");
  ASSERT_EQ(testkit::Dialogs().seen.size(), 1u);
  EXPECT_EQ(testkit::Dialogs().seen[0].text, "Eingegebener Wert mit 4 Ringen nicht darstellbar!\nMit 5 Ringen darstellen?");
  EXPECT_EQ(testkit::Dialogs().seen[0].buttons.size(), 2u);
  EXPECT_EQ(gui::GetState(kRingCount), 0);
  EXPECT_EQ(gui::GetText(kLabelSmd), "472");

  testkit::Dialogs().Clear();
  testkit::Dialogs().answers = {"Yes"};
  Enter("475");
  EXPECT_EQ(gui::GetState(kRingCount), 1);
  // The control and the ring data must agree after a switch the program made itself.
  EXPECT_EQ(Rings().ringCount, 5);
  EXPECT_EQ(gui::GetText(kFieldValue), "475");
  // 475 x 1: three digits and no zero give 4750, with black as the multiplier.
  EXPECT_EQ(gui::GetText(kLabelSmd), "4750");
  EXPECT_EQ(RingColour(kRing1), 0xFFFF00u);
  EXPECT_EQ(RingColour(kRing2), 0xA146FFu);
  EXPECT_EQ(RingColour(kRing3), 0x00FF00u);
  EXPECT_EQ(RingColour(kRing4), 0x000000u);
  EXPECT_FALSE(gui::IsHidden(kRing1));
  EXPECT_TRUE(ColumnVisible(1));
  EXPECT_EQ(ColumnTitle(2), "Ring 2");
}

TEST_F(ColourWindow, TableClicksSetTheRings) {
  ClickCell(0, 2);  // black first ring with 4 rings: nothing
  EXPECT_EQ(gui::GetText(kLabelSmd), "472");
  ClickCell(3, 5);  // orange has no tolerance
  EXPECT_EQ(gui::GetText(kLabelTolerance), "1%");
  ClickCell(1, 6);
  EXPECT_EQ(gui::GetText(kFieldValue), "4700");

  // Each click changes one ring of 47 x 100: brown makes the first digit 1, black the second 0,
  // orange the multiplier 1000, so 10 x 1000 = 10000.
  ClickCell(1, 2);
  ClickCell(0, 3);
  ClickCell(3, 4);
  EXPECT_EQ(gui::GetText(kFieldValue), "10000");
  EXPECT_EQ(gui::GetText(kFieldUnit), "10k");
  EXPECT_EQ(gui::GetText(kLabelSmd), "103");
  EXPECT_EQ(RingColour(kRing4), 0xFFAF00u);
  ClickCell(8, 5);  // gold: 5 % limits of the shown value
  EXPECT_EQ(gui::GetText(kLabelTolerance), "5%");
  EXPECT_EQ(gui::GetText(kLabelLower), "≥ 9.5k");
  EXPECT_EQ(gui::GetText(kLabelUpper), "≤ 10.5k");
  EXPECT_EQ(RingColour(kRing5), 0xDCDC00u);

  // With 5 rings 10000 becomes 100 x 100. A red first digit then makes it 200 x 100 = 20000, code
  // 2002.
  UserSwitch(5);
  ClickCell(0, 1);  // black first ring with 5 rings: nothing
  EXPECT_EQ(gui::GetText(kFieldValue), "10000");
  ClickCell(2, 1);
  EXPECT_EQ(gui::GetText(kFieldValue), "20000");
  EXPECT_EQ(gui::GetText(kLabelSmd), "2002");
}

// A tolerance click takes the limits from the typed value as a whole: "4,7" is 4.7, never its leading 4.
TEST_F(ColourWindow, ToleranceLimitsReadTheTypedValueWhole) {
  const std::string invalid = "|Ungültige Zeichen im eingegebenen Wert!\nNur Zahlen und Komma/Punkt erlaubt!";
  // An empty message means that no dialog may appear. The empty text is such a case: it gives no
  // limits and no complaint.
  const struct {
    const char* typed;
    const char* lower;
    const char* upper;
    std::string message;
  } cases[] = {
      {"4,7", "≥ 4.606", "≤ 4.794", ""},      {"0,5", "≥ 490m", "≤ 510m", ""},  {" 100 ", "≥ 98", "≤ 102", ""},
      {"1,5k", "", "", invalid},               {"2k2", "", "", invalid},          {"-6", "", "", invalid},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TearDown();
    SetUp();
    // The text is set without Return, so the rings still show 4700 and the limits can only come
    // from the field. For "0,5" 2 % either way is 0.49 and 0.51, shown as 490m and 510m.
    gui::SetText(kFieldValue, c.typed);
    ClickCell(2, 5);  // red: 2 %
    // The tolerance changes even where the typed value is refused; only the limits stay empty.
    EXPECT_EQ(gui::GetText(kLabelTolerance), "2%");
    EXPECT_EQ(gui::GetText(kLabelLower), c.lower);
    EXPECT_EQ(gui::GetText(kLabelUpper), c.upper);
    EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// The same value needs another multiplier at the other ring count: 47 x 100 becomes 470 x 10, so
// ring 3 turns black and ring 4 brown. Switching back must restore the first form.
TEST_F(ColourWindow, SwitchingRingCountKeepsTheValue) {
  UserSwitch(5);
  EXPECT_EQ(gui::GetText(kFieldValue), "4700");
  EXPECT_EQ(gui::GetText(kLabelSmd), "4701");
  EXPECT_EQ(RingColour(kRing3), 0x000000u);
  EXPECT_EQ(RingColour(kRing4), 0x8C6300u);
  EXPECT_FALSE(gui::IsHidden(kRing1));
  UserSwitch(4);
  EXPECT_EQ(gui::GetText(kFieldValue), "4700");
  EXPECT_EQ(gui::GetText(kLabelSmd), "472");
  EXPECT_TRUE(gui::IsHidden(kRing1));

  Enter("4.7");  // gold multiplier
  UserSwitch(5);
  // 47 x 0.1 becomes 470 x 0.01. The value field shows the third digit as "4.70", while the unit
  // field drops it.
  EXPECT_EQ(gui::GetText(kFieldValue), "4.70");
  EXPECT_EQ(gui::GetText(kFieldUnit), "4.7");
  EXPECT_EQ(RingColour(kRing4), 0xDCDCDCu);
  UserSwitch(4);
  EXPECT_EQ(gui::GetText(kFieldValue), "4.7");
}

// Every cell of the colour table shows its text whole, at the font its column draws it in, at both ring counts.
TEST_F(ColourWindow, EveryCellShowsItsTextWhole) {
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kColourTable));
  // 5 rings come first and 4 last, so both column layouts are measured; column 1 is visible only
  // in the first.
  for (int rings : {5, 4}) {
    UserSwitch(rings);
    testkit::Settle(10);
    for (int c = 0; c < gui::CountColumns(kColourTable); ++c)
      if (gtk_tree_view_column_get_visible(gtk_tree_view_get_column(tv, c)))
        EXPECT_EQ(testkit::CutCells(kColourTable, c), "") << rings << " rings, column " << c;
  }
}

}  // namespace
