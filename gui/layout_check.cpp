// A check of a window's drawn layout: text that does not fit its control, texts of two controls that overlap, and
// list columns wider than their list.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "gui_internal.h"

namespace gui {

using namespace detail;

namespace {

// A rectangle in the coordinates of the window's client area.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool Overlaps(const Box& o) const {
    return std::max(x, o.x) < std::min(x + w, o.x + o.w) && std::max(y, o.y) < std::min(y + h, o.y + o.h);
  }
};

struct Text {
  int control;
  Box box;
};

struct LayoutCheck {
  GtkWidget* client;  // the window's client area
  std::vector<Text> texts;
  std::vector<LayoutFault> faults;
  std::set<std::string> seen;

  void Fault(int control, int other, const std::string& what) {
    if (seen.insert(what).second) faults.push_back(LayoutFault{control, other, what});
  }
};

std::string Quoted(const char* text) {
  std::string s = text ? text : "";
  if (s.size() > 40) {
    size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s = s.substr(0, cut) + "...";
  }
  for (char& ch : s)
    if (ch == '\n') ch = ' ';
  return "\"" + s + "\"";
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Drawn now: the widget and all its parents are visible and mapped.
bool Drawn(GtkWidget* w) {
  if (!w) return false;
  for (GtkWidget* p = w; p; p = gtk_widget_get_parent(p))
    if (!gtk_widget_get_visible(p) || !gtk_widget_get_mapped(p)) return false;
  return true;
}

// A rectangle given relative to the widget's allocation, in client-area coordinates.
bool ToClient(LayoutCheck& in, GtkWidget* w, int x, int y, int width, int height, Box* out) {
  int cx = 0, cy = 0;
  if (!gtk_widget_translate_coordinates(w, in.client, x, y, &cx, &cy)) return false;
  *out = Box{cx, cy, width, height};
  return true;
}

// The label's text lies within the label's width and the height of `box` (the label or the control it is the
// caption of). Records the text's box in client coordinates.
bool CheckLabel(LayoutCheck& in, int control, GtkWidget* label, const char* kind, GtkWidget* box = nullptr,
                bool record = true) {
  if (!Drawn(label)) return false;
  const char* shown = gtk_label_get_text(GTK_LABEL(label));
  if (!shown || !*shown) return false;
  GtkAllocation a, b;
  gtk_widget_get_allocation(label, &a);
  gtk_widget_get_allocation(box ? box : label, &b);
  PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  int ox = 0, oy = 0;
  gtk_label_get_layout_offsets(GTK_LABEL(label), &ox, &oy);
  // Layout offsets are in the coordinates of the window the label draws on, like its allocation.
  const int rx = ox + logical.x - a.x, ry = oy + logical.y - a.y;
  Box text;
  if (!ToClient(in, label, rx, ry, logical.width, logical.height, &text)) return false;
  // Overlaps are judged by the pixels drawn: the logical box of a line includes its line spacing.
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  Box inked;
  if (!ToClient(in, label, ox + ink.x - a.x, oy + ink.y - a.y, ink.width, ink.height, &inked)) return false;
  Box outer;
  if (!ToClient(in, box ? box : label, 0, 0, b.width, b.height, &outer)) return false;
  if (rx < 0 || rx + logical.width > a.width || text.y < outer.y || text.y + text.h > outer.y + outer.h) {
    in.Fault(control, -1,
             std::string(kind) + " " + std::to_string(control) + " " + Quoted(gtk_label_get_text(GTK_LABEL(label))) + ": text " +
                 Size(logical.width, logical.height) + " at " + std::to_string(rx) + "," + std::to_string(ry) +
                 " in a room of " + Size(a.width, b.height));
  }
  if (record) in.texts.push_back({control, inked});
  return true;
}

void CheckEntry(LayoutCheck& in, int control, GtkEntry* entry) {
  GdkWindow* area = entry->text_area;
  if (!area) return;
  int ax = 0, ay = 0, aw = 0, ah = 0;
  gdk_window_get_position(area, &ax, &ay);
  gdk_drawable_get_size(area, &aw, &ah);
  const char* text = gtk_entry_get_text(entry);
  const int room = FieldTextRoom(GTK_WIDGET(entry));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(gtk_entry_get_layout(entry), nullptr, &logical);
  // A field scrolls a text wider than its room: the user would read only a part of it.
  if (text && *text && (logical.width > room || logical.height > ah))
    in.Fault(control, -1,
             "text field " + std::to_string(control) + " " + Quoted(text) + ": text " +
                 Size(logical.width, logical.height) + " in a text area of " + Size(room, ah));
  // The text area's position is relative to the entry's own window.
  Box box;
  if (ToClient(in, GTK_WIDGET(entry), ax, ay, aw, ah, &box)) in.texts.push_back({control, box});
}

// The cells of the rows in sight: a text wider than its cell must end in "…" (a cut that reads as a whole text is a
// fault). Only the rows shown are measured, so a list of any length costs the same.
void CheckCells(LayoutCheck& in, Control& c, GtkTreeViewColumn* col, int index, const GdkRectangle& visible) {
  GtkTreeView* tv = GTK_TREE_VIEW(c.main);
  GtkCellRenderer* r = ColumnTextRenderer(col);
  int first = 0, last = -1;
  if (!r || !ShownRows(tv, &first, &last)) return;
  // A column scrolled out of sight is not drawn.
  GdkRectangle cell;
  GtkTreePath* path = gtk_tree_path_new_from_indices(first, -1);
  gtk_tree_view_get_background_area(tv, path, col, &cell);
  gtk_tree_path_free(path);
  if (cell.x + cell.width <= 0 || cell.x >= visible.width) return;
  const int room = CellTextRoom(c.main, col, r);
  for (int row = first; row <= last; ++row) {
    const std::string text = ShownCellText(tv, col, r, row);
    const int width = CellTextWidth(c.main, r, text.c_str());
    if (width > room && !MarksCut(r)) {
      in.Fault(c.number, -1,
               "cell of list " + std::to_string(c.number) + " row " + std::to_string(row) + " column " +
                   std::to_string(index) + " " + Quoted(text.c_str()) + ": text " + std::to_string(width) +
                   " px cut without a sign in " + std::to_string(room) + " px");
      return;
    }
  }
}

void CheckList(LayoutCheck& in, Control& c) {
  GtkTreeView* tv = GTK_TREE_VIEW(c.main);
  GdkRectangle visible;
  gtk_tree_view_get_visible_rect(tv, &visible);
  // The columns the program places fit the list: none is out of sight.
  int total = 0;
  int index = 0;
  GList* cols = gtk_tree_view_get_columns(tv);
  for (GList* k = cols; k; k = k->next, ++index) {
    GtkTreeViewColumn* col = GTK_TREE_VIEW_COLUMN(k->data);
    if (!gtk_tree_view_column_get_visible(col)) continue;
    const bool fixed = gtk_tree_view_column_get_sizing(col) == GTK_TREE_VIEW_COLUMN_FIXED;
    total += fixed ? gtk_tree_view_column_get_fixed_width(col) : gtk_tree_view_column_get_width(col);
    if (gtk_tree_view_get_headers_visible(tv) && col->alignment)
      if (GtkWidget* title = gtk_bin_get_child(GTK_BIN(col->alignment)); title && GTK_IS_LABEL(title))
        CheckLabel(in, c.number, title, "column title of list", nullptr, false);
    CheckCells(in, c, col, index, visible);
  }
  g_list_free(cols);
  if (visible.width > 1 && total > visible.width)
    in.Fault(c.number, -1,
             "list " + std::to_string(c.number) + ": columns " + std::to_string(total) + " px wide in " +
                 std::to_string(visible.width) + " px");
  GtkAllocation a;
  gtk_widget_get_allocation(c.outer, &a);
  Box box;
  if (ToClient(in, c.outer, 0, 0, a.width, a.height, &box)) in.texts.push_back({c.number, box});
}

// A combo box's shown item: wider than the room its button gives it, it must end in "…".
void CheckCombo(LayoutCheck& in, Control& c) {
  GtkWidget* view = GTK_IS_COMBO_BOX_ENTRY(c.main) ? nullptr : gtk_bin_get_child(GTK_BIN(c.main));
  const int active = gtk_combo_box_get_active(GTK_COMBO_BOX(c.main));
  if (!view || !GTK_IS_CELL_VIEW(view) || active < 0 || !Drawn(view)) return;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(view));
  GtkCellRenderer* r = cells && GTK_IS_CELL_RENDERER_TEXT(cells->data) ? GTK_CELL_RENDERER(cells->data) : nullptr;
  g_list_free(cells);
  if (!r) return;
  // Measuring the shown row gives the renderer that row's text and properties, as when it draws.
  GtkTreePath* path = gtk_tree_path_new_from_indices(active, -1);
  GtkRequisition req;
  gtk_cell_view_get_size_of_row(GTK_CELL_VIEW(view), path, &req);
  gtk_tree_path_free(path);
  gchar* text = nullptr;
  g_object_get(r, "text", &text, nullptr);
  GtkAllocation a;
  gtk_widget_get_allocation(view, &a);
  int xpad = 0;
  gtk_cell_renderer_get_padding(r, &xpad, nullptr);
  const int room = a.width - 2 * xpad;
  const int width = CellTextWidth(view, r, text);
  if (width > room && !MarksCut(r))
    in.Fault(c.number, -1,
             "combo box " + std::to_string(c.number) + " " + Quoted(text) + ": text " + std::to_string(width) +
                 " px cut without a sign in " + std::to_string(room) + " px");
  g_free(text);
}

