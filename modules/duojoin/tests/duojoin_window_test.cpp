/*
 * Drives the real main window inside the test process: each test sets control states and texts,
 * sends events straight to HandleEvent and reads the controls back. The fixture builds a new
 * window for every test and first puts the slots of the part types back to their start values.
 * Messages are collected by the harness instead of waiting for a user, so their texts can be
 * compared. A type change loads the fields and the connection from the slot of that type, so tests
 * select the type first and then set the connection and the values.
 */
#include "duojoin_window.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "valuetext_messages.h"

namespace duojoin {
namespace {

using testkit::Dialogs;

const std::string kCaption = "RCL Parallel-Seriell";
// Collected messages read as caption, a bar and the text, so the expected strings are put together
// the same way.
const std::string kTwoFields = kCaption + "|Es müssen / dürfen nur 2 Eingabefelder belegt werden!";

class DuojoinWindow : public ::testing::Test {
 protected:
  // The slots outlive the window, so they are reset before it is built; otherwise a calculation of
  // one test could turn up in the fields of the next.
  void SetUp() override {
    tk::InstallValueTextMessages();
    ResetSlots();
    ASSERT_TRUE(BuildMainWindow());
    testkit::Settle();
  }
  void TearDown() override {
    // The about window may never have been opened or may be closed already; the call is made in
    // either case.
    gui::CloseWindow(kAboutWindow);
    gui::CloseWindow(kMainWindow);
    gui::FlushEvents();
  }

  // Hands the same handler to the harness that the main loop uses. The tests read true as the
  // program going on and false as its end.
  static bool Send(int code, int window, int object) { return testkit::Send(HandleEvent, code, window, object); }
  // Item 13 is also the number of kFieldPart3; the event code is what tells the menu item from the
  // field.
  static void Calculate() { Send(gui::MenuEvent, kMainWindow, kCalculateItem); }
  // As a click on the option button: GTK selects it, then the event arrives.
  static void SelectType(int option) {
    gui::SetState(option, 1);
    Send(gui::ControlEvent, kMainWindow, option);
  }
  // The state is set before the event because the handler is told only which control was used.
  // State 1 is series, shown as "--", and 0 is parallel, shown as "||".
  static void SetSeries(bool series) {
    gui::SetState(kConnection, series ? 1 : 0);
    Send(gui::ControlEvent, kMainWindow, kConnection);
  }
  // Sets the texts without sending an event, so nothing is calculated until Calculate is called.
  // The third part is left out, as its row is disabled.
  static void Fill(const std::string& p1, const std::string& p2, const std::string& total) {
    gui::SetText(kFieldPart1, p1);
    gui::SetText(kFieldPart2, p2);
    gui::SetText(kFieldTotal, total);
  }
  static std::vector<std::string> Fields() {
    return {gui::GetText(kFieldPart1), gui::GetText(kFieldPart2), gui::GetText(kFieldTotal)};
  }
  static std::vector<std::string> SharesShown() { return {gui::GetText(kShare1), gui::GetText(kShare2)}; }
  // Packs the colour as 0xRRGGBB. GdkColor has 16 bits per channel, so the upper byte is kept: a
  // red of 0xFFFF becomes 0xFF and, with no green or blue, the result is 0xFF0000.
  static uint32_t FrontColor(int c) {
    const GdkColor& col = gtk_widget_get_style(gui::Widget(c))->fg[GTK_STATE_NORMAL];
    return (static_cast<uint32_t>(col.red >> 8) << 16) | (static_cast<uint32_t>(col.green >> 8) << 8) | (col.blue >> 8);
  }
  static std::string Tip(int c) {
    // GTK returns a new string that the caller must free, or null when there is no tooltip; null
    // becomes an empty text here.
    gchar* t = gtk_widget_get_tooltip_text(gui::Widget(c));
    std::string r = t ? t : "";
    g_free(t);
    return r;
  }
};

TEST_F(DuojoinWindow, StartsAsGiven) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "RCL parallel or serial");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 370);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 340);
  EXPECT_EQ(gui::GetState(kOptionR), 1);
  EXPECT_EQ(gui::GetState(kConnection), 0);
  EXPECT_EQ(gui::GetText(kConnection), "||");
  EXPECT_EQ(Fields(), (std::vector<std::string>{"10k", "4k7", ""}));
  EXPECT_EQ(gui::GetText(kFieldPart3), "");
  // The range 19 to 22 takes in control 20, which has no name in the enum, so the letter of the
  // second row is checked too.
  for (int c = kLetterPart1; c <= kLetterTotal; ++c) EXPECT_EQ(gui::GetText(c), "R");
  // The start texts have "=" where calculated ones have ":". Other tests use this to see whether
  // the shares were rewritten.
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/I= 31.973%", "P/I= 68.027%"}));
  EXPECT_EQ(FrontColor(kShare1), 0xFF0000u);
  for (int c : {kLabelPart3, kFieldPart3, kLetterPart3, kClearPart3}) EXPECT_TRUE(gui::IsDisabled(c)) << c;
  EXPECT_FALSE(gui::IsDisabled(kFieldPart1));
  EXPECT_EQ(gui::ControlX(kFieldTotal), 125);
  EXPECT_EQ(gui::ControlY(kFieldTotal), 245);
  EXPECT_EQ(gui::ControlX(kShare2), 258);
  EXPECT_EQ(gui::ControlY(kShare2), 190);
  EXPECT_EQ(Tip(kFieldPart3), "Noch deaktiviert!");
  EXPECT_EQ(Tip(kFieldPart2),
            "Eingabe des 2. Bauteiles oder Leer (falls zu berechnender Wert), Typ nach gewähltem Radio-Button.\n"
            "Angabe von Einheit oder Exponent (z.B. 15k, 1M5 oder 10e3) ist möglich.");
  EXPECT_EQ(Tip(kClearTotal), "Löscht zugehöriges Eingabefeld (falls zu berechnender Wert.)");
  EXPECT_EQ(Tip(kClearPart3), "");
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyKeypadEnter));
}

