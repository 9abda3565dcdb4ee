// The decibel calculator's windows: main window 0 and the About window 1.
#pragma once

#include "gui.h"

namespace levelcalc {

// Images the program decodes: window icon, About picture, clear icon.
inline constexpr int kImageIcon = 0;
inline constexpr int kImageAbout = 1;
inline constexpr int kImageClear = 2;
// The bold desktop font of the frame titles.
inline constexpr int kFontTitle = 1;

// Builds main window 0 and selects the relative reference system. Returns false when it cannot be opened.
bool BuildMainWindow();
// Handles one event; false when the program ends.
bool HandleEvent(const gui::Event& e);

// The selected reference system (option number 19 to 22); stores its dB factor into `factor`.
int GetReferenceSystem(double& factor);
// Enables the reference controls of the selected system and sets the captions.
void ApplyReferenceSystem();
// Reads the fields, solves and writes the results.
void CalcDecibel();

}  // namespace levelcalc
