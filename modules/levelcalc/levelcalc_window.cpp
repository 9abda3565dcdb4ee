/*
 * Builds the calculator's main window and drives it from events. The fields themselves hold the
 * state: a calculation reads their texts into a Levels value, has Solve fill in the missing
 * quantities and writes the results back, so no numbers are kept between two events. The selected
 * option button decides which reference is used, which controls are enabled and how the captions
 * read. BuildMainWindow has to succeed before HandleEvent gets its first event.
 */
#include "levelcalc_window.h"

#include <gtk/gtk.h>

#include <string>

#include "about.h"
#include "buttons.h"
#include "errorreport.h"
#include "levelcalc_calc.h"
#include "valuetext.h"
#include "valuetext_messages.h"

namespace levelcalc {

namespace {

// Window 0 controls.
enum : int {
  // The window tests address controls by these numbers as literals, so renumbering one breaks
  // them. kOptRelative to kOptDbW must also stay equal to the kSystem values, because
  // GetReferenceSystem returns the option number itself as the system.
  kOutputLabel = 0, kOutput = 1, kOutputUnit = 2, kOutputClear = 3,
  kDecibelLabel = 4, kDecibel = 5, kDecibelUnit = 6, kDecibelClear = 7, kNeper = 8,
  kPeakLabel = 9, kPeak = 10, kPeakUnit = 11, kRatioLabel = 12, kRatio = 13, kRatioClear = 14,
  kReference = 15, kReferenceClear = 16, kDbmReference = 17, kPresets = 18,
  kOptRelative = 19, kOptDbm = 20, kOptDbMicroVolt = 21, kOptDbW = 22,
  kReferencePower = 23, kReferencePowerClear = 24, kImpedance = 25,
  kAboutPicture = 26, kRatioFrame = 27, kReferenceFrame = 28,
  kClose = 29, kSave = 30, kCalculate = 31,
};

constexpr int kMainWindow = 0;
constexpr int kAboutWindow = 1;
// The About window's controls are numbered from here, above the main window's 0 to 31, so that
// both windows can be open without sharing a number.
constexpr int kAboutFirstControl = 33;
// Menu items are a number range of their own: 13 is the ratio field as a control, but the
// Calculate command as the object of a MenuEvent.
constexpr int kCalculateItem = 13;

constexpr uint32_t kInputColor = 0xFFFFF2;
constexpr uint32_t kReadOnlyColor = 0xF4F4F4;

const char* const kShortTitle = "dB";
const char* const kDescription = "Dezibel-Berechnungen mit rel. oder absoluter (fixer) Basis.";

// Reference texts of the preset combo items.
const char* const kPresetReferences[] = {"1.0", "0.7746", "316.22777m", "1.0m"};

// Color and tooltip are set through the number TextField returns. An empty tip leaves the field
// without a tooltip, as for the impedance.
int Field(int id, int x, int y, int w, const std::string& text, uint32_t color, const std::string& tip,
          unsigned flags = 0) {
  const int n = gui::TextField(id, x, y, w, 26, text, flags);
  gui::SetControlColor(n, gui::kColorBack, color);
  if (!tip.empty()) gui::SetToolTip(n, tip);
  return n;
}

// The icon itself empties nothing; HandleEvent maps its number to the fields to clear.
void ClearIcon(int id, int x, int y, const std::string& tip) {
  gui::ImageControl(id, x, y, 16, 16, kImageClear);
  gui::SetToolTip(id, tip);
}

// A frame whose title is drawn in the bold desktop font.
void TitledFrame(int id, int x, int y, int w, int h, const std::string& title) {
  gui::Frame(id, x, y, w, h, title);
  gui::SetControlFont(id, kFontTitle);
}

// Reads a field as a signed value text.
double ReadField(int field) { return tk::ReadFieldValue(field, 1, kValueText); }

// Shows x with an SI prefix and at most `decimals` decimals; further digits are cut, not rounded.
// A ratio of 4.4721359 is written as 4.472135 with six.
void WriteResult(int field, double& x, int decimals) {
  gui::SetText(field, vt::FormatResult(x, decimals, 1, kValueText));
}

}  // namespace

bool BuildMainWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 540, 356, "dB Calculation", gui::kWindowNormal)) return false;

  gui::ImageControl(kAboutPicture, 492, 4, 48, 24, kImageAbout);
  TitledFrame(kRatioFrame, 5, 30, 530, 114, "Ratio ...");

  gui::Label(kOutputLabel, 10, 54, 120, 22, "Output voltage", gui::kAlignRight);
  // Together with the reference 0.1 the start text can be calculated at once: 2.0 / 0.1 is a ratio
  // of 20.
  Field(kOutput, 130, 50, 100, "2.0", kInputColor, "The output voltage/wattage");
  gui::FitFieldText(kOutput, "888.888888m");  // a typed value read back with a prefix and six decimals
  gui::Label(kOutputUnit, 232, 54, 24, 22, "V");
  ClearIcon(kOutputClear, 256, 55, "Deletes output voltage value");

  gui::Label(kDecibelLabel, 10, 84, 120, 22, "Decibel", gui::kAlignRight);
  Field(kDecibel, 130, 80, 100, "", kInputColor, "The out ÷ in decibel ratio");
  gui::Label(kDecibelUnit, 232, 84, 24, 22, "dB");
  ClearIcon(kDecibelClear, 256, 85, "Deletes both!, decibel & ratio values");

  Field(kNeper, 130, 110, 100, "", kReadOnlyColor, "The out ÷ in neper ratio. Read-Only.", gui::kReadOnly);
  gui::Label(-1, 232, 114, 24, 22, "Np");

  gui::Label(kPeakLabel, 274, 54, 116, 22, "Peak voltage", gui::kAlignRight);
  // The start text is 2.0 times √2, entered here because nothing is calculated until the user asks
  // for it.
  Field(kPeak, 394, 50, 100, "2.8284", kReadOnlyColor,
        "The peak output voltage/wattage with sinusoidal signal. Read-Only.", gui::kReadOnly);
  gui::Label(kPeakUnit, 496, 54, 16, 22, "V");

  gui::Label(kRatioLabel, 274, 84, 116, 22, "=Amplitude ratio", gui::kAlignRight);
  Field(kRatio, 394, 80, 100, "", kInputColor, "The out ÷ in ratio");
  ClearIcon(kRatioClear, 512, 85, "Deletes ratio value");

  TitledFrame(kReferenceFrame, 5, 154, 530, 144, "Reference ...");
  gui::OptionButton(kOptRelative, 15, 174, 185, 25, "dB (relative)");
  gui::OptionButton(kOptDbm, 15, 204, 185, 25, "dBm");
  gui::OptionButton(kOptDbMicroVolt, 15, 234, 240, 25, "dBµV (el. field strength, =1 µV)");
  gui::OptionButton(kOptDbW, 15, 264, 240, 25, "dBW (Power ratio)");
  gui::SetState(kOptRelative, 1);

  gui::ComboBox(kPresets, 210, 173, 158, 28);
  // The order must match kPresetReferences, which HandleEvent indexes with the selected position.
  for (const char* item : {"Set dBV >>", "Set dBu >>", "Set -10 dBV >>", "Set dBmV >>"}) {
    gui::AddComboItem(kPresets, -1, item);
  }
  // The reference still starts at 0.1 and not at this item's 1.0: a preset is written only when
  // HandleEvent gets the combo box's event.
  gui::SetState(kPresets, 0);
  gui::SetToolTip(kPresets, "Choose a predefined reference (input) values.");

  Field(kReference, 394, 174, 100, "0.1", kInputColor, "The input/reference voltage");
  gui::Label(-1, 496, 178, 16, 22, "V");
  ClearIcon(kReferenceClear, 512, 179, "Deletes input/reference voltage value");

  gui::Label(-1, 185, 208, 80, 22, "1 mW @", gui::kAlignRight);
  Field(kImpedance, 270, 204, 64, "600", kInputColor, "");
  gui::Label(-1, 336, 208, 34, 22, "Ohm");
  gui::Label(-1, 378, 208, 14, 22, "=");
  // Output only: CalcDecibel writes this field but takes the reference from the impedance, √(0.001
  // × 600) = 0.7746.
  Field(kDbmReference, 394, 204, 100, "0.7746", kInputColor,
        "The input/reference voltage for 1mW on ? Ohms. Calculated value.", gui::kReadOnly);
  gui::Label(-1, 496, 208, 16, 22, "V");

  Field(kReferencePower, 394, 264, 100, "1.0", kInputColor, "The input/reference wattage");
  gui::Label(-1, 496, 268, 16, 22, "W");
  ClearIcon(kReferencePowerClear, 512, 269, "Deletes input/reference wattage value");

  tk::StockButton(kClose, 5, 308, 165, 36, "gtk-close");
  tk::StockButton(kSave, 180, 308, 160, 36, "gtk-save");
  gui::DisableControl(kSave, true);
  tk::CalculateButton(kCalculate, 350, 308, 185, 36);
  gui::SetActiveControl(kCalculate);

  // Return arrives in HandleEvent as a menu event with this item number, not as a click on the
  // button.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kCalculateItem);
  gui::FitWindowText(kMainWindow);
  // Comes last because it sets captions and disables controls by number, so they must exist by
  // now.
  ApplyReferenceSystem();
  return true;
}

