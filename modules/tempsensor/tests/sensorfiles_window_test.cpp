/*
 * Drives the sensor window as a user would: each test fills fields, sends a click or menu event to
 * HandleEvent with the dialog answers queued beforehand, and then compares fields, files,
 * clipboard and message boxes. The fixture gives every test a new window and its own temporary
 * folder, and removes both afterwards. The recorded dialogs, the clipboard and the event queue are
 * shared by the whole process, so helpers clear or set them before use. A replacement of rename
 * lets one test kill a child process in the middle of a save.
 */
#include <dlfcn.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"
#include "tempsensor_files.h"
#include "tempsensor_window.h"

// A child that sets this dies the moment GLib renames its temporary file over the target.
static bool g_killAtRename = false;

// A definition in the program itself is found before the one in the C library, so calls from GLib
// arrive here too.
extern "C" int rename(const char* from, const char* to) {
  // SIGKILL cannot be caught, so no handler tidies up, and the target is still untouched because
  // the real call has not been made.
  if (g_killAtRename) raise(SIGKILL);
  using Rename = int (*)(const char*, const char*);
  // RTLD_NEXT looks for the next definition after this one; a plain lookup would find this
  // function again and recurse without end.
  static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

namespace {

using namespace tempsensor;
using Fields = std::map<int, std::string>;

// The harness reports a message box as caption, bar and text in one string, so expected messages
// start with this.
const std::string kCaption = "Temperatur sensors|";

// A file that cannot be read gives "<missing>", which then shows up in the failed comparison. The
// length is passed on so that NUL bytes survive.
std::string ReadFile(const std::string& path) {
  gchar* data = nullptr;
  gsize n = 0;
  if (!g_file_get_contents(path.c_str(), &data, &n, nullptr)) return "<missing>";
  std::string s(data, n);
  g_free(data);
  return s;
}

// The explicit size lets a text with NUL bytes reach the file whole. A failed ASSERT leaves only
// this helper, not the calling test.
void WriteFile(const std::string& path, const std::string& text) {
  ASSERT_TRUE(g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr));
}

class SensorFiles : public ::testing::Test {
 protected:
  // Runs once for all tests of the class; the popup menus have to exist before Menu sends one of
  // their items.
  static void SetUpTestSuite() {
    ASSERT_TRUE(PrepareSensorModule());
    CreatePopupMenus();
  }
  void SetUp() override {
    // GLib returns an allocated string, which is copied to dir_ and then freed.
    gchar* dir = g_dir_make_tmp("sensorfiles-XXXXXX", nullptr);
    ASSERT_NE(dir, nullptr);
    dir_ = dir;
    g_free(dir);
    ASSERT_TRUE(BuildSensorWindow());
    // Building the window can leave events behind. They are cleared here so that a test waiting
    // for an event does not receive one of these.
    testkit::Settle(10);
    gui::FlushEvents();
  }
  void TearDown() override {
    gui::CloseWindow(kMainWindow);
    testkit::Settle(10);
    gui::FlushEvents();
    // The window is closed before its folder goes. The quotes keep a temporary path with blanks in
    // one piece.
    const std::string rm = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(system(rm.c_str()), 0);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static void Click(int control) { testkit::Send(HandleEvent, gui::ControlEvent, kMainWindow, control); }
  static void Menu(int item) { testkit::Send(HandleEvent, gui::MenuEvent, kMainWindow, item); }
  // The control runs with the dialogs answered in order; returns the message boxes it showed.
  static std::vector<std::string> Run(int control, std::vector<std::string> answers = {}) {
    // Clearing first drops unused answers and earlier messages, so the returned list belongs to
    // this click alone.
    testkit::Dialogs().Clear();
    for (auto& a : answers) testkit::Dialogs().answers.push_back(a);
    Click(control);
    return testkit::Dialogs().Messages();
  }
  static Fields Texts(const std::vector<int>& controls) {
    Fields f;
    for (int c : controls) f[c] = gui::GetText(c);
    return f;
  }
  static void SetTexts(const Fields& f) {
    for (const auto& [c, t] : f) gui::SetText(c, t);
  }
  static uint32_t Background(int control) {
    // GDK colours have 16 bits per channel and the upper 8 are kept: 0xFFFF, 0xDCDC, 0xE7E7
    // becomes 0xFFDCE7.
    const GdkColor c = gtk_widget_get_style(gui::Widget(control))->base[GTK_STATE_NORMAL];
    return static_cast<uint32_t>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
  }

  std::string dir_;
};

const std::vector<int> kShhFields = {kCoeffA, kCoeffB, kCoeffA2, kCoeffC};
const std::vector<int> kCalibration = {kFieldR1, kFieldR2, kFieldR3, kFieldT1, kFieldT2, kFieldT3};
const std::vector<int> kPrtIndividual = {kIndividualR0, kIndividualA, kIndividualB};

// The eleven coefficient fields have consecutive numbers, so i = 0 to 10 covers the first to the
// last of them.
std::vector<int> PolyFields() {
  std::vector<int> v = {kPolyUsage, kPolyOffset, kPolyX, kPolyT};
  for (int i = 0; i < 11; ++i) v.push_back(kPolyFieldFirst + i);
  return v;
}

TEST_F(SensorFiles, ThermistorCoefficientsSavedLoadedAndRefused) {
  const Fields start = Texts(kShhFields);
  // The name is typed without an extension and .shhco is added on saving.
  EXPECT_TRUE(Run(kSaveCoefficients, {Path("sensor")}).empty());
  EXPECT_EQ(ReadFile(Path("sensor.shhco")), "1.124836634e-3\n2.347130797e-4\n\n8.621688296e-8\n");
  EXPECT_EQ(testkit::Dialogs().seen[0].caption, "Save SHH coefficients ...");
  EXPECT_EQ(testkit::Dialogs().seen[0].text, "./User/*.shhco");

  // Every field gets a foreign value first; otherwise a load that does nothing would pass.
  SetTexts({{kCoeffA, "9"}, {kCoeffB, "9"}, {kCoeffA2, "9"}, {kCoeffC, "9"}});
  EXPECT_TRUE(Run(kLoadCoefficients, {Path("sensor.shhco")}).empty());
  EXPECT_EQ(Texts(kShhFields), start);
  // Loaded fields are marked by this background, which pasting uses as well.
  EXPECT_EQ(Background(kCoeffA), 0xFFDCE7u);

  // A C line of "0", a binary file, a cancelled dialog: fields and colours stay.
  SetTexts({{kCoeffA, "1"}, {kCoeffB, "2"}, {kCoeffA2, ""}, {kCoeffC, "3"}});
  WriteFile(Path("zero.shhco"), "1e-3\n2e-4\n\n0\n");
  // Eight bytes: "1e-3" and its line feed, NUL, 0x01 and a last line feed. Without the length the
  // string would end at the NUL and the file would hold no binary data.
  WriteFile(Path("binary.shhco"), std::string("1e-3\n\0\x01\n", 8));
  EXPECT_EQ(Run(kLoadCoefficients, {Path("zero.shhco")}), std::vector<std::string>{kCaption + "SHH-Koeffizienten-Datei fehlerhaft."});
  EXPECT_EQ(Run(kLoadCoefficients, {Path("binary.shhco")}),
            std::vector<std::string>{kCaption + "\"" + Path("binary.shhco") + "\": Die Datei enthält Binärdaten."});
  // An empty answer stands for a cancelled dialog, which must end without a message.
  EXPECT_TRUE(Run(kLoadCoefficients, {""}).empty());
  EXPECT_EQ(Texts(kShhFields), (Fields{{kCoeffA, "1"}, {kCoeffB, "2"}, {kCoeffA2, ""}, {kCoeffC, "3"}}));
}

TEST_F(SensorFiles, LargeFileRefusedUnread) {
  const std::string big = Path("big.shhcs");
  FILE* f = fopen(big.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // Extending an empty file gives it its size without writing 100 MB of data. It consists of zero
  // bytes, so a complaint about size and not about binary data shows that the size is checked
  // first.
  ASSERT_EQ(ftruncate(fileno(f), 100 * 1000 * 1000), 0);
  fclose(f);
  const Fields before = Texts(kCalibration);
  EXPECT_EQ(Run(kLoadCalibration, {big}),
            std::vector<std::string>{kCaption + "Die Datei \"" + big + "\" ist zu groß (über 1 MB) und wurde nicht gelesen."});
  EXPECT_EQ(Texts(kCalibration), before);
}

TEST_F(SensorFiles, CalibrationFixtureWithCrLfCommaAndEmptyLine) {
  WriteFile(Path("fixture.shhcs"), "15710\r\n11420,5\r\n\r\n15\r\n22\r\n29\r\n");
  Run(kLoadCalibration, {Path("fixture.shhcs")});
  // The empty third line clears R3 instead of leaving the old value, unlike a paste, where an
  // empty cell keeps the field.
  EXPECT_EQ(Texts(kCalibration), (Fields{{kFieldR1, "15710"}, {kFieldR2, "11420.5"}, {kFieldR3, ""},
                                         {kFieldT1, "15"}, {kFieldT2, "22"}, {kFieldT3, "29"}}));
  SetTexts({{kFieldR3, "8410"}});
  Run(kSaveCalibration, {Path("cal.txt")});  // another extension is kept
  EXPECT_EQ(ReadFile(Path("cal.txt")), "15710\n11420.5\n8410\n15\n22\n29\n");
  // R1 is changed so that the following load has something visible to restore.
  SetTexts({{kFieldR1, "1"}});
  EXPECT_TRUE(Run(kLoadCalibration, {Path("cal.txt")}).empty());
  EXPECT_EQ(gui::GetText(kFieldR1), "15710");
  EXPECT_EQ(gui::GetText(kCoeffA2), "");  // the fit ran
}

TEST_F(SensorFiles, SaveAsksBeforeReplacingAndReportsFailure) {
  WriteFile(Path("old.shhco"), "old\n");
  // The answers are used in order: the file name, then the reply to the question. The extension is
  // added before the check, so typing "old" already asks about old.shhco.
  const std::vector<std::string> asked = Run(kSaveCoefficients, {Path("old"), "No"});
  EXPECT_EQ(asked, std::vector<std::string>{kCaption + "Die Datei \"" + Path("old.shhco") +
                                            "\" existiert bereits. Soll sie ersetzt werden?"});
  EXPECT_EQ(ReadFile(Path("old.shhco")), "old\n");
  Run(kSaveCoefficients, {Path("old"), "Yes"});
  EXPECT_EQ(ReadFile(Path("old.shhco")), "1.124836634e-3\n2.347130797e-4\n\n8.621688296e-8\n");

  // A folder in the file's place cannot be replaced, not even by root.
  ASSERT_EQ(g_mkdir(Path("taken.ptxco").c_str(), 0755), 0);
  // One message is expected, the failure itself, so no question about replacing comes first for a
  // folder.
  const std::vector<std::string> failed = Run(kSavePrt, {Path("taken.ptxco")});
  ASSERT_EQ(failed.size(), 1u);
  // Only the beginning is compared because the reason after the colon comes from the system and
  // can vary.
  EXPECT_EQ(failed[0].rfind(kCaption + "Die Datei \"" + Path("taken.ptxco") + "\" konnte nicht gespeichert werden: ", 0), 0u)
      << failed[0];
}

TEST_F(SensorFiles, KilledBeforeRenameLeavesTheOldFile) {
  const std::string path = Path("set.poly");
  WriteFile(path, "old set\n");
  // The kill has to happen in a child, as it would otherwise end the whole test program.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // After the fork this changes the child's copy only; the parent goes on renaming normally.
    g_killAtRename = true;
    WriteSensorFile(path, "new set\n");
    // Reached only if the save never called rename. The status 0 then fails the signal check
    // below, and _exit keeps the child from running the parent's exit handlers.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ReadFile(path), "old set\n");
  // The new text had been written in full to the temporary file beside it.
  GDir* d = g_dir_open(dir_.c_str(), 0, nullptr);
  std::vector<std::string> names;
  while (const gchar* n = g_dir_read_name(d)) names.push_back(n);
  g_dir_close(d);
  // Exactly the old file and one temporary file. The latter's name is not fixed, so the loop
  // recognises it by not being set.poly.
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& n : names) {
    if (n != "set.poly") {
      EXPECT_EQ(ReadFile(Path(n)), "new set\n");
    }
  }
}

TEST_F(SensorFiles, ThermistorClipboard) {
  const Fields start = Texts(kShhFields);
  Click(kCopyCoefficients);
  EXPECT_EQ(gui::GetClipboardText(), "1.124836634e-3\n2.347130797e-4\n\n8.621688296e-8\n");
  // A2 is filled too, to show that the empty third line of the clipboard clears it again.
  SetTexts({{kCoeffA, "1"}, {kCoeffB, "2"}, {kCoeffA2, "3"}, {kCoeffC, "4"}});
  EXPECT_TRUE(Run(kPasteCoefficients).empty());
  EXPECT_EQ(Texts(kShhFields), start);
  EXPECT_EQ(Background(kCoeffC), 0xFFDCE7u);

  gui::SetClipboardText("1.1e-3\n2.3e-4\n8.6e-8\n");
  Run(kPasteCoefficients);
  EXPECT_EQ(Texts(kShhFields), (Fields{{kCoeffA, "1.1e-3"}, {kCoeffB, "2.3e-4"}, {kCoeffA2, ""}, {kCoeffC, "8.6e-8"}}));
  gui::SetClipboardText("1.1e-3\n=1+HYPERLINK(\"x\")\n8.6e-8\n");
  // One bad line refuses the whole paste, so B keeps its value from the paste before.
  EXPECT_EQ(Run(kPasteCoefficients),
            std::vector<std::string>{kCaption + "Im Clipboard befinden sich vermtl. keine SHH-Koeffizienten."});
  EXPECT_EQ(gui::GetText(kCoeffB), "2.3e-4");

  struct Case {
    const char* clipboard;
    int control;
    Fields expected;
  };
  const Fields before = Texts(kCalibration);
  // Cells without a usable value keep the field as it was: T2 stays "22.0" because its row has one
  // column in the first case and two in the last. Two rows alone change nothing and show no
  // message.
  const Case cases[] = {
      {"15710\t15\n11420\n8410\t29\n", kPastePairs,
       {{kFieldR1, "15710"}, {kFieldR2, "11420"}, {kFieldR3, "8410"}, {kFieldT1, "15"}, {kFieldT2, "22.0"}, {kFieldT3, "29"}}},
      {"1\n2\n", kPastePairs, before},
      {"10\n1\t2\n30\n", kPasteTemperatures,
       {{kFieldR1, "15710"}, {kFieldR2, "11420"}, {kFieldR3, "8410"}, {kFieldT1, "10"}, {kFieldT2, "22.0"}, {kFieldT3, "30"}}},
  };
  for (const Case& c : cases) {
    // Each case starts from the same fields, so none depends on what the previous paste left.
    SetTexts(before);
    gui::SetClipboardText(c.clipboard);
    EXPECT_TRUE(Run(c.control).empty()) << c.clipboard;
    EXPECT_EQ(Texts(kCalibration), c.expected) << c.clipboard;
  }
}

TEST_F(SensorFiles, PlatinumCalibrationSetAndCoefficients) {
  SetTexts({{kIndividualR0, "100.062669"}, {kIndividualA, "3.931790588e-3"}, {kIndividualB, "-1.031553536e-6"}});
  // Entry 1 of the type list is PT100 and entry 2 is PT500, as the saved text and the load below
  // show.
  gui::SetState(kPrtType, 1);
  Run(kSavePrtCalibration, {Path("start")});
  EXPECT_EQ(ReadFile(Path("start.ptxcs")),
            "PT100\n3\n100.062669\n3.931790588e-3\n-1.031553536e-6\n\n103.98621\n107.8895\n111.77292\n9.999\n19.999\n"
            "30.001\n");

  WriteFile(Path("pt500.ptxcs"), "PT500\r\n2\r\n\r\n\r\n\r\n\r\n520\r\n540,5\r\n10\r\n20\r\n");
  gui::FlushEvents();
  testkit::Dialogs().Clear();
  testkit::Dialogs().answers.push_back(Path("pt500.ptxcs"));
  // Called directly instead of through Run, after the queue was emptied, so that the next event
  // WaitEvent returns is the one posted by the load.
  LoadPrtCalibration();
  EXPECT_EQ(gui::GetState(kPrtType), 2);
  // Setting the list's state is followed by a posted change event, as if the user had picked the
  // type.
  const gui::Event posted = gui::WaitEvent();
  EXPECT_EQ(posted.object, kPrtType);
  EXPECT_EQ(posted.subType, gui::ControlChange);
  ASSERT_EQ(gui::CountItems(kCalibrationList), 2);
  EXPECT_EQ(gui::GetItemText(kCalibrationList, 1, 0), "2.");
  // The file lists 520 and 540,5 before 10 and 20, so the second row joins the second of each:
  // 540.5 and 20.
  EXPECT_EQ(gui::GetItemText(kCalibrationList, 1, 1), "540.5");
  EXPECT_EQ(gui::GetItemText(kCalibrationList, 1, 2), "20");

  // A count beyond the lines present changes nothing.
  WriteFile(Path("short.ptxcs"), "PT50\n5\n\n\n\n\n1\n2\n");
  EXPECT_EQ(Run(kLoadPrtCalibration, {Path("short.ptxcs")}),
            std::vector<std::string>{kCaption + "PTx-Kalibrier-Datei fehlerhaft. Die Datei enthält weniger als 5 Wertepaare."});
  // The type on the first line of the short file was readable, but nothing is applied until the
  // whole file has passed, so list and type both stay.
  EXPECT_EQ(gui::CountItems(kCalibrationList), 2);
  EXPECT_EQ(gui::GetState(kPrtType), 2);

  const Fields coefficients = Texts(kPrtIndividual);
  Click(kCopyPrt);
  EXPECT_EQ(gui::GetClipboardText(), "100.062669\n3.931790588e-3\n-1.031553536e-6\n");
  Run(kSavePrt, {Path("k")});
  // All three fields are overwritten before the paste and R0 again before the load, so each route
  // has to restore them by itself.
  SetTexts({{kIndividualR0, "1"}, {kIndividualA, "2"}, {kIndividualB, "3"}});
  Run(kPastePrt);
  EXPECT_EQ(Texts(kPrtIndividual), coefficients);
  SetTexts({{kIndividualR0, "1"}});
  Run(kLoadPrt, {Path("k.ptxco")});
  EXPECT_EQ(Texts(kPrtIndividual), coefficients);
  WriteFile(Path("b0.ptxco"), "100\n3.9e-3\n0\n");
  EXPECT_EQ(Run(kLoadPrt, {Path("b0.ptxco")}), std::vector<std::string>{kCaption + "PTx-Koeffizienten-Datei fehlerhaft."});
  gui::SetClipboardText("100\n3.9e-3\n");
  EXPECT_EQ(Run(kPastePrt), std::vector<std::string>{kCaption + "Im Clipboard befinden sich vermtl. keine PTx-Koeffizienten."});
  EXPECT_EQ(Texts(kPrtIndividual), coefficients);
}

TEST_F(SensorFiles, PolynomialSetRoundTrip) {
  gui::SetState(kPolyForm, 8);
  Fields typed = Texts(PolyFields());
  typed[kPolyUsage] = "NTC, 10k";
  typed[kPolyOffset] = "-273.15";
  typed[kPolyFieldFirst + 4] = "1,5";  // kept as typed in the set file
  typed[kPolyFieldFirst + 10] = "-";
  typed[kPolyX] = "";
  SetTexts(typed);
  for (int c : {kPolyCheckFirst + 4, kPolyCheckFirst + 10}) gui::SetState(c, 1);
  gui::SetState(kPolyCheckOffset, 0);
  std::vector<int> states;
  // The coefficient ticks and the offset tick have consecutive numbers, with the offset last.
  for (int c = kPolyCheckFirst; c <= kPolyCheckOffset; ++c) states.push_back(gui::GetState(c));
  Run(kSavePolySet, {Path("set")});

  // A new window discards what was typed, so the values compared below can come only from the
  // file.
  gui::CloseWindow(kMainWindow);
  ASSERT_TRUE(BuildSensorWindow());
  EXPECT_TRUE(Run(kLoadPolySet, {Path("set.poly")}).empty());
  Fields loaded = Texts(PolyFields());
  typed[kPolyFieldFirst + 4] = "1.5";
  EXPECT_EQ(loaded, typed);
  EXPECT_EQ(gui::GetState(kPolyForm), 8);
  std::vector<int> loadedStates;
  for (int c = kPolyCheckFirst; c <= kPolyCheckOffset; ++c) loadedStates.push_back(gui::GetState(c));
  EXPECT_EQ(loadedStates, states);
  // The ticks for e and k are set and the one for f is not: 1 + 1 - 0 = 2. This rules out two
  // lists that agree merely because nothing was ticked.
  EXPECT_EQ(loadedStates[4] + loadedStates[10] - loadedStates[5], 2);

  std::string bad = ReadFile(Path("set.poly"));
  // The leading "8" becomes "12", beyond the highest form 10, while the rest of the file stays
  // valid.
  bad.replace(0, 1, "12");
  WriteFile(Path("bad.poly"), bad);
  EXPECT_EQ(Run(kLoadPolySet, {Path("bad.poly")}),
            std::vector<std::string>{kCaption + "Set-Datei fehlerhaft. Zeile 1: keine Formel 0 bis 10."});
  EXPECT_EQ(gui::GetState(kPolyForm), 8);
}

TEST_F(SensorFiles, PolynomialCoefficientsFileAndClipboard) {
  const int a = kPolyFieldFirst;
  gui::SetText(a + 1, "1,5");
  Run(kSavePoly, {Path("k")});
  // Saving also rewrites the field, so window and file show the same decimal point.
  EXPECT_EQ(gui::GetText(a + 1), "1.5");
  const std::string saved = ReadFile(Path("k.plgco"));
  // All eleven coefficients get a line, including empty ones; the clipboard below holds only the
  // first four, separated by three line feeds.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 11);
  EXPECT_EQ(saved.substr(saved.find('\n') + 1, 4), "1.5\n");

  Click(kCopyPoly);
  const std::string copied = gui::GetClipboardText();
  EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3);
  EXPECT_NE(copied.back(), '\n');

  // A value beyond the four pasted lines is set first, because a shorter paste must clear it and
  // not mix two polynomials.
  gui::SetText(a + 6, "7");
  gui::SetClipboardText("1\r\n2\r\n3\r\n4");
  EXPECT_TRUE(Run(kPastePoly).empty());
  EXPECT_EQ(gui::GetText(a + 3), "4");
  EXPECT_EQ(gui::GetText(a + 6), "");
  gui::SetClipboardText("1.5");
  EXPECT_EQ(Run(kPastePoly), std::vector<std::string>{kCaption + "Im Clipboard befinden sich vermtl. keine Pln-Koeffizienten."});
  // The refused text left the 1 of the earlier paste in place.
  EXPECT_EQ(gui::GetText(a), "1");

  Run(kLoadPoly, {Path("k.plgco")});
  EXPECT_EQ(gui::GetText(a + 1), "1.5");
  // The last copied line is the fourth coefficient, taken before the paste replaced it with 4, so
  // the load must bring back the older value.
  EXPECT_EQ(gui::GetText(a + 3), copied.substr(copied.rfind('\n') + 1));
}

TEST_F(SensorFiles, SpreadsheetFormulas) {
  testkit::Dialogs().Clear();
  // The cell is typed in lower case and appears as B2 in the formula.
  testkit::Dialogs().answers.push_back("b2");
  Menu(kItemThermistorTemperature);
  EXPECT_EQ(gui::GetClipboardText(), "=1/(1.124836634e-3+2.347130797e-4*LN(B2)+8.621688296e-8*LN(B2)^3)-273.15");
  ASSERT_EQ(testkit::Dialogs().seen.size(), 1u);
  EXPECT_EQ(testkit::Dialogs().seen[0].caption, "Copy formula for spreadsheet");
  testkit::Dialogs().Clear();
  testkit::Dialogs().answers.push_back("C3");
  Menu(kItemPrtBasicResistor);
  EXPECT_EQ(testkit::Dialogs().seen[0].text, "Enter the default cell: ");
  // The basic types carry the extra term below 0 °C, which a formula from three coefficients alone
  // would not have.
  EXPECT_EQ(gui::GetClipboardText(), "=100*(1+0.0039083*C3+-0.0000005775*C3^2+-4.183e-12*(C3-100)*C3^3*(C3<0))");

  // Text that is no number never reaches a formula; the clipboard keeps what it held.
  gui::SetText(kCoeffB, "=1+HYPERLINK(\"http://x\")");
  // No cell name is queued. The only message is the refusal, and it names the coefficient at
  // fault.
  testkit::Dialogs().Clear();
  Menu(kItemThermistorResistor);
  EXPECT_EQ(testkit::Dialogs().Messages(),
            std::vector<std::string>{kCaption + "Der Koeffizient B ist keine Zahl; es wurde keine Formel kopiert."});
  EXPECT_EQ(gui::GetClipboardText(), "=100*(1+0.0039083*C3+-0.0000005775*C3^2+-4.183e-12*(C3-100)*C3^3*(C3<0))");

  // With the default cell empty the formula falls back to A1.
  gui::SetText(kDefaultCell, "");
  Click(kPolyFormula);
  // rfind with position 0 looks at the start of the text only, so 0 means that the formula begins
  // this way.
  EXPECT_EQ(gui::GetClipboardText().rfind("=1/(", 0), 0u);
  EXPECT_NE(gui::GetClipboardText().find("LN(A1)"), std::string::npos);
}

}  // namespace