TEST_F(DuojoinWindow, ResistorsParallelAndSeries) {
  Calculate();
  EXPECT_TRUE(Dialogs().seen.empty());
  // The fields are rewritten in the output form, so 4k7 comes back as 4.7k. The total is
  // 3197.2789..., and its shown digits are cut, not rounded.
  EXPECT_EQ(Fields(), (std::vector<std::string>{"10k", "4.7k", "3.19727k"}));
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/I: 31.973%", "P/I: 68.027%"}));
  EXPECT_EQ(FrontColor(kShare1), 0xFF0000u);

  SetSeries(true);
  EXPECT_EQ(gui::GetText(kConnection), "--");
  // After the first calculation all three fields are filled, and three values would be refused.
  // One field must be emptied before the next run.
  gui::SetText(kFieldTotal, "");
  Calculate();
  EXPECT_EQ(Fields(), (std::vector<std::string>{"10k", "4.7k", "14.7k"}));
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/U: 68.027%", "P/U: 31.973%"}));
  EXPECT_EQ(FrontColor(kShare1), 0x0000FFu);
  EXPECT_EQ(FrontColor(kShare2), 0x0000FFu);

  // The total with one part gives the other.
  Fill("", "4.7k", "14.7k");
  Calculate();
  EXPECT_EQ(Fields(), (std::vector<std::string>{"10k", "4.7k", "14.7k"}));
  Fill("10k", "", "10k");
  // In series a total equal to the given part leaves 0 for the other one, which is written as "0"
  // and not as an empty field.
  Calculate();
  EXPECT_EQ(Fields(), (std::vector<std::string>{"10k", "0", "10k"}));
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/U: 100.000%", "P/U: 0.000%"}));

  // Large parts: the shares are divided before they are scaled.
  Fill("1e307", "1e307", "");
  Calculate();
  EXPECT_TRUE(Dialogs().seen.empty());
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/U: 50.000%", "P/U: 50.000%"}));
}

