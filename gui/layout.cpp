// Fitting groups of labels to one common size.
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "gui_internal.h"
#include "numbertext.h"

namespace gui {

using namespace detail;

namespace detail {

// The size (Pango units) a layout's text fits width and height (-1: any) at, in half-point steps down from desc's
// size, the minimum when none fits; desc's size is changed. Every new size loads its font, which costs far more
// than laying the text out, so the text is laid out at as few sizes as may be: text grows about in proportion to the
// font size, and the search starts at the half point at or below the size the overflow at the full size points to.
// The size found is the largest that fits or half a point below it.
int StepDownToFit(PangoLayout* layout, PangoFontDescription* desc, int width, int height, int minimumPoints) {
  const int top = pango_font_description_get_size(desc);
  const int least = minimumPoints * PANGO_SCALE;
  const int half = PANGO_SCALE / 2;
  if (top <= least) return top;
  int w = 0, h = 0;
  auto fits = [&](int size) {
    pango_font_description_set_size(desc, size);
    pango_layout_set_font_description(layout, desc);
    pango_layout_get_pixel_size(layout, &w, &h);
    return w <= width && (height < 0 || h <= height);
  };
  if (fits(top)) return top;
  double scale = w > 0 ? static_cast<double>(width) / w : 1.0;
  if (height >= 0 && h > 0) scale = std::min(scale, static_cast<double>(height) / h);
  int size = static_cast<int>(std::floor(top * std::max(scale, 0.0) / half)) * half;
  for (size = std::clamp(size, least, top - half); size > least; size -= half)
    if (fits(size)) return size;
  return least;
}

int FittedSize(GtkLabel* label, const PangoFontDescription* base, int width, int height, int minimumPoints,
               int largest) {
  // A label drawn at its base font is measured in the layout GTK keeps for drawing it: a text that fits there
  // needs no layout of its own.
  const int top = std::min(pango_font_description_get_size(base), largest);
  if (top == pango_font_description_get_size(base) && !gtk_label_get_line_wrap(label) &&
      pango_font_description_equal(base, gtk_widget_get_style(GTK_WIDGET(label))->font_desc)) {
    int w, h;
    pango_layout_get_pixel_size(gtk_label_get_layout(label), &w, &h);
    if (w <= width && (height < 0 || h <= height)) return top;
  }
  PangoFontDescription* desc = pango_font_description_copy(base);
  pango_font_description_set_size(desc, top);
  PangoLayout* layout = pango_layout_copy(gtk_label_get_layout(label));
  if (gtk_label_get_line_wrap(label)) {
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, gtk_label_get_line_wrap_mode(label));
  } else {
    pango_layout_set_width(layout, -1);
  }
  const int size = StepDownToFit(layout, desc, width, height, minimumPoints);
  g_object_unref(layout);
  pango_font_description_free(desc);
  return size;
}

}  // namespace detail