// Inside the client area: a control placed beyond the window's edge (a panel shown by widening it) is not seen.
bool Visible(LayoutCheck& in, Control& c) {
  GtkAllocation a, client;
  gtk_widget_get_allocation(c.outer, &a);
  gtk_widget_get_allocation(in.client, &client);
  Box box, area{0, 0, client.width, client.height};
  return a.width > 1 && a.height > 1 && ToClient(in, c.outer, 0, 0, a.width, a.height, &box) && box.Overlaps(area);
}

void CheckControl(LayoutCheck& in, Control& c) {
  if (!Drawn(c.outer) || !Drawn(c.main) || !Visible(in, c)) return;
  switch (c.kind) {
    case Kind::Label: CheckLabel(in, c.number, c.main, "label"); break;
    case Kind::Button: case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      if (GtkWidget* l = CaptionLabel(c.main)) CheckLabel(in, c.number, l, "caption of", c.main);
      break;
    case Kind::Frame:
      if (GtkWidget* l = gtk_frame_get_label_widget(GTK_FRAME(c.main)); l && GTK_IS_LABEL(l))
        CheckLabel(in, c.number, l, "frame title of");
      break;
    case Kind::TextField: CheckEntry(in, c.number, GTK_ENTRY(c.main)); break;
    case Kind::Combo: {
      CheckCombo(in, c);
      GtkAllocation a;
      gtk_widget_get_allocation(c.main, &a);
      Box box;
      if (ToClient(in, c.main, 0, 0, a.width, a.height, &box)) in.texts.push_back({c.number, box});
      break;
    }
    case Kind::ListView: CheckList(in, c); break;
    default: break;
  }
}

