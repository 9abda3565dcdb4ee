// The platinum fit and calibration list, and the two diagrams, in the window.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "platinum_calc.h"
#include "tempsensor_calc.h"
#include "sensor_diagram_calc.h"
#include "sensor_window_fixture.h"
#include "tempsensor_keys.h"
#include "tempsensor_window.h"

namespace {

using namespace tempsensor;

// The harness records a dialog as its caption, a '|' and its text, so this prefix goes before each
// expected message.
const std::string kCaption = "Temperatur sensors|";
constexpr uint32_t kBackground = 0xFFFFF5, kFrame = 0x0000B9, kMarkerCentre = 0xFFFFB9;

// Adds the popup menus to the shared window fixture, along with helpers that turn the list, the
// coefficient fields and the drawn images into values a test can compare. Images are checked by
// the colour of single pixels, so the tests depend on the exact colours and plot margins of the
// diagrams.
class DiagramWindow : public SensorWindowTest {
 protected:
  static void SetUpTestSuite() {
    // This static function hides the one of the base class, so the base setup has to be called by
    // name.
    SensorWindowTest::SetUpTestSuite();
    CreatePopupMenus();
  }
  static bool Send(int code, int object, int subType = 0) {
    return testkit::Send(HandleEvent, code, kMainWindow, object, subType);
  }
  // The rows of the calibration list as "1.|103.98621|9.999", and the selected row after a ';'.
  static std::string Rows() {
    // A selection of -1 means that no row is selected.
    std::string s;
    for (int i = 0; i < gui::CountItems(kCalibrationList); ++i) {
      if (i) s += " ";
      for (int c = 0; c < 3; ++c) s += (c ? "|" : "") + gui::GetItemText(kCalibrationList, i, c);
    }
    return s + ";" + std::to_string(gui::GetState(kCalibrationList));
  }
  static std::vector<std::string> Individual() {
    return {gui::GetText(kIndividualR0), gui::GetText(kIndividualA), gui::GetText(kIndividualB)};
  }
  // Counts exact matches, so a blended or slightly different shade does not count.
  static int CountColour(int image, uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < gui::ImageHeight(image); ++y)
      for (int x = 0; x < gui::ImageWidth(image); ++x) n += gui::ImagePixel(image, x, y) == rgb;
    return n;
  }
  // Whether the colour lies at the pixel or one of its neighbours.
  static bool Near(int image, int x, int y, uint32_t rgb) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (gui::ImagePixel(image, x + dx, y + dy) == rgb) return true;
    return false;
  }
  static void Key(unsigned keyval) {
    // PressKey brings the key to the widget or shortcut; the events the program queued in answer
    // still have to go through HandleEvent before a test looks at the result.
    PressKey(kMainWindow, keyval);
    testkit::Drain(HandleEvent);
  }
};

