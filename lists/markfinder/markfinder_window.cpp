/*
 * Builds the main window with three search fields, their buttons and a result list, and turns its
 * events into searches. HandleEvent takes the kind of search from the clicked button or, for
 * Return, from the focused control; SmdCodeSearch then loads the table, filters it by the text of
 * the matching field and refills the list. No table is kept between searches. The window has to be
 * built before events are handled, because the handlers address its controls by number.
 */
#include "markfinder_window.h"

#include <gtk/gtk.h>

#include "about.h"
#include "buttonimage.h"
#include "markfinder_calc.h"
#include "viewer_window.h"

namespace markfinder {

namespace {

void OpenAbout() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = tk::AboutMarkup(kShortTitle, "SMD-Codes und Vergleichstabelle von kodierten Halbleitern.");
  tk::AboutWindow(c);
}

// A flat button showing the "gtk-find" stock image, which leaves the focus where it is when clicked.
void SearchButton(int id, int x) {
  gui::Button(id, x, 3, 28, 28, "");
  GtkButton* b = GTK_BUTTON(gui::Widget(id));
  gtk_button_set_relief(b, GTK_RELIEF_NONE);
  // With the focus left in a text field, a later Return searches by that field and not by the
  // button clicked last.
  gtk_button_set_focus_on_click(b, FALSE);
  tk::SetButtonImage(id, gtk_image_new_from_stock("gtk-find", GTK_ICON_SIZE_MENU), 0);
}

// The search that Return runs: by the field or search button that has the focus.
int KindOfFocus() {
  // A control outside the three pairs, such as the list, gives 0, which HandleEvent takes as no
  // search.
  switch (gui::GetActiveControl()) {
    case kFieldCode: case kSearchCode: return kByCode;
    case kFieldDevice: case kSearchDevice: return kByDevice;
    case kFieldLeaded: case kSearchLeaded: return kByLeaded;
    default: return 0;
  }
}

}  // namespace

bool BuildMarkingCodeWindow() {
  if (!gui::OpenWindow(kMainWindow, -1, -1, 600, 320, kMainTitle, gui::kWindowNormal)) return false;
  // Return thus arrives in HandleEvent as a MenuEvent with kItemSearch, not as an event of a
  // control.
  gui::AddShortcut(kMainWindow, gui::kKeyReturn, 0, kItemSearch);
  gui::LoadImageResource(kImageAbout, "/ohmix/markfinder/about.png");
  gui::ImageControl(kAboutPicture, 556, 5, 48, 24, kImageAbout);
  gui::Label(-1, 5, 10, 95, 22, "Search Code:", gui::kAlignRight);
  gui::TextField(kFieldCode, 102, 5, 50, 26, "");
  SearchButton(kSearchCode, 152);
  gui::Label(-1, 180, 10, 75, 22, "... Device:", gui::kAlignRight);
  gui::TextField(kFieldDevice, 257, 5, 80, 26, "");
  SearchButton(kSearchDevice, 337);
  gui::Label(-1, 365, 10, 75, 22, "... Leaded:", gui::kAlignRight);
  gui::TextField(kFieldLeaded, 442, 5, 80, 26, "");
  SearchButton(kSearchLeaded, 522);
  const auto& columns = kCodeTable.columns;
  // ListView creates column 0 itself, so the loop below starts at 1.
  gui::ListView(kList, 5, 35, 590, 280, columns[0].title, columns[0].width, gui::kListGridLines);
  for (size_t k = 1; k < columns.size(); ++k)
    gui::AddColumn(kList, static_cast<int>(k), columns[k].title, columns[k].width);
  return true;
}

void SmdCodeSearch(int kind, const std::string& folder) {
  const lists::LoadResult table = lists::LoadListFile(kCodeTable, folder);
  // Leaves before the list is touched, so the rows of the previous search stay.
  if (table.status != lists::LoadStatus::Ok) {
    gui::MessageBox("markfinder", "Datenverzeichnis wurde nicht gefunden!");
    return;
  }
  const int field = kind == kByCode ? kFieldCode : kind == kByDevice ? kFieldDevice : kFieldLeaded;
  const auto found = SmdCodeMatches(table.records, kind, gui::GetText(field));
  gui::BeginUpdate(kList);
  gui::ClearItems(kList);
  for (const lists::ListRecord& r : found) lists::AddRow(kList, r);
  gui::EndUpdate(kList);
}

bool HandleEvent(const gui::Event& e) {
  if (tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst)) return true;
  // A close event of another window must not get past here, or it would end the program.
  if (e.window != kMainWindow) return true;
  if (e.code == gui::CloseEvent) return false;
  if (e.code == gui::MenuEvent && e.object == kItemSearch) {
    if (const int kind = KindOfFocus()) SmdCodeSearch(kind);
  } else if (e.code == gui::ControlEvent) {
    switch (e.object) {
      case kSearchCode: SmdCodeSearch(kByCode); break;
      case kSearchDevice: SmdCodeSearch(kByDevice); break;
      case kSearchLeaded: SmdCodeSearch(kByLeaded); break;
      case kAboutPicture: OpenAbout(); break;
      default: break;
    }
  }
  return true;
}

}  // namespace markfinder
