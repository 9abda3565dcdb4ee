// Stock-item and image buttons, the desktop font, minimum and maximum.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

namespace tk {

// A push button showing a GTK stock item ("gtk-close", "gtk-save", ...). Returns the control number.
int StockButton(int id, int x, int y, int w, int h, const std::string& stockId);
// Image and caption on an existing push button; position 0 left, 1 right, 2 top, 3 bottom.
void SetButtonImageLabel(int control, GtkWidget* image, const std::string& text, int position);
// The main calculation button of a calculator: "Calculate" with the question stock image on its left.
int CalculateButton(int id, int x, int y, int w, int h);

struct FontSetting {
  std::string name;  // family with blanks removed, or the whole setting when it gives no size
  int size = 10;
};
// Splits a GTK font setting such as "DejaVu Sans 10" into "DejaVuSans" and 10.
FontSetting ParseFontSetting(const std::string& setting);
std::string GetSystemFontName();
int GetSystemFontSize();
// Loads the desktop's font family in bold at the desktop's size as font number `font`.
int LoadDesktopBoldFont(int font);

double MinD(double a, double b);
double MaxD(double a, double b);

}  // namespace tk
