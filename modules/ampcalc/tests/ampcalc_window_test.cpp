/*
 * Runs the real window inside the test process and checks what its fields, list and dialogs show.
 * Each test gets a freshly built window from the fixture, sets texts directly, sends events
 * through HandleEvent and reads the controls back. Messages collect in the shared Dialogs()
 * record, which SetUp clears, so a test sees only its own. Expected texts are the normalised ones,
 * such as "10k" for 10000, once a calculation has read the field.
 */
#include "ampcalc_window.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "valuetext_messages.h"

namespace ampcalc {
namespace {

using testkit::Dialogs;
using Texts = std::vector<std::string>;

class AmpcalcWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::InstallValueTextMessages();
    ASSERT_TRUE(BuildOpAmpWindow());
    CreateLinePopupMenus();
    testkit::Settle();
    // Comes last, so that nothing recorded while the window was being built counts as a message of
    // the test.
    Dialogs().Clear();
  }
  void TearDown() override {
    gui::CloseWindow(kAboutWindow);
    gui::CloseWindow(kMainWindow);
    // Handles what closing has left in the queue, so that it does not reach the next window, which
    // uses the same numbers.
    gui::FlushEvents();
  }

  // Passes on the result of HandleEvent, so false means that the program would end.
  static bool Send(int code, int window, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, window, object, subType);
  }
  // Takes the route of the Return shortcut; the button has its own test below.
  static void Calculate(int tab) {
    gui::SetState(kTabPanel, tab);
    Send(gui::MenuEvent, kMainWindow, kItemCalculate);
  }
  static Texts Texts_(std::initializer_list<int> controls) {
    Texts r;
    for (int c : controls) r.push_back(gui::GetText(c));
    return r;
  }
  // Joins the cells with "|", while SetRows takes them separated by a newline.
  static Texts Rows() {
    Texts r;
    for (int i = 0; i < gui::CountItems(kInputList); ++i)
      r.push_back(gui::GetItemText(kInputList, i, 0) + "|" + gui::GetItemText(kInputList, i, 1));
    return r;
  }
  static void SetRows(const Texts& rows) {
    gui::ClearItems(kInputList);
    for (const std::string& row : rows) gui::AddItem(kInputList, -1, row);
  }
  // Starts editing a cell the way a double click does and ends it with the text typed, or with Escape (null).
  // Returns whether Return was taken from the calculation while the cell was open.
  static bool EditCell(int row, int column, const char* typed) {
    GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kInputList));
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    // The last argument, TRUE, opens the cell editor at once.
    gtk_tree_view_set_cursor(tv, path, gtk_tree_view_get_column(tv, column), TRUE);
    gtk_tree_path_free(path);
    testkit::Settle();
    // The open editor has the keyboard focus, which is how the test gets hold of it.
    GtkWidget* entry = gtk_window_get_focus(GTK_WINDOW(gui::WindowWidget(kMainWindow)));
    if (!entry || !GTK_IS_ENTRY(entry)) {
      ADD_FAILURE() << "no cell editor";
      return false;
    }
    // Has to be read before editing ends, because ending it gives the shortcut back.
    const bool returnTaken = !gui::HasShortcut(kMainWindow, gui::kKeyReturn);
    if (typed) {
      gtk_entry_set_text(GTK_ENTRY(entry), typed);
      gtk_cell_editable_editing_done(GTK_CELL_EDITABLE(entry));
    } else {
      // Must be set before editing_done: it tells the renderer to drop the text, so no "edited"
      // signal follows.
      g_object_set(entry, "editing-canceled", TRUE, nullptr);
      gtk_cell_editable_editing_done(GTK_CELL_EDITABLE(entry));
    }
    testkit::Settle();
    return returnTaken;
  }
};

TEST_F(AmpcalcWindow, StartsAsGiven) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "OP Calculation");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 420);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 360);
  EXPECT_EQ(gui::GetState(kTabPanel), kTabMixed);
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);
  EXPECT_TRUE(gui::IsDisabled(kSaveButton));
  // No calculation has run yet, so the texts are still as built: "10000" and not "10k".
  EXPECT_EQ(Texts_({kMixedUMinus, kMixedUPlus, kMixedURef, kMixedR1, kMixedRf, kMixedRs, kMixedRd, kMixedOutput}),
            (Texts{"-0.666667", "3", "3", "10000", "15000", "10000", "10000", ""}));
  EXPECT_EQ(Rows(), (Texts{"10000|1.0", "20000|2.0", "30000|3.0"}));
  EXPECT_FALSE(gtk_tree_view_get_enable_search(GTK_TREE_VIEW(gui::Widget(kInputList))));
  EXPECT_EQ(Texts_({kSummingR2, kLowZR1, kLowZR2, kLowZGain, kLowZGainLabel}),
            (Texts{"10000", "100000", "200000", "2", "V= -"}));
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
}