std::string Describe(int control) {
  Control* c = Find(control);
  std::string s = std::to_string(control);
  if (c) s += " " + Quoted(GetText(control).c_str());
  return s;
}

// The label that draws a label's, check or option button's text; null for other controls and empty texts.
GtkWidget* ColumnText(Control& c) {
  GtkWidget* label = nullptr;
  if (c.kind == Kind::Label) label = c.main;
  else if (c.kind == Kind::CheckBox || c.kind == Kind::Option) label = gtk_bin_get_child(GTK_BIN(c.main));
  if (!label || !GTK_IS_LABEL(label) || !Drawn(label) || !*gtk_label_get_text(GTK_LABEL(label))) return nullptr;
  return label;
}

// Labels of one column (same control list, x, width, height and first font) are drawn at one size; so are check
// and option buttons of one column.
void CheckColumns(LayoutCheck& in, int win) {
  std::map<std::tuple<bool, GtkWidget*, int, int, int, std::string>, std::vector<std::pair<Control*, GtkWidget*>>>
      columns;
  for (auto& [n, c] : g_controls)
    if (c.window == win)
      if (GtkWidget* text = ColumnText(c)) {
        // A caption never fitted has no first font recorded: its font now is its first.
        std::string font = c.labelFont;
        if (font.empty()) {
          gchar* now = pango_font_description_to_string(gtk_widget_get_style(text)->font_desc);
          font = now;
          g_free(now);
        }
        columns[{c.kind == Kind::Label, c.parentFixed, c.x, c.w, c.h, font}].push_back({&c, text});
      }
  for (auto& [key, texts] : columns) {
    int smallest = 0, largest = 0;
    Control* first = nullptr;
    Control* second = nullptr;
    for (auto [c, text] : texts) {
      const int size = pango_font_description_get_size(gtk_widget_get_style(text)->font_desc);
      if (!first || size < smallest) smallest = size, first = c;
      if (!second || size > largest) largest = size, second = c;
    }
    if (smallest != largest)
      in.Fault(first->number, second->number,
               std::string(std::get<0>(key) ? "labels" : "check or option buttons") +
                   " of one column drawn at different sizes: " + Describe(first->number) + " at " +
                   std::to_string(smallest / static_cast<double>(PANGO_SCALE)).substr(0, 4) + " pt, " +
                   Describe(second->number) + " at " +
                   std::to_string(largest / static_cast<double>(PANGO_SCALE)).substr(0, 4) + " pt");
  }
}

