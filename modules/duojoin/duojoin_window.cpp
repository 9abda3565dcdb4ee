/*
 * Shows the window that finds the missing one of two parts and their combined value, for
 * resistors, capacitors or coils. BuildMainWindow creates the controls; HandleEvent then routes
 * each event, mainly to SolveSeriesParallel for a calculation or to SwitchPartType for another
 * kind of part. The arithmetic lies in Solve and ShareTexts, while this code reads, formats and
 * writes the fields. g_slots remembers texts and connection per part type; it is updated after a
 * successful calculation, so entries not yet calculated are lost on a switch.
 */
#include "duojoin_window.h"

#include <gtk/gtk.h>

#include <array>
#include <string>

#include "about.h"
#include "buttons.h"
#include "duojoin_calc.h"
#include "errorreport.h"
#include "valuetext.h"

namespace duojoin {

namespace {

constexpr const char* kShortTitle = "RCL Parallel-Seriell";
constexpr const char* kDescription =
    "Parallel- u. Seriellschaltung von Widerständen, Kondensatoren und Spulen berechnen.";

// Pictures decoded at build time of the window.
enum Picture { kPicAbout = 1, kPicClear = 2, kPicResistor = 3, kPicCapacitor = 4, kPicCoil = 5 };

// The order is that of the rows and of Slot::texts; loops and the clear buttons use the same index
// for both, so they have to change together.
constexpr int kFields[4] = {kFieldPart1, kFieldPart2, kFieldPart3, kFieldTotal};

// What the window shows for one part type, kept as text so that it returns exactly as it was
// displayed.
struct Slot {
  std::array<std::string, 4> texts;  // fields 11, 12, 13, 14
  bool series = false;
};

// PartType starts at 1, so element 0 stays empty and the type can serve as the index without an
// offset.
std::array<Slot, 4> StartSlots() {
  std::array<Slot, 4> s;
  s[kResistor] = Slot{{"10k", "4k7", "", ""}, false};
  s[kCapacitor] = Slot{{"100n", "22n", "", ""}, false};
  s[kCoil] = Slot{{"22m", "10m", "", ""}, false};
  return s;
}

// Index 1..3 by part type.
std::array<Slot, 4> g_slots = StartSlots();

// Resistor is the fallback when neither of the other two options is set.
PartType SelectedType() {
  if (gui::GetState(kOptionC)) return kCapacitor;
  if (gui::GetState(kOptionL)) return kCoil;
  return kResistor;
}

const std::string kInputTip =
    "Bauteiles oder Leer (falls zu berechnender Wert), Typ nach gewähltem Radio-Button.\n"
    "Angabe von Einheit oder Exponent (z.B. 15k, 1M5 oder 10e3) ist möglich.";

}  // namespace

// Restores the remembered values alone; fields already on screen keep their text.
void ResetSlots() { g_slots = StartSlots(); }

bool BuildMainWindow() {
  OHMIX_LINE();
  if (!gui::OpenWindow(kMainWindow, -1, -1, 370, 340, "RCL parallel or serial", gui::kWindowNormal)) return false;
  // The pictures are loaded before the controls below that refer to them by number.
  gui::LoadImageResource(kPicAbout, "/ohmix/duojoin/about.png");
  gui::LoadImageResource(kPicClear, "/ohmix/duojoin/clear.png");
  gui::LoadImageResource(kPicResistor, "/ohmix/duojoin/resistor.png");
  gui::LoadImageResource(kPicCapacitor, "/ohmix/duojoin/capacitor.png");
  gui::LoadImageResource(kPicCoil, "/ohmix/duojoin/coil.png");

  gui::ImageControl(kAboutPicture, 315, 5, 48, 24, kPicAbout);

  gui::Frame(-1, 5, 30, 360, 92, "Type");
  gui::OptionButton(kOptionR, 40, 45, 50, 22, "R");
  gui::OptionButton(kOptionC, 40, 70, 50, 22, "C");
  gui::OptionButton(kOptionL, 40, 95, 50, 22, "L");
  gui::SetState(kOptionR, 1);
  gui::SetToolTip(kOptionR, "Werte gelten für Widerstände.");
  gui::SetToolTip(kOptionC, "Werte gelten für Kondensatoren.");
  gui::SetToolTip(kOptionL, "Werte gelten für Spulen.");
  gui::ImageControl(4, 90, 48, 16, 16, kPicResistor);
  gui::ImageControl(5, 90, 73, 16, 16, kPicCapacitor);
  gui::ImageControl(6, 90, 98, 16, 16, kPicCoil);

  gui::Frame(-1, 5, 120, 360, 160, "");
  gui::Label(-1, 10, 130, 290, 40, "Enter exactly TWO of the input fields ...");
  const char* rowLabels[4] = {"Part 1:", "Part 2:", "Part 3:", "Result:"};
  const Slot& start = g_slots[kResistor];
  // Rows are 30 pixels apart, at y 160, 190, 220 and 250. The control numbers are counted up from
  // those of part 1, so the numbers of the four rows have to stay consecutive.
  for (int i = 0; i < 4; ++i) {
    const int y = 160 + 30 * i;
    gui::Label(kLabelPart1 + i, 10, y, 70, 22, rowLabels[i], gui::kAlignRight);
    gui::TextField(kFields[i], 125, y - 5, 100, 26, start.texts[i]);
    gui::Label(kLetterPart1 + i, 227, y, 10, 22, "R");
    gui::ImageControl(kClearPart1 + i, 240, y, 16, 16, kPicClear);
  }
  for (int c : {kClearPart1, kClearPart2, kClearTotal})
    gui::SetToolTip(c, "Löscht zugehöriges Eingabefeld (falls zu berechnender Wert.)");
  gui::ToggleButton(kConnection, 85, 244, 36, 28, "||");
  gui::SetState(kConnection, start.series ? 1 : 0);
  gui::SetToolTip(kConnection,
                  "Umschaltung zwischen paralleler oder serieller Beschaltung. Gültig ist der angezeigte Wert!");
  // Fixed starting texts that fit the preset 10k and 4k7 in parallel: part 1 carries 4.7 / 14.7 =
  // 31.973 % of the current. The first successful calculation replaces them.
  gui::Label(kShare1, 258, 160, 103, 22, "P/I= 31.973%", gui::kAlignRight);
  gui::Label(kShare2, 258, 190, 103, 22, "P/I= 68.027%", gui::kAlignRight);
  gui::SetControlColor(kShare1, gui::kColorFront, 0xFF0000);
  gui::SetControlColor(kShare2, gui::kColorFront, 0xFF0000);

  tk::StockButton(kCloseButton, 5, 300, 175, 36, "gtk-close");
  tk::CalculateButton(kCalculateButton, 190, 300, 175, 36);
  gui::SetToolTip(kCalculateButton, "Der fehlende Wert wird berechnet.");

  // The third part takes no input and is not passed to Solve, though its text is still saved and
  // restored with the slot.
  for (int c : {kLabelPart3, kFieldPart3, kLetterPart3, kClearPart3}) gui::DisableControl(c, true);
  gui::SetToolTip(kFieldPart3, "Noch deaktiviert!");
  gui::SetToolTip(kFieldPart1, "Eingabe des 1. " + kInputTip);
  gui::SetToolTip(kFieldPart2, "Eingabe des 2. " + kInputTip);
  gui::SetToolTip(kFieldTotal,
                  "Eingabe des resultierenden Wertes oder Leer (falls zu berechnender Wert), Typ nach gewähltem "
                  "Radio-Button.\nAngabe von Einheit oder Exponent (z.B. 15k, 1M5 oder 10e3) ist möglich.");

  // Return arrives in HandleEvent as a menu event with this item, not as a click on the button.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kCalculateItem);
  return true;
}

void SwitchPartType(int type) {
  OHMIX_LINE();
  // Guards the index into g_slots, which has entries for the types 1 to 3.
  if (type < kResistor || type > kCoil) return;
  const std::string letter = PartLetter(static_cast<PartType>(type));
  for (int c = kLetterPart1; c <= kLetterTotal; ++c) gui::SetText(c, letter);
  const Slot& slot = g_slots[type];
  for (int i = 0; i < 4; ++i) gui::SetText(kFields[i], slot.texts[i]);
  gui::SetState(kConnection, slot.series ? 1 : 0);
  // The button's caption is set in the kConnection branch of HandleEvent, so this event makes it
  // follow the restored state.
  gui::PostEvent(gui::ControlEvent, kMainWindow, kConnection);
}

void SolveSeriesParallel() {
  OHMIX_LINE();
  // Solve counts 0 as an empty field, so these starting values stand for no entry.
  double part1 = 0, part2 = 0, total = 0;
  vt::NormalizeSIValue(gui::GetText(kFieldPart1), part1, 0, kFieldPart1);
  vt::NormalizeSIValue(gui::GetText(kFieldPart2), part2, 0, kFieldPart2);
  vt::NormalizeSIValue(gui::GetText(kFieldTotal), total, 0, kFieldTotal);

  const PartType type = SelectedType();
  const bool series = gui::GetState(kConnection) != 0;
  OHMIX_LINE();
  Solution s = Solve(type, series, part1, part2, total);
  // On failure the user's texts, the remembered slot and the shares stay as they were.
  if (!s.ok) {
    gui::MessageBox(kShortTitle, s.message);
    return;
  }
  OHMIX_LINE();
  // All three fields are rewritten, the given ones too: 10k and 4k7 in parallel add a total of
  // about 3197. With all three above 0 the next calculation is refused until one field is cleared.
  gui::SetText(kFieldPart1, vt::FormatResult(s.part1, 5));
  gui::SetText(kFieldPart2, vt::FormatResult(s.part2, 5));
  gui::SetText(kFieldTotal, vt::FormatResult(s.total, 5));

  Slot& slot = g_slots[type];
  // Read back after the writing above, so the slot holds the formatted texts.
  for (int i = 0; i < 4; ++i) slot.texts[i] = gui::GetText(kFields[i]);
  slot.series = series;

  const Shares shares = ShareTexts(type, series, s.part1, s.part2);
  gui::SetText(kShare1, shares.first);
  gui::SetText(kShare2, shares.second);
  if (shares.shown) {
    gui::SetControlColor(kShare1, gui::kColorFront, shares.color);
    gui::SetControlColor(kShare2, gui::kColorFront, shares.color);
  }
}

// Returns false for the close event and the close button of the main window, which tells the
// caller to stop; other events return true, handled or not.
bool HandleEvent(const gui::Event& e) {
  // The About window is served first, because the check below drops events of other windows.
  if (tk::HandleAboutEvent(e, kAboutWindow, kAboutFirstControl)) return true;
  if (e.window != kMainWindow) return true;
  switch (e.code) {
    case gui::CloseEvent:
      return false;
    case gui::MenuEvent:
      if (e.object == kCalculateItem) SolveSeriesParallel();
      return true;
    case gui::ControlEvent:
      switch (e.object) {
        case kCloseButton:
          return false;
        case kCalculateButton:
          SolveSeriesParallel();
          break;
        case kAboutPicture:
          tk::AboutWindow(tk::AboutContent{kAboutWindow, kAboutFirstControl, tk::AboutMarkup(kShortTitle, kDescription)});
          break;
        case kConnection:
          // A set state means series, the same reading as in SolveSeriesParallel.
          gui::SetText(kConnection, gui::GetState(kConnection) ? "--" : "||");
          break;
        case kOptionR: case kOptionC: case kOptionL:
          SwitchPartType(SelectedType());
          break;
        case kClearPart1: case kClearPart2: case kClearTotal:
          // The clear buttons are numbered in row order, so the distance from the first one is the
          // index into kFields.
          gui::SetText(kFields[e.object - kClearPart1], "");
          break;
        default:
          break;
      }
      return true;
    default:
      return true;
  }
}

}  // namespace duojoin