TEST_F(DuojoinWindow, CapacitorsAndCoils) {
  SelectType(kOptionC);
  for (int c = kLetterPart1; c <= kLetterTotal; ++c) EXPECT_EQ(gui::GetText(c), "C");
  EXPECT_EQ(Fields(), (std::vector<std::string>{"100n", "22n", ""}));
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/I= 31.973%", "P/I= 68.027%"}));  // kept
  Calculate();
  EXPECT_EQ(gui::GetText(kFieldTotal), "122n");
  // For capacitors in parallel the larger one carries more current: 100 / 122 = 81.967%.
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/I: 81.967%", "P/I: 18.033%"}));

  SetSeries(true);
  gui::SetText(kFieldTotal, "");
  Calculate();
  // 2200 / 122 is 18.03278...n; rounded to 13 decimals in farads this leaves 18.0328n.
  EXPECT_EQ(gui::GetText(kFieldTotal), "18.0328n");
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/U: 18.033%", "P/U: 81.967%"}));

  // Picofarads keep their digits: 2.35p, not the 13-decimal "2.4p".
  Fill("4.7p", "4.7p", "");
  Calculate();
  EXPECT_EQ(Fields(), (std::vector<std::string>{"4.7p", "4.7p", "2.35p"}));
  Fill("", "4.7p", "2.35p");
  Calculate();
  EXPECT_EQ(Fields(), (std::vector<std::string>{"4.7p", "4.7p", "2.35p"}));

  SelectType(kOptionL);
  for (int c = kLetterPart1; c <= kLetterTotal; ++c) EXPECT_EQ(gui::GetText(c), "L");
  EXPECT_EQ(Fields(), (std::vector<std::string>{"22m", "10m", ""}));
  // The capacitors were last in series, but the coils bring their own connection from their slot.
  EXPECT_EQ(gui::GetText(kConnection), "||");
  Calculate();
  EXPECT_EQ(Fields(), (std::vector<std::string>{"22m", "10m", "6.875m"}));
  // The shares left by the capacitors must be emptied, not kept, because coils have none.
  EXPECT_EQ(SharesShown(), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(Dialogs().seen.empty());
}

TEST_F(DuojoinWindow, MessagesChangeNothing) {
  struct Case {
    bool series;
    std::string p1, p2, total, message;
  };
  // A typed 0 counts as empty, so the row with nothing but "0" gets the two-fields message.
  const Case cases[] = {
      {false, "10k", "", "12k",
       kCaption + "|Bei paralleler Beschaltung können die einzelnen Bauteile nicht kleiner als der Gesamtwert sein!"},
      {false, "10k", "", "10k",
       kCaption + "|Bei paralleler Beschaltung können die einzelnen Bauteile nicht kleiner als der Gesamtwert sein!"},
      {true, "", "4k7", "1k",
       kCaption + "|Bei serieller Beschaltung können die einzelnen Bauteile nicht größer als der Gesamtwert sein!"},
      {false, "10k", "4k7", "3k", kTwoFields},
      {false, "10k", "", "", kTwoFields},
      {true, "", "0", "", kTwoFields},
      // Results out of the range of the doubles.
      {true, "1e308", "1e308", "", kCaption + "|Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!"},
      {false, "1e-308", "1e-308", "",
       kCaption + "|Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p1 + "/" + c.p2 + "/" + c.total);
    SetSeries(c.series);
    Fill(c.p1, c.p2, c.total);
    Dialogs().Clear();
    Calculate();
    EXPECT_EQ(Dialogs().Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(Fields(), (std::vector<std::string>{c.p1, c.p2, c.total}));
    // None of the rows succeeds, so the shares still carry the start texts with "=" after every
    // one of them.
    EXPECT_EQ(SharesShown(), (std::vector<std::string>{"P/I= 31.973%", "P/I= 68.027%"}));
  }

  // Invalid characters: the value-text message, focus to the field, which then counts as empty.
  SetSeries(false);
  Fill("4x7", "4k7", "");
  Dialogs().Clear();
  Calculate();
  // Reading goes on after the bad field. With 4x7 taken as empty only 4k7 is left, so a second
  // message follows the first.
  EXPECT_EQ(Dialogs().Messages(), (std::vector<std::string>{"|Ungültige Zeichen im String!", kTwoFields}));
  EXPECT_EQ(gui::GetActiveControl(), kFieldPart1);
  EXPECT_EQ(gui::GetText(kFieldPart1), "4x7");

  // The capacitor rule runs the other way round.
  SelectType(kOptionC);
  // This has to come after SelectType, which would otherwise replace the connection with the one
  // in the capacitor slot.
  SetSeries(true);
  Fill("100n", "", "100n");
  Dialogs().Clear();
  Calculate();
  EXPECT_EQ(Dialogs().Messages(),
            std::vector<std::string>{
                kCaption + "|Bei serieller Beschaltung können die einzelnen Bauteile nicht kleiner als der Gesamtwert sein!"});
  SetSeries(false);
  Fill("100n", "", "50n");
  Dialogs().Clear();
  Calculate();
  EXPECT_EQ(Dialogs().Messages(),
            std::vector<std::string>{
                kCaption + "|Bei paralleler Beschaltung können die einzelnen Bauteile nicht größer als der Gesamtwert sein!"});
}

TEST_F(DuojoinWindow, SlotsKeepTheLastCalculationPerType) {
  SetSeries(true);
  Fill("1k", "2k2", "");
  Calculate();
  ASSERT_EQ(gui::GetText(kFieldTotal), "3.2k");

  SelectType(kOptionC);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"100n", "22n", ""}));
  EXPECT_EQ(gui::GetState(kConnection), 0);
  EXPECT_EQ(gui::GetText(kConnection), "||");

  // Typed but not calculated: dropped on the switch back.
  gui::SetText(kFieldPart1, "1µ");
  SelectType(kOptionR);
  // The slot holds the calculated state: 2k2 returns as 2.2k, together with the total and the
  // series connection.
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1k", "2.2k", "3.2k"}));
  EXPECT_EQ(gui::GetState(kConnection), 1);
  EXPECT_EQ(gui::GetText(kConnection), "--");

  // A failed calculation leaves the slot as it was.
  Fill("5k", "", "1k");
  // The connection is series again after the switch back, so a part of 5k with a total of 1k is
  // refused.
  Calculate();
  ASSERT_EQ(Dialogs().seen.size(), 1u);
  // The refused input is still in the fields, so the type is left and selected again to fill them
  // from the slot.
  SelectType(kOptionL);
  SelectType(kOptionR);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1k", "2.2k", "3.2k"}));
}

