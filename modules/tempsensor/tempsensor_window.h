// The main window of tempsensor: six tabs, one tool each. tempsensor_window.cpp builds the window and
// dispatches its events; each tab's controls and handlers live in tempsensor_tab_<tab>.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui.h"
#include "platinum_calc.h"
#include "platinum_fit_calc.h"
#include "tempsensor_calc.h"

namespace tempsensor {

enum WindowNumber { kMainWindow = 0, kAboutWindow = 1 };

enum Tab { kTabThermistor = 0, kTabPlatinum = 1, kTabThermocouple = 2, kTabPolynomial = 3, kTabList = 4, kTabConverter = 5 };

enum Control {
  kAboutPicture = 2, kTabPanel = 3,
  // Thermistor
  kFieldR1 = 4, kFieldR2 = 5, kFieldR3 = 6, kFieldT1 = 7, kFieldT2 = 8, kFieldT3 = 9,
  kPastePairs = 10, kPasteTemperatures = 11, kCalcR = 12, kCalcT = 13, kClearCalcR = 14, kClearCalcT = 15,
  kCoeffA = 16, kCoeffB = 17, kCoeffA2 = 18, kCoeffC = 19, kThermistorDiagram = 20, kThermistorArrow = 21,
  kThermistorInfo = 22, kThermistorFormula = 23, kPasteCoefficients = 24, kCopyCoefficients = 25,
  kLoadCoefficients = 26, kSaveCoefficients = 27, kCloseButton = 28, kLoadCalibration = 29, kSaveCalibration = 30,
  kCalculateButton = 31,
  // Platinum sensors
  kPrtType = 32, kPrtRange = 33, kPrtCalcR = 34, kPrtCalcT = 35, kClearPrtR = 36, kClearPrtT = 37, kPrtInfo = 38,
  kPrtR0 = 40, kPrtA = 41, kPrtB = 42, kPrtC = 43, kPrtArrow = 44, kCalibrationList = 45,
  kIndividualR0 = 46, kIndividualA = 47, kIndividualB = 48, kApproximate = 49, kTakeIndividual = 50,
  kPrtFormula = 51, kPastePrt = 52, kCopyPrt = 53, kLoadPrt = 54, kSavePrt = 55, kDeviationDiagram = 56,
  kLoadPrtCalibration = 58, kSavePrtCalibration = 59, kDisplay = 60,
  // Thermocouples
  kTcType = 61, kTcRange = 62, kGainLabel = 63, kOffsetLabel = 64, kAmplMode = 65, kGain = 66, kOffsetUnit = 67,
  kOffset = 68, kTcU = 69, kTcT = 70, kTcArrow = 73,
  // Polynomials: check boxes 76..86 and fields 88..98 for the coefficients a..k
  kPolyForm = 74, kPolyUsage = 75, kPolyCheckFirst = 76, kPolyCheckOffset = 87, kPolyFieldFirst = 88,
  kPolyOffset = 99, kPolyX = 100, kPolyT = 101, kClearPolyX = 102, kClearPolyT = 103, kPolyArrow = 104,
  kPolyFormula = 105, kDefaultCell = 106, kPastePoly = 107, kCopyPoly = 108, kLoadPoly = 109, kSavePoly = 110,
  kLoadPolySet = 111, kSavePolySet = 112,
  // List conversion
  kListConversion = 113, kListPaste = 114, kListCalculate = 115, kListCopy = 116, kListAllSteps = 117,
  kList = 118, kListStatus = 119, kListDecimals = 120,
  // Temperature converter: Kelvin, Celsius, Fahrenheit, Rankine, Réaumur
  kUnitFirst = 121, kUnitLast = 125,
  kAboutFirst = 129,
};
inline constexpr int kPolyCoefficientCount = 11;

enum PopupMenu { kCalibrationMenu = 0, kPrtFormulaMenu = 6, kThermistorFormulaMenu = 11 };

enum MenuItem {
  kItemDeleteLine = 1, kItemDeleteAll = 2, kItemAddAbove = 3, kItemAddBelow = 4, kItemImportList = 5,
  kItemPrtBasicTemperature = 7, kItemPrtBasicResistor = 8, kItemPrtIndividualTemperature = 9,
  kItemPrtIndividualResistor = 10, kItemThermistorTemperature = 12, kItemThermistorResistor = 13,
  kItemReturn = 126, kItemSpace = 127,
};

enum Image {
  kImageIcon = 1, kImageAbout = 2, kImagePaste = 3, kImageCopy = 4, kImageFormula = 5, kImageOpen = 6,
  kImageSave = 7, kImageClear = 8, kImageInfo = 9, kImageArrow = 10,
  kImageThermistorDiagram = 28, kImageDeviationDiagram = 29,
};

enum Font { kFontHeading = 1, kFontDiagram = 2 };

inline constexpr const char* kMainTitle = "Temperature sensors";
inline constexpr const char* kShortTitle = "Temperatur sensors";

// Module-global settings of the start-up.
struct SensorSettings {
  std::string defaultFolder = "User";  // below the program folder; the file dialogs open there
  std::string defaultCell = "A1";      // the cell the spreadsheet formulas offer
};
SensorSettings& Settings();

// Start-up after the GUI layer: fonts, input patterns, the folder for the user's files. Returns false when a
// pattern does not compile.
bool PrepareSensorModule();
// The window with every tab filled; allTabs false fills the first tab only and each other one when it is first
// shown or read (BuildTab).
bool BuildSensorWindow(bool allTabs = true);
// Fills a tab's page once: before the notebook shows it and before another tab reads its fields.
void BuildTab(int tab);
void CreatePopupMenus();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

// ---- Shared by the tabs ---------------------------------------------------------------------------------------

// A message box with the module's caption.
void Message(const std::string& text);
// The field's text with "," as "." and trailing "." and line feeds removed; a changed text is written back.
std::string DecimalPointText(int control);
// The same for a list cell, which keeps its line feeds.
std::string DecimalPointText(int list, int row, int column);
// The field's number through DecimalPointText (ReadFieldValue: empty reads 0). A text that is not wholly a number
// shows the invalid-characters message, focuses the field (on its tab) and gives nothing: the caller stops.
std::optional<double> DecimalPointValue(int control);
// The same for a field read as it stands, without DecimalPointText.
std::optional<double> FieldValue(int control);
// The message for a field that holds no number, with the field focused on its tab.
void RefuseField(int control);
// Backgrounds of the thermistor coefficient fields: 0 computed (#FFFFF0), other values taken from elsewhere.
void ColourCoefficientFields(int foreign);
// A filtered number field: on a change the pattern is enforced. Returns true for a change or focus event.
bool FilterField(const gui::Event& e, int pattern);
// Builders used by every tab.
int Heading(int x, int y, int w, const std::string& text);
int RightLabel(int x, int y, int w, const std::string& text);
// An image control in a sunken frame showing a new white image of w x h (the control is the frame's size).
int Diagram(int id, int x, int y, int image, int w, int h);
int Icon(int id, int x, int y, int image);             // image control, 16x16
int IconButton(int id, int x, int y, int image);       // image button, 28x28, relief none
void FlatButton(int control, bool takesFocus = true);  // relief none

// ---- Tabs: Build<Tab> fills the tab's page; Handle<Tab>Control takes its ControlEvents (true when handled) ----

void BuildThermistorTab();
bool HandleThermistorControl(const gui::Event& e);
void BuildPlatinumTab();
bool HandlePlatinumControl(const gui::Event& e);
bool HandlePlatinumMenu(int item);
void BuildThermocoupleTab();
bool HandleThermocoupleControl(const gui::Event& e);
void BuildPolynomialTab();
bool HandlePolynomialControl(const gui::Event& e);
void BuildListTab();
bool HandleListControl(const gui::Event& e);
void BuildConverterTab();
bool HandleConverterControl(const gui::Event& e);

// ---- Procedures run by the dispatch ---------------------------------------------------------------------------

// Thermistor
// The coefficient fields A, B, A2 and C, read through DecimalPointValue (nothing after its message).
std::optional<SteinhartHart> ReadThermistorCoefficients();
// T in °C for R in Ω from the coefficient fields A, B and C (A2 is not used); NaN when a field holds no number.
double ThermistorTemperature(double r);
// False when a field that holds no number stopped the fit (the diagram is then not redrawn either).
bool SteinhartHartFit();
void ThermistorCalculator();
void ThermistorCurve();
void ThermistorFormulaExport(int item);
// Platinum sensors
// The coefficients of set 0 (basic, fields 40-42, the standard's C below 0 °C) or any other set (individual,
// fields 46-48, quadratic), read through DecimalPointValue (nothing after its message).
std::optional<PrtModel> PrtCoefficientSet(int set);
// T in °C at r Ω with the coefficients of the set; writes no field. NaN when a field holds no number.
double PrtTemperature(double r, int set);
void PrtDeviationPlot();
// The calibration pairs of the list's rows (an empty cell reads 0); rewriteCells cleans their decimal commas. A cell
// that is not wholly a number gives the invalid-characters message with its row selected, and nothing.
std::optional<std::vector<CalibrationPair>> CalibrationPairs(bool rewriteCells);
void PrtCoefficientFit();
void InsertCalibrationRow(int below);  // 0 above the selected row (or at the top), 1 below it (or at the end)
void DeleteCalibrationRow();
void ImportCalibrationList();
void PrtFormulaExport(int item);
// Thermocouples and polynomials: mode 0 works on the tab's calculator fields, any other mode on the list.
void ThermocoupleEngine(int listMode);
void PolynomialCalculator(int listMode);
// List conversion: every row's column-0 number through convert, the result written into column 1 with the list's
// decimals (no result leaves the row as it was); then the copy button is enabled. A cell that is not wholly a
// number gets an empty output, and one message after the pass names the first of those rows.
void ConvertListRows(const std::function<std::optional<double>(double)>& convert);
// Converter and coefficient fields
void TemperatureConverter();
void SanitizeCoefficientField(int control);

}  // namespace tempsensor
