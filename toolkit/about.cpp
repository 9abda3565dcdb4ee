/*
 * Builds the text and window of an about dialog and reacts to its events. AboutMarkup prepares
 * Pango markup of the kind AboutWindow puts in its top label. AboutWindow runs no event loop
 * itself, so closing depends on events being passed to HandleAboutEvent with the same window and
 * first control numbers.
 */
#include "about.h"

#include <glib.h>
#include <gtk/gtk.h>

#include "gui.h"

#ifndef OHMIX_VERSION
#define OHMIX_VERSION "1.0.0"
#endif

namespace tk {

std::string AboutContent::DefaultVersionLine() { return "Version " OHMIX_VERSION " (2026-12-17)"; }

std::string AboutContent::DefaultBuildLine() {
  // The GTK macros come from the headers, so this names the version compiled against, not the
  // library loaded at run time.
  return "Ohmix build, GTK " + std::to_string(GTK_MAJOR_VERSION) + "." + std::to_string(GTK_MINOR_VERSION) +
         ", Linux x86-64";
}

namespace {
std::string Escaped(const std::string& s) {
  // GLib allocates the escaped copy, so it must be released with g_free once the std::string holds
  // its own.
  gchar* e = g_markup_escape_text(s.c_str(), -1);
  std::string r = e;
  g_free(e);
  return r;
}
}  // namespace

std::string AboutMarkup(const std::string& shortTitle, const std::string& description) {
  return "<b>Ohmix-Modul: </b><span foreground=\"blue\"size=\"large\">" + Escaped(shortTitle) + "</span>\n\n" +
         Escaped(description);
}

int AboutWindow(const AboutContent& c) {
  if (!gui::OpenWindow(c.window, -1, -1, 280, 200, "About",
                       gui::kWindowTitleBar | gui::kWindowCloseBox | gui::kWindowCentered, c.parent)) {
    return 0;
  }
  const int g = c.firstControl;
  // Starts empty because the text is set as markup below.
  gui::Label(g, 5, 5, 270, 90, "", gui::kAlignCenter);
  gui::Label(g + 2, 5, 117, 270, 18, c.version, gui::kAlignCenter);
  gui::Label(g + 3, 5, 133, 270, 18, c.build, gui::kAlignCenter);
  gui::Button(g + 4, 10, 160, 260, 32, "Okay");
  GtkLabel* label = GTK_LABEL(gui::Widget(g));
  gtk_label_set_markup(label, c.markup.c_str());
  gtk_label_set_use_markup(label, TRUE);
  gtk_label_set_justify(label, GTK_JUSTIFY_CENTER);
  gtk_label_set_line_wrap(label, TRUE);
  gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD);
  gtk_label_set_width_chars(label, c.widthChars);
  // Long titles and descriptions would be cut off at larger desktop fonts.
  gui::FitLabelText(GTK_WIDGET(label), 270, 90, 6);
  MakeDefaultButton(g + 4);
  return 0;
}

void MakeDefaultButton(int control) {
  GtkWidget* b = gui::Widget(control);
  if (!b || !GTK_IS_BUTTON(b)) return;
  // GTK requires can-default to be set before the widget can grab the default.
  gtk_widget_set_can_default(b, TRUE);
  gtk_widget_grab_default(b);
  gui::SetActiveControl(control);
}

// True means the event belonged to this window, even if nothing was done. With firstControl 100,
// the button is 104, matching AboutWindow's numbering.
bool HandleAboutEvent(const gui::Event& e, int window, int firstControl) {
  if (e.window != window) return false;
  if (e.code == gui::CloseEvent || (e.code == gui::ControlEvent && e.object == firstControl + 4))
    gui::CloseWindow(window);
  return true;
}

}  // namespace tk
