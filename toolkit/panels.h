// Window furniture the GUI layer leaves to the programs: containers that paint a background colour, and
// captions of buttons and check boxes kept inside their boxes.
#pragma once

#include <cstdint>

namespace tk {

// A container control whose background shows in the colour rgb (a plain container paints none of its own).
// Opens its control list like gui::Container. Returns the control number or -1.
int ColouredContainer(int id, int x, int y, int w, int h, uint32_t rgb);

// The caption of a button, check box or option button (also beside a button's picture) wider than its box less
// `reserved` pixels (border, indicator) is drawn in steps of half a point smaller until it fits, down to 7 points.
void FitCaption(int control, int reserved);

}  // namespace tk