namespace {

constexpr int kMinimumPoints = 7;

// The font a label was first given (before any fitting).
PangoFontDescription* BaseFont(Control* c) {
  gtk_widget_ensure_style(c->main);
  if (c->labelFont.empty()) {
    gchar* f = pango_font_description_to_string(gtk_widget_get_style(c->main)->font_desc);
    c->labelFont = f;
    g_free(f);
  }
  return pango_font_description_from_string(c->labelFont.c_str());
}

// Draws the label at base's family and style and the given size; the size becomes the base a later text is fitted
// from.
void SetCommonSize(Control* c, GtkWidget* label, int size) {
  PangoFontDescription* desc = pango_font_description_from_string(c->labelFont.c_str());
  pango_font_description_set_size(desc, size);
  gchar* name = pango_font_description_to_string(desc);
  c->labelFont = name;
  g_free(name);
  gtk_widget_ensure_style(label);
  if (!pango_font_description_equal(desc, gtk_widget_get_style(label)->font_desc))
    gtk_widget_modify_font(label, desc);
  pango_font_description_free(desc);
}

// A button whose caption is wider than the room its padding leaves: the padding around the caption shrinks to the
// focus line first, then the caption is drawn smaller.
void FitButtonCaption(Control* c) {
  GtkWidget* b = c->main;
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(b));
  if (!label || !GTK_IS_LABEL(label)) return;
  static bool styled = false;
  if (!styled) {
    gtk_rc_parse_string(
        "style \"ohmix-tight-button\" { GtkButton::inner-border = {0, 0, 0, 0} GtkWidget::focus-padding = 0 }\n"
        "widget \"*.ohmix-tight-button\" style \"ohmix-tight-button\"\n");
    styled = true;
  }
  auto room = [&] {
    gtk_widget_ensure_style(b);
    int focusWidth = 0, focusPadding = 0;
    GtkBorder* inner = nullptr;
    gtk_widget_style_get(b, "focus-line-width", &focusWidth, "focus-padding", &focusPadding, "inner-border", &inner,
                         nullptr);
    const int border = inner ? inner->left + inner->right : 2;
    if (inner) gtk_border_free(inner);
    return c->w - border -
           2 * (static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(b))) +
                gtk_widget_get_style(b)->xthickness + focusWidth + focusPadding);
  };
  gtk_widget_ensure_style(label);
  if (c->labelFont.empty()) {
    gchar* f = pango_font_description_to_string(gtk_widget_get_style(label)->font_desc);
    c->labelFont = f;
    g_free(f);
  }
  PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  if (w <= room()) return;
  gtk_widget_set_name(b, "ohmix-tight-button");
  FitLabelText(label, room());
}

// The caption label of a check or option button, or null.
GtkWidget* ToggleCaption(Control* c) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(c->main));
  return label && GTK_IS_LABEL(label) ? label : nullptr;
}

// The width beside a check or option button's indicator that its caption is drawn in.
int ToggleRoom(Control* c) {
  GtkWidget* b = c->main;
  gtk_widget_ensure_style(b);
  int focusWidth = 0, focusPadding = 0, indicator = 0, spacing = 0;
  gtk_widget_style_get(b, "focus-line-width", &focusWidth, "focus-padding", &focusPadding, "indicator-size",
                       &indicator, "indicator-spacing", &spacing, nullptr);
  const int border = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(b)));
  return c->w - (2 * (border + focusWidth + focusPadding) + indicator + 3 * spacing + 1);
}

// The font a check or option button's caption was first given (before any fitting).
PangoFontDescription* CaptionBaseFont(Control* c, GtkWidget* label) {
  gtk_widget_ensure_style(label);
  if (c->labelFont.empty()) {
    gchar* f = pango_font_description_to_string(gtk_widget_get_style(label)->font_desc);
    c->labelFont = f;
    g_free(f);
  }
  return pango_font_description_from_string(c->labelFont.c_str());
}

// Check and option buttons of one column (and one base font) draw their captions at one size: the smallest any of
// them needs to fit the room beside its indicator.
void FitToggleGroup(const std::vector<Control*>& buttons) {
  std::map<std::string, std::vector<Control*>> byFont;
  for (Control* c : buttons)
    if (GtkWidget* label = ToggleCaption(c)) {
      pango_font_description_free(CaptionBaseFont(c, label));
      byFont[c->labelFont].push_back(c);
    }
  for (auto& [font, group] : byFont) {
    int common = 0;
    for (Control* c : group) {
      PangoFontDescription* base = CaptionBaseFont(c, ToggleCaption(c));
      common = FittedSize(GTK_LABEL(ToggleCaption(c)), base, ToggleRoom(c), -1, kMinimumPoints,
                          common == 0 ? INT_MAX : common);
      pango_font_description_free(base);
    }
    for (Control* c : group) SetCommonSize(c, ToggleCaption(c), common);
  }
}

}  // namespace

