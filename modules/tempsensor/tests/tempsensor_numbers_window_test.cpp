// Numbers typed or pasted into tempsensor's fields and list cells: "," reads as ".", and a text that is not wholly a
// number stops the calculation with the invalid-characters message instead of being read by its leading digits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "sensor_window_fixture.h"
#include "tempsensor_window.h"

namespace {

using namespace tempsensor;

// The part before the bar is the dialog's caption and the part after it the message; this one
// comes with an empty caption. The list test appends its row numbers to the same text.
const std::string kRefused = "|Ungültige Zeichen im String!";

void Click(int control) { testkit::Send(HandleEvent, gui::ControlEvent, kMainWindow, control, 0); }

class SensorNumbers : public SensorWindowTest {
 protected:
  // Reads the list from the top down, one entry per row. An empty list gives an empty vector, so
  // comparing with a single "" also demands that exactly one row exists.
  static std::vector<std::string> Column(int column) {
    std::vector<std::string> r;
    for (int row = 0; row < gui::CountItems(kList); ++row) r.push_back(gui::GetItemText(kList, row, column));
    return r;
  }
  // Goes through the paste button rather than filling the rows directly. Whatever messages the
  // paste raises are dropped, so the caller's later check sees only those of the calculation.
  static void PasteList(const std::string& clipboard) {
    gui::SetClipboardText(clipboard);
    Click(kListPaste);
    testkit::Dialogs().Clear();
  }
};

// Each field a calculation reads, with what makes the calculation read it and the field it would write.
struct Reader {
  const char* name;
  int field;
  // The tab that holds the field, which the refusal must bring to the front even when another tab
  // was shown.
  int tab;
  // Runs once on a fresh window, before the field's valid text is noted, and has to leave the
  // window in a state where the button really reads this field.
  std::function<void()> prepare;
  int button;
  // Is -1 for the list conversions: their results go to column 1 of the list, not to a field.
  int result;
};

// Built on the first call and kept for the program's life. The lambdas only run when a test calls
// them, so building the table touches no control.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"thermistor R1", kFieldR1, kTabThermistor, [] {}, kCalculateButton, kCoeffA},
      {"thermistor T3", kFieldT3, kTabThermistor, [] {}, kCalculateButton, kCoeffC},
      {"calculator R", kCalcR, kTabThermistor, [] {}, kThermistorArrow, kCalcT},
      {"calculator T", kCalcT, kTabThermistor, [] { gui::SetText(kCalcR, ""); }, kThermistorArrow, kCalcR},
      {"coefficient A2", kCoeffA2, kTabThermistor, [] {}, kThermistorArrow, kCalcT},
      {"platinum R", kPrtCalcR, kTabPlatinum, [] {}, kPrtArrow, kPrtCalcT},
      {"platinum basic A", kPrtA, kTabPlatinum, [] {}, kPrtArrow, kPrtCalcT},
      {"thermocouple U", kTcU, kTabThermocouple, [] { gui::SetState(kTcType, 3); }, kTcArrow, kTcT},
      {"thermocouple T", kTcT, kTabThermocouple, [] { gui::SetState(kTcType, 12); }, kTcArrow, kTcU},
      {"amplifier gain", kGain, kTabThermocouple,
       [] {
         // The type is chosen so that the arrow works from T to U, and the amplifier box is ticked
         // because the gain is to be read in this case.
         gui::SetState(kTcType, 12);
         gui::SetState(kAmplMode, 1);
       },
       kTcArrow, kTcU},
      {"polynomial b", kPolyFieldFirst + 1, kTabPolynomial, [] {}, kPolyArrow, kPolyT},
      {"polynomial ticked e", kPolyFieldFirst + 4, kTabPolynomial, [] { gui::SetState(kPolyCheckFirst + 4, 1); },
       kPolyArrow, kPolyT},
      {"polynomial offset", kPolyOffset, kTabPolynomial, [] {}, kPolyArrow, kPolyT},
      {"polynomial R", kPolyX, kTabPolynomial, [] {}, kPolyArrow, kPolyT},
      // The list conversion reads its coefficients from the other tabs.
      {"list: thermistor B", kCoeffB, kTabThermistor,
       [] {
         // The pasted row is a valid number, so the coefficient is the only text the conversion
         // can refuse. The paste is also what gives the list a row to work on.
         gui::SetState(kListConversion, 0);
         gui::SetClipboardText("10000\n");
         Click(kListPaste);
       },
       kListCalculate, -1},
      {"list: individual R0", kIndividualR0, kTabPlatinum,
       [] {
         // Conversion 5 takes its coefficients from the individual platinum fields; again the row
         // itself is valid, so the refusal must come from R0.
         gui::SetState(kListConversion, 5);
         gui::SetClipboardText("10\n");
         Click(kListPaste);
       },
       kListCalculate, -1},
  };
  return readers;
}