void CheckShown(LayoutCheck& in, int win) {
  in.texts.clear();
  CheckColumns(in, win);
  for (auto& [n, c] : g_controls)
    if (c.window == win) CheckControl(in, c);
  for (size_t i = 0; i < in.texts.size(); ++i)
    for (size_t j = i + 1; j < in.texts.size(); ++j) {
      const Text& a = in.texts[i];
      const Text& b = in.texts[j];
      if (a.control == b.control || !a.box.Overlaps(b.box)) continue;
      in.Fault(a.control, b.control, "texts of " + Describe(a.control) + " and " + Describe(b.control) + " overlap");
    }
}

void Settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace

GtkWidget* CaptionLabel(GtkWidget* w) {
  if (!w) return nullptr;
  if (GTK_IS_LABEL(w)) return w;
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  GtkWidget* found = nullptr;
  for (GList* k = children; k && !found; k = k->next) found = CaptionLabel(GTK_WIDGET(k->data));
  g_list_free(children);
  return found;
}

std::vector<LayoutFault> CheckLayout(int win) {
  Window* w = FindWindow(win);
  if (!w || !gtk_widget_get_visible(w->window)) return {};
  LayoutCheck in;
  in.client = w->fixed;
  Settle();
  CheckShown(in, win);
  // Every page of every tab panel in turn.
  std::vector<int> panels;
  for (auto& [n, c] : g_controls)
    if (c.window == win && c.kind == Kind::TabPanel) panels.push_back(n);
  for (int panel : panels) {
    Control* c = Find(panel);
    GtkNotebook* nb = GTK_NOTEBOOK(c->main);
    const int shown = gtk_notebook_get_current_page(nb);
    for (int page = 0; page < gtk_notebook_get_n_pages(nb); ++page) {
      if (page == shown) continue;
      {
        Silent s;
        gtk_notebook_set_current_page(nb, page);
      }
      Settle();
      CheckShown(in, win);
    }
    {
      Silent s;
      gtk_notebook_set_current_page(nb, shown);
    }
    Settle();
  }
  return in.faults;
}

}  // namespace gui