// Returns the number of the selected option button. With none selected the relative system
// applies; if several were reported as selected, the last one in the loop would win.
int GetReferenceSystem(double& factor) {
  int system = kSystemRelative;
  for (int option : {kOptRelative, kOptDbm, kOptDbMicroVolt, kOptDbW}) {
    if (gui::GetState(option) == 1) system = option;
  }
  factor = DbFactor(system);
  return system;
}

// dBµV enables none of these inputs, as its reference is fixed. Field texts are left alone, so the
// 0.1 of the relative system is still there when the user switches back.
void ApplyReferenceSystem() {
  OHMIX_LINE();
  double factor = 0;
  const int system = GetReferenceSystem(factor);
  gui::DisableControl(kPresets, system != kSystemRelative);
  gui::DisableControl(kReference, system != kSystemRelative);
  gui::DisableControl(kImpedance, system != kSystemDbm);
  gui::DisableControl(kDbmReference, system != kSystemDbm);
  gui::DisableControl(kReferencePower, system != kSystemDbW);

  const bool power = system == kSystemDbW;
  gui::SetText(kOutputLabel, power ? "Output power" : "Output voltage");
  gui::SetText(kOutputUnit, power ? "W" : "V");
  gui::SetText(kDecibelLabel, "Decibel");
  gui::SetText(kPeakLabel, power ? "Peak power" : "Peak voltage");
  gui::SetText(kPeakUnit, power ? "W" : "V");
  gui::SetText(kRatioLabel, power ? "=Power ratio" : "=Amplitude ratio");
}

