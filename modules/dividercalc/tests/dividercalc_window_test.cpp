/*
 * Drives the divider window through HandleEvent and reads the controls back to see what each event
 * changed. A test fills fields, sends an event and then compares texts, enabled states and the
 * recorded message boxes. The fixture builds the window anew for each test, while steps within one
 * test build on the fields and modes left by the steps before. Recorded messages have to be
 * cleared before a later step expects a fresh list.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "dividercalc_window.h"
#include "gui.h"
#include "harness.h"
#include "valuetext_messages.h"

namespace {

using namespace dividercalc;

using Fields = std::map<int, std::string>;

// Gives each test an open window with its starting values and an empty message list; the helpers
// are static because the controls are reached by number.
class DividerWindow : public ::testing::Test {
 protected:
  // The value text messages are installed before the window is built, in the same order as in the
  // program's main function. Clearing the dialogs last keeps anything recorded during the build
  // out of the test's own list.
  void SetUp() override {
    tk::InstallValueTextMessages();
    ASSERT_TRUE(BuildDividerWindow());
    testkit::Settle(10);
    testkit::Dialogs().Clear();
  }
  // Closes both windows, whether or not the test opened the About window, then flushes the events
  // so that none is left over for the next test.
  void TearDown() override {
    for (int w : {kAboutWindow, kMainWindow}) gui::CloseWindow(w);
    testkit::Settle(10);
    gui::FlushEvents();
  }
  static bool Send(int code, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, kMainWindow, object, subType);
  }
  // Sends the event without changing the control's state; for a toggle the state has to be set
  // first, as Select does.
  static void Click(int control) { Send(gui::ControlEvent, control); }
  // Sends the calculate item's menu event directly, so no key press and no keyboard focus is
  // needed.
  static void Return() { Send(gui::MenuEvent, kItemCalculate); }
  // Controls missing from the map keep their text, so a test can change one input and leave the
  // others from the step before.
  static void Set(const Fields& f) {
    for (const auto& [c, text] : f) gui::SetText(c, text);
  }
  // The result is a map, so comparisons do not depend on the order in which the controls are
  // listed.
  static Fields Get(const std::vector<int>& controls) {
    Fields f;
    for (int c : controls) f[c] = gui::GetText(c);
    return f;
  }
  // Follows the order of a user's clicks: direction, special mode, then the choice within it. Each
  // state is set before its event is sent, because the handler is to find the new state. Even with
  // special false the last choice is still made, which lets the tests check that it has no effect
  // there.
  static void Select(int direction, bool special, bool locked) {
    gui::SetState(kDirection, direction);
    Send(gui::ControlEvent, kDirection, gui::ControlChange);
    gui::SetState(kSpecialMode, special ? 1 : 0);
    Click(kSpecialMode);
    gui::SetState(locked ? kLockPot : kGivenTotal, 1);
    Click(locked ? kLockPot : kGivenTotal);
  }
  // Each entry is the box title and its text joined by a bar, so an entry that begins with the bar
  // has an empty title.
  static std::vector<std::string> Messages() { return testkit::Dialogs().Messages(); }
};

const std::vector<int> kResistors = {kFieldR1, kFieldR2, kFieldR3, kFieldR4};
const std::vector<int> kTaps = {kFieldU1, kFieldU2, kFieldU3};

TEST_F(DividerWindow, StartsAsLaidOut) {
  EXPECT_EQ(gui::GetWindowTitle(kMainWindow), "Voltage divider");
  EXPECT_EQ(gui::WindowWidth(kMainWindow), 390);
  EXPECT_EQ(gui::WindowHeight(kMainWindow), 370);
  // These are the texts put in when the window is built, not calculated ones: U1 reads 0.5 here
  // and 0.500 after the first calculation.
  EXPECT_EQ(Get({kFieldUin, kFieldR4, kFieldU1, kFieldR3, kFieldU2, kFieldR2, kFieldU3, kFieldR1, kFieldCurrent,
                 kFieldTotal, kFieldUgnd, kFieldGivenTotal}),
            (Fields{{kFieldUin, "15"}, {kFieldR4, "7250"}, {kFieldU1, "0.5"}, {kFieldR3, "125"},
                    {kFieldU2, "0.25"}, {kFieldR2, "125"}, {kFieldU3, "0"}, {kFieldR1, "7500"},
                    {kFieldCurrent, "0.002"}, {kFieldTotal, "15000"}, {kFieldUgnd, "-15"},
                    {kFieldGivenTotal, "22000"}}));
  // The window starts in the direction that calculates voltages, where the special mode and its
  // controls do not apply.
  for (int c : {kSpecialMode, kGivenTotal, kLabelTotal, kFieldGivenTotal, kLockPot, kSaveButton})
    EXPECT_TRUE(gui::IsDisabled(c)) << c;
  for (int c : {kFieldU1, kFieldU2, kFieldU3, kFieldR1, kCombinationButton}) EXPECT_FALSE(gui::IsDisabled(c)) << c;
  // The locked potentiometer is preselected although its control is still disabled.
  EXPECT_EQ(gui::GetState(kLockPot), 1);
  EXPECT_EQ(gui::GetText(kCombinationButton), "Use E-Series-\nModul...");
  // A click on this button must leave the focus in the text field, because the focused field
  // supplies the value handed over.
  EXPECT_FALSE(gtk_button_get_focus_on_click(GTK_BUTTON(gui::Widget(kCombinationButton))));
  struct Place { int c, x, y, w, h; };
  for (const Place& p : std::vector<Place>{{kAboutPicture, 340, 2, 48, 22}, {kSchematic, 26, 40, 125, 260},
                                           {kFieldR2, 85, 175, 70, 26}, {kPotMenuButton, 5, 170, 26, 26},
                                           {kDirection, 260, 35, 125, 28}, {kCombinationButton, 265, 195, 120, 46},
                                           {kCloseButton, 270, 330, 115, 36}}) {
    SCOPED_TRACE(p.c);
    EXPECT_EQ(gui::ControlX(p.c), p.x);
    EXPECT_EQ(gui::ControlY(p.c), p.y);
    EXPECT_EQ(gui::ControlWidth(p.c), p.w);
    EXPECT_EQ(gui::ControlHeight(p.c), p.h);
  }
  // The arrow of the potentiometer button: grey rows of 10, 8, 6, 4, 2 pixels on transparent ground.
  GtkWidget* image = gtk_bin_get_child(GTK_BIN(gui::Widget(kPotMenuButton)));
  ASSERT_TRUE(GTK_IS_IMAGE(image));
  GdkPixbuf* p = gtk_image_get_pixbuf(GTK_IMAGE(image));
  ASSERT_TRUE(p && gdk_pixbuf_get_has_alpha(p));
  const guchar* px = gdk_pixbuf_get_pixels(p);
  // Rows may be padded, so a pixel is found through the row stride; with alpha it takes four
  // bytes, the last one being the opacity.
  const int stride = gdk_pixbuf_get_rowstride(p);
  auto opaque = [&](int x, int y) { return px[y * stride + x * 4 + 3] == 0xFF; };
  // The first row covers x 3 to 12, ten pixels. Each row below loses one pixel on both sides, so
  // row 9 keeps x 7 and 8 and row 10 is empty.
  EXPECT_TRUE(opaque(3, 5) && opaque(12, 5) && !opaque(13, 5) && !opaque(2, 5));
  EXPECT_TRUE(opaque(7, 9) && opaque(8, 9) && !opaque(9, 9));
  EXPECT_FALSE(opaque(8, 10));
  EXPECT_EQ(px[5 * stride + 3 * 4], 0x55);
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
  EXPECT_TRUE(gui::HasShortcut(kMainWindow, 0xffc8));
}

TEST_F(DividerWindow, CalculatesTheDefaultsAndShowsThePower) {
  Return();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Get({kFieldU3, kFieldU2, kFieldU1, kFieldCurrent, kFieldTotal}),
            (Fields{{kFieldU3, "0.000"}, {kFieldU2, "0.250"}, {kFieldU1, "0.500"}, {kFieldCurrent, "0.00200"},
                    {kFieldTotal, "15000.0"}}));
  gui::SetActiveControl(kFieldR2);
  // Lets the focus change take effect before the power item looks for the focused resistor.
  testkit::Settle(10);
  Send(gui::MenuEvent, kItemPower);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Voltage divider|Current power on focussed R:\n0.00050 W"});
  testkit::Dialogs().Clear();
  gui::SetActiveControl(kFieldUin);
  testkit::Settle(10);
  Send(gui::MenuEvent, kItemPower);
  // Uin is no resistor, so the power item stays silent there.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DividerWindow, PowerUsesTheCurrentAtFullPrecision) {
  // 10 V over 15 kΩ: 0.000666… A, shown as 0.00067; in 10 kΩ that is 4.444 mW, not 4.489 mW.
  Set({{kFieldUin, "10"}, {kFieldUgnd, "0"}, {kFieldR1, "10000"}, {kFieldR2, "2500"}, {kFieldR3, "2500"},
       {kFieldR4, "0"}});
  // The power is taken after this calculation; the rounded field text 0.00067 would lead to
  // 0.00449 W instead of 0.00444 W.
  Return();
  EXPECT_EQ(gui::GetText(kFieldCurrent), "0.00067");
  gui::SetActiveControl(kFieldR1);
  testkit::Settle(10);
  Send(gui::MenuEvent, kItemPower);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Voltage divider|Current power on focussed R:\n0.00444 W"});
}

TEST_F(DividerWindow, UinAndUgndAreReadAlikeEverywhere) {
  // The prefixes have to be understood in both fields: 1k is 1000 V and -500m is -0.5 V.
  Set({{kFieldUin, "1k"}, {kFieldUgnd, "-500m"}});
  Return();
  EXPECT_EQ(gui::GetText(kFieldCurrent), "0.06670");  // 1000.5 V / 15 kΩ
  // R1 is half of the 15000 ohms, so U3 lies half of 1000.5 V above Ugnd: 500.25 - 0.5 = 499.75.
  EXPECT_EQ(gui::GetText(kFieldU3), "499.750");
}

TEST_F(DividerWindow, CalculatesResistorsFromTheTaps) {
  // Without the special mode the present total of 15000 ohms is kept; at 15 V that makes 1000 ohms
  // per volt.
  Select(kCalcResistors, false, true);
  Set({{kFieldUin, "15"}, {kFieldUgnd, "0"}, {kFieldU1, "10"}, {kFieldU2, "0"}, {kFieldU3, "2"}});
  Return();
  EXPECT_TRUE(Messages().empty());
  // U2 was entered as 0, so the middle of 10 and 2 is used and also written back into the field.
  EXPECT_EQ(gui::GetText(kFieldU2), "6.000");
  EXPECT_EQ(Get(kResistors), (Fields{{kFieldR1, "2000.0"}, {kFieldR2, "4000.0"}, {kFieldR3, "4000.0"},
                                     {kFieldR4, "5000.0"}}));
  EXPECT_EQ(gui::GetText(kFieldTotal), "15000.0");
  EXPECT_EQ(gui::GetText(kFieldCurrent), "0.00100");

  // U1 below U2: the message, and the values all the same.
  gui::SetText(kFieldU1, "5");
  Return();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Voltage divider|There are neg. resistor value!\nSome errors with the voltages?"});
  // U2 still holds 6 from the step before, so R3 is (5 - 6) * 1000.
  EXPECT_EQ(gui::GetText(kFieldR3), "-1000.0");
}

TEST_F(DividerWindow, SpecialModes) {
  // Locked potentiometer with R2 empty: all four become 0.0 without a message.
  Select(kCalcResistors, true, true);
  // An empty R2 reads as 0, which leaves no potentiometer value to scale the other resistors by.
  gui::SetText(kFieldR2, "");
  Return();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Get(kResistors), (Fields{{kFieldR1, "0.0"}, {kFieldR2, "0.0"}, {kFieldR3, "0.0"}, {kFieldR4, "0.0"}}));
  // With a total of 0 there is no current to show, so the field is emptied instead of reading 0.
  EXPECT_EQ(gui::GetText(kFieldCurrent), "");
  EXPECT_EQ(gui::GetText(kFieldTotal), "0.0");

  // A given total below 0: the question, nothing written.
  Select(kCalcResistors, true, false);
  Set({{kFieldGivenTotal, "-1000"}, {kFieldU2, "0"}});
  Return();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Voltage divider|Negative resistor?"});
  EXPECT_EQ(gui::GetText(kFieldR1), "0.0");
  // U2 keeps its 0: a refused request must not even write back the middle voltage.
  EXPECT_EQ(gui::GetText(kFieldU2), "0");

  testkit::Dialogs().Clear();
  // 30000 ohms over 15 V make 2000 ohms per volt, so R1 is 2 * 2000 and R4 is 5 * 2000.
  Set({{kFieldGivenTotal, "30000"}, {kFieldUgnd, "0"}, {kFieldU1, "10"}, {kFieldU2, "6"}, {kFieldU3, "2"}});
  Return();
  EXPECT_EQ(Get(kResistors), (Fields{{kFieldR1, "4000.0"}, {kFieldR2, "8000.0"}, {kFieldR3, "8000.0"},
                                     {kFieldR4, "10000.0"}}));

  // The given total takes a decimal comma; a text that is not wholly a number is refused, nothing written.
  for (const char* refused : {"15k", "1,5e4k", "15000 Ohm"}) {
    testkit::Dialogs().Clear();
    Set({{kFieldGivenTotal, refused}});
    Return();
    EXPECT_EQ(Messages(), std::vector<std::string>{"|Ungültige Zeichen im String!"}) << refused;
    // The focus moves to the refused field so that the user can correct it at once.
    EXPECT_EQ(gui::GetActiveControl(), kFieldGivenTotal);
    EXPECT_EQ(gui::GetText(kFieldR1), "4000.0");
  }
  testkit::Dialogs().Clear();
  // Half of the total used before, so each resistor has to halve; this also shows that the refused
  // texts left nothing behind.
  Set({{kFieldGivenTotal, "15000,0"}});
  Return();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Get(kResistors), (Fields{{kFieldR1, "2000.0"}, {kFieldR2, "4000.0"}, {kFieldR3, "4000.0"},
                                     {kFieldR4, "5000.0"}}));
}

TEST_F(DividerWindow, ModeDecidesWhichFieldsAreInputs) {
  struct Case {
    int direction;
    bool special, locked;
    std::vector<int> enabled, disabled;
  };
  // Controls in neither list are not checked for that mode. A locked potentiometer leaves R2 and
  // R3 open for input because they set the scale, while a given total closes all four resistors.
  for (const Case& k : std::vector<Case>{
           {kCalcResistors, false, true, {kSpecialMode, kFieldU1, kFieldU2, kFieldU3},
            {kGivenTotal, kLockPot, kFieldR1, kFieldR2, kFieldR3, kFieldR4, kLabelTotal, kFieldGivenTotal}},
           {kCalcResistors, true, true, {kGivenTotal, kLockPot, kFieldR2, kFieldR3},
            {kFieldR1, kFieldR4, kLabelTotal, kFieldGivenTotal}},
           {kCalcResistors, true, false, {kGivenTotal, kLockPot, kLabelTotal, kFieldGivenTotal},
            {kFieldR1, kFieldR2, kFieldR3, kFieldR4}},
           {kCalcVoltages, true, false, {kFieldR1, kFieldR2, kFieldR3, kFieldR4, kLabelTotal, kFieldGivenTotal},
            {kSpecialMode, kFieldU1, kFieldU2, kFieldU3, kGivenTotal, kLockPot}}}) {
    SCOPED_TRACE(testing::Message() << k.direction << k.special << k.locked);
    // The cases run in one window, each starting from the mode the previous one left, so the
    // transitions are tested as well.
    Select(k.direction, k.special, k.locked);
    for (int c : k.enabled) EXPECT_FALSE(gui::IsDisabled(c)) << c;
    for (int c : k.disabled) EXPECT_TRUE(gui::IsDisabled(c)) << c;
  }
}

TEST_F(DividerWindow, PotentiometerMenuSetsBothHalves) {
  // Menu events carry the item number, not the value; the 47000 ohms are split evenly between R2
  // and R3.
  Send(gui::MenuEvent, 24);  // 47000
  EXPECT_EQ(gui::GetText(kFieldR2), "23500");
  EXPECT_EQ(gui::GetText(kFieldR3), "23500");
  EXPECT_EQ(gui::GetText(kFieldU2), "0.25");  // nothing recalculated
  // An odd value keeps its fraction: 47 / 2 = 23.5.
  Send(gui::MenuEvent, 6);  // 47
  EXPECT_EQ(gui::GetText(kFieldR2), "23.5");
  Click(kClearU2);
  EXPECT_EQ(gui::GetText(kFieldU2), "");
}

TEST_F(DividerWindow, HandsTheFocusedValueToTheCombinationFinder) {
  struct Case { int field; const char* text; const char* argument; };
  // Value texts arrive with their prefix, as plain numbers; what the value text refuses is not handed over.
  for (const Case& k : {Case{kFieldR4, "7250", "7250"}, Case{kFieldR1, "0", ""}, Case{kFieldUgnd, "-15", ""},
                        Case{kFieldU1, "2.5", "2.5"}, Case{kFieldUin, "x", ""}, Case{kFieldU1, "1.5k", "1500"},
                        Case{kFieldU2, "500m", "0.5"}, Case{kFieldUin, "1,5k", "1500"}, Case{kFieldUin, "4x7", ""}}) {
    gui::SetText(k.field, k.text);
    gui::SetActiveControl(k.field);
    testkit::Settle(10);
    EXPECT_EQ(CombinationArgument(), k.argument) << k.text;
  }
  // A button has no value to hand over, so the argument is empty.
  gui::SetActiveControl(kCloseButton);
  testkit::Settle(10);
  EXPECT_EQ(CombinationArgument(), "");
}

}  // namespace