TEST_F(AmpcalcWindow, StatedResultsOfTheThreeTabs) {
  Calculate(kTabMixed);
  EXPECT_EQ(gui::GetText(kMixedOutput), "8.500000");
  EXPECT_EQ(Texts_({kMixedUMinus, kMixedR1, kMixedRf, kMixedRs, kMixedRd}),
            (Texts{"-666.667m", "10k", "15k", "10k", "10k"}));

  Calculate(kTabSumming);
  EXPECT_EQ(gui::GetText(kSummingOutput), "-3.000");
  EXPECT_EQ(Rows(), (Texts{"10k|1", "20k|2", "30k|3"}));

  Calculate(kTabLowZ);
  // The T-network stands in for R2: 50k + 50k + 50k * 50k / 25k = 200k, which is the gain of 2
  // times 100k.
  EXPECT_EQ(Texts_({kLowZRa, kLowZRb, kLowZRc, kLowZR2, kLowZOutput}), (Texts{"50k", "50k", "25k", "200k", "-2"}));
  EXPECT_TRUE(Dialogs().seen.empty());
}

// The first two rows and the last show that a given gain overrides R2, and the third that an empty
// gain is taken from 300k / 100k = 3. The limit lies between the first two: 1.02 still gets a
// network, 1.01 does not.
TEST_F(AmpcalcWindow, LowZGainCases) {
  struct Case {
    const char* r1;
    const char* r2;
    const char* v;
    Texts shown;  // V, Ra, Rb, Rc, R2, output
  } cases[] = {
      {"100k", "200k", "1.02", {"1.02", "50k", "50k", "1.25M", "102k", "-1.02"}},
      {"100k", "200k", "1.01", {"1.01", "", "", "", "101k", "-1.01"}},
      {"100k", "300k", "", {"3", "50k", "50k", "12.5k", "300k", "-3"}},
      {"100k", "300k", "0.5", {"500m", "", "", "", "50k", "-500m"}},
  };
  for (const Case& c : cases) {
    gui::SetText(kLowZR1, c.r1);
    gui::SetText(kLowZR2, c.r2);
    gui::SetText(kLowZGain, c.v);
    gui::SetText(kLowZRa, "old");  // a plain inverter empties the network fields
    Calculate(kTabLowZ);
    EXPECT_EQ(Texts_({kLowZGain, kLowZRa, kLowZRb, kLowZRc, kLowZR2, kLowZOutput}), c.shown) << c.v;
  }
  EXPECT_TRUE(Dialogs().seen.empty());
}

TEST_F(AmpcalcWindow, RefusalsWriteNothing) {
  const std::string lowZ = "OP Calculations|R1, sowie R2 ODER V müssen gültige Werte haben!";
  struct Case {
    int tab;
    int field;
    const char* text;
    std::string message;
    int result;
  } cases[] = {
      {kTabMixed, kMixedR1, "0", "|Ungültige Dimensionierung im '-'-Zweig!", kMixedOutput},
      {kTabMixed, kMixedRd, "", "|Ungültige Dimensionierung im '+'-Zweig!", kMixedOutput},
      {kTabMixed, kMixedUMinus, "-1e300", "OP Calculations|Die Ergebnisse liegen außerhalb des darstellbaren "
                                        "Zahlenbereichs!", kMixedOutput},
      {kTabSumming, kSummingR2, "-", "OP Calculations|R2 muss einen gültige Werte haben!", kSummingOutput},
      {kTabLowZ, kLowZGain, "", lowZ, kLowZOutput},  // with R2 emptied below
      {kTabLowZ, kLowZR1, "0", lowZ, kLowZOutput},   // V given: R1 0 would make every result NaN
  };
  for (const Case& c : cases) {
    // A new window for each case, so that the result field starts empty and the record holds only
    // this case's message.
    TearDown();
    SetUp();
    gui::SetText(c.field, c.text);
    // The start value of R2 would otherwise supply a gain, and no message would appear.
    if (c.field == kLowZGain) gui::SetText(kLowZR2, "0");
    if (c.field == kMixedUMinus) {  // Ua = -1e300 + 2e300 * (Rf + R1)/R1 overflows
      gui::SetText(kMixedUPlus, "1e300");
      gui::SetText(kMixedURef, "1e300");
      // Makes the factor about 1e8, so Ua would be near 2e308, above the largest double of about
      // 1.8e308.
      gui::SetText(kMixedRf, "1T");
    }
    Calculate(c.tab);
    // Compares the whole record, so a second message would fail too. An empty caption leaves the
    // text starting with "|".
    EXPECT_EQ(Dialogs().Messages(), Texts{c.message}) << c.text;
    EXPECT_EQ(gui::GetText(c.result), "") << c.text;
  }
}