TEST_F(DuojoinWindow, ClearIconsAboutAndClose) {
  // The total is empty at the start, so it gets a text first; otherwise clearing it would prove
  // nothing.
  gui::SetText(kFieldTotal, "3k");
  Send(gui::ControlEvent, kMainWindow, kClearTotal);
  Send(gui::ControlEvent, kMainWindow, kClearPart2);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"10k", "", ""}));
  Send(gui::ControlEvent, kMainWindow, kClearPart1);
  EXPECT_EQ(gui::GetText(kFieldPart1), "");

  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  // A second click while the about window is open must leave it open and usable.
  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  ASSERT_TRUE(gui::IsWindow(kAboutWindow));
  EXPECT_EQ(gui::GetWindowTitle(kAboutWindow), "About");
  EXPECT_EQ(gui::GetText(kAboutFirstControl),
            "Ohmix-Modul: RCL Parallel-Seriell\n\n"
            "Parallel- u. Seriellschaltung von Widerständen, Kondensatoren und Spulen berechnen.");
  EXPECT_EQ(gui::GetText(kAboutOkay), "Okay");
  // Leaving the about window by its button or by its close event closes just that window, and
  // HandleEvent still returns true.
  EXPECT_TRUE(Send(gui::ControlEvent, kAboutWindow, kAboutOkay));
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  Send(gui::ControlEvent, kMainWindow, kAboutPicture);
  EXPECT_TRUE(Send(gui::CloseEvent, kAboutWindow, -1));
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  EXPECT_TRUE(gui::IsWindow(kMainWindow));

  // In the main window both the close button and the close event end the program.
  EXPECT_FALSE(Send(gui::ControlEvent, kMainWindow, kCloseButton));
  EXPECT_FALSE(Send(gui::CloseEvent, kMainWindow, -1));
}

}  // namespace
}  // namespace duojoin