void detail::RefitCaption(Control* c) {
  if (!c || c->labelFont.empty()) return;  // never fitted nor given a font
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(c->main));
  if (!label || !GTK_IS_LABEL(label)) return;  // a caption beside an image keeps the style GTK gives it
  PangoFontDescription* base = pango_font_description_from_string(c->labelFont.c_str());
  gtk_widget_modify_font(label, base);
  if (c->kind == Kind::CheckBox || c->kind == Kind::Option)
    FitLabelText(label, ToggleRoom(c), -1, kMinimumPoints, base);
  else if (c->kind == Kind::Button || c->kind == Kind::ToggleButton) FitButtonCaption(c);
  pango_font_description_free(base);
}

int FieldTextRoom(GtkWidget* field, int width) {
  if (!field || !GTK_IS_ENTRY(field)) return 0;
  GtkEntry* entry = GTK_ENTRY(field);
  gtk_widget_ensure_style(field);
  if (width < 0) {
    GtkAllocation a;
    gtk_widget_get_allocation(field, &a);
    width = a.width;
  }
  gboolean interiorFocus = TRUE;
  int focusWidth = 0;
  GtkBorder* styled = nullptr;
  gtk_widget_style_get(field, "interior-focus", &interiorFocus, "focus-line-width", &focusWidth, "inner-border",
                       &styled, nullptr);
  int border = gtk_entry_get_has_frame(entry) ? gtk_widget_get_style(field)->xthickness : 0;
  if (!interiorFocus) border += focusWidth;
  // The entry's own inner border, else the style's, else GTK's 2 px on each side.
  const GtkBorder* inner = gtk_entry_get_inner_border(entry);
  if (!inner) inner = styled;
  const int padding = inner ? inner->left + inner->right : 4;
  if (styled) gtk_border_free(styled);
  return std::max(0, width - 2 * border - padding);
}

namespace {

// Draws the field's text at the largest size from `base` down to minimumPoints at which `text` fits without
// scrolling; a text too wide at base first drops the padding between frame and text, as a button's caption does.
// Returns whether the text fits.
bool FitFieldFont(Control* c, const PangoFontDescription* base, const std::string& text, int minimumPoints) {
  GtkWidget* e = c->main;
  PangoLayout* layout = gtk_widget_create_pango_layout(e, text.c_str());
  PangoFontDescription* desc = pango_font_description_copy(base);
  pango_layout_set_font_description(layout, desc);
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  if (w > FieldTextRoom(e, c->w) && !gtk_entry_get_inner_border(GTK_ENTRY(e))) {
    GtkBorder none{0, 0, 0, 0};
    gtk_entry_set_inner_border(GTK_ENTRY(e), &none);
  }
  const int room = FieldTextRoom(e, c->w);
  pango_font_description_set_size(desc, StepDownToFit(layout, desc, room, -1, minimumPoints));
  if (!pango_font_description_equal(desc, gtk_widget_get_style(e)->font_desc)) gtk_widget_modify_font(e, desc);
  pango_layout_set_font_description(layout, desc);
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  pango_font_description_free(desc);
  return w <= room;
}

// A fixed-point number ("-23561944901923.449"): optional "-", digits, "." and digits.
bool IsFixedPointNumber(const std::string& s) {
  const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
  const size_t dot = s.find('.');
  if (dot == std::string::npos || dot == start || dot + 1 == s.size()) return false;
  for (size_t i = start; i < s.size(); ++i)
    if (i != dot && (s[i] < '0' || s[i] > '9')) return false;
  return true;
}

// A written fixed-point number that is wider than its field at the smallest size keeps as many decimals as fit,
// rounded; where no decimals are left and it is still too wide, it is written with an exponent and as many digits
// as fit. The field shows the value to a lesser precision rather than a cut text that reads as another number.
void ShortenToField(Control* c, const std::string& text) {
  const int room = FieldTextRoom(c->main, c->w);
  auto show = [&](const std::string& t, bool last) {
    PangoLayout* layout = gtk_widget_create_pango_layout(c->main, t.c_str());
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    if (w > room && !last) return false;
    gtk_entry_set_text(GTK_ENTRY(c->main), t.c_str());
    return true;
  };
  const double v = vt::ReadNumber(text);
  for (int keep = static_cast<int>(text.size() - text.find('.') - 1); keep-- > 0;)
    if (show(vt::WriteFixed(v, keep), false)) return;
  for (int digits = 12; digits >= 0; --digits)
    if (show(vt::WriteWithExponent(v, digits), digits == 0)) return;
}

}  // namespace

