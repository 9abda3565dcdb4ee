/*
 * Drives the resistor combination window through its event handler and checks what the controls
 * then show. Each test starts from a newly built window: inputs are set on the controls, a search
 * is sent as a menu event, and a row choice as a change event on the list. A search leaves the
 * three result fields blank until a row is selected, so results are read after a selection.
 * Messages collect in the dialog record of the harness, which has to be cleared before a further
 * message is checked.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "combifinder_window.h"
#include "gui.h"
#include "harness.h"

namespace {

using namespace combifinder;

using Rows = std::vector<std::vector<std::string>>;

class CombinationWindow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(BuildCombinationWindow()); }
  // Settling and flushing after the closes lets pending GTK work and queued events run out, so
  // that none of it reaches the window the next test builds under the same ids.
  void TearDown() override {
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
  }

  static bool Send(int code, int window, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, window, object, subType);
  }
  // Sets the inputs as the user does and presses Return.
  static void Search(const std::string& value, int scheme, int number, int series) {
    // The combo boxes take positions: scheme 0 is serial and 1 parallel, number 0 allows up to two
    // resistors and 1 up to three, and series position 5 is E192.
    gui::SetText(kFieldRequired, value);
    gui::SetState(kComboScheme, scheme);
    gui::SetState(kComboNumber, number);
    gui::SetState(kComboSeries, series);
    Send(gui::MenuEvent, kMainWindow, kItemCalculate);
  }
  // Selects a row as a click does: the selection changes, then its event runs.
  static void Select(int row) {
    gui::SetState(kList, row);
    Send(gui::ControlEvent, kMainWindow, kList, gui::ControlChange);
  }
  // Reads the four text columns of each row: up to three resistors, then the deviation in ohms,
  // which is blank on an exact hit.
  static Rows ListRows() {
    Rows rows;
    for (int r = 0; r < gui::CountItems(kList); ++r) {
      rows.emplace_back();
      for (int c = 0; c < 4; ++c) rows.back().push_back(gui::GetItemText(kList, r, c));
    }
    return rows;
  }
  static std::vector<std::string> Results() {
    return {gui::GetText(kFieldCombined), gui::GetText(kFieldPercent), gui::GetText(kFieldOhms)};
  }
};

TEST_F(CombinationWindow, MainWindowAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "E-Series-Combination");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 470);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 430);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gui::WindowWidget(kMainWindow))));
  struct Place {
    int c, x, y, w, h;
  };
  const Place places[] = {
      {kAboutPicture, 410, 5, 48, 24},    {kFieldRequired, 125, 50, 100, 26}, {kComboScheme, 125, 79, 100, 28},
      {kComboNumber, 380, 49, 80, 28},    {kComboSeries, 380, 79, 80, 28},    {kTableButton, 380, 106, 80, 18},
      {kList, 10, 128, 450, 190},         {kFieldCombined, 125, 320, 100, 26}, {kFieldOhms, 380, 320, 80, 26},
      {kFieldPercent, 380, 350, 80, 26},  {kCloseButton, 10, 385, 140, 36},   {kSaveButton, 160, 385, 140, 36},
      {kCalculateButton, 310, 385, 150, 36},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.c);
    EXPECT_EQ(gui::ControlX(p.c), p.x);
    EXPECT_EQ(gui::ControlY(p.c), p.y);
    EXPECT_EQ(gui::ControlWidth(p.c), p.w);
    EXPECT_EQ(gui::ControlHeight(p.c), p.h);
  }
  EXPECT_EQ(gui::GetText(kFieldRequired), "7900");
  EXPECT_EQ(gui::GetComboItemText(kComboSeries, 5), "E192");
  for (int combo : {kComboScheme, kComboNumber, kComboSeries}) EXPECT_EQ(gui::GetState(combo), 0);
  EXPECT_EQ(gui::CountColumns(kList), 4);
  EXPECT_EQ(gui::CountItems(kList), 0);
  EXPECT_TRUE(gui::IsDisabled(kSaveButton));
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);
}

TEST_F(CombinationWindow, SearchAndSelectionAsStated) {
  Search("7900", 0, 0, 0);
  EXPECT_EQ(gui::GetText(kFieldRequired), "7.9k");
  // Rows are ordered by how far they miss 7900: 6.8k + 1k = 7800 is 100 short, 4.7k + 2.2k = 6900
  // is 1k short, 3.3k + 3.3k = 6600 is 1.3k short and 4.7k + 1.5k = 6200 is 1.7k short.
  EXPECT_EQ(ListRows(), (Rows{{"6.8k", "1k", "", "100"},
                              {"4.7k", "2.2k", "", "1k"},
                              {"3.3k", "3.3k", "", "1.3k"},
                              {"4.7k", "1.5k", "", "1.7k"}}));

  // A rows count of 0 means that the count is not checked. Serial 7800 misses 7900 by 100, which
  // is 100 / 7900 = 1.266 percent. In parallel, 220k and 8.2k give 1804 / 228.2 = 7.905346k, which
  // is 5.346 ohms over. Three resistors reach 6.8k + 1k + 100 = 7900 exactly, so the deviation
  // column is blank while the result fields show zeros.
  struct Case {
    const char* value;
    int scheme, number, series;
    std::vector<std::string> firstRow;
    size_t rows;
    std::vector<std::string> results;
  } cases[] = {
      {"7900", 0, 0, 1, {"6.8k", "1k", "", "100"}, 9, {"7800.000", "1.266", "100.000"}},
      {"4700", 0, 0, 1, {"4.7k", "", "", ""}, 0, {"4700.000", "0.000", "0.000"}},
      {"7900", 1, 0, 1, {"220k", "8.2k", "", "5.3461875"}, 0, {"7905.346", "0.068", "5.346"}},
      {"7900", 1, 0, 0, {"47k", "10k", "", "345.6140350"}, 0, {"8245.614", "4.375", "345.614"}},
      {"7900", 0, 1, 0, {"6.8k", "1k", "100", ""}, 4, {"7900.000", "0.000", "0.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + std::string(" ") + std::to_string(c.scheme) + std::to_string(c.number) +
                 std::to_string(c.series));
    Search(c.value, c.scheme, c.number, c.series);
    EXPECT_EQ(Results(), (std::vector<std::string>{"", "", ""}));
    const Rows rows = ListRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], c.firstRow);
    if (c.rows) {
      EXPECT_EQ(rows.size(), c.rows);
    }
    Select(0);
    EXPECT_EQ(Results(), c.results);
  }
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(CombinationWindow, SelectionUsesTheSchemeShownNow) {
  Search("7900", 0, 0, 1);
  gui::SetState(kComboScheme, 1);
  Send(gui::ControlEvent, kMainWindow, kComboScheme, gui::ControlChange);
  EXPECT_EQ(ListRows().size(), 9u);  // changing the scheme computes nothing
  Select(0);
  // 6.8k and 1k were found in series, but the combined value follows the combo box: 6800 * 1000 /
  // 7800 = 871.795. Percent and ohms still describe the serial search, 100 out of 7900.
  EXPECT_EQ(Results(), (std::vector<std::string>{"871.795", "1.266", "100.000"}));
}

TEST_F(CombinationWindow, InvalidValueStopsAfterItsMessage) {
  Search("7900", 0, 0, 0);
  Select(0);
  Search("1e-3", 0, 0, 1);
  EXPECT_EQ(testkit::Dialogs().Messages(), (std::vector<std::string>{"|Ungültige Zeichen im Wert! 1e-3"}));
  EXPECT_EQ(gui::GetText(kFieldRequired), "1e-3");
  EXPECT_EQ(gui::GetActiveControl(), kFieldRequired);
  EXPECT_EQ(ListRows().size(), 0u);  // no search ran, and the last one's rows are gone
  EXPECT_EQ(Results(), (std::vector<std::string>{"", "", ""}));

  // At a selection change the message comes without moving the focus, and no result is shown.
  testkit::Dialogs().Clear();
  gui::SetText(kFieldRequired, "4x7");
  // The focus goes to the button beforehand; had it stayed on the input field, an unwanted move
  // there would go unnoticed.
  gui::SetActiveControl(kCalculateButton);
  testkit::Settle(10);
  Select(1);
  EXPECT_EQ(testkit::Dialogs().Messages(), (std::vector<std::string>{"|Ungültige Zeichen im Wert! 4x7"}));
  EXPECT_EQ(gui::GetActiveControl(), kCalculateButton);
  EXPECT_EQ(Results(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(CombinationWindow, ASearchWithoutResultClearsTheListAndNamesTheSchemesLimit) {
  const std::string serial =
      "E-Series Combination|Für diesen Wert gibt es keine Kombination: das Schema \"Serial\" sucht nur Werte ab 0.09 Ohm.";
  const std::string parallel = "E-Series Combination|Für diesen Wert gibt es keine Kombination: das Schema "
                               "\"Parallel\" sucht nur Werte über 11.12 Ohm.";
  const std::string invalid = "|Ungültige Zeichen im Wert! 4x7";
  // Both sides of each limit are probed: serial accepts 0.09 and refuses 0.0899999, parallel
  // accepts 11.1201 and refuses 11.12 itself. Empty text counts as too small a value, not as an
  // invalid one. Text that is no value gets the same message under either scheme.
  struct Case {
    const char* value;
    int scheme;
    std::string message;  // empty: rows found
  } cases[] = {
      {"0.05", 0, serial},  {"0.089", 0, serial}, {"", 0, serial},    {"0", 0, serial},
      {"0.09", 0, ""},      {"10", 1, parallel},  {"11.11", 1, parallel}, {"11.12", 1, parallel},
      {"11.1111", 1, parallel}, {"11.1201", 1, ""}, {"0.0899999", 0, serial},  // the named limits are the real ones
      {"10", 0, ""},        {"4x7", 0, invalid},  {"4x7", 1, invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + std::string(c.scheme ? " parallel" : " serial"));
    Search("7900", 0, 0, 0);
    ASSERT_EQ(ListRows().size(), 4u);
    testkit::Dialogs().Clear();
    Search(c.value, c.scheme, 0, 0);
    if (c.message.empty()) {
      EXPECT_FALSE(ListRows().empty());
      EXPECT_TRUE(testkit::Dialogs().seen.empty());
    } else {
      EXPECT_EQ(ListRows().size(), 0u);
      EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{c.message});
    }
  }
}

TEST_F(CombinationWindow, ANewSearchShowsItsListFromTheFirstRow) {
  GtkTreeView* view = GTK_TREE_VIEW(gui::Widget(kList));
  GtkAdjustment* v = gtk_tree_view_get_vadjustment(view);
  Search("7900", 0, 1, 5);  // E192, three resistors: far more rows than the list shows
  testkit::Settle(50);
  // If all rows fitted, the scroll position would be 0 anyway and the check after the second
  // search would prove nothing.
  ASSERT_GT(gtk_adjustment_get_upper(v), gtk_adjustment_get_page_size(v));
  gtk_adjustment_set_value(v, gtk_adjustment_get_upper(v) - gtk_adjustment_get_page_size(v));
  testkit::Settle(50);
  ASSERT_GT(gtk_adjustment_get_value(v), 0);

  Search("7900", 0, 0, 4);  // E96, two resistors: a long list too
  testkit::Settle(50);
  EXPECT_EQ(gtk_adjustment_get_value(v), 0);
  GtkTreePath* first = nullptr;
  ASSERT_TRUE(gtk_tree_view_get_visible_range(view, &first, nullptr));
  EXPECT_EQ(gtk_tree_path_get_indices(first)[0], 0);
  gtk_tree_path_free(first);
}

// A cell pasted from a spreadsheet ends in a line break: it searches as the bare value does, and the field shows
// the value without it. Inner blanks and other trailing junk stay refused.
TEST_F(CombinationWindow, PastedCellsSearchAsTheirValue) {
  const struct {
    const char* pasted;
    const char* bare;
    const char* shown;
  } cases[] = {
      {"4k7\n", "4k7", "4.7k"}, {"680 \n", "680", "680"}, {"160n\r\n", "160n", "160n"}, {"2.5µ\n", "2.5µ", "2.5µ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bare);
    Search(c.bare, 0, 0, 0);
    // The bare value sets the yardstick for rows and messages. A message can be right here: 160n
    // and 2.5µ lie below the serial limit of 0.09 ohm, so both spellings must report that, and
    // neither may complain of invalid characters.
    const Rows rows = ListRows();
    const std::vector<std::string> messages = testkit::Dialogs().Messages();
    testkit::Dialogs().Clear();
    Search(c.pasted, 0, 0, 0);
    EXPECT_EQ(gui::GetText(kFieldRequired), c.shown);
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(testkit::Dialogs().Messages(), messages);
    for (const std::string& m : messages) EXPECT_EQ(m.find("Ungültige"), std::string::npos) << m;
    testkit::Dialogs().Clear();
  }

  // Dropping the line break must not make the rest acceptable. The last pair also shows that the
  // field's text is rewritten before it is refused: 4k7; becomes 4.7;k, and message and field
  // agree on it.
  for (const auto& [pasted, quoted] : {std::pair{"10 k\n", "10 k"}, {"10)\n", "10)"}, {"4k7;\r\n", "4.7;k"}}) {
    testkit::Dialogs().Clear();
    Search(pasted, 0, 0, 0);
    EXPECT_EQ(testkit::Dialogs().Messages(),
              std::vector<std::string>{std::string("|Ungültige Zeichen im Wert! ") + quoted});
    EXPECT_EQ(gui::GetText(kFieldRequired), quoted);
    EXPECT_EQ(ListRows().size(), 0u);
  }
}

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A wanted value the user pasted: however long, the message quotes a short head of it, and the program goes on.
TEST_F(CombinationWindow, LongPastedTextIsQuotedShort) {
  const std::string prefix = "|Ungültige Zeichen im Wert! ";
  // 5000 nines overflow a double. Twenty times "4x" makes the 40 characters quoted before the
  // ellipsis. Text with a line break is cut there even when the first line is shorter, so "4x7"
  // and a long second line give "4x7…".
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {std::string(5000, '9'), std::string(40, '9') + "…"},  // reads as no finite number
      {Repeated("4x", 2500), Repeated("4x", 20) + "…"},
      {"4x7\n" + std::string(5000, '1'), "4x7…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    testkit::Dialogs().Clear();
    gui::SetText(kFieldRequired, c.text);
    // Sent directly instead of through Search, so that the handler's answer is checked too: true
    // means the program carries on.
    EXPECT_TRUE(Send(gui::MenuEvent, kMainWindow, kItemCalculate));
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{prefix + c.quoted});
    EXPECT_EQ(ListRows().size(), 0u);
  }
  Search("7900", 0, 0, 0);
  EXPECT_EQ(ListRows().size(), 4u);
}

TEST_F(CombinationWindow, HandedOverValueAboutAndClose) {
  gui::CloseWindow(kMainWindow);
  ASSERT_TRUE(BuildCombinationWindow("0.5"));
  EXPECT_EQ(gui::GetText(kFieldRequired), "0.5");
  EXPECT_EQ(gui::CountItems(kList), 0);  // nothing is computed at start

  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  ASSERT_TRUE(gui::IsWindow(kAboutWindow));
  EXPECT_EQ(gui::GetText(kAboutOkay), "Okay");
  Send(gui::ControlEvent, kAboutWindow, kAboutOkay);
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));

  // The close button and the close event have to give the same false, which sets them apart from
  // events after which the program runs on.
  EXPECT_FALSE(Send(gui::ControlEvent, kMainWindow, kCloseButton));
  EXPECT_FALSE(Send(gui::CloseEvent, kMainWindow, -1));
}

}  // namespace
