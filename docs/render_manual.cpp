// Renders the manual's text source to a PDF with cairo and Pango.
// Source format: "# " title, "## " section, "- " list item; a line is a paragraph.
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A4 in PDF points of 1/72 inch.
constexpr double kPageW = 595, kPageH = 842, kMargin = 60;

// The writing position on the current page. y is the top of the next free space and grows
// downwards; cr is borrowed, and main destroys it.
struct Page {
  cairo_t* cr;
  double y = kMargin;
  int number = 1;

  void Footer() {
    PangoLayout* l = pango_cairo_create_layout(cr);
    PangoFontDescription* f = pango_font_description_from_string("DejaVu Sans 8");
    pango_layout_set_font_description(l, f);
    const std::string text = "Ohmix manual - " + std::to_string(number);
    pango_layout_set_text(l, text.c_str(), -1);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    // The baseline area of the footer starts at 842 - 30 = 812, below the limit of 782 that Block
    // keeps for text.
    cairo_move_to(cr, kMargin, kPageH - kMargin / 2);
    pango_cairo_show_layout(cr, l);
    pango_font_description_free(f);
    g_object_unref(l);
  }

  // Lays out one paragraph, measures its wrapped height and moves to a new page first when it does
  // not fit, so a block is not split between pages. keep demands extra free space below the block.
  void Block(const std::string& text, const char* font, double indent, double before, double r, double g,
             double b, const std::string& bullet = "", double keep = 0) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    PangoFontDescription* f = pango_font_description_from_string(font);
    pango_layout_set_font_description(l, f);
    // Pango takes widths in units of 1/PANGO_SCALE. A list item with indent 18 gets 595 - 120 - 18
    // = 457 points.
    pango_layout_set_width(l, static_cast<int>((kPageW - 2 * kMargin - indent) * PANGO_SCALE));
    pango_layout_set_wrap(l, PANGO_WRAP_WORD);
    pango_layout_set_text(l, text.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(l, &w, &h);
    // For a 20 point high heading with before = 16 and keep = 60, a new page starts once y exceeds
    // 782 - 96 = 686.
    if (y + before + h + keep > kPageH - kMargin) {
      // The footer belongs to the page being finished, so it is drawn before the page is emitted
      // and the number raised. The gap before the block is dropped at the top of the new page.
      Footer();
      cairo_show_page(cr);
      ++number;
      y = kMargin;
    } else {
      y += before;
    }
    cairo_set_source_rgb(cr, r, g, b);
    if (!bullet.empty()) {
      // The bullet has its own layout, 12 points left of the text, so wrapped lines align with the
      // text and not with the bullet.
      PangoLayout* bl = pango_cairo_create_layout(cr);
      pango_layout_set_font_description(bl, f);
      pango_layout_set_text(bl, bullet.c_str(), -1);
      cairo_move_to(cr, kMargin + indent - 12, y);
      pango_cairo_show_layout(cr, bl);
      g_object_unref(bl);
    }
    cairo_move_to(cr, kMargin + indent, y);
    pango_cairo_show_layout(cr, l);
    y += h;
    pango_font_description_free(f);
    g_object_unref(l);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s manual.txt Ohmix.pdf\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  cairo_surface_t* s = cairo_pdf_surface_create(argv[2], kPageW, kPageH);
  cairo_t* cr = cairo_create(s);
  Page page{cr};
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so CRLF line ends leave a carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.rfind("## ", 0) == 0)
      page.Block(line.substr(3), "DejaVu Sans Bold 13", 0, 16, 0.18, 0.43, 0.71, "", 60);  // not alone at the foot
    else if (line.rfind("# ", 0) == 0)
      page.Block(line.substr(2), "DejaVu Sans Bold 24", 0, 0, 0.18, 0.43, 0.71);
    else if (line.rfind("- ", 0) == 0)
      page.Block(line.substr(2), "DejaVu Sans 10", 18, 3, 0, 0, 0, "\u2022");
    else
      page.Block(line, "DejaVu Sans 10", 0, 6, 0, 0, 0);
  }
  // Block writes a footer just on a page break, so the last page gets its own here.
  page.Footer();
  cairo_show_page(cr);
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF; the status is read after it to catch write errors,
  // and before the surface is destroyed.
  cairo_surface_finish(s);
  const cairo_status_t status = cairo_surface_status(s);
  cairo_surface_destroy(s);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[2], cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
