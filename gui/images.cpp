// Pictures, image controls and drawing into off-screen images.
#include "gui_internal.h"

namespace gui {

using namespace detail;

namespace {

void SetSource(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The caller owns the layout returned. Pango copies a description it is given, so the fallback
// one, used when the font number yields none, can be freed at once.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, int font) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_text(layout, text.c_str(), -1);
  if (PangoFontDescription* f = FontDescription(font)) {
    pango_layout_set_font_description(layout, f);
  } else {
    PangoFontDescription* d = pango_font_description_from_string("Sans 9");
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
  }
  return layout;
}

}  // namespace

namespace detail {

// Takes over the caller's reference to p and drops the one held for a picture already under that
// number. A GtkImage keeps a reference of its own, so controls go on showing the old picture until
// they are set again.
void StoreImage(int image, GdkPixbuf* p) {
  auto it = g_images.find(image);
  if (it != g_images.end()) g_object_unref(it->second);
  g_images[image] = p;
}

// Runs as a signal handler and is also called by SetPressedImage. Without a pressed picture the
// button keeps its normal one in both states; a number with no stored picture leaves what is shown
// unchanged.
void OnToggledImage(GtkToggleButton* b, gpointer c) {
  Control* ctl = Find(GPOINTER_TO_INT(c));
  if (!ctl || ctl->pressedImage < 0 || !ctl->inner) return;
  const int img = gtk_toggle_button_get_active(b) ? ctl->pressedImage : ctl->image;
  auto it = g_images.find(img);
  if (it != g_images.end()) gtk_image_set_from_pixbuf(GTK_IMAGE(ctl->inner), it->second);
}

}  // namespace detail

// A failed load returns before StoreImage, so a picture already held under this number survives.
bool LoadImageResource(int image, const std::string& path) {
  GError* err = nullptr;
  GdkPixbuf* p = gdk_pixbuf_new_from_resource(path.c_str(), &err);
  if (!p) {
    if (err) g_error_free(err);
    return false;
  }
  StoreImage(image, p);
  return true;
}

bool LoadImageFile(int image, const std::string& path) {
  GError* err = nullptr;
  GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), &err);
  if (!p) {
    if (err) g_error_free(err);
    return false;
  }
  StoreImage(image, p);
  return true;
}

bool CreateImage(int image, int w, int h, uint32_t rgb) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
  if (!p) return false;
  // gdk_pixbuf_fill takes RGBA, so the colour moves up a byte and gets full alpha: 0x336699
  // becomes 0x336699FF.
  gdk_pixbuf_fill(p, (rgb << 8) | 0xFF);
  StoreImage(image, p);
  return true;
}

bool IsImage(int image) { return g_images.count(image) != 0; }

void FreeImage(int image) {
  auto it = g_images.find(image);
  if (it == g_images.end()) return;
  g_object_unref(it->second);
  g_images.erase(it);
}

int ImageWidth(int image) {
  auto it = g_images.find(image);
  return it == g_images.end() ? 0 : gdk_pixbuf_get_width(it->second);
}

int ImageHeight(int image) {
  auto it = g_images.find(image);
  return it == g_images.end() ? 0 : gdk_pixbuf_get_height(it->second);
}

// The pointer is borrowed: the map keeps the reference, and storing or freeing this number may end
// the picture's life.
GdkPixbuf* ImagePixbuf(int image) {
  auto it = g_images.find(image);
  return it == g_images.end() ? nullptr : it->second;
}

// Gives 0xRRGGBB and ignores alpha. A missing image or a point outside it gives 0, which is also
// what a black pixel gives.
uint32_t ImagePixel(int image, int x, int y) {
  GdkPixbuf* p = ImagePixbuf(image);
  if (!p || x < 0 || y < 0 || x >= gdk_pixbuf_get_width(p) || y >= gdk_pixbuf_get_height(p)) return 0;
  const guchar* px = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p) + x * gdk_pixbuf_get_n_channels(p);
  return (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2];
}

void SetImage(int control, int image) {
  Control* ctl = Find(control);
  if (!ctl || !ctl->inner || !(ctl->kind == Kind::Image || ctl->kind == Kind::ImageButton)) return;
  // The number is kept even when no picture is stored under it; the control is then blank, and a
  // picture stored later appears only when it is set again.
  ctl->image = image;
  GdkPixbuf* p = ImagePixbuf(image);
  if (p) gtk_image_set_from_pixbuf(GTK_IMAGE(ctl->inner), p);
  else gtk_image_clear(GTK_IMAGE(ctl->inner));
}

void SetPressedImage(int control, int image) {
  Control* ctl = Find(control);
  if (!ctl || ctl->kind != Kind::ImageButton) return;
  ctl->pressedImage = image;
  // Applies the new picture at once if the button is already down, rather than at its next toggle.
  if (GTK_IS_TOGGLE_BUTTON(ctl->main)) OnToggledImage(GTK_TOGGLE_BUTTON(ctl->main), P(control));
}