void detail::FitWrittenFieldText(Control* c, const std::string& text) {
  if (!c || c->kind != Kind::TextField) return;
  gtk_widget_ensure_style(c->main);
  if (c->labelFont.empty()) {
    // Most written texts fit the field at its own font: one measuring, nothing changed.
    const PangoFontDescription* own = gtk_widget_get_style(c->main)->font_desc;
    if (gtk_widget_get_modifier_style(c->main)->font_desc == nullptr) {
      PangoLayout* layout = gtk_widget_create_pango_layout(c->main, text.c_str());
      int w, h;
      pango_layout_get_pixel_size(layout, &w, &h);
      g_object_unref(layout);
      if (w <= FieldTextRoom(c->main, c->w)) return;
    }
    gchar* f = pango_font_description_to_string(own);
    c->labelFont = f;
    g_free(f);
  }
  PangoFontDescription* base = pango_font_description_from_string(c->labelFont.c_str());
  const bool fits = FitFieldFont(c, base, text, kMinimumPoints);
  pango_font_description_free(base);
  if (!fits && IsFixedPointNumber(text)) ShortenToField(c, text);
  // What does not fit at all shows from its start.
  gtk_editable_set_position(GTK_EDITABLE(c->main), 0);
}

void FitFieldText(int field, const std::string& longest, int minimumPoints) {
  Control* c = Find(field);
  if (!c || c->kind != Kind::TextField) return;
  gtk_widget_ensure_style(c->main);
  PangoFontDescription* own = pango_font_description_copy(gtk_widget_get_style(c->main)->font_desc);
  FitFieldFont(c, own, longest, minimumPoints);
  pango_font_description_free(own);
  // Texts the program writes later are fitted from the size found here.
  gchar* f = pango_font_description_to_string(gtk_widget_get_style(c->main)->font_desc);
  c->labelFont = f;
  g_free(f);
}

void FitLabelGroup(const std::vector<int>& labels) {
  // Labels of one base font share a size; each base font is a group of its own.
  std::map<std::string, std::vector<Control*>> byFont;
  for (int n : labels)
    if (Control* c = Find(n); c && c->kind == Kind::Label) {
      pango_font_description_free(BaseFont(c));
      byFont[c->labelFont].push_back(c);
    }
  for (auto& [font, group] : byFont) {
    int common = 0;
    for (Control* c : group) {
      PangoFontDescription* base = BaseFont(c);
      common = FittedSize(GTK_LABEL(c->main), base, c->w, c->h, kMinimumPoints, common == 0 ? INT_MAX : common);
      pango_font_description_free(base);
    }
    for (Control* c : group) SetCommonSize(c, c->main, common);
  }
}

void FitLabelColumns(int win) {
  std::map<std::tuple<GtkWidget*, int, int, int>, std::vector<int>> columns;
  for (auto& [n, c] : g_controls)
    if (c.window == win && c.kind == Kind::Label) columns[{c.parentFixed, c.x, c.w, c.h}].push_back(n);
  for (auto& [key, labels] : columns)
    if (labels.size() > 1) FitLabelGroup(labels);
}

void FitWindowText(int win) {
  FitLabelColumns(win);
  // Check and option buttons that share a column (control list, x, width and height) are fitted as one.
  std::map<std::tuple<GtkWidget*, int, int, int>, std::vector<Control*>> toggles;
  for (auto& [n, c] : g_controls)
    if (c.window != win) continue;
    else if (c.kind == Kind::Button || c.kind == Kind::ToggleButton) FitButtonCaption(&c);
    else if (c.kind == Kind::CheckBox || c.kind == Kind::Option)
      toggles[{c.parentFixed, c.x, c.w, c.h}].push_back(&c);
  for (auto& [key, buttons] : toggles) FitToggleGroup(buttons);
}

}  // namespace gui