TEST_F(DiagramWindow, FitWritesTheCoefficientsAndCleansDecimalCommas) {
  gui::SetItemText(kCalibrationList, 0, 1, "103,98621");
  // The fields start with the very values the fit should give, so without emptying them the test
  // would pass even if nothing were written.
  for (int c : {kIndividualR0, kIndividualA, kIndividualB}) gui::SetText(c, "");
  Send(gui::ControlEvent, kApproximate);
  EXPECT_EQ(Individual(), (std::vector<std::string>{"100.062669", "3.931790588e-3", "-1.031553536e-6"}));
  // The cell itself is rewritten with a decimal point, not just read as if it had one.
  EXPECT_EQ(gui::GetItemText(kCalibrationList, 0, 1), "103.98621");
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(DiagramWindow, FitRefusesAListWithoutThreeTemperatures) {
  // Three ways to fall short: no rows, two rows, and three rows of which two share 19.999 °C.
  for (const auto& prepare : std::vector<std::function<void()>>{
           [] { gui::ClearItems(kCalibrationList); },
           [] { gui::RemoveItem(kCalibrationList, 2); },
           [] { gui::SetItemText(kCalibrationList, 2, 2, "19.999"); }}) {
    SetUp();
    prepare();
    Send(gui::ControlEvent, kApproximate);
    EXPECT_EQ(testkit::Dialogs().Messages(),
              std::vector<std::string>{kCaption + "At least 3 calibration pairs with different temperatures are needed!"});
    // A refused fit has to leave the earlier coefficients standing.
    EXPECT_EQ(Individual(), (std::vector<std::string>{"100.062669", "3.931790588e-3", "-1.031553536e-6"}));
    TearDown();
  }
}

TEST_F(DiagramWindow, PopupMenuEditsTheList) {
  const std::string start = "1.|103.98621|9.999 2.|107.8895|19.999 3.|111.77292|30.001";
  struct Case { int selected; int item; std::string rows; };
  // Without a selection, adding below appends at the end, adding above inserts at the top, and
  // deleting a line removes nothing. With one, the added row ends up selected: 1 becomes 2 when
  // adding below and stays 1 when adding above. Deleting a line clears the selection.
  for (const Case& c : std::vector<Case>{
           {1, kItemAddBelow, "1.|103.98621|9.999 2.|107.8895|19.999 3.|| 4.|111.77292|30.001;2"},
           {-1, kItemAddBelow, start + " 4.||;-1"},
           {1, kItemAddAbove, "1.|103.98621|9.999 2.|| 3.|107.8895|19.999 4.|111.77292|30.001;1"},
           {-1, kItemAddAbove, "1.|| 2.|103.98621|9.999 3.|107.8895|19.999 4.|111.77292|30.001;-1"},
           {0, kItemDeleteLine, "1.|107.8895|19.999 2.|111.77292|30.001;-1"},
           {-1, kItemDeleteLine, start + ";-1"},
           {2, kItemDeleteAll, ";-1"}}) {
    SetUp();
    SCOPED_TRACE(std::to_string(c.item) + " with " + std::to_string(c.selected));
    gui::SetItemText(kCalibrationList, 0, 0, "9.");  // renumbered by every operation but "Delete all lines"
    if (c.item == kItemDeleteAll) gui::SetItemText(kCalibrationList, 0, 0, "1.");
    gui::SetState(kCalibrationList, c.selected);
    Send(gui::MenuEvent, c.item);
    EXPECT_EQ(Rows(), c.rows);
    TearDown();
  }
}

TEST_F(DiagramWindow, ImportTakesPairsFromTheClipboard) {
  gui::SetClipboardText("103.9;9.9\n107.8\t19.9\n");  // the first line holds no TAB
  // The first line decides whether the text is taken at all. Without a TAB in it nothing is
  // imported, even though the second line has one, and the old rows stay.
  Send(gui::MenuEvent, kItemImportList);
  EXPECT_EQ(Rows(), "1.|103.98621|9.999 2.|107.8895|19.999 3.|111.77292|30.001;-1");
  gui::SetClipboardText("103.9\t9.9\n107.8;19.9\n\n111.7\t30.0\n");
  // Once the first line holds a TAB, later lines may use a semicolon. The blank third line gives
  // no row but uses up its number, so the last row is labelled "4.".
  Send(gui::MenuEvent, kItemImportList);
  EXPECT_EQ(Rows(), "1.|103.9|9.9 2.|107.8|19.9 4.|111.7|30.0;-1");
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(DiagramWindow, ReturnRedrawsAfterACellEditAndAfterEscape) {
  gui::SetState(kTabPanel, kTabPlatinum);
  // The page has to be shown and laid out before its list can take the cursor and open a cell for
  // editing.
  testkit::Settle(20);
  GtkTreeView* tree = GTK_TREE_VIEW(gui::Widget(kCalibrationList));
  // The cancelled edit has to come first: it expects the starting 9.999, which the committed edit
  // then replaces by 1.5.
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "cancelled");
    GtkTreePath* path = gtk_tree_path_new_from_indices(0, -1);
    gtk_tree_view_set_cursor(tree, path, gtk_tree_view_get_column(tree, 2), TRUE);
    gtk_tree_path_free(path);
    testkit::Settle(20);
    // While a cell is being edited the window gives up its Return shortcut, so that Return commits
    // the cell. It has to come back after either ending, or Return would no longer redraw.
    EXPECT_FALSE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
    GtkWidget* entry = gtk_window_get_focus(GTK_WINDOW(gui::WindowWidget(kMainWindow)));
    ASSERT_TRUE(entry && GTK_IS_ENTRY(entry));
    if (commit) gtk_entry_set_text(GTK_ENTRY(entry), "1,5");
    Key(commit ? GDK_Return : GDK_Escape);
    EXPECT_TRUE(gui::HasShortcut(kMainWindow, gui::kKeyReturn));
    EXPECT_EQ(gui::GetItemText(kCalibrationList, 0, 2), commit ? "1.5" : "9.999");
    // Return on the platinum tab draws the deviation diagram again.
    gui::CreateImage(kImageDeviationDiagram, 380, 124, 0xFFFFFF);
    Key(GDK_Return);
    // The image has just been replaced by a white one, so the background colour in its corner can
    // come only from a new drawing.
    EXPECT_EQ(gui::ImagePixel(kImageDeviationDiagram, 0, 0), kBackground);
  }
}