// Drawing goes to a surface holding a copy of the picture; the pixbuf itself changes only in the
// destructor, so ImagePixel sees the old pixels until then. Without such an image no context is
// made, and the drawing methods do nothing or return 0.
Drawing::Drawing(int image) : image_(image) {
  GdkPixbuf* p = ImagePixbuf(image);
  if (!p) return;
  const int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cr_ = cairo_create(s);
  surface_ = s;
  gdk_cairo_set_source_pixbuf(cr_, p, 0, 0);
  cairo_paint(cr_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
}

Drawing::~Drawing() {
  if (layout_) g_object_unref(layout_);
  if (!cr_) return;
  auto* s = static_cast<cairo_surface_t*>(surface_);
  // Cairo must finish pending drawing before the surface's memory is read directly.
  cairo_surface_flush(s);
  // Looked up again by number, since the image may have been freed meanwhile; the drawing is then
  // discarded.
  GdkPixbuf* p = ImagePixbuf(image_);
  if (p) {
    const int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
    const int nc = gdk_pixbuf_get_n_channels(p), rs = gdk_pixbuf_get_rowstride(p);
    const int srs = cairo_image_surface_get_stride(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    guchar* dst = gdk_pixbuf_get_pixels(p);
    for (int y = 0; y < h; ++y) {
      // An RGB24 pixel is a native-endian 32-bit word with red in bits 16 to 23, so shifting the
      // value works on either byte order. Rows are found by each side's own stride, as the two pad
      // differently.
      const auto* row = reinterpret_cast<const uint32_t*>(src + y * srs);
      guchar* d = dst + y * rs;
      for (int x = 0; x < w; ++x) {
        d[x * nc] = (row[x] >> 16) & 0xFF;
        d[x * nc + 1] = (row[x] >> 8) & 0xFF;
        d[x * nc + 2] = row[x] & 0xFF;
        // The surface has no alpha, so a picture with transparency comes out opaque, its clear
        // parts blended over black.
        if (nc == 4) d[x * nc + 3] = 0xFF;
      }
    }
  }
  cairo_destroy(cr_);
  cairo_surface_destroy(s);
}

void Drawing::Box(double x, double y, double w, double h, uint32_t rgb, bool filled) {
  if (!cr_) return;
  SetSource(cr_, rgb);
  if (filled) {
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
  } else {
    cairo_set_line_width(cr_, 1.0);
    // The stroke is centred on its path, so the path is inset by half a pixel to cover the same
    // pixels as a filled box: x 10 and w 5 give a path from 10.5 to 14.5, which paints pixels 10
    // to 14.
    cairo_rectangle(cr_, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr_);
  }
}

void Drawing::GradientBox(double x, double y, double w, double h, uint32_t top, uint32_t bottom) {
  if (!cr_) return;
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(pat, 0, ((top >> 16) & 0xFF) / 255.0, ((top >> 8) & 0xFF) / 255.0,
                                   (top & 0xFF) / 255.0);
  cairo_pattern_add_color_stop_rgb(pat, 1, ((bottom >> 16) & 0xFF) / 255.0, ((bottom >> 8) & 0xFF) / 255.0,
                                   (bottom & 0xFF) / 255.0);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_set_source(cr_, pat);
  cairo_fill(cr_);
  cairo_pattern_destroy(pat);
}

void Drawing::Line(double x1, double y1, double x2, double y2, uint32_t rgb, double width) {
  if (!cr_) return;
  SetSource(cr_, rgb);
  cairo_set_line_width(cr_, width);
  // Pixel centres, so one-pixel lines are crisp.
  cairo_move_to(cr_, x1 + 0.5, y1 + 0.5);
  cairo_line_to(cr_, x2 + 0.5, y2 + 0.5);
  cairo_stroke(cr_);
}

void Drawing::Circle(double x, double y, double r, uint32_t rgb, bool filled) {
  if (!cr_) return;
  SetSource(cr_, rgb);
  cairo_arc(cr_, x, y, r, 0, 2 * G_PI);
  if (filled) cairo_fill(cr_);
  else cairo_stroke(cr_);
}

// Keeps the last layout, so measuring a text and then drawing it in the same font lays it out
// once. The Drawing owns the result, which lasts until a call with another text or font. Callers
// check cr_ first.
PangoLayout* Drawing::Layout(const std::string& text, int font) {
  if (layout_ && font == layoutFont_ && text == layoutText_) return layout_;
  if (layout_) g_object_unref(layout_);
  layout_ = MakeLayout(cr_, text, font);
  layoutText_ = text;
  layoutFont_ = font;
  return layout_;
}

void Drawing::Text(double x, double y, const std::string& text, uint32_t front, int64_t back, int font, int angle) {
  if (!cr_) return;
  PangoLayout* layout = Layout(text, font);
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  // Turned text reads upwards, and (x, y) stays the top left corner of the area it covers. A 40 by
  // 12 text at (100, 50) starts from (100, 90) and runs up to y 50, filling x 100 to 112. Other
  // angles are drawn level.
  if (angle == 90) {
    cairo_translate(cr_, 0, w);
    cairo_rotate(cr_, -G_PI / 2);
  }
  // A negative back means no background; the 64-bit type leaves room for that beside every 32-bit
  // colour.
  if (back >= 0) {
    SetSource(cr_, static_cast<uint32_t>(back));
    cairo_rectangle(cr_, 0, 0, w, h);
    cairo_fill(cr_);
  }
  SetSource(cr_, front);
  cairo_move_to(cr_, 0, 0);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
}

// Pixels along the line of text, whatever angle it is later drawn at.
int Drawing::TextWidth(const std::string& text, int font) {
  if (!cr_) return 0;
  int w, h;
  pango_layout_get_pixel_size(Layout(text, font), &w, &h);
  return w;
}

int Drawing::TextHeight(const std::string& text, int font) {
  if (!cr_) return 0;
  int w, h;
  pango_layout_get_pixel_size(Layout(text, font), &w, &h);
  return h;
}

void Drawing::Clip(double x, double y, double w, double h) {
  if (!cr_) return;
  // Cairo intersects a new clip with the current one, so without this reset successive calls could
  // only shrink the area.
  cairo_reset_clip(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_clip(cr_);
}

void Drawing::Unclip() {
  if (cr_) cairo_reset_clip(cr_);
}

}  // namespace gui
