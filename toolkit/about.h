// The small About window a program opens from its main window.
#pragma once

#include <string>

#include "gui.h"

namespace tk {

struct AboutContent {
  int window = 1;
  int firstControl = 0;    // the controls take the numbers g, g+2, g+3, g+4 (g+1 stays unused)
  std::string markup;      // see AboutMarkup
  std::string version = DefaultVersionLine();
  std::string build = DefaultBuildLine();
  int widthChars = 60;
  int parent = 0;          // -1: no parent window

  static std::string DefaultVersionLine();
  static std::string DefaultBuildLine();
};

// "<b>Ohmix-Modul: </b><span ...>" + short title + "</span>\n\n" + description.
std::string AboutMarkup(const std::string& shortTitle, const std::string& description);

// Opens (or reopens) the About window; returns 0.
int AboutWindow(const AboutContent& content);

// Makes the button the window's default (Return presses it) and gives it the focus.
void MakeDefaultButton(int control);

// The About part of a program's event loop: closes the window on its CloseEvent and on any ControlEvent of
// "Okay" (control firstControl + 4). Returns true when the event belongs to the About window.
bool HandleAboutEvent(const gui::Event& e, int window, int firstControl);

}  // namespace tk