TEST_F(DiagramWindow, ThermistorPointsLandOnTheirPixels) {
  // Starting calibration: the curve runs from 23010 Ω (top left) down to 4205 Ω (bottom right).
  const int img = kImageThermistorDiagram;
  // The plot area starts at x = 45, y = 5 and is 329 pixels wide and 239 high. Near allows one
  // pixel of rounding in each direction.
  EXPECT_TRUE(Near(img, 45, 5, kMarkerCentre));
  EXPECT_TRUE(Near(img, 45 + 329, 239 + 5, kMarkerCentre));
  EXPECT_GT(CountColour(img, 0x7F7FFF), 200);  // the curve
  // Calibration point 2 (11420 Ω, 22 °C) on the scale of the samples' temperatures.
  SteinhartHart m{1.124836634e-3, 2.347130797e-4, 0, 8.621688296e-8};
  // The model gives about 7 °C at 23010 Ω and 46 °C at 4205 Ω, so 22 °C lands near x = 171.
  // Upwards the scale is linear in R: 244 - 7215 · 239 / 18805 = 152.3, so y = 152.
  const double tLow = ThermistorTemperature(m, 23010), tHigh = ThermistorTemperature(m, 4205);
  const int x = static_cast<int>(std::lround(45 + (22 - tLow) * 329 / (tHigh - tLow)));
  const int y = static_cast<int>(std::lround(239 - (11420 - 4205) * 239.0 / (23010 - 4205) + 5));
  EXPECT_TRUE(Near(img, x, y, 0xFFFF00));
  // Three pixels to the right of the yellow centre lies the red ring of the marker.
  EXPECT_TRUE(Near(img, x + 3, y, 0xFF0000));
  // A falling curve leaves the upper right of the plot free, a rising one the upper left, which is
  // where the PTC set below expects the legend.
  EXPECT_EQ(gui::ImagePixel(img, 286, 15), 0x6496FFu);  // NTC legend at the right
  EXPECT_EQ(gui::ImagePixel(img, 45, 100), kFrame);

  // A PTC set puts the legend at the left.
  for (auto [c, t] : std::vector<std::pair<int, const char*>>{
           {kFieldR1, "1000"}, {kFieldR2, "1200"}, {kFieldR3, "1500"}, {kFieldT1, "20"}, {kFieldT2, "35"}, {kFieldT3, "50"}})
    gui::SetText(c, t);
  Send(gui::ControlEvent, kCalculateButton);
  EXPECT_EQ(gui::ImagePixel(img, 60, 15), 0x6496FFu);
  EXPECT_NE(gui::ImagePixel(img, 286, 15), 0x6496FFu);
  EXPECT_TRUE(Near(img, 45, 244, kMarkerCentre));  // the smallest R, coldest
  EXPECT_TRUE(testkit::Dialogs().seen.empty());
}