TEST_F(SensorNumbers, ATextThatIsNotWhollyANumberStopsTheCalculationAtItsField) {
  // Most of these start with digits that a prefix reader would accept: "4k7" as 4, "1.2.3" as 1.2,
  // and "1,5k" as 1.5 once the comma is a point. "1e400" is well formed but exceeds the range of a
  // double, "-" has no digits, and the last one is refused only after 5000 digits.
  const std::vector<std::string> bad = {"4k7", "1,5k", "2k2",  "1T", "1.2.3", "12abc", "1e400",
                                        "-",   "4,7\xC2\xB5", std::string(5000, '9') + "x"};
  for (const Reader& r : Readers()) {
    // The framework has already built a window, so it is closed first. Each reader then starts
    // from the defaults, without the combo states, ticks or list rows that the previous one left.
    TearDown();
    SetUp();
    r.prepare();
    const std::string original = gui::GetText(r.field);
    for (const std::string& text : bad) {
      // Only the first eight bytes go into the trace, otherwise the long text would flood a
      // failure report.
      SCOPED_TRACE(std::string(r.name) + " '" + text.substr(0, 8) + "'");
      gui::SetText(r.field, text);
      // None of the readers lives on the converter tab, so finding r.tab in front afterwards
      // proves that the refusal switched to it.
      gui::SetState(kTabPanel, kTabConverter);
      const std::string before = r.result >= 0 ? gui::GetText(r.result) : "";
      testkit::Dialogs().Clear();
      Click(r.button);
      EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kRefused});
      EXPECT_EQ(gui::GetState(kTabPanel), r.tab);
      EXPECT_EQ(gui::GetActiveControl(), r.field);
      if (r.result >= 0) {
        EXPECT_EQ(gui::GetText(r.result), before);
      } else {
        // The pasted row stays but gets no result, and without results there is nothing for the
        // copy button to offer.
        EXPECT_EQ(Column(1), std::vector<std::string>{""});
        EXPECT_TRUE(gui::IsDisabled(kListCopy));
      }
      gui::SetText(r.field, original);
    }
  }
}

// The last column separates two habits: most calculations write the cleaned text back ("1,0e+4"
// becomes "1.0e+4", a line feed goes, a leading blank stays), while the gain keeps its "2,0". The
// empty offset shows the value 0 at work: the default -273.15 gives 22.00000, and without it the
// result is 22 + 273.15 = 295.15000.
TEST_F(SensorNumbers, CommaExponentAndSignReadAsTyped) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int field;
    const char* text;
    int button;
    int result;
    const char* want;
    const char* shown;  // the field's text afterwards
  } cases[] = {
      {"calculator R", [] {}, kCalcR, "1,0e+4", kThermistorArrow, kCalcT, "25.00265", "1.0e+4"},
      {"calculator R, blanks and line feed", [] {}, kCalcR, " 10000\n", kThermistorArrow, kCalcT, "25.00265", " 10000"},
      {"platinum R", [] {}, kPrtCalcR, "1,385055E2", kPrtArrow, kPrtCalcT, "100.000000", "1.385055E2"},
      {"platinum basic R0", [] {}, kPrtR0, "1e+3", kPrtArrow, kPrtCalcT, "-217.323659", "1e+3"},
      {"thermocouple T, negative", [] { gui::SetState(kTcType, 12); }, kTcT, "-6", kTcArrow, kTcU, "-0.23579",
       "-6"},
      {"amplifier gain with a comma",
       [] {
         gui::SetState(kTcType, 12);
         gui::SetState(kAmplMode, 1);
         gui::SetText(kTcT, "100");
         gui::SetText(kOffset, "1");
       },
       kGain, "2,0", kTcArrow, kTcU, "9.19246", "2,0"},
      {"unticked term, any text", [] {}, kPolyFieldFirst + 5, "4k7", kPolyArrow, kPolyT, "22.00000", "4k7"},
      {"empty reads 0", [] {}, kPolyOffset, "", kPolyArrow, kPolyT, "295.15000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the text is set, since it chooses the mode in which the field is read.
    c.prepare();
    gui::SetText(c.field, c.text);
    testkit::Dialogs().Clear();
    Click(c.button);
    EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{});
    EXPECT_EQ(gui::GetText(c.result), c.want);
    EXPECT_EQ(gui::GetText(c.field), c.shown);
    // Rebuilding at the end rather than the start leaves a window for the framework's own TearDown
    // after the last case.
    TearDown();
    SetUp();
  }
}

