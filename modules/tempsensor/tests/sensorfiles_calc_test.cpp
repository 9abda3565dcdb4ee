/*
 * Checks the text side of the sensor module without a window: coefficient and calibration sets are
 * written to text, read back and compared, and broken input must come back without a value. The
 * readers share one result shape, an optional value beside a message. Later tests turn coefficient
 * texts into spreadsheet formulas, compare them literally, and then evaluate them through Evaluate
 * and ExpectAgrees against the calculator's own functions. Numbers are held as text until a
 * calculation needs them, so most expected values are strings.
 */
#include "sensorfiles_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula_evaluator.h"
#include "numbertext.h"
#include "platinum_calc.h"
#include "tempsensor_calc.h"

namespace {

using namespace tempsensor;

// The order is A, B, A2, C. An empty A2 means the term is absent; files keep it apart from a typed
// "0", the resistance formula treats both alike.
const ShhCoefficients kStartShh = {"1.124836634e-3", "2.347130797e-4", "", "8.621688296e-8"};

TEST(SensorText, LinesNumbersAndBinary) {
  using L = std::vector<std::string_view>;
  // CR LF counts as one line end, and an empty line in the middle stays as an entry because the
  // readers go by line position. The decimal comma is left alone at this stage.
  EXPECT_EQ(TextLines("a\r\n\r\nb,5"), (L{"a", "", "b,5"}));
  // A final line feed closes the last line and opens no empty one, so this gives one entry, not
  // two.
  EXPECT_EQ(TextLines("a\n"), (L{"a"}));
  EXPECT_TRUE(TextLines("").empty());
  for (const char* good : {"1", "-1.5", "+.5", "2.", "1.124836634e-3", "6.7E+07"}) EXPECT_TRUE(IsNumberText(good)) << good;
  // 1e400 has the right form but exceeds the range of a double. The leading blank, hexadecimal and
  // NaN are here because strtod would take them, the formula text because an accepted field can
  // end up in a spreadsheet cell.
  for (const char* bad : {"", "-", ".", "e5", "1e", "1e400", "1.5.2", " 1", "1 ", "0x10", "=1+HYPERLINK(\"x\")", "NaN"})
    EXPECT_FALSE(IsNumberText(bad)) << bad;
  EXPECT_EQ(TextProblem("R [Ω]\n°C\n"), "");
  // The length is given because a std::string built from the bare literal would end at the NUL,
  // leaving just "1" to be tested.
  EXPECT_NE(TextProblem(std::string("1\0\n", 3)), "");
  // 0xC3 opens a two-byte UTF-8 sequence, but "(" is no continuation byte.
  EXPECT_NE(TextProblem("\xC3("), "");
  EXPECT_NE(TextProblem("\xED\xA0\x80"), "");  // a UTF-16 surrogate
  EXPECT_NE(TextProblem("\xE2\x82"), "");      // cut short
}

TEST(ThermistorFiles, CoefficientsWrittenAndReadBack) {
  // The empty A2 still takes its own line; without it C would move up to the third line and be
  // read as A2.
  EXPECT_EQ(WriteShhCoefficients(kStartShh), "1.124836634e-3\n2.347130797e-4\n\n8.621688296e-8\n");
  const auto back = ReadShhcoFile(WriteShhCoefficients(kStartShh));
  ASSERT_TRUE(back.value);
  EXPECT_EQ(back.value->a, kStartShh.a);
  EXPECT_EQ(back.value->a2, "");
  EXPECT_EQ(back.value->c, kStartShh.c);
  // CR LF, a decimal comma, A2 "0" and a blank line at the end still load.
  const auto crlf = ReadShhcoFile("1,1e-3\r\n2.3e-4\r\n0\r\n8.6e-8\r\n\r\n");
  ASSERT_TRUE(crlf.value);
  EXPECT_EQ(crlf.value->a, "1.1e-3");
  // A typed "0" stays "0" and does not become the empty text, so saving again reproduces the file.
  EXPECT_EQ(crlf.value->a2, "0");
}

TEST(ThermistorFiles, FaultyCoefficientFilesRefused) {
  // In order: C empty, C zero, two lines only, B zero, A2 no number, a formula as A, text on a
  // fifth line, and an empty file. A blank fifth line, by contrast, is accepted above.
  for (const char* text : {"1\n2\n\n\n", "1\n2\n\n0\n", "1\n2\n", "1\n0\n\n3\n", "1\n2\nx\n3\n",
                           "=1+HYPERLINK(\"http://x\")\n2\n\n3\n", "1\n2\n\n3\n4\n", ""}) {
    const auto r = ReadShhcoFile(text);
    EXPECT_FALSE(r.value) << text;
    EXPECT_EQ(r.message, kShhcoFaulty);
  }
}

TEST(ThermistorClipboard, ThreeOrFourLines) {
  // With three lines the last one is C and A2 is empty; only a fourth line makes the third one A2.
  const auto three = ReadShhClipboard("1.1e-3\n2.3e-4\n8.6e-8\n");
  ASSERT_TRUE(three.value);
  EXPECT_EQ(three.value->a2, "");
  EXPECT_EQ(three.value->c, "8.6e-8");
  // Four lines without a final line feed: C is the fourth line, not A2.
  const auto four = ReadShhClipboard("1.1e-3\n2.3e-4\n1e-6\n8.6e-8");
  ASSERT_TRUE(four.value);
  EXPECT_EQ(four.value->a2, "1e-6");
  EXPECT_EQ(four.value->c, "8.6e-8");
  // Too few and too many lines, then B zero in the short layout, C zero in the long one, and no
  // numbers at all.
  for (const char* bad : {"1\n2\n", "1\n2\n3\n4\n5\n", "1\n0\n3\n", "1\n2\n\n0\n", "x\ny\nz\n"})
    EXPECT_EQ(ReadShhClipboard(bad).message, kShhClipboardFaulty) << bad;
}

TEST(ThermistorFiles, CalibrationSet) {
  // The three resistances come first, then the three temperatures. The "-" is no number for
  // IsNumberText, yet a set holding it must survive the round trip, so a half-typed field can be
  // saved.
  const ShhCalibration start = {"15710", "11420", "8410", "15.0", "22.0", "-"};
  EXPECT_EQ(WriteShhCalibration(start), "15710\n11420\n8410\n15.0\n22.0\n-\n");
  EXPECT_EQ(ReadShhcsFile(WriteShhCalibration(start)).value, start);
  // A calibration file may stop early: the lines that are absent become empty fields, and so does
  // the empty second line. A seventh line is refused further down.
  const auto empty = ReadShhcsFile("1\r\n\r\n3,5\r\n");
  ASSERT_TRUE(empty.value);
  EXPECT_EQ(*empty.value, (ShhCalibration{"1", "", "3.5", "", "", ""}));
  // The message counts lines from 1, so the third entry is reported as "Zeile 3".
  EXPECT_EQ(ReadShhcsFile("1\n2\nx\n4\n5\n6\n").message, "Kalibrier-Datei fehlerhaft. Zeile 3: keine Zahl.");
  EXPECT_FALSE(ReadShhcsFile("1\n2\n3\n4\n5\n6\n7\n").value);
}

TEST(ThermistorClipboard, CalibrationPastes) {
  struct Case {
    const char* text;
    bool pairs;
    // No value together with an empty message means that the paste is ignored silently; a message
    // appears only when a cell holds text that is no number.
    std::optional<ShhCalibration> expected;
  };
  // An empty field in the result marks a cell that was not usable. With pairs, "11420" has no tab
  // and gives R2 alone, while the three columns of "1\t2\t3" give nothing for that row. Without
  // pairs, a row with a tab is skipped, so "1\t2" leaves T2 empty. Two or four rows are no
  // calibration set at all.
  const Case cases[] = {
      {"15710\t15\n11420\n8410\t29\n", true, ShhCalibration{"15710", "11420", "8410", "15", "", "29"}},
      {"1\t2\t3\n\n5\n", true, ShhCalibration{"", "", "5", "", "", ""}},
      {"15\r\n1\t2\r\n29\r\n", false, ShhCalibration{"", "", "", "15", "", "29"}},
      {"1\n2\n", true, std::nullopt},
      {"1\n2\n3\n4\n", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto r = ReadCalibrationPaste(c.text, c.pairs);
    EXPECT_EQ(r.value, c.expected) << c.text;
    EXPECT_EQ(r.message, "") << c.text;
  }
  EXPECT_EQ(ReadCalibrationPaste("1\tabc\n2\n3\n", true).message, kPairsFaulty);
}

TEST(PlatinumFiles, CoefficientsAndClipboard) {
  const PrtCoefficients k = {"100.062669", "3.931790588e-3", "-1.031553536e-6"};
  const std::string text = WritePrtCoefficients(k);
  EXPECT_EQ(text, "100.062669\n3.931790588e-3\n-1.031553536e-6\n");
  ASSERT_TRUE(ReadPtxcoFile(text).value);
  EXPECT_EQ(ReadPrtClipboard(text).value->b, k.b);
  // B must not be zero: the temperature formula divides by 2*B*R0.
  EXPECT_EQ(ReadPtxcoFile("100\n3.9e-3\n0\n").message, kPtxcoFaulty);
  EXPECT_EQ(ReadPtxcoFile("100\n3.9e-3\n").message, kPtxcoFaulty);
  EXPECT_EQ(ReadPrtClipboard("100\n3.9e-3\n-1e-6\n5\n").message, kPtxClipboardFaulty);
}

TEST(PlatinumFiles, CalibrationSet) {
  PrtCalibration set;
  set.type = "PT100";
  set.individual = {"100.062669", "3.931790588e-3", "-1.031553536e-6"};
  set.rows = {{"103.98621", "9.999"}, {"107.8895", "19.999"}, {"111.77292", "30.001"}};
  const std::string text = WritePrtCalibration(set);
  EXPECT_EQ(text,
            "PT100\n3\n100.062669\n3.931790588e-3\n-1.031553536e-6\n\n103.98621\n107.8895\n111.77292\n9.999\n19.999\n"
            "30.001\n");
  const auto back = ReadPtxcsFile(text);
  ASSERT_TRUE(back.value);
  EXPECT_EQ(back.value->type, "PT100");
  EXPECT_EQ(back.value->rows, set.rows);
  // A count of 0 with empty coefficients is a valid set, so a file without measurements still
  // loads its type.
  const auto none = ReadPtxcsFile("PT500\r\n0\r\n\r\n\r\n\r\n\r\n");
  ASSERT_TRUE(none.value);
  EXPECT_TRUE(none.value->rows.empty());
  // Three rows need six values after the empty line, and only five are there.
  EXPECT_EQ(ReadPtxcsFile("PT100\n3\n1\n2\n3\n\n1\n2\n3\n4\n5\n").message,
            "PTx-Kalibrier-Datei fehlerhaft. Die Datei enthält weniger als 3 Wertepaare.");
  // The digits exceed any built-in integer type, so the count has to be refused during conversion
  // and must not wrap round to some usable number.
  EXPECT_EQ(ReadPtxcsFile("PT100\n99999999999999999999999\n").message,
            "PTx-Kalibrier-Datei fehlerhaft. Zeile 2: keine Zeilenzahl.");
  EXPECT_EQ(ReadPtxcsFile("PT100\n-1\n").message, "PTx-Kalibrier-Datei fehlerhaft. Zeile 2: keine Zeilenzahl.");
  EXPECT_EQ(ReadPtxcsFile("PT100\n1\n\n\n\n\n1\nabc\n").message, "PTx-Kalibrier-Datei fehlerhaft. Zeile 8: keine Zahl.");
}

TEST(PolynomialFiles, CoefficientsFileAndClipboard) {
  PolyCoefficients k = {"1.5", "2", "3", "4", "0", "2", "", "", "", "", "7"};
  EXPECT_EQ(WritePolyCoefficientsFile(k), "1.5\n2\n3\n4\n0\n2\n\n\n\n\n7\n");
  EXPECT_EQ(ReadPlgcoFile(WritePolyCoefficientsFile(k)).value, k);
  // Coefficients beyond the end of the file come back empty, so loading a short file leaves no
  // undefined entries.
  EXPECT_EQ(ReadPlgcoFile("1\n2,5\r\n").value,
            (PolyCoefficients{"1", "2.5", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(ReadPlgcoFile("1\n2\nfoo\n").message, "Koeffizienten-Datei fehlerhaft. Zeile 3: keine Zahl.");

  PolyTicks ticks{};
  // The first four coefficients are copied without any tick. There is no line feed after the last
  // one.
  EXPECT_EQ(PolyCoefficientClipboard(k, ticks), "1.5\n2\n3\n4");
  ticks[4] = ticks[5] = true;  // e ticked but 0 ends the list before f
  EXPECT_EQ(PolyCoefficientClipboard(k, ticks), "1.5\n2\n3\n4");
  k[4] = "5";
  // With e no longer zero the list runs on through the ticked f, giving six lines.
  EXPECT_EQ(PolyCoefficientClipboard(k, ticks), "1.5\n2\n3\n4\n5\n2");

  EXPECT_EQ(ReadPolyClipboard("1\r\n2\r\n3\r\n4").value,
            (PolyCoefficients{"1", "2", "3", "4", "", "", "", "", "", "", ""}));
  EXPECT_EQ(ReadPolyClipboard("1.5").message, kPolyClipboardFaulty);
  EXPECT_EQ(ReadPolyClipboard("1\n=1+HYPERLINK(\"x\")\n").message, kPolyClipboardFaulty);
  // Reading stops after the eleven coefficients, so neither the twelfth number nor the words after
  // it make the paste fail.
  EXPECT_TRUE(ReadPolyClipboard("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\nnot read\n").value);
}

TEST(PolynomialFiles, SetFile) {
  PolySet set;
  set.form = 7;
  // The line feed is written as a blank; kept as it is, it would shift every later line of the set
  // by one.
  set.usage = "NTC 10k, Typ\nB";
  set.offsetTicked = true;
  set.offset = "-273.15";
  set.ticked = {true, true, true, true, true, false, false, false, false, false, true};
  set.coefficients = {"0.0011308321392", "2.6e-4", "-6.7113171862E-07", "1.5e-7", "", "", "", "", "", "", "-"};
  set.x = "4739.522";
  set.t = "";
  const std::string text = WritePolySet(set);
  // After form, usage, offset tick and offset come eleven pairs of tick and coefficient, then x
  // and t. Empty texts keep their lines, which makes 4 + 22 + 2 = 28 lines.
  EXPECT_EQ(text,
            "7\nNTC 10k, Typ B\n1\n-273.15\n1\n0.0011308321392\n1\n2.6e-4\n1\n-6.7113171862E-07\n1\n1.5e-7\n1\n\n0\n\n0\n"
            "\n0\n\n0\n\n0\n\n1\n-\n4739.522\n\n");
  const auto back = ReadPolySetFile(text);
  ASSERT_TRUE(back.value);
  EXPECT_EQ(back.value->form, 7);
  EXPECT_EQ(back.value->usage, "NTC 10k, Typ B");
  EXPECT_EQ(back.value->ticked, set.ticked);
  EXPECT_EQ(back.value->coefficients, set.coefficients);
  EXPECT_EQ(back.value->x, set.x);

  std::string badForm = text;
  badForm[0] = 'x';
  EXPECT_EQ(ReadPolySetFile(badForm).message, "Set-Datei fehlerhaft. Zeile 1: keine Formel 0 bis 10.");
  EXPECT_EQ(ReadPolySetFile("11\n").message, "Set-Datei fehlerhaft. Zeile 1: keine Formel 0 bis 10.");
  EXPECT_EQ(ReadPolySetFile("3\nx\n2\n").message, "Set-Datei fehlerhaft. Zeile 3: kein Zustand 0 oder 1.");
  EXPECT_EQ(ReadPolySetFile("3\nx\n0\n1\n1\nabc\n").message, "Set-Datei fehlerhaft. Zeile 6: keine Zahl.");
  EXPECT_EQ(ReadPolySetFile("3\n").message, "Set-Datei fehlerhaft. Zeile 3: kein Zustand 0 oder 1.");
}

TEST(SpreadsheetFormulas, ThermistorAndPlatinum) {
  // Item 12 gives the temperature from a resistance. The sum is 1/T in kelvin, hence the
  // reciprocal and the -273.15.
  EXPECT_EQ(*ThermistorFormula(12, kStartShh, "B2").value,
            "=1/(1.124836634e-3+2.347130797e-4*LN(B2)+8.621688296e-8*LN(B2)^3)-273.15");
  // Item 13 solves the cubic in x = ln(R) over three neighbouring cells, which the tabs separate
  // on pasting. The first holds its constant term (A-1/T)/C.
  const std::string cells = *ThermistorFormula(13, kStartShh, "A1").value;
  EXPECT_EQ(std::count(cells.begin(), cells.end(), '\t'), 2);
  EXPECT_EQ(cells.substr(0, cells.find('\t')), "=(1.124836634e-3-1/(A1+273.15))/8.621688296e-8");
  EXPECT_EQ(cells.back(), ')');
  // Empty coefficients are written as 0 and an empty cell name leaves LN() open, so the formula
  // keeps its shape.
  EXPECT_EQ(*ThermistorFormula(12, {"1e-3", "", "", "2e-7"}, "").value, "=1/(1e-3+0*LN()+2e-7*LN()^3)-273.15");
  EXPECT_EQ(ThermistorFormula(12, {"=1+HYPERLINK(\"x\")", "1", "", "1"}, "A1").message, FormulaRefusal("A"));

  const PrtCoefficients pt100 = {"100", "0.0039083", "-0.0000005775"};
  // Coefficients go in exactly as typed, so a negative one produces "+-", which a spreadsheet
  // evaluates correctly.
  EXPECT_EQ(*PrtFormula(true, pt100, "C3").value, "=100*(1+0.0039083*C3+-0.0000005775*C3^2)");
  // This is the root of B*R0*t^2 + A*R0*t + (R0-R) = 0. At R = 100 the root term equals A*R0 and
  // the result is 0 °C. WURZEL is the square root in a German spreadsheet.
  EXPECT_EQ(*PrtFormula(false, pt100, "A1").value,
            "=(-0.0039083*100+WURZEL((0.0039083*100)^2-4*-0.0000005775*100*(100-A1)))/(2*-0.0000005775*100)");
  EXPECT_EQ(PrtFormula(true, {"100", "1;2", "3"}, "A1").message, FormulaRefusal("A"));
}

// Agreement with the calculator to 1e-6 (relative; absolute near 0), the exported formulas evaluated as a
// spreadsheet would: the input in A1, the formula (or row of formulas) from B1 on.
double Evaluate(const std::string& row, double input) {
  formula_test::Sheet sheet;
  sheet.Set("A1", input);
  const std::vector<std::string> cells = formula_test::Cells(row);
  // NAN makes an empty row of formulas fail the comparison; a start value of 0 could pass near 0
  // °C.
  double last = NAN;
  // Row 1, column 2 is B1, so a row of three formulas fills B1 to D1 from left to right and the
  // last cell is the result.
  for (std::size_t i = 0; i < cells.size(); ++i) last = sheet.Put(1, 2 + static_cast<int>(i), cells[i]);
  return last;
}

// The finite check comes first because agreement with a calculator that gives no value would prove
// nothing. The allowed difference is 0.01 for 10000 Ω but stays at 1e-6 for values between -1 and
// 1.
void ExpectAgrees(double formula, double calculator, const std::string& what) {
  EXPECT_TRUE(std::isfinite(calculator)) << what;
  EXPECT_NEAR(formula, calculator, 1e-6 * std::fmax(1, std::fabs(calculator))) << what;
}

TEST(SpreadsheetFormulas, ThermistorFormulasGiveTheCalculatorsValues) {
  // The three-point fits as the coefficient fields show them: an NTC (B·C > 0), a set with B·C < 0 whose
  // resistance lies on the middle root of the cubic, a set with the curve rising, and C = 0 typed by hand.
  struct Case {
    const char* name;
    std::array<double, 3> r, t;
  } fits[] = {{"NTC", {15710, 11420, 8410}, {15, 22, 29}},
              {"B*C<0", {27280, 10000, 4160}, {5.5, 25, 46.25}},
              {"PTC rising", {800, 1000, 1500}, {0, 25, 60}}};
  for (const Case& c : fits) {
    const FitResult fit = FitSteinhartHart(c.r, c.t);
    ASSERT_EQ(fit.error, FitError::kNone) << c.name;
    // Formula and model must both start from the rounded field texts. Comparing with the unrounded
    // fit would also measure the rounding of CoefficientText.
    const ShhCoefficients k = {CoefficientText(fit.model.a), CoefficientText(fit.model.b), "",
                               CoefficientText(fit.model.c)};
    const SteinhartHart m = {vt::ReadNumber(k.a), vt::ReadNumber(k.b), 0, vt::ReadNumber(k.c)};
    const std::string toT = *ThermistorFormula(12, k, "A1").value;
    const std::string toR = *ThermistorFormula(13, k, "A1").value;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string at = std::string(c.name) + " point " + std::to_string(i + 1);
      ExpectAgrees(Evaluate(toT, c.r[i]), ThermistorTemperature(m, c.r[i]), at + " T");
      ExpectAgrees(Evaluate(toR, c.t[i]), ThermistorResistance(m, c.t[i]), at + " R");
      // The fit has to pass through its own points even after rounding; for 15710 Ω the margin is
      // about 1.6 Ω.
      EXPECT_NEAR(ThermistorResistance(m, c.t[i]), c.r[i], 1e-4 * c.r[i]) << at;
    }
  }
  // Beyond the turn of the B·C < 0 curve (below about -46 °C) neither gives a resistance.
  const FitResult ptc = FitSteinhartHart({27280, 10000, 4160}, {5.5, 25, 46.25});
  ASSERT_TRUE(std::isnan(ThermistorResistance(ptc.model, -100)));
  EXPECT_TRUE(std::isnan(Evaluate(*ThermistorFormula(13, {CoefficientText(ptc.model.a), CoefficientText(ptc.model.b),
                                                           "", CoefficientText(ptc.model.c)}, "A1").value, -100)));

  // C = 0: the linear model; A2: the four-term temperature, and the resistance refused as by the calculator.
  const ShhCoefficients linear = {"1.1e-3", "2.4e-4", "", "0"};
  // The cubic route divides by C, so C = 0 needs its own formula, ln(R) = (1/T-A)/B. At 25 °C that
  // is (0.003354-0.0011)/0.00024 = 9.39, or about 12 kΩ.
  ExpectAgrees(Evaluate(*ThermistorFormula(13, linear, "A1").value, 25),
               ThermistorResistance({1.1e-3, 2.4e-4, 0, 0}, 25), "C = 0");
  ShhCoefficients square = kStartShh;
  square.a2 = "1e-7";
  ExpectAgrees(Evaluate(*ThermistorFormula(12, square, "A1").value, 10000),
               ThermistorTemperature({1.124836634e-3, 2.347130797e-4, 1e-7, 8.621688296e-8}, 10000), "A2");
  EXPECT_EQ(ThermistorFormula(13, square, "A1").message, kPolygonModeText);
  // A typed zero counts as no A2, so the resistance is available again and the text matches the
  // one for an empty A2.
  square.a2 = "0";
  EXPECT_EQ(*ThermistorFormula(13, square, "A1").value, *ThermistorFormula(13, kStartShh, "A1").value);
  square.a2 = "x";
  EXPECT_EQ(ThermistorFormula(12, square, "A1").message, FormulaRefusal("A2"));
}

TEST(SpreadsheetFormulas, PlatinumFormulasGiveTheCalculatorsValues) {
  const std::string c = PrtCoefficientText(kStandardC);
  struct Case {
    const char* name;
    PrtCoefficients k;
    std::string c;  // empty: the quadratic throughout
    PrtModel model;
  } sets[] = {{"PT100", {"100", "0.0039083", "-0.0000005775"}, c, StandardPrt(100, 0.0039083, -5.775e-7)},
              {"PT1000", {"1000", "0.0039083", "-0.0000005775"}, c, StandardPrt(1000, 0.0039083, -5.775e-7)},
              {"individual", {"100.062669", "3.931790588e-3", "-1.031553536e-6"}, "",
               {100.062669, 3.931790588e-3, -1.031553536e-6, 0}}};
  for (const Case& s : sets) {
    const std::string toR = *PrtFormula(true, s.k, "A1", s.c).value;
    const std::string toT = *PrtFormula(false, s.k, "A1", s.c).value;
    // Two values below zero, where the extra C term of the standard types acts, the change-over at
    // 0, and one value above it.
    for (double t : {-200.0, -50.0, 0.0, 400.0}) {
      const std::string at = std::string(s.name) + " at " + vt::WriteNumber(t);
      // The calculator's resistance is also the input of the reverse formula, so both directions
      // are tested at the same physical point.
      const double r = PrtResistance(s.model, t);
      ExpectAgrees(Evaluate(toR, t), r, at + " R");
      ExpectAgrees(Evaluate(toT, r), PrtTemperature(s.model, r), at + " T");
    }
  }
  // The standard types differ from the quadratic by about 1 Ω at -200 °C; the formula has that term.
  EXPECT_GT(std::fabs(PrtResistance(sets[0].model, -200) - PrtResistance({100, 0.0039083, -5.775e-7, 0}, -200)), 1);
  // The comparison (C3<0) counts as 1 or 0 in the product and switches the term off from 0 °C
  // upwards.
  EXPECT_EQ(*PrtFormula(true, sets[0].k, "C3", c).value,
            "=100*(1+0.0039083*C3+-0.0000005775*C3^2+-4.183e-12*(C3-100)*C3^3*(C3<0))");
  EXPECT_EQ(PrtFormula(false, sets[0].k, "A1", "1;2").message, FormulaRefusal("C"));
}

TEST(SpreadsheetFormulas, Polynomial) {
  const PolyCoefficients start = {"0.0011308321392", "0.00026134434026", "-6.7113171862E-07", "1.5407455243E-07",
                                  "0", "", "", "", "", "", ""};
  PolyTicks none{};
  struct Case {
    int form;
    PolyTicks ticks;
    PolyCoefficients k;
    const char* offset;
    const char* expected;
  };
  PolyTicks eAndK{};
  eAndK[4] = eAndK[10] = true;
  // Each value equals its position, so the expected text shows which coefficient landed at which
  // power.
  const PolyCoefficients abcd = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
  // An offset brings its own minus, gets a plus when positive and vanishes when 0. Ticked terms
  // that are zero or empty are dropped, as with e and k of the start set in form 8. Form 9 skips c
  // and puts d on the square. Form 6 has no formula and gives an empty text, which still counts as
  // a value.
  const Case cases[] = {
      {7, none, start, "-273.15",
       "=1/(0.0011308321392+0.00026134434026*LN(A1)+-6.7113171862E-07*LN(A1)^2+1.5407455243E-07*LN(A1)^3)-273.15"},
      {7, none, abcd, "273.15", "=1/(1+2*LN(A1)+3*LN(A1)^2+4*LN(A1)^3)+273.15"},
      {7, none, abcd, "0", "=1/(1+2*LN(A1)+3*LN(A1)^2+4*LN(A1)^3)"},
      {8, eAndK, abcd, "", "=1/(1+2*LN(A1)+3*LN(A1)^2+4*LN(A1)^3+5*LN(A1)^4)"},
      {8, eAndK, start, "", "=1/(0.0011308321392+0.00026134434026*LN(A1)+-6.7113171862E-07*LN(A1)^2+1.5407455243E-07*LN(A1)^3)"},
      {0, none, abcd, "", "=1+2*A1+3*A1^2"},
      {4, none, abcd, "", "=1+2*A1+3*A1^2+4*A1^3"},
      {2, none, abcd, "", "=1+2*A1+3*A1^2+4*A1^3"},
      {5, eAndK, abcd, "", "=1+2*A1+3*A1^2+4*A1^3+5*A1^4+11*A1^10"},
      {9, none, abcd, "273.15", "=EXP(1+2*(1/(A1+273.15))+4*(1/(A1+273.15))^2)"},
      {10, none, abcd, "-5", "=EXP(1+2*(1/(A1+-5))+3*(1/(A1+-5))^2+4*(1/(A1+-5))^3)"},
      {9, none, {"", "", "", ""}, "", "=EXP(0+0*(1/(A1+0))+0*(1/(A1+0))^2)"},
      {6, none, abcd, "", ""},
  };
  for (const Case& c : cases) {
    const auto f = PolynomialFormula(c.form, c.ticks, c.k, c.offset, "A1");
    ASSERT_TRUE(f.value) << c.form;
    EXPECT_EQ(*f.value, c.expected) << c.form;
  }
  EXPECT_EQ(*PolynomialFormula(0, none, abcd, "", "B7").value, "=1+2*B7+3*B7^2");
  PolyCoefficients injected = abcd;
  injected[4] = "=1+HYPERLINK(\"x\")";
  EXPECT_EQ(PolynomialFormula(2, eAndK, injected, "", "A1").message, FormulaRefusal("e"));
  EXPECT_TRUE(PolynomialFormula(2, none, injected, "", "A1").value);  // an unused term is not read
  // The bracket in this offset would close the formula's own and append foreign terms, so the
  // offset is held to the same number rule as the coefficients.
  EXPECT_EQ(PolynomialFormula(7, none, abcd, "1)+X(", "A1").message, FormulaRefusal("O₀"));
}

}  // namespace
