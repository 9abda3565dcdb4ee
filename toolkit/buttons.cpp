/*
 * Creates push buttons with stock or custom images through gui::Button and reads the desktop font
 * from the GTK settings. Each font function fetches the raw setting with FontSettingText and
 * splits it with ParseFontSetting. Nothing is cached, so a changed desktop font takes effect at
 * the next call.
 */
#include "buttons.h"

#include <gtk/gtk.h>

#include <charconv>
#include <vector>

#include "gui.h"

namespace tk {

int StockButton(int id, int x, int y, int w, int h, const std::string& stockId) {
  const int n = gui::Button(id, x, y, w, h, "");
  if (n < 0) return n;
  GtkButton* b = GTK_BUTTON(gui::Widget(n));
  // With use-stock on, GTK takes the label as a stock id and shows that item instead of the plain
  // text.
  gtk_button_set_use_stock(b, TRUE);
  gtk_button_set_label(b, stockId.c_str());
  return n;
}

void SetButtonImageLabel(int control, GtkWidget* image, const std::string& text, int position) {
  GtkWidget* w = gui::Widget(control);
  if (!w || !GTK_IS_BUTTON(w)) return;
  // Each setter rebuilds the button's child: the image comes last, so that only one rebuild packs it.
  GtkButton* b = GTK_BUTTON(w);
  gtk_button_set_image_position(b, static_cast<GtkPositionType>(position));
  // An equal caption is not set again, which spares a rebuild; a null label counts as different.
  if (const char* now = gtk_button_get_label(b); !now || text != now) gtk_button_set_label(b, text.c_str());
  gtk_button_set_image(b, image);
}

int CalculateButton(int id, int x, int y, int w, int h) {
  const int n = gui::Button(id, x, y, w, h, "");
  if (n >= 0) SetButtonImageLabel(n, gtk_image_new_from_stock("gtk-dialog-question", GTK_ICON_SIZE_BUTTON), "Calculate", 0);
  return n;
}

namespace {
// The leading integer of a text, 0 when there is none.
long LeadingInt(const std::string& s) {
  long v = 0;
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  const char* first = s.data() + i;
  // from_chars accepts a minus sign but no plus, so a plus is stepped over first.
  if (i < s.size() && s[i] == '+') ++first;
  auto [p, ec] = std::from_chars(first, s.data() + s.size(), v);
  // Text without digits and a number too large for long both end as 0.
  return ec == std::errc() ? v : 0;
}
}  // namespace

FontSetting ParseFontSetting(const std::string& setting) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    const size_t blank = setting.find(' ', start);
    words.push_back(setting.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  const std::string& last = words.back();
  const std::string reversed(last.rbegin(), last.rend());
  FontSetting r;
  // Read backwards, the last word starts with a digit only if it ends in one: "10" becomes "01",
  // which gives 1, so "DejaVu Sans 10" has a size. "Sans" becomes "snaS", which gives 0, and the
  // whole setting is the name.
  if (LeadingInt(reversed) == 0) {
    r.name = setting;
    return r;
  }
  for (size_t i = 0; i + 1 < words.size(); ++i) r.name += words[i];
  // A last word such as "x5" passes the backwards test but gives no size forwards: keep the default.
  const long size = LeadingInt(last);
  // Sizes outside 1 to 999 fall back to 10; "10.5" gives 10 because reading stops at the point.
  r.size = size > 0 && size < 1000 ? static_cast<int>(size) : 10;
  return r;
}

namespace {
std::string FontSettingText() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return "";
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_TYPE_STRING);
  g_object_get_property(G_OBJECT(settings), "gtk-font-name", &value);
  const gchar* s = g_value_get_string(&value);
  // The GValue owns the string, so it is copied before the unset frees it.
  std::string r = s ? s : "";
  g_value_unset(&value);
  return r;
}
}  // namespace

std::string GetSystemFontName() { return ParseFontSetting(FontSettingText()).name; }
int GetSystemFontSize() { return ParseFontSetting(FontSettingText()).size; }

int LoadDesktopBoldFont(int font) {
  const FontSetting f = ParseFontSetting(FontSettingText());
  return gui::LoadFont(font, f.name + " bold", f.size);
}

// With a NaN on either side both comparisons are false: MinD then returns b and MaxD returns a.
double MinD(double a, double b) { return b > a ? a : b; }
double MaxD(double a, double b) { return b >= a ? b : a; }

}  // namespace tk