TEST_F(SensorNumbers, CalibrationCellThatIsNoNumberStopsTheFitWithItsRowSelected) {
  gui::SetState(kTabPanel, kTabPlatinum);
  // Pasted cells are taken as they stand.
  gui::SetClipboardText("100\t0\n119,3971\t50\n4k7\t100\n");
  testkit::Send(HandleEvent, gui::MenuEvent, kMainWindow, kItemImportList, 0);
  ASSERT_EQ(gui::CountItems(kCalibrationList), 3);
  const std::string r0 = gui::GetText(kIndividualR0);
  // Leaves the platinum tab on purpose, so that the check below shows the fit bringing it back.
  gui::SetState(kTabPanel, kTabList);
  testkit::Dialogs().Clear();
  Click(kApproximate);
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{kRefused});
  EXPECT_EQ(gui::GetText(kIndividualR0), r0);
  EXPECT_EQ(gui::GetState(kTabPanel), kTabPlatinum);
  // Rows count from 0 here, so 2 is the third row, the one with "4k7". The two rows before it were
  // read first, which is why the comma in row 1 is already gone.
  EXPECT_EQ(gui::GetState(kCalibrationList), 2);
  EXPECT_EQ(gui::GetActiveControl(), kCalibrationList);
  EXPECT_EQ(gui::GetItemText(kCalibrationList, 1, 1), "119.3971");  // cleaned as read

  // Mended, the same cells fit; the deviation diagram reads them too.
  gui::SetItemText(kCalibrationList, 2, 1, "138,5055");
  testkit::Dialogs().Clear();
  Click(kApproximate);
  Click(kDisplay);
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{});
  EXPECT_NE(gui::GetText(kIndividualR0), r0);
}

TEST_F(SensorNumbers, ListRowsThatAreNoNumberGetNoResultAndOneMessageNamingThem) {
  gui::SetState(kListConversion, 0);
  // Ten placeholder rows, one for each cell text below; the texts are then written straight into
  // the cells so that the paste cannot alter them.
  PasteList("1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n");
  const std::vector<std::string> cells = {"10000", "4k7",  "1,0e+4", "1.2.3", "12abc",
                                          "1T",    "2k2",  "1e400",  "+Infinity", "1,5k"};
  ASSERT_EQ(gui::CountItems(kList), static_cast<int>(cells.size()));
  for (size_t row = 0; row < cells.size(); ++row) {
    gui::SetItemText(kList, static_cast<int>(row), 0, cells[row]);
    // An old result in every row shows that a refused row is emptied and not merely skipped.
    gui::SetItemText(kList, static_cast<int>(row), 1, "old");
  }
  Click(kListCalculate);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"25.002646", "", "25.002646", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Column(0)[2], "1.0e+4");
  // The message counts rows from 1 and names the first five. Eight rows fail here (2 and 4 to 10),
  // so three are left for "and 3 more". "+Infinity" is among them although the C library's strtod
  // would take it.
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{kRefused + "\nNo result for rows 2, 4, 5, 6, 7 and 3 more."});
  // Bad cells do not stop the run as a bad coefficient does: the two good rows are converted, the
  // status reports success and the results can be copied.
  EXPECT_EQ(gui::GetText(kListStatus), "Temperatures calculated! SHH mode w. 3 coefficients.)");
  EXPECT_FALSE(gui::IsDisabled(kListCopy));
}

// While a converter field is typed into, every text on the way to a number converts as far as it goes.
TEST_F(SensorNumbers, ConverterTakesTextsBeingTypedWithoutAMessage) {
  gui::SetState(kTabPanel, kTabConverter);
  const int celsius = kUnitFirst + 1, kelvin = kUnitFirst;
  gui::SetActiveControl(celsius);
  // A lone "-" and an empty field both count as 0 degrees and give 273.15; "-12." already counts
  // as -12, and "-12.5" gives 273.15 - 12.5 = 260.65.
  for (const auto& [text, want] : std::vector<std::pair<std::string, std::string>>{
           {"-", "273.15"}, {"-1", "272.15"}, {"-12.", "261.15"}, {"-12.5", "260.65"}, {"", "273.15"}}) {
    gui::SetText(celsius, text);
    testkit::Send(HandleEvent, gui::ControlEvent, kMainWindow, celsius, gui::ControlChange);
    EXPECT_EQ(gui::GetText(kelvin), want) << text;
  }
  EXPECT_EQ(testkit::Dialogs().Messages(), std::vector<std::string>{});
}

}  // namespace