TEST_F(DiagramWindow, DeviationPointsLandOnTheirPixels) {
  const int img = kImageDeviationDiagram;
  const PrtModel basic = StandardPrt(100, 0.0039083, -5.775e-7);
  const double t = 19.999, r = 107.8895;
  // The standard curve reads 107.8895 Ω as about 20.247 °C, so the deviation is about +0.248 °C.
  const double d = PrtTemperature(basic, r) - t;
  // The scale runs from 9 to 31 °C over 319 pixels: 55 + 10.999 · 14.5 = 214.5, just under the
  // half, gives 214. Upwards 108 pixels stand for 2 °C around the zero line at 54, so 0.248 °C
  // lies 13.4 pixels above it, at y = 41.
  const int x = static_cast<int>(std::lround(55 + (t - 9) * 319 / 22));
  const int y = static_cast<int>(std::lround(54 - d * 108 / 2));
  EXPECT_TRUE(Near(img, x, y, kMarkerCentre));
  EXPECT_TRUE(Near(img, x + 3, y, 0xFF0000));   // basic deviation, red ring
  EXPECT_TRUE(Near(img, x + 3, 54, 0x6496FF));  // individual deviation on the zero line
  EXPECT_GT(CountColour(img, 0xFF0000), 100);
  EXPECT_EQ(gui::ImagePixel(img, 58, 54), 0x000000u);  // zero line
  EXPECT_EQ(gui::ImagePixel(img, 55, 60), kFrame);
}

TEST_F(DiagramWindow, DegenerateValuesStillDrawBothDiagrams) {
  using Fields = std::vector<std::pair<int, const char*>>;
  struct Case { const char* name; Fields fields; std::function<void()> list; };
  for (const Case& c : std::vector<Case>{
           // Numbers at the edge of the doubles: the models give NaN and infinite values.
           {"NaN curve", {{kCoeffB, "-1e308"}, {kCoeffC, "1e308"}}, [] { gui::ClearItems(kCalibrationList); }},
           {"huge coefficient", {{kCoeffB, "1e308"}, {kIndividualR0, "1e308"}},
            [] { gui::AddItem(kCalibrationList, 0, "1.\n1e308\n-1e308"); }},
           {"constant curve", {{kCoeffB, "0"}, {kCoeffC, "0"}}, [] { gui::RemoveItem(kCalibrationList, 0); }},
           {"zero resistances", {{kFieldR1, "0"}, {kFieldR2, "0"}, {kFieldR3, "0"}, {kPrtR0, "0"}},
            [] { while (gui::CountItems(kCalibrationList) > 1) gui::RemoveItem(kCalibrationList, 1); }},
           {"equal resistances", {{kFieldR1, "1"}, {kFieldR2, "1"}, {kFieldR3, "1"}},
            [] { gui::SetItemText(kCalibrationList, 1, 2, "-40"); gui::SetItemText(kCalibrationList, 2, 2, "1e308"); }},
           {"all rows below 0 °C", {{kFieldR1, "1e308"}},
            [] { for (int i = 0; i < 3; ++i) gui::SetItemText(kCalibrationList, i, 2, "-10"); }}}) {
    SetUp();
    SCOPED_TRACE(c.name);
    for (auto [control, text] : c.fields) gui::SetText(control, text);
    c.list();
    // Both images start out black, so the pixels checked below show that this run drew them.
    for (int image : {kImageThermistorDiagram, kImageDeviationDiagram}) gui::CreateImage(image, 380, image == kImageDeviationDiagram ? 124 : 270, 0);
    // The diagrams are drawn by direct calls, without the Calculate button and the refit that goes
    // with it, so the extreme coefficients reach the drawing as set.
    ThermistorCurve();
    PrtDeviationPlot();
    for (int image : {kImageThermistorDiagram, kImageDeviationDiagram}) {
      EXPECT_EQ(gui::ImagePixel(image, 0, 0), kBackground);
      // The frame line at the left margin has to be there whatever the values are: 55 in the
      // deviation diagram, 45 in the thermistor diagram.
      EXPECT_EQ(gui::ImagePixel(image, image == kImageDeviationDiagram ? 55 : 45, 2), kFrame);
    }
    TearDown();
  }
}

}  // namespace
