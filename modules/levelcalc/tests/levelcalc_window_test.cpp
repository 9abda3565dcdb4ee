/*
 * Drives the window inside the test process: fields are filled by control number and events are
 * sent to HandleEvent, so no mouse or keyboard is involved. Each test builds the window anew with
 * its start texts, while images, font and message texts are set up once for the suite. Message
 * boxes are recorded and compared as title and text joined by a bar. The cases of a table share
 * one window, so a field that a case does not fill keeps its text from the case before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "buttons.h"
#include "gui.h"
#include "harness.h"
#include "levelcalc_window.h"
#include "valuetext_messages.h"

namespace levelcalc {
namespace {

const char* const kUnsolvable =
    "dB|Anhand der belegten Felder können die zu berechnenden Werte nicht ermittelt werden!";

bool Handle(const gui::Event& e) { return HandleEvent(e); }

class LevelcalcWindow : public ::testing::Test {
 protected:
  // Does once for the suite what main does before it builds the window; the window's pictures and
  // frame titles use these images and this font.
  static void SetUpTestSuite() {
    tk::InstallValueTextMessages();
    tk::LoadDesktopBoldFont(kFontTitle);
    ASSERT_TRUE(gui::LoadImageResource(kImageAbout, "/ohmix/levelcalc/about.png"));
    ASSERT_TRUE(gui::LoadImageResource(kImageClear, "/ohmix/levelcalc/clear.png"));
  }
  void SetUp() override {
    ASSERT_TRUE(BuildMainWindow());
    testkit::Settle();
  }
  // Window 1 is closed as well, so that an About window left open by a failed check does not reach
  // the next test.
  void TearDown() override {
    gui::CloseWindow(1);
    gui::CloseWindow(0);
  }

  // Sends the menu event that the Return shortcut produces. The result is that of HandleEvent,
  // true while the program goes on.
  static bool Calculate() { return testkit::Send(Handle, gui::MenuEvent, 0, 13); }
  static void Click(int control) { testkit::Send(Handle, gui::ControlEvent, 0, control); }
  // Selects a reference system as a click on its option button does.
  static void Choose(int option) {
    // The state alone changes no caption and enables nothing; the click that follows makes
    // HandleEvent call ApplyReferenceSystem.
    gui::SetState(option, 1);
    Click(option);
  }
  static void Fill(const std::map<int, std::string>& fields) {
    for (const auto& [field, text] : fields) gui::SetText(field, text);
  }
  // Keyed by control number, so one comparison covers several fields and a mismatch shows which
  // one differs.
  static std::map<int, std::string> Texts(std::initializer_list<int> fields) {
    std::map<int, std::string> r;
    for (int f : fields) r[f] = gui::GetText(f);
    return r;
  }
};

TEST_F(LevelcalcWindow, StartValuesThenReturnTwice) {
  EXPECT_EQ(gui::GetWindowTitle(0), "dB Calculation");
  EXPECT_EQ(gui::WindowWidth(0), 540);
  EXPECT_EQ(gui::WindowHeight(0), 356);
  EXPECT_EQ(gui::GetState(19), 1);
  EXPECT_EQ(gui::GetActiveControl(), 31);
  EXPECT_TRUE(gui::HasShortcut(0, gui::kKeyReturn));
  EXPECT_TRUE(gui::HasShortcut(0, gui::kKeyKeypadEnter));
  EXPECT_TRUE(gui::IsDisabled(30));
  EXPECT_EQ((Texts({1, 5, 13, 15, 17, 23, 25, 10, 8})),
            (std::map<int, std::string>{{1, "2.0"}, {5, ""}, {13, ""}, {15, "0.1"}, {17, "0.7746"},
                                        {23, "1.0"}, {25, "600"}, {10, "2.8284"}, {8, ""}}));

  ASSERT_TRUE(Calculate());
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
  const auto results = Texts({15, 5, 13, 1, 10, 8});
  EXPECT_EQ(results, (std::map<int, std::string>{{15, "100m"}, {5, "26.0205999"}, {13, "20"}, {1, "2"},
                                                 {10, "2.82842"}, {8, "≈ 2.99575"}}));

  // All four fields are now filled.
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kUnsolvable});
  EXPECT_EQ(Texts({15, 5, 13, 1, 10, 8}), results);
}

// Both maps go from control number to text. An empty `expected` means that the calculation must be
// refused as unsolvable.
struct SystemCase {
  const char* name;
  int option;
  std::map<int, std::string> input;
  std::map<int, std::string> expected;
};

TEST_F(LevelcalcWindow, ReferenceSystems) {
  // Into 50 Ω the reference is √0.05 = 0.2236 V, so 1 V is a ratio of 4.472135 or 13.0103 dB. In
  // the case with dB 0 the zero counts as empty and only the reference remains, hence no expected
  // texts. Field 15 keeps its 0.1 throughout, because only the relative system writes it.
  const std::vector<SystemCase> cases = {
      // 1 mW into 600 Ω is 0.7745967 V; the rounded 0.7746 V would give dB 2.2184501.
      {"dBm", 20, {{1, "1"}, {5, ""}, {13, ""}},
       {{5, "2.2184874"}, {13, "1.290994"}, {1, "1"}, {17, "0.7746"}, {15, "0.1"}, {10, "1.41421"}}},
      {"dBm into 50 Ohm", 20, {{1, "1"}, {5, ""}, {13, ""}, {25, "50"}},
       {{5, "13.0102999"}, {13, "4.472135"}, {17, "0.2236"}}},
      {"dBm from dB", 20, {{1, ""}, {5, "0"}, {13, ""}, {25, "600"}}, {}},
      {"dBuV", 21, {{1, "1"}, {5, ""}, {13, ""}}, {{5, "120"}, {13, "1M"}, {1, "1"}, {15, "0.1"}}},
      // The power of a sine peaks at twice its mean.
      {"dBW", 22, {{1, "2"}, {5, ""}, {13, ""}, {23, "1.0"}},
       {{5, "3.0102999"}, {13, "2"}, {1, "2"}, {23, "1"}, {10, "4"}, {8, "≈ 0.34658"}, {15, "0.1"}}},
      {"dBW reference from output and dB", 22, {{1, "2"}, {5, "3"}, {13, ""}, {23, ""}},
       {{23, "1.00237"}, {13, "1.995262"}, {10, "4"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::Dialogs().Clear();
    Choose(c.option);
    Fill(c.input);
    ASSERT_TRUE(Calculate());
    if (c.expected.empty()) {
      EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kUnsolvable});
      continue;
    }
    EXPECT_TRUE(testkit::Dialogs().seen.empty());
    // Only the listed fields are compared, so a case can leave out those it does not concern.
    for (const auto& [field, text] : c.expected) EXPECT_EQ(gui::GetText(field), text) << "field " << field;
  }
}

struct MessageCase {
  const char* name;
  int option;
  std::map<int, std::string> input;
  std::vector<std::string> messages;
  // Control that must have the focus afterwards; -1 skips the check.
  int focus = -1;
};

// A refused calculation must leave inputs and earlier results alone, so that the user can correct
// one field and try again.
TEST_F(LevelcalcWindow, MessagesWriteNothing) {
  const std::string negative = "dB|Spannung, Leistung, Ratio und Referenz dürfen nicht negativ sein!";
  const std::string impedance = "dB|Für dBm muss die Impedanz (Ohm) größer als 0 sein!";
  // An unreadable output brings two messages: reading the field reports it and counts it as empty,
  // then Solve finds only the reference. A bad impedance brings one, because CalcDecibel returns
  // before Solve.
  const std::vector<MessageCase> cases = {
      {"dB and ratio disagree", 19, {{1, "2"}, {5, "6"}, {13, "2"}, {15, ""}},
       {"dB|Decibel und Ratio sind gleichzeitig mit unterschiedlichen Werten belegt!"}},
      {"all empty", 19, {{1, ""}, {5, ""}, {13, ""}, {15, ""}}, {kUnsolvable}},
      {"only the reference", 19, {{1, ""}, {5, ""}, {13, ""}, {15, "0.1"}}, {kUnsolvable}},
      {"invalid output counts as empty", 19, {{1, "4x7"}, {5, ""}, {13, ""}, {15, "0.1"}},
       {"|Ungültige Zeichen im String!", kUnsolvable}, 1},
      {"negative output", 19, {{1, "-2"}, {5, ""}, {13, ""}, {15, "0.1"}}, {negative}},
      {"negative reference", 19, {{1, "2"}, {5, ""}, {13, ""}, {15, "-0.1"}}, {negative}},
      {"negative ratio", 21, {{1, ""}, {5, ""}, {13, "-3"}}, {negative}},
      {"negative reference power", 22, {{1, "2"}, {5, ""}, {13, ""}, {23, "-1"}}, {negative}},
      {"dB out of range", 19, {{1, ""}, {5, "7000"}, {13, ""}, {15, "1"}},
       {"dB|Die Ergebnisse liegen außerhalb des darstellbaren Zahlenbereichs!"}},
      {"empty impedance", 20, {{1, "1"}, {5, ""}, {13, ""}, {25, ""}}, {impedance}, 25},
      {"zero impedance", 20, {{1, "1"}, {5, ""}, {13, ""}, {25, "0"}}, {impedance}, 25},
      {"negative impedance", 20, {{1, "1"}, {5, ""}, {13, ""}, {25, "-600"}}, {impedance}, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::Dialogs().Clear();
    Choose(c.option);
    Fill(c.input);
    // Taken after Fill, so the comparison covers the entered texts as well as the results still
    // shown from before.
    const auto before = Texts({1, 5, 13, 15, 17, 23, 25, 10, 8});
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(testkit::Dialogs().Messages(), c.messages);
    EXPECT_EQ(Texts({1, 5, 13, 15, 17, 23, 25, 10, 8}), before);
    if (c.focus >= 0) {
      testkit::Settle();
      EXPECT_EQ(gui::GetActiveControl(), c.focus);
    }
  }
}

TEST_F(LevelcalcWindow, ZeroDecibelCountsAsEmpty) {
  Fill({{5, "0"}});
  ASSERT_TRUE(Calculate());
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
  EXPECT_EQ(gui::GetText(5), "26.0205999");
}

// The letters after the number must not be taken as an SI prefix, and a leading blank or the
// Unicode minus sign must not spoil the reading. With the output empty, the ratio shows the value
// that was read: 10^(6/20) = 1.995262 and 10^(-6/20) = 0.501187.
TEST_F(LevelcalcWindow, ReadsUnitLettersAndSigns) {
  const std::vector<std::vector<std::string>> cases = {
      {"6dBu", "6", "1.995262"},     {"120dBuV", "120", "1M"},        {" -6", "-6", "501.187233m"},
      {"\u22126", "-6", "501.187233m"}, {"-6 dB", "-6", "501.187233m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    testkit::Dialogs().Clear();
    Fill({{1, ""}, {5, c[0]}, {13, ""}, {15, "0.1"}});
    ASSERT_TRUE(Calculate());
    EXPECT_TRUE(testkit::Dialogs().seen.empty());
    EXPECT_EQ((Texts({5, 13})), (std::map<int, std::string>{{5, c[1]}, {13, c[2]}}));
  }
}

TEST_F(LevelcalcWindow, AcceptsItsOwnOutput) {
  // 2 / 0.0001 is 20000, shown as 20k. dB and ratio both stay filled for the second calculation,
  // so their shortened texts have to agree well enough to give the output 2 again.
  Fill({{1, "2"}, {5, ""}, {13, ""}, {15, "0.1m"}});
  ASSERT_TRUE(Calculate());
  EXPECT_EQ((Texts({5, 13})), (std::map<int, std::string>{{5, "86.0205999"}, {13, "20k"}}));
  Click(3);  // clears the output
  ASSERT_TRUE(Calculate());
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
  EXPECT_EQ((Texts({1, 5, 13, 15})),
            (std::map<int, std::string>{{1, "2"}, {5, "86.0205999"}, {13, "20k"}, {15, "100µ"}}));
}

// The relative system comes last, so its row checks that switching back enables the controls and
// restores the voltage captions that the dBW row changed.
TEST_F(LevelcalcWindow, ReferenceSystemSetsControlsAndCaptions) {
  struct Row {
    int option;
    std::vector<int> enabled;  // of 18, 15, 25, 17, 23
    std::vector<std::string> captions;  // 0, 2, 4, 9, 11, 12
  };
  const std::vector<std::string> voltage = {"Output voltage", "V", "Decibel", "Peak voltage", "V",
                                            "=Amplitude ratio"};
  const std::vector<Row> rows = {
      {20, {25, 17}, voltage},
      {21, {}, voltage},
      {22, {23}, {"Output power", "W", "Decibel", "Peak power", "W", "=Power ratio"}},
      {19, {18, 15}, voltage},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.option);
    Choose(row.option);
    for (int c : {18, 15, 25, 17, 23}) {
      // Each of the five controls is checked both ways: one that a row does not list must be
      // disabled.
      const bool enabled = std::find(row.enabled.begin(), row.enabled.end(), c) != row.enabled.end();
      EXPECT_EQ(gui::IsDisabled(c), !enabled) << "control " << c;
    }
    std::vector<std::string> captions;
    for (int c : {0, 2, 4, 9, 11, 12}) captions.push_back(gui::GetText(c));
    EXPECT_EQ(captions, row.captions);
  }
}

TEST_F(LevelcalcWindow, PresetsAndClearIcons) {
  const std::vector<std::string> presets = {"1.0", "0.7746", "316.22777m", "1.0m"};
  // Running backwards makes each step a real change of the selection, as a new window starts with
  // item 0.
  for (int item = 3; item >= 0; --item) {
    gui::SetState(18, item);
    Click(18);
    EXPECT_EQ(gui::GetText(15), presets[static_cast<size_t>(item)]);
  }

  struct Clear {
    int icon;
    std::vector<int> emptied;
  };
  // The icon at 7 empties dB and ratio together; the others empty one field each.
  for (const auto& c : std::vector<Clear>{{3, {1}}, {7, {5, 13}}, {14, {13}}, {16, {15}}, {24, {23}}}) {
    SCOPED_TRACE(c.icon);
    // All five fields are filled again before each click, so one that is emptied by mistake shows
    // up.
    Fill({{1, "2"}, {5, "6"}, {13, "2"}, {15, "0.1"}, {23, "1"}});
    Click(c.icon);
    for (int f : {1, 5, 13, 15, 23}) {
      const bool emptied = std::find(c.emptied.begin(), c.emptied.end(), f) != c.emptied.end();
      EXPECT_EQ(gui::GetText(f).empty(), emptied) << "field " << f;
    }
  }
}

// Two clicks on the picture must still leave an About window that one press of its button, control
// 37, closes. Neither that button nor its close box may end the program, so both events return
// true.
TEST_F(LevelcalcWindow, AboutWindowAndEnd) {
  Click(26);
  Click(26);
  testkit::Settle();
  ASSERT_TRUE(gui::IsWindow(1));
  EXPECT_EQ(gui::GetText(33),
            "Ohmix-Modul: dB\n\nDezibel-Berechnungen mit rel. oder absoluter (fixer) Basis.");
  EXPECT_EQ(gui::GetText(37), "Okay");
  EXPECT_TRUE(testkit::Send(Handle, gui::ControlEvent, 1, 37));
  EXPECT_FALSE(gui::IsWindow(1));
  Click(26);
  EXPECT_TRUE(testkit::Send(Handle, gui::CloseEvent, 1, -1));
  EXPECT_FALSE(gui::IsWindow(1));
  // Opening and closing the About window must not touch the fields of the main window.
  EXPECT_EQ(gui::GetText(1), "2.0");

  // The Close button only makes HandleEvent return false and leaves the window open, so the close
  // box can be tried right after it.
  EXPECT_FALSE(testkit::Send(Handle, gui::ControlEvent, 0, 29));
  EXPECT_FALSE(testkit::Send(Handle, gui::CloseEvent, 0, -1));
}

}  // namespace
}  // namespace levelcalc
