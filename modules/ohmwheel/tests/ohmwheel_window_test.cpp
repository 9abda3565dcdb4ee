/*
 * Drives the main window, the About window and the formula wheel through HandleEvent on a real
 * display. The fixture builds a new main window for each test; the tests fill fields, send events
 * and then compare the field texts and the dialogs recorded by the test kit. A refused action is
 * checked by comparing all fields before and after. The wheel tests also depend on the window
 * manager, so they wait until a window really has the focus before they go on.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "ohmwheel_window.h"
#include "valuetext_messages.h"

#include <gdk/gdkx.h>  // last: its X11 macros clash with the test framework

namespace {

using namespace ohmwheel;

// The wheel closes when it loses the focus, so its tests need a window manager that gives it.
const bool kUsesWindowManager = testkit::RequireWindowManager();

// A recorded dialog reads as title, bar, text. Messages shown by the window code carry the title
// DIVA, while the one for invalid characters has an empty title.
const std::string kCountMessage = "DIVA|Es müssen / dürfen nur 2 Eingabefelder belegt werden!";
const std::string kInvalidMessage = "|Ungültige Zeichen im String!";
const std::string kTermsMessage = "DIVA|One of the terms is empty or negative!";

// All ten text fields of the main window, so a comparison of two snapshots also notices a change
// in a field the test does not name.
const std::vector<int> kAllFields = {kFieldU, kFieldUp, kFieldUpp, kFieldI, kFieldIp, kFieldIpp,
                                     kFieldR, kFieldP, kFieldCapacity, kFieldFrequency};

using Fields = std::map<int, std::string>;

// Gives a test its own main window and short names for the events and fields it works with. The
// helpers are static because the windows and controls are reached by number, not through members.
class OhmWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // As in main, the messages are installed before any field is read; the tests on invalid
    // characters expect them.
    tk::InstallValueTextMessages();
    ASSERT_TRUE(BuildMainWindow());
  }
  void TearDown() override {
    // The main window goes last because the wheel is opened as its child window. The loop runs
    // over all three numbers whether or not a test opened the window.
    for (int w : {kWheelWindow, kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    // Events left over from closing the windows are thrown away, so they do not reach the next
    // test, which uses the same window numbers.
    gui::FlushEvents();
  }

  // Returns what HandleEvent returned, so false means that the event would end the program.
  static bool Send(int code, int window, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, window, object, subType);
  }
  // Sends the menu event that the Return shortcut is registered for, not a click on the Calculate
  // button.
  static void Calculate() { Send(gui::MenuEvent, kMainWindow, kItemCalculate); }
  static void Fill(const std::string& u, const std::string& i, const std::string& r, const std::string& p) {
    gui::SetText(kFieldU, u);
    gui::SetText(kFieldI, i);
    gui::SetText(kFieldR, r);
    gui::SetText(kFieldP, p);
  }
  // A snapshot by control number, so that whole sets of fields can be compared in one expectation.
  static Fields AllFields() {
    Fields f;
    for (int c : kAllFields) f[c] = gui::GetText(c);
    return f;
  }
  static bool WheelOpen() { return gui::IsWindow(kWheelWindow); }
  // The window is checked first because the wheel may already be closed, and then there is no
  // widget to ask.
  static bool Active(int win) {
    return gui::IsWindow(win) && gtk_window_is_active(GTK_WINDOW(gui::WindowWidget(win)));
  }
  // Runs the program's events until `done` holds; false after 10 s.
  static bool RunUntil(const std::function<bool()>& done, const testkit::Handler& handler = HandleEvent) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      // Waiting events are handled before the condition is tested, and the condition before the
      // deadline, so a change brought by the last round still counts.
      testkit::Drain(handler);
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      gui::Delay(5);
    }
  }
  static void OpenWheel() { Send(gui::ControlEvent, kMainWindow, kWheelButton, gui::ControlLeftClick); }
  // The window manager activates a newly shown main window; a wheel opened before that would lose the focus to it
  // and close.
  static bool MainWindowActive() { return RunUntil([] { return Active(kMainWindow); }); }
  // The window manager gives the focus to the main window, as on a click into it.
  static void FocusMainWindow() {
    GdkWindow* main = gtk_widget_get_window(gui::WindowWidget(kMainWindow));
    // A window manager may ignore a focus request with an old time stamp, so the current time is
    // asked from the X server.
    gdk_window_focus(main, gdk_x11_get_server_time(main));
  }
};

// Positions and sizes are pinned as numbers, so a change of the layout in BuildMainWindow has to
// be repeated here.
TEST_F(OhmWindow, MainWindowAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Ohm's law / P-U-I-R calculations");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 630);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 245);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gui::WindowWidget(kMainWindow))));

  struct Place { int c, x, y, w, h; };
  for (const Place& p : std::vector<Place>{
           {kAboutPicture, 575, 4, 48, 24}, {kFieldU, 60, 65, 150, 26}, {kFieldI, 60, 95, 150, 26},
           {kFieldR, 60, 125, 150, 26}, {kFieldP, 60, 155, 150, 26}, {kClearU, 212, 70, 16, 16},
           {kClearP, 212, 160, 16, 16}, {kFieldUp, 340, 65, 100, 26}, {kFieldUpp, 507, 65, 100, 26},
           {kFieldIp, 340, 95, 100, 26}, {kFieldIpp, 507, 95, 100, 26}, {kTakeOver, 250, 130, 16, 16},
           {kFieldCapacity, 340, 125, 100, 26}, {kLabelFarad, 442, 130, 12, 22},
           {kFieldFrequency, 507, 125, 100, 26}, {kWheelButton, 485, 195, 140, 44},
           {kCloseButton, 10, 200, 140, 36}, {kCalculateButton, 160, 200, 160, 36}}) {
    // Adds the control number to a failure message, as the loop would otherwise not show which row
    // failed.
    SCOPED_TRACE(p.c);
    EXPECT_EQ(gui::ControlX(p.c), p.x);
    EXPECT_EQ(gui::ControlY(p.c), p.y);
    EXPECT_EQ(gui::ControlWidth(p.c), p.w);
    EXPECT_EQ(gui::ControlHeight(p.c), p.h);
  }
  // At the start just U and R of the four quantities are filled, and the peak fields are empty
  // until a calculation succeeds.
  EXPECT_EQ(AllFields(), (Fields{{kFieldU, "10"}, {kFieldUp, ""}, {kFieldUpp, ""}, {kFieldI, ""},
                                 {kFieldIp, ""}, {kFieldIpp, ""}, {kFieldR, "4"}, {kFieldP, ""},
                                 {kFieldCapacity, "100n"}, {kFieldFrequency, "10k"}}));
  for (int c : {kFieldUp, kFieldUpp, kFieldIp, kFieldIpp})
    EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(gui::Widget(c)))) << c;
  for (int c : {kFieldU, kFieldI, kFieldR, kFieldP, kFieldCapacity, kFieldFrequency})
    EXPECT_TRUE(gtk_editable_get_editable(GTK_EDITABLE(gui::Widget(c)))) << c;
  EXPECT_EQ(gui::GetText(kWheelButton), "Ohm's law\nDIVA-wheel   ");
  EXPECT_FALSE(gtk_widget_get_can_focus(gui::Widget(kWheelButton)));
  EXPECT_EQ(gui::GetText(kCalculateButton), "Calculate");

  // GTK returns a newly allocated string, or null without a tooltip; hence the check before the
  // comparison and the g_free after it.
  gchar* tip = gtk_widget_get_tooltip_text(gui::Widget(kTakeOver));
  ASSERT_TRUE(tip);
  EXPECT_STREQ(tip, "Übernimmt die errechn. Kondensator-Impedanz als 'R'.");
  g_free(tip);
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  // BuildMainWindow registers Return alone, so this expects AddShortcut to cover the Enter key of
  // the keypad too.
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyKeypadEnter));
}

TEST_F(OhmWindow, PicturesAreShownAtTheirSize) {
  struct Shown { int control, w, h; };
  for (const Shown& s : std::vector<Shown>{{kAboutPicture, 48, 24}, {kClearU, 16, 16}, {kClearR, 16, 16},
                                           {kTakeOver, 16, 16}}) {
    SCOPED_TRACE(s.control);
    GtkWidget* box = gui::Widget(s.control);
    // An image control is a container whose child is the GtkImage; the pixbuf inside shows that
    // the resource was really loaded.
    GtkWidget* image = gtk_bin_get_child(GTK_BIN(box));
    ASSERT_TRUE(GTK_IS_IMAGE(image));
    GdkPixbuf* p = gtk_image_get_pixbuf(GTK_IMAGE(image));
    ASSERT_TRUE(p);
    EXPECT_EQ(gdk_pixbuf_get_width(p), s.w);
    EXPECT_EQ(gdk_pixbuf_get_height(p), s.h);
  }
  // The icon is loaded in main, which does not run here, so the test loads it unless it is already
  // present.
  ASSERT_TRUE(gui::IsImage(kImageIcon) || gui::LoadImageResource(kImageIcon, "/ohmix/ohmwheel/icon.png"));
  EXPECT_EQ(gui::ImageWidth(kImageIcon), 48);
  EXPECT_EQ(gui::ImageHeight(kImageIcon), 48);
}

// Traced from the defaults: I = 10 / 4 = 2.5 and P = 10 · 2.5 = 25. Capacity and frequency take no
// part and stay as they were.
TEST_F(OhmWindow, ReturnAtStartSolvesFromTheDefaults) {
  Calculate();
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
  EXPECT_EQ(AllFields(), (Fields{{kFieldU, "10"}, {kFieldUp, "14.14213"}, {kFieldUpp, "28.28427"},
                                 {kFieldI, "2.5"}, {kFieldIp, "3.53553"}, {kFieldIpp, "7.07106"},
                                 {kFieldR, "4"}, {kFieldP, "25"}, {kFieldCapacity, "100n"},
                                 {kFieldFrequency, "10k"}}));
}

struct CalcCase {
  const char* name;
  std::vector<std::string> typed;  // U, I, R, P
  std::vector<std::string> shown;  // U, I, R, P after Calculate
};

// Typed values come back normalised too, not just the computed ones. In "letter inside" 4k7 is
// read as 4700, so with P = 1 the current is 1 / 4700 = 212.76595µ and R is 4700² = 22.09M. In the
// case with units, the minus sign of -5mA is dropped and the comma of 2,5W is read as a decimal
// point: U = 2.5 / 0.005 = 500.
TEST_F(OhmWindow, CalculateRewritesAllFourNormalised) {
  const std::vector<CalcCase> cases = {
      {"U and 10k", {"10", "", "10k", ""}, {"10", "1m", "10k", "10m"}},
      {"R and P", {"", "", "4", "25"}, {"10", "2.5", "4", "25"}},
      {"zero U is empty", {"0", "2", "4", ""}, {"8", "2", "4", "16"}},
      {"plain and small numbers renormalised", {"", "0.5", "10000", ""}, {"5k", "500m", "10k", "2.5k"}},
      {"units, comma and a minus sign", {"", "-5mA", "", "2,5W"}, {"500", "5m", "100k", "2.5"}},
      {"letter inside", {"4k7", "", "", "1"}, {"4.7k", "212.76595µ", "22.09M", "1"}},
      {"below 1a shown as it is", {"1e-25", "", "4", ""}, {"1e-25", "2.5e-26", "4", "2.5e-51"}},
      {"prefixed value below 1", {"0.0000001k", "", "", "0.5k"}, {"100µ", "5M", "20p", "500"}},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record keeps growing over the rounds, so it is emptied before each case.
    testkit::Dialogs().Clear();
    Fill(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);
    Calculate();
    EXPECT_TRUE(testkit::Dialogs().seen.empty());
    EXPECT_EQ((std::vector<std::string>{gui::GetText(kFieldU), gui::GetText(kFieldI), gui::GetText(kFieldR),
                                        gui::GetText(kFieldP)}),
              c.shown);
  }
}

// The typed 0 and 0k count as empty, so that case has no quantity given at all.
TEST_F(OhmWindow, NotExactlyTwoFieldsGivesTheMessageAndChangesNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"10", "2", "4", ""}, {"10", "", "", ""}, {"", "", "", ""}, {"0", "", "", "0k"}, {"10", "2", "4", "25"}};
  for (const auto& typed : cases) {
    SCOPED_TRACE(typed[0] + "/" + typed[1] + "/" + typed[2] + "/" + typed[3]);
    testkit::Dialogs().Clear();
    Fill(typed[0], typed[1], typed[2], typed[3]);
    // A marker in a result field shows that old peak values are not cleared by a refused
    // calculation either.
    gui::SetText(kFieldUp, "x");
    const Fields before = AllFields();
    Calculate();
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kCountMessage});
    EXPECT_EQ(testkit::Dialogs().seen.at(0).buttons.size(), 1u);  // one confirming button
    EXPECT_EQ(AllFields(), before);
  }
}

// The inputs themselves are readable; the results leave the range of the doubles. 1e200 · 1e200
// overflows, and 1e-200 · 1e-200 underflows to 0.
TEST_F(OhmWindow, ResultsOutOfRangeGiveTheMessageAndChangeNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"", "", "1e-300", "1e-300"}, {"1e200", "1e200", "", ""}, {"1e-200", "1e-200", "", ""}};
  for (const auto& typed : cases) {
    SCOPED_TRACE(typed[0] + "/" + typed[1] + "/" + typed[2] + "/" + typed[3]);
    testkit::Dialogs().Clear();
    Fill(typed[0], typed[1], typed[2], typed[3]);
    const Fields before = AllFields();
    Calculate();
    EXPECT_EQ(testkit::Dialogs().Messages(),
              std::vector<std::string>{"DIVA|Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!"});
    EXPECT_EQ(AllFields(), before);
  }
}

// The parser's message comes first, because the fields are read before the solver counts them. The
// invalid text counts as 0, which leaves R as the only quantity given.
TEST_F(OhmWindow, InvalidCharactersCountAsEmpty) {
  Fill("4x7", "", "4", "");
  const Fields before = AllFields();
  Calculate();
  EXPECT_EQ(testkit::Dialogs().Messages(), (std::vector<std::string>{kInvalidMessage, kCountMessage}));
  EXPECT_EQ(AllFields(), before);

  // With two other fields filled the invalid one is simply left out and rewritten.
  testkit::Dialogs().Clear();
  Fill("4x7", "2", "4", "");
  Calculate();
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kInvalidMessage});
  EXPECT_EQ(gui::GetText(kFieldU), "8");
  EXPECT_EQ(gui::GetText(kFieldP), "16");
}

// For 4700p at 1 kHz, 1 / (2 pi · 1000 · 4.7e-9) is about 33862.75, shown as 33.8627k. Capacity
// and frequency are rewritten without their units: 1µF becomes 1µ and 50Hz becomes 50.
TEST_F(OhmWindow, TakeOverPutsTheCapacitorReactanceIntoR) {
  struct Case { const char *capacity, *frequency, *r, *capacityShown, *frequencyShown; };
  for (const Case& c : std::vector<Case>{{"100n", "10k", "159.1549", "100n", "10k"},
                                         {"4700p", "1000", "33.8627k", "4.7000n", "1k"},
                                         {"1µF", "50Hz", "3.1830k", "1µ", "50"},
                                         {"0.000000123456789", "1k", "1.2891k", "123.4567n", "1k"},
                                         // Shown again as "10p", so a second take-over reads the same.
                                         {"0.00001u", "10k", "1.5915M", "10p", "10k"},
                                         {"10p", "10k", "1.5915M", "10p", "10k"}}) {
    SCOPED_TRACE(c.capacity);
    gui::SetText(kFieldCapacity, c.capacity);
    gui::SetText(kFieldFrequency, c.frequency);
    // The last two cases give the same R, so without this reset a take-over that wrote nothing
    // would pass the second of them.
    gui::SetText(kFieldR, "1");
    Send(gui::ControlEvent, kMainWindow, kTakeOver, gui::ControlLeftClick);
    EXPECT_TRUE(testkit::Dialogs().seen.empty());
    EXPECT_EQ(gui::GetText(kFieldR), c.r);
    EXPECT_EQ(gui::GetText(kFieldCapacity), c.capacityShown);
    EXPECT_EQ(gui::GetText(kFieldFrequency), c.frequencyShown);
  }
}

// A unit without digits, such as Hz, is read as 0 without a message of its own; the missing term
// is all that is reported.
TEST_F(OhmWindow, TakeOverRefusesAnEmptyTerm) {
  for (auto [capacity, frequency] : std::vector<std::pair<const char*, const char*>>{
           {"", "10k"}, {"100n", "0"}, {"Hz", ""}}) {
    SCOPED_TRACE(std::string(capacity) + "/" + frequency);
    testkit::Dialogs().Clear();
    gui::SetText(kFieldCapacity, capacity);
    gui::SetText(kFieldFrequency, frequency);
    const Fields before = AllFields();
    Send(gui::ControlEvent, kMainWindow, kTakeOver, gui::ControlLeftClick);
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kTermsMessage});
    EXPECT_EQ(AllFields(), before);
  }
}

TEST_F(OhmWindow, ClearIconsEmptyTheirFieldOnAnyClick) {
  Fill("1", "2", "3", "4");
  Send(gui::ControlEvent, kMainWindow, kClearI, gui::ControlLeftClick);
  Send(gui::ControlEvent, kMainWindow, kClearP, gui::ControlRightClick);
  EXPECT_EQ(gui::GetText(kFieldU), "1");
  EXPECT_EQ(gui::GetText(kFieldI), "");
  EXPECT_EQ(gui::GetText(kFieldR), "3");
  EXPECT_EQ(gui::GetText(kFieldP), "");
  Send(gui::ControlEvent, kMainWindow, kClearU, gui::ControlLeftDoubleClick);
  Send(gui::ControlEvent, kMainWindow, kClearR, gui::ControlLeftClick);
  EXPECT_EQ(gui::GetText(kFieldU), "");
  EXPECT_EQ(gui::GetText(kFieldR), "");
}

// The click is a control event and so takes another branch of the handler than Return does.
TEST_F(OhmWindow, CalculateButtonRunsTheCalculation) {
  Send(gui::ControlEvent, kMainWindow, kCalculateButton, gui::ControlLeftClick);
  EXPECT_EQ(gui::GetText(kFieldI), "2.5");
}

// Each row opens a new wheel and sends it one event. The last two rows are the counter-check: a
// right click and a foreign menu item must leave the wheel open.
TEST_F(OhmWindow, WheelOpensCentredAndEveryDismissalClosesIt) {
  struct Dismiss { const char* name; int code; int object; int subType; bool closes; };
  for (const Dismiss& d : std::vector<Dismiss>{
           {"click on the picture", gui::ControlEvent, kWheelPicture, gui::ControlLeftClick, true},
           {"Escape", gui::MenuEvent, kItemEscape, 0, true},
           {"click on the window", gui::WindowLeftClick, -1, 0, true},
           {"click into another window", gui::DeactivateEvent, -1, 0, true},
           {"close", gui::CloseEvent, -1, 0, true},
           {"right click on the picture", gui::ControlEvent, kWheelPicture, gui::ControlRightClick, false},
           {"other key item", gui::MenuEvent, kItemCalculate, 0, false}}) {
    SCOPED_TRACE(d.name);
    ASSERT_TRUE(MainWindowActive()) << "the main window never got the focus";
    OpenWheel();
    ASSERT_TRUE(WheelOpen());
    EXPECT_EQ(gui::GetWindowTitle(kWheelWindow), "Ohm's law / P-U-I-R wheel");
    EXPECT_EQ(gui::WindowWidth(kWheelWindow), 360);
    EXPECT_EQ(gui::WindowHeight(kWheelWindow), 360);
    GtkWindow* w = GTK_WINDOW(gui::WindowWidget(kWheelWindow));
    EXPECT_FALSE(gtk_window_get_decorated(w));
    EXPECT_EQ(gtk_window_get_transient_for(w), GTK_WINDOW(gui::WindowWidget(kMainWindow)));
    // Reading a pixel also shows that the picture was loaded under its image number.
    EXPECT_EQ(gui::ImagePixel(kImageWheel, 2, 2), 0xFFFFFFu);  // corner outside the disc
    EXPECT_TRUE(gui::HasShortcut(kWheelWindow, gui::kKeyEscape));
    // The focus has to have arrived before the event is sent; a focus change still under way could
    // otherwise close the wheel and blur which event did it.
    ASSERT_TRUE(RunUntil([] { return Active(kWheelWindow); })) << "the wheel never got the focus";
    Send(d.code, kWheelWindow, d.object, d.subType);
    EXPECT_EQ(WheelOpen(), !d.closes);
    // The window manager hands the focus back to the main window, awaited before the next wheel opens.
    gui::CloseWindow(kWheelWindow);
  }
}

// Opening the wheel twice has to reuse the window, and the reused window still has to react to a
// real focus loss.
TEST_F(OhmWindow, AReplacedWheelKeepsTheFocusAndALaterFocusLossClosesIt) {
  ASSERT_TRUE(MainWindowActive()) << "the main window never got the focus";
  OpenWheel();
  ASSERT_TRUE(RunUntil([] { return Active(kWheelWindow); })) << "the wheel never got the focus";
  // Kept for comparison: the same widget after the second opening proves that the window was not
  // closed and built again.
  GtkWidget* first = gui::WindowWidget(kWheelWindow);
  OpenWheel();
  // Replaced in its own window: no window goes, so the window manager has no focus to hand back.
  EXPECT_EQ(gui::WindowWidget(kWheelWindow), first);
  EXPECT_EQ(gui::ImagePixel(kImageWheel, 2, 2), 0xFFFFFFu);
  // Waits until the X server has worked through the requests sent so far, so that a focus change
  // they cause can show up when the events are drained.
  gdk_display_sync(gdk_display_get_default());
  testkit::Drain(HandleEvent);
  EXPECT_TRUE(Active(kWheelWindow));

  // Here the focus really moves, so the deactivation has to come from the window system and not
  // from a sent event.
  FocusMainWindow();
  EXPECT_TRUE(RunUntil([] { return !WheelOpen(); })) << "a focus loss left the wheel open";
}

TEST_F(OhmWindow, AboutOpensOnceAndClosesWithoutTouchingTheFields) {
  Fill("1", "2", "", "");
  const Fields before = AllFields();
  Send(gui::ControlEvent, kMainWindow, kAboutPicture, gui::ControlLeftClick);
  // The second click comes while the About window is open and must not disturb it.
  Send(gui::ControlEvent, kMainWindow, kAboutPicture, gui::ControlLeftClick);
  ASSERT_TRUE(gui::IsWindow(kAboutWindow));
  EXPECT_EQ(gui::GetWindowTitle(kAboutWindow), "About");
  EXPECT_EQ(gui::GetText(kAboutOkay), "Okay");
  EXPECT_EQ(gui::GetText(kAboutFirst),
            "Ohmix-Modul: DIVA\n\nBerechnungen zu Spannung, Strom, Widerstand u. Leistung.");
  Send(gui::ControlEvent, kAboutWindow, kAboutOkay, gui::ControlLeftClick);
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));

  // Opens the window again, this time with a right click, to try the close box as the second way
  // out.
  Send(gui::ControlEvent, kMainWindow, kAboutPicture, gui::ControlRightClick);
  ASSERT_TRUE(gui::IsWindow(kAboutWindow));
  Send(gui::CloseEvent, kAboutWindow, -1);
  EXPECT_FALSE(gui::IsWindow(kAboutWindow));
  EXPECT_TRUE(gui::IsWindow(kMainWindow));
  EXPECT_EQ(AllFields(), before);
}

// The main window's handler just returns false and closes nothing itself, so the Close button can
// still be tried after the close box. An event for the About window returns true even though that
// window is not open here.
TEST_F(OhmWindow, CloseBoxAndCloseButtonEndTheProgram) {
  EXPECT_FALSE(Send(gui::CloseEvent, kMainWindow, -1));
  EXPECT_FALSE(Send(gui::ControlEvent, kMainWindow, kCloseButton, gui::ControlLeftClick));
  EXPECT_TRUE(Send(gui::CloseEvent, kAboutWindow, -1));
}

}  // namespace
