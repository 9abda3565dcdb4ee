/*
 * Builds the window with the Greek letter table and copies a row's letters on a double click.
 * HandleEvent picks out the double click and passes the selected row to CopyLetters; other events
 * go to the shared table handler. LoadTableFont has to run before BuildGreekTable, which assigns
 * that font to the table.
 */
#include "lettertable_window.h"

#include <glib.h>

#include "buttons.h"
#include "lettertable_calc.h"
#include "listsearch.h"
#include "listview.h"
#include "sibling.h"
#include "viewer_window.h"

namespace lettertable {

namespace {

// Starts notify-send without waiting for it; GLib reaps it.
void ShowNotice() {
  // Without notify-send there is no notice, but the caller still copies the letters.
  if (tk::WhichProgram("notify-send").empty()) return;
  const std::vector<std::string> args = NoticeArguments();
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must stay alive and unchanged until the
  // spawn call below.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The null pointer marks the end of the argument list for g_spawn_async.
  argv.push_back(nullptr);
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                              G_SPAWN_STDERR_TO_DEV_NULL);
  // No GError is passed, so a failed start stays silent.
  g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

void LoadTableFont() { gui::LoadFont(kFontTable, tk::GetSystemFontName(), tk::GetSystemFontSize() + 1); }

bool BuildGreekTable() {
  if (!lists::OpenTableWindow(275, 300, kMainTitle, 275, 200, 275)) return false;
  gui::ListView(kTable, 5, 5, 265, 290, "Benennung", 90, gui::kListGridLines);
  gui::AddColumn(kTable, 1, "Big", 50);
  gui::AddColumn(kTable, 2, "Small", 50);
  gui::AddColumn(kTable, 3, "Script", 50);
  for (const GreekLetter& l : kLetters) lists::AddRow(kTable, {l.name, l.capital, l.small, l.variant});
  gui::SetToolTip(kTable, "Doubleclick take both characters in clipboard.");
  lists::ColourCells(kTable, [](int, int column) { return lists::CellColour{-1, column == 0 ? 0xE1F0FF : -1}; });
  for (int k = 0; k < 4; ++k) tk::SetColumnAlign(kTable, k, 0.5);
  gui::SetControlFont(kTable, kFontTable);
  tk::InstallListSearch(kTable);
  return true;
}

void CopyLetters(int row) {
  const std::string letters = LettersOf(row);
  // With no row selected the index is -1 and the text empty; the clipboard then keeps what it had.
  if (letters.empty()) return;
  ShowNotice();
  gui::SetClipboardText(letters);
}

bool HandleEvent(const gui::Event& e) {
  if (e.window == kMainWindow && e.code == gui::ControlEvent && e.object == kTable &&
      e.subType == gui::ControlLeftDoubleClick) {
    CopyLetters(gui::GetState(kTable));
    return true;
  }
  return lists::HandleTableEvent(e, kTable, 10);
}

}  // namespace lettertable