// A refused text is named, stays as typed, and the calculation changes nothing: no result computed from 0.
TEST_F(AmpcalcWindow, InvalidTextIsNamedAndChangesNothing) {
  // A good result first, so that an unchanged field can be told from one that was never filled.
  Calculate(kTabMixed);
  const std::string before = gui::GetText(kMixedOutput);
  ASSERT_FALSE(before.empty());
  gui::SetText(kMixedUMinus, "4x7");
  Calculate(kTabMixed);
  EXPECT_EQ(Dialogs().Messages(), Texts{"|Ungültige Zeichen im String!"});
  EXPECT_EQ(gui::GetText(kMixedOutput), before);
  EXPECT_EQ(gui::GetText(kMixedUMinus), "4x7");
  // Only the second row is unreadable; the sum must not be shown for the first row alone.
  SetRows({"10k\n1", "10k\n1.2.3"});
  Calculate(kTabSumming);
  const std::string sum = gui::GetText(kSummingOutput);
  EXPECT_EQ(Rows(), (Texts{"10k|1", "10k|1.2.3"}));
  EXPECT_EQ(sum, "");
}

TEST_F(AmpcalcWindow, NoSignCarriesOverBetweenRowsOrCalculations) {
  SetRows({"10k\n-1", "10k\n1", "10k\n-2", "10k\n2", "10k\n-4"});
  Calculate(kTabSumming);
  // The voltages add up to -4 and each resistor equals R2, so the inverted sum is 4. A sign
  // carried into the next row would change it.
  EXPECT_EQ(gui::GetText(kSummingOutput), "4.000");
  EXPECT_EQ(Rows(), (Texts{"10k|-1", "10k|1", "10k|-2", "10k|2", "10k|-4"}));
  // The next calculation starts afresh: the mixed tab's negative U- does not reach the summing rows either.
  Calculate(kTabMixed);
  SetRows({"10k\n3"});
  Calculate(kTabSumming);
  EXPECT_EQ(gui::GetText(kSummingOutput), "-3.000");
}

TEST_F(AmpcalcWindow, LineMenuAddAndDelete) {
  SetRows({"1k\n1", "2k\n2", "3k\n3"});
  gui::SetState(kInputList, 0);
  Send(gui::MenuEvent, kMainWindow, kItemAddLine);
  EXPECT_EQ(Rows(), (Texts{"1k|1", "2k|2", "3k|3", "1k|1"}));
  EXPECT_EQ(gui::GetState(kInputList), 3);
  // With nothing selected the last row is copied, here the one just added.
  gui::SetState(kInputList, -1);
  Send(gui::MenuEvent, kMainWindow, kItemAddLine);
  EXPECT_EQ(Rows().back(), "1k|1");
  // Row 1 is "2k|2", so its absence below proves that the selected row went and not the last one.
  gui::SetState(kInputList, 1);
  Send(gui::MenuEvent, kMainWindow, kItemDeleteLine);
  EXPECT_EQ(Rows(), (Texts{"1k|1", "3k|3", "1k|1", "1k|1"}));

  // The last row stays.
  SetRows({"1k\n1"});
  gui::SetState(kInputList, 0);
  Send(gui::MenuEvent, kMainWindow, kItemDeleteLine);
  EXPECT_EQ(Rows(), Texts{"1k|1"});
}

TEST_F(AmpcalcWindow, CellEditKeepsTextUntilCalculateAndGivesReturnBack) {
  // The list must be on the visible page, or its cell editor could not take the focus.
  gtk_notebook_set_current_page(GTK_NOTEBOOK(gui::Widget(kTabPanel)), kTabSumming);
  testkit::Settle();
  EXPECT_TRUE(EditCell(0, 0, "4,7k"));
  EXPECT_EQ(gui::GetItemText(kInputList, 0, 0), "4,7k");
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  EXPECT_TRUE(EditCell(1, 1, nullptr));  // Escape
  EXPECT_EQ(gui::GetItemText(kInputList, 1, 1), "2.0");
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  Calculate(kTabSumming);
  EXPECT_EQ(gui::GetItemText(kInputList, 0, 0), "4.7k");
  EXPECT_EQ(gui::GetText(kSummingOutput), "-4.128");  // -(10k/4.7k + 1 + 1)
}

TEST_F(AmpcalcWindow, CalculateButtonAndAbout) {
  gui::SetState(kTabPanel, kTabSumming);
  Send(gui::ControlEvent, kMainWindow, kCalculateButton);
  EXPECT_EQ(gui::GetText(kSummingOutput), "-3.000");
  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  EXPECT_TRUE(gui::IsWindow(kAboutWindow));
  // This control of the About window closes it, and the main window stays open.
  Send(gui::ControlEvent, kAboutWindow, kAboutFirst + 4);
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  // HandleEvent only reports the end; TearDown still has to close the window.
  EXPECT_FALSE(Send(gui::ControlEvent, kMainWindow, kCloseButton));
}

}  // namespace
}  // namespace ampcalc