// The user picks the unknowns by clearing fields: an empty, unreadable or zero field counts as not
// given. Reading and solving come before the first write, so each early return leaves the fields
// as they were. A success fills the fields, so calculating again normally needs one of them
// cleared first.
void CalcDecibel() {
  OHMIX_LINE();
  double factor = 0;
  const int system = GetReferenceSystem(factor);

  Levels v;
  v.uout = ReadField(kOutput);
  v.db = ReadField(kDecibel);
  v.ratio = ReadField(kRatio);
  switch (system) {
    case kSystemRelative: v.ref = ReadField(kReference); break;
    case kSystemDbm: {
      // The reference is 1 mW into the impedance the user gives.
      const auto ref = DbmReference(ReadField(kImpedance));
      // An empty field reads as 0, so it ends here like a zero or negative impedance, and the
      // focus moves to the field to correct.
      if (!ref) {
        gui::MessageBox(kShortTitle, kBadImpedanceMessage);
        gui::SetActiveControl(kImpedance);
        return;
      }
      // Solve gets the unrounded value; the text in kDbmReference is for display.
      v.ref = *ref;
      break;
    }
    case kSystemDbMicroVolt: v.ref = kDbMicroVoltReference; break;
    case kSystemDbW: v.ref = ReadField(kReferencePower); break;
  }

  OHMIX_LINE();
  // Completes v in place, or leaves it unchanged when it fails.
  const Outcome outcome = Solve(system, v);
  if (outcome != Outcome::kOk) {
    gui::MessageBox(kShortTitle, Message(outcome));
    return;
  }

  OHMIX_LINE();
  // The reference may itself be a result, for instance from output and dB, so it goes back to the
  // field of its system. dBµV has no such field.
  if (system == kSystemRelative) WriteResult(kReference, v.ref, 5);
  if (system == kSystemDbW) WriteResult(kReferencePower, v.ref, 5);
  if (system == kSystemDbm) gui::SetText(kDbmReference, DbmReferenceText(v.ref));
  // The next calculation reads these texts back. Cutting dB or ratio shorter could make the two
  // disagree in Solve once the output or the reference is cleared.
  WriteResult(kDecibel, v.db, 7);
  WriteResult(kRatio, v.ratio, 6);
  WriteResult(kOutput, v.uout, 6);
  // Derived from the solved output: 2 V peaks at 2.82842 V, 2 W at 4 W.
  double peak = PeakValue(system, v.uout);
  WriteResult(kPeak, peak, 5);
  gui::SetText(kNeper, NeperText(v.db));
}

// The result keeps main's loop running. Only the close box and the Close button of the main window
// give false; events of other windows go to the About handler and never end the program.
bool HandleEvent(const gui::Event& e) {
  OHMIX_LINE();
  if (e.window == kMainWindow) {
    if (e.code == gui::CloseEvent) return false;
    if (e.code == gui::MenuEvent && e.object == kCalculateItem) {
      CalcDecibel();
    } else if (e.code == gui::ControlEvent) {
      switch (e.object) {
        case kClose: return false;
        case kPresets: {
          const int item = gui::GetState(kPresets);
          // The range test keeps any position outside the four presets from indexing the array.
          // Only the text changes; the user still has to calculate.
          if (item >= 0 && item < 4) gui::SetText(kReference, kPresetReferences[item]);
          break;
        }
        case kOptRelative:
        case kOptDbm:
        case kOptDbMicroVolt:
        case kOptDbW: ApplyReferenceSystem(); break;
        case kOutputClear: gui::SetText(kOutput, ""); break;
        // The ratio goes too, because it expresses the same quantity as dB: left in place, it
        // would still determine the next result.
        case kDecibelClear:
          gui::SetText(kDecibel, "");
          gui::SetText(kRatio, "");
          break;
        case kRatioClear: gui::SetText(kRatio, ""); break;
        case kReferenceClear: gui::SetText(kReference, ""); break;
        case kReferencePowerClear: gui::SetText(kReferencePower, ""); break;
        case kCalculate: CalcDecibel(); break;
        case kAboutPicture:
          tk::AboutWindow({kAboutWindow, kAboutFirstControl, tk::AboutMarkup(kShortTitle, kDescription)});
          break;
        default: break;
      }
    }
  } else {
    tk::HandleAboutEvent(e, kAboutWindow, kAboutFirstControl);
  }
  return true;
}

}  // namespace levelcalc
