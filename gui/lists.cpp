// List views: columns, rows and detached updates.
#include "gui_internal.h"

#include <unordered_set>

namespace gui {

using namespace detail;

namespace {

int ModelColumn(Control* c, int column) {
  if (column < 0 || column >= static_cast<int>(c->columnMap.size())) return -1;
  return c->columnMap[column];
}

// Room the header button leaves its title: the button's border, focus line and padding on both sides.
constexpr int kHeaderPadding = 12;

// A column keeps the width the program gives it; a title that would be cut off there is drawn in steps of half a
// point smaller until it fits (down to 7 points). A header widget of the program's own is left as it is.
void FitHeader(GtkTreeViewColumn* col) {
  GtkWidget* label = col->alignment ? gtk_bin_get_child(GTK_BIN(col->alignment)) : nullptr;
  const int room = gtk_tree_view_column_get_fixed_width(col) - kHeaderPadding;
  if (!label || !GTK_IS_LABEL(label) || gtk_tree_view_column_get_widget(col) || room < 10) return;
  // A title drawn smaller before starts again from the header's own font; a title never changed keeps its style
  // (and its layout) as it is.
  static const GQuark kFitted = g_quark_from_static_string("ohmix-header-fitted");
  if (g_object_get_qdata(G_OBJECT(label), kFitted)) gtk_widget_modify_font(label, nullptr);
  gtk_widget_ensure_style(label);
  PangoFontDescription* before = pango_font_description_copy(gtk_widget_get_style(label)->font_desc);
  FitLabelText(label, room);
  const bool changed = !pango_font_description_equal(before, gtk_widget_get_style(label)->font_desc);
  g_object_set_qdata(G_OBJECT(label), kFitted, GINT_TO_POINTER(changed));
  pango_font_description_free(before);
}

void OnHeaderTitle(GObject* col, GParamSpec*, gpointer) { FitHeader(GTK_TREE_VIEW_COLUMN(col)); }

GQuark GivenWidthKey() {
  static const GQuark key = g_quark_from_static_string("ohmix-given-width");
  return key;
}

// A list whose columns' texts are fitted (FitColumnTexts): fitted again where a column's width changes.
GQuark FitsTextsKey() {
  static const GQuark key = g_quark_from_static_string("ohmix-fits-texts");
  return key;
}

// Draws the columns' texts smaller where that makes the widest whole (FitColumnTexts); only the given column when
// one is given.
void FitTexts(Control* ctl, int only = -1) {
  GtkWidget* view = ctl->main;
  gtk_widget_ensure_style(view);
  PangoFontDescription* font = pango_font_description_copy(gtk_widget_get_style(view)->font_desc);
  const int base = pango_font_description_get_size(font);
  PangoLayout* layout = gtk_widget_create_pango_layout(view, nullptr);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  // A cell's text as the list draws it.
  const auto setText = [&](std::string_view text) {
    const std::string shown = OneLineText(text);
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
  };
  const auto width = [&] {
    int w = 0;
    pango_layout_get_pixel_size(layout, &w, nullptr);
    return w;
  };
  // A text of printable ASCII characters no wider together than the room, each as wide as the widest of them, fits
  // without being measured.
  pango_layout_set_font_description(layout, font);
  int widestCharacter = 0;
  for (char ch = ' '; ch <= '~'; ++ch) {
    pango_layout_set_text(layout, &ch, 1);
    widestCharacter = std::max(widestCharacter, width());
  }
  const auto surelyFits = [&](std::string_view text, int room) {
    if (text.size() * static_cast<std::size_t>(widestCharacter) > static_cast<std::size_t>(std::max(room, 0)))
      return false;
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= ' ' && ch <= '~'; });
  };
  for (int i = 0; i < static_cast<int>(ctl->columnMap.size()); ++i) {
    GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(view), i);
    GtkCellRenderer* r = col ? ColumnTextRenderer(col) : nullptr;
    if (!r || (only >= 0 && i != only)) continue;
    g_object_set(r, "size-set", FALSE, nullptr);
    pango_font_description_set_size(font, base);
    pango_layout_set_font_description(layout, font);
    const int room = CellTextRoom(view, col, r, gtk_tree_view_column_get_fixed_width(col));
    std::string widest;
    int widestWidth = 0;
    std::unordered_set<std::string_view> measured;  // views into the list's texts, which this pass leaves alone
    ForEachCell(ctl->store, ctl->columnMap[i], [&](std::string_view text) {
      if (surelyFits(text, room) || !measured.insert(text).second) return;
      setText(text);
      if (const int w = width(); w > widestWidth) {
        widestWidth = w;
        widest = text;
      }
    });
    if (widestWidth <= room || room < 10) continue;
    setText(widest);
    const int size = StepDownToFit(layout, font, room, -1, 7);
    pango_font_description_set_size(font, size);
    pango_layout_set_font_description(layout, font);
    if (width() <= room) g_object_set(r, "size", size, nullptr);
  }
  g_object_unref(layout);
  pango_font_description_free(font);
  gtk_widget_queue_draw(view);
}

// The columns keep the widths the program gave them; the last one gives up the room a vertical scroll bar takes
// from them (no more, and not below 20 px), so that a list of many rows pushes no column out of sight, and gets it
// back once the room is there. Columns the user has sized keep their sizes.
void FitLastColumn(GtkWidget* w, GtkAllocation* a, gpointer number) {
  GList* columns = gtk_tree_view_get_columns(GTK_TREE_VIEW(w));
  GtkTreeViewColumn* last = nullptr;
  int others = 0;
  const auto given = [](GtkTreeViewColumn* col) {
    return GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(col), GivenWidthKey()));
  };
  const auto resize = [&](GtkTreeViewColumn* col, int width) {
    if (col->use_resized_width || gtk_tree_view_column_get_sizing(col) != GTK_TREE_VIEW_COLUMN_FIXED ||
        given(col) <= 0 || gtk_tree_view_column_get_fixed_width(col) == width)
      return;
    gtk_tree_view_column_set_fixed_width(col, width);
    if (Control* c = Find(GPOINTER_TO_INT(number));
        c && c->kind == Kind::ListView && g_object_get_qdata(G_OBJECT(w), FitsTextsKey())) {
      GList* all = gtk_tree_view_get_columns(GTK_TREE_VIEW(w));
      FitTexts(c, g_list_index(all, col));
      g_list_free(all);
    }
  };
  bool userSized = false;
  for (GList* l = columns; l; l = l->next) {
    GtkTreeViewColumn* col = GTK_TREE_VIEW_COLUMN(l->data);
    if (!gtk_tree_view_column_get_visible(col)) continue;
    userSized = userSized || col->use_resized_width;
    if (last) {
      resize(last, given(last));  // a column that was the last one before
      others += gtk_tree_view_column_get_sizing(last) == GTK_TREE_VIEW_COLUMN_FIXED
                    ? gtk_tree_view_column_get_fixed_width(last)
                    : gtk_tree_view_column_get_width(last);
    }
    last = col;
  }
  g_list_free(columns);
  if (!last || given(last) <= 0) return;
  int bar = 0;
  if (GtkWidget* sw = gtk_widget_get_parent(w); GTK_IS_SCROLLED_WINDOW(sw))
    if (GtkWidget* v = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(sw)); v && gtk_widget_get_visible(v)) {
      GtkRequisition req;
      gtk_widget_size_request(v, &req);
      int spacing = 0;
      gtk_widget_style_get(sw, "scrollbar-spacing", &spacing, nullptr);
      bar = req.width + spacing;
    }
  const int least = std::max(std::min(given(last), 20), given(last) - bar);
  resize(last, userSized ? given(last) : std::clamp(a->width - others, least, given(last)));
}

// A cell whose text is cut shows the whole text as its tooltip, its line ends as line breaks.
gboolean OnCellTooltip(GtkWidget* w, gint x, gint y, gboolean keyboard, GtkTooltip* tip, gpointer number) {
  GtkTreeView* tv = GTK_TREE_VIEW(w);
  GtkTreeModel* model = nullptr;
  GtkTreePath* path = nullptr;
  GtkTreeViewColumn* col = nullptr;
  if (!gtk_tree_view_get_tooltip_context(tv, &x, &y, keyboard, &model, &path, nullptr)) return FALSE;
  if (keyboard) gtk_tree_view_get_cursor(tv, nullptr, &col);
  else gtk_tree_view_get_path_at_pos(tv, x, y, nullptr, &col, nullptr, nullptr);
  GtkCellRenderer* r = col ? ColumnTextRenderer(col) : nullptr;
  bool shown = false;
  if (r) {
    const int row = gtk_tree_path_get_indices(path)[0];
    const std::string text = ShownCellText(tv, col, r, row);
    if (CellTextWidth(w, r, text.c_str()) > CellTextRoom(w, col, r)) {
      // The cell's own text where the column shows its list's text as it is.
      Control* c = Find(GPOINTER_TO_INT(number));
      GList* columns = gtk_tree_view_get_columns(tv);
      const int index = g_list_index(columns, col);
      g_list_free(columns);
      const int model = c && c->kind == Kind::ListView ? ModelColumn(c, index) : -1;
      std::string_view own = model >= 0 ? CellText(c->store, row, model) : std::string_view{};
      SetTooltipText(w, tip, !own.empty() && OneLineText(own) == text ? std::string(own) : text);
      gtk_tree_view_set_tooltip_cell(tv, tip, path, col, nullptr);
      shown = true;
    }
  }
  gtk_tree_path_free(path);
  return shown;
}

void AddViewColumn(Control* c, int column, const std::string& title, int width) {
  std::vector<bool> used(c->modelColumns, false);
  for (int m : c->columnMap) used[m] = true;
  int model = -1;
  for (int i = 0; i < c->modelColumns; ++i)
    if (!used[i]) { model = i; break; }
  if (model < 0) return;
  GtkCellRenderer* r = gtk_cell_renderer_text_new();
  // A text wider than its cell ends in "…", never cut off as if it were whole; a line break in it does not make
  // its row taller.
  g_object_set(r, "ellipsize", PANGO_ELLIPSIZE_END, "single-paragraph-mode", TRUE, nullptr);
  GtkTreeViewColumn* col = gtk_tree_view_column_new_with_attributes(title.c_str(), r, "text", model, nullptr);
  gtk_tree_view_column_set_sizing(col, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_fixed_width(col, width > 0 ? width : 1);
  g_object_set_qdata(G_OBJECT(col), GivenWidthKey(), GINT_TO_POINTER(width > 0 ? width : 1));
  gtk_tree_view_column_set_resizable(col, TRUE);
  const int count = static_cast<int>(c->columnMap.size());
  if (column < 0 || column > count) column = count;
  gtk_tree_view_insert_column(GTK_TREE_VIEW(c->main), col, column);
  c->columnMap.insert(c->columnMap.begin() + column, model);
  FitHeader(col);
  g_signal_connect(col, "notify::title", G_CALLBACK(OnHeaderTitle), nullptr);
}

// An empty model in place of the list's rows: the old one is freed whole, with no signal per row.
void ReplaceStore(Control* c) {
  RowModel* old = c->store;
  c->store = NewRowModel(c->modelColumns);
  if (c->detached == 0) gtk_tree_view_set_model(GTK_TREE_VIEW(c->main), AsTreeModel(c->store));
  g_object_unref(old);
}

// GTK strokes a list's vertical grid lines dot by dot over the whole height of its rows on every redraw, a cost that
// grows with the rows. A list with grid lines has GTK draw the lines between rows and draws the lines between
// columns itself, dotted as GTK draws them, over the redrawn area only.
gboolean DrawColumnLines(GtkWidget* w, GdkEventExpose* ev, gpointer) {
  GtkTreeView* tv = GTK_TREE_VIEW(w);
  GtkTreeModel* model = gtk_tree_view_get_model(tv);
  const int rows = model ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
  if (ev->window != gtk_tree_view_get_bin_window(tv) || rows == 0) return FALSE;
  std::vector<int> xs;
  int x = 0;
  GList* columns = gtk_tree_view_get_columns(tv);
  for (GList* l = columns; l; l = l->next) {
    GtkTreeViewColumn* col = GTK_TREE_VIEW_COLUMN(l->data);
    if (!gtk_tree_view_column_get_visible(col)) continue;
    x += gtk_tree_view_column_get_width(col);
    xs.push_back(x - 1);
  }
  g_list_free(columns);
  if (!xs.empty()) xs.pop_back();  // none after the last column
  GdkRectangle last;
  GtkTreePath* path = gtk_tree_path_new_from_indices(rows - 1, -1);
  gtk_tree_view_get_background_area(tv, path, nullptr, &last);
  gtk_tree_path_free(path);
  // The dots keep their places on the window's pixel rows, as when a line is drawn from the window's top.
  const int top = std::max(ev->area.y, 0) & ~1;
  const int bottom = std::min(ev->area.y + ev->area.height, last.y + last.height);
  if (xs.empty() || bottom <= top) return FALSE;
  cairo_t* cr = gdk_cairo_create(ev->window);
  gdk_cairo_region(cr, ev->region);
  cairo_clip(cr);
  gdk_cairo_set_source_color(cr, &gtk_widget_get_style(w)->black);
  cairo_set_line_width(cr, 1);
  const double dots[] = {1, 1};
  cairo_set_dash(cr, dots, 2, 0);
  for (int lx : xs) {
    cairo_move_to(cr, lx + 0.5, top);
    cairo_line_to(cr, lx + 0.5, bottom);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  return FALSE;
}

// A right press on a row keeps the selection when the row is part of it and else selects that row alone, as GTK
// lists do; then the program hears of the click (and opens its menu on the rows the user sees selected). Other
// presses go on to the tree view.
gboolean OnListButton(GtkWidget* w, GdkEventButton* ev, gpointer c) {
  GtkTreeView* tv = GTK_TREE_VIEW(w);
  GtkTreePath* path = nullptr;
  if (ev->button != 3 || ev->type == GDK_BUTTON_RELEASE || ev->window != gtk_tree_view_get_bin_window(tv) ||
      !gtk_tree_view_get_path_at_pos(tv, static_cast<gint>(ev->x), static_cast<gint>(ev->y), &path, nullptr,
                                     nullptr, nullptr))
    return OnControlButton(w, ev, c);
  // The list takes the focus first, as on any click (an open cell edit ends there).
  if (!gtk_widget_has_focus(w)) gtk_widget_grab_focus(w);
  if (!gtk_tree_selection_path_is_selected(gtk_tree_view_get_selection(tv), path))
    gtk_tree_view_set_cursor(tv, path, nullptr, FALSE);
  gtk_tree_path_free(path);
  OnControlButton(w, ev, c);
  return TRUE;
}

}  // namespace

namespace detail {

bool NthIter(Control* c, int row, GtkTreeIter* it) {
  return row >= 0 && gtk_tree_model_iter_nth_child(AsTreeModel(c->store), it, nullptr, row);
}

GtkCellRenderer* ColumnTextRenderer(GtkTreeViewColumn* col) {
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  GtkCellRenderer* r = nullptr;
  for (GList* l = cells; l && !r; l = l->next)
    if (GTK_IS_CELL_RENDERER_TEXT(l->data)) r = GTK_CELL_RENDERER(l->data);
  g_list_free(cells);
  return r;
}

bool ShownRows(GtkTreeView* tv, int* first, int* last) {
  GtkTreePath* start = nullptr;
  GtkTreePath* end = nullptr;
  if (!gtk_tree_view_get_model(tv) || !gtk_tree_view_get_visible_range(tv, &start, &end)) return false;
  *first = gtk_tree_path_get_indices(start)[0];
  *last = gtk_tree_path_get_indices(end)[0];
  gtk_tree_path_free(start);
  gtk_tree_path_free(end);
  return *first <= *last;
}

std::string ShownCellText(GtkTreeView* tv, GtkTreeViewColumn* col, GtkCellRenderer* r, int row) {
  GtkTreeModel* model = gtk_tree_view_get_model(tv);
  GtkTreeIter it;
  if (!model || !gtk_tree_model_iter_nth_child(model, &it, nullptr, row)) return "";
  gtk_tree_view_column_cell_set_cell_data(col, model, &it, FALSE, FALSE);
  gchar* text = nullptr;
  g_object_get(r, "text", &text, nullptr);
  std::string s = text ? text : "";
  g_free(text);
  return s;
}

int CellTextWidth(GtkWidget* view, GtkCellRenderer* r, const char* text) {
  if (!text || !*text) return 0;
  gtk_widget_ensure_style(view);
  PangoFontDescription* font = pango_font_description_copy(gtk_widget_get_style(view)->font_desc);
  PangoFontDescription* own = nullptr;
  g_object_get(r, "font-desc", &own, nullptr);
  if (own) {
    pango_font_description_merge(font, own, TRUE);
    pango_font_description_free(own);
  }
  PangoLayout* layout = gtk_widget_create_pango_layout(view, nullptr);
  pango_layout_set_font_description(layout, font);
  gboolean oneLine = FALSE;
  g_object_get(r, "single-paragraph-mode", &oneLine, nullptr);
  pango_layout_set_single_paragraph_mode(layout, oneLine);
  pango_layout_set_text(layout, text, -1);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  pango_font_description_free(font);
  return logical.width;
}

int CellTextRoom(GtkWidget* view, GtkTreeViewColumn* col, GtkCellRenderer* r, int width) {
  int separator = 0, focus = 0, xpad = 0;
  if (GTK_IS_TREE_VIEW(view))
    gtk_widget_style_get(view, "horizontal-separator", &separator, "focus-line-width", &focus, nullptr);
  gtk_cell_renderer_get_padding(r, &xpad, nullptr);
  if (width < 0) width = col ? gtk_tree_view_column_get_width(col) : 0;
  // The tree view keeps the separator and a focus line on each side of a cell, the renderer its padding.
  return width - separator - 2 * focus - 2 * xpad;
}

namespace {

// The label a tooltip last showed and the text it was made from: asked again while the pointer moves over the same
// cell, the tooltip keeps its label and is not laid out anew.
struct TooltipLabel {
  std::string text;
  GtkWidget* label = nullptr;
  ~TooltipLabel() {
    if (label) g_object_unref(label);
  }
};

void FreeTooltipLabel(gpointer p) { delete static_cast<TooltipLabel*>(p); }

GQuark TooltipLabelKey() {
  static const GQuark key = g_quark_from_static_string("ohmix-tooltip-label");
  return key;
}

}  // namespace

void SetTooltipText(GtkWidget* widget, GtkTooltip* tip, const std::string& text) {
  auto* last = static_cast<TooltipLabel*>(g_object_get_qdata(G_OBJECT(tip), TooltipLabelKey()));
  if (last && last->text == text) {
    gtk_tooltip_set_custom(tip, last->label);
    return;
  }
  // More text than any screen shows is not laid out.
  constexpr std::size_t kMostBytes = 16384;
  const bool capped = text.size() > kMostBytes;
  // Every kind of line end starts a new line; no other character does.
  const std::string lines = WithLineEnds(std::string_view(text).substr(0, kMostBytes), "\n");

  // The tooltip's own font, as its window's style gives it to its label.
  GtkSettings* settings = gtk_widget_get_settings(widget);
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, "gtk-tooltip.GtkAlignment.GtkHBox.GtkLabel",
                                              "GtkWindow.GtkAlignment.GtkHBox.GtkLabel", GTK_TYPE_LABEL);
  const PangoFontDescription* font = (style ? style : gtk_widget_get_default_style())->font_desc;
  // The room of the monitor the widget is on, less the tooltip window's frame and a margin. GTK shows a tooltip
  // below the pointer, or above it where it does not fit below, and keeps it on the monitor only sideways: it fits
  // wherever the pointer is when it is no taller than half the monitor, less the pointer's size.
  GdkScreen* screen = gtk_widget_get_screen(widget);
  GdkWindow* window = gtk_widget_get_window(widget);
  GdkRectangle monitor;
  gdk_screen_get_monitor_geometry(screen, window ? gdk_screen_get_monitor_at_window(screen, window) : 0, &monitor);
  constexpr int kFrame = 32;
  const int cursor = static_cast<int>(gdk_display_get_default_cursor_size(gdk_screen_get_display(screen)));
  const int maxWidth = std::max(monitor.width - kFrame, 100);
  const int maxHeight = std::max(monitor.height / 2 - cursor - kFrame, 40);

  GtkWidget* label = gtk_label_new(nullptr);
  gtk_widget_modify_font(label, const_cast<PangoFontDescription*>(font));
  PangoLayout* layout = gtk_widget_create_pango_layout(label, lines.c_str());
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, maxWidth * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // The lines as laid out in the room, each one line of the tooltip; blanks at a line's end are not drawn.
  std::string shown;
  const int count = pango_layout_get_line_count(layout);
  int height = 0;
  bool cut = capped;
  for (int i = 0; i < count; ++i) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, i);
    PangoRectangle logical;
    pango_layout_line_get_pixel_extents(line, nullptr, &logical);
    // Room is kept for a last line that says the text goes on.
    if (height + 2 * logical.height > maxHeight && i + 1 < count) {
      cut = true;
      break;
    }
    height += logical.height;
    std::string_view part(lines.data() + line->start_index, static_cast<std::size_t>(line->length));
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\n')) part.remove_suffix(1);
    if (i) shown += '\n';
    shown += part;
  }
  g_object_unref(layout);
  if (cut) shown += "\n…";
  gtk_label_set_text(GTK_LABEL(label), shown.c_str());
  g_object_ref_sink(label);
  gtk_tooltip_set_custom(tip, label);
  g_object_set_qdata_full(G_OBJECT(tip), TooltipLabelKey(), new TooltipLabel{text, label}, FreeTooltipLabel);
}

bool MarksCut(GtkCellRenderer* r) {
  PangoEllipsizeMode mode = PANGO_ELLIPSIZE_NONE;
  g_object_get(r, "ellipsize", &mode, nullptr);
  return mode != PANGO_ELLIPSIZE_NONE;
}

}  // namespace detail

int ListView(int id, int x, int y, int w, int h, const std::string& title, int width, unsigned flags,
             int columns) {
  if (columns <= 0) columns = kMaxListColumns;
  RowModel* store = NewRowModel(columns);
  GtkWidget* tv = gtk_tree_view_new_with_model(AsTreeModel(store));
  GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(sw), tv);
  // Every column has a fixed width, so rows need not be measured one by one: long lists stay fast.
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(tv), TRUE);
  if (flags & kListGridLines) {
    gtk_tree_view_set_grid_lines(GTK_TREE_VIEW(tv), GTK_TREE_VIEW_GRID_LINES_HORIZONTAL);
    g_signal_connect_after(tv, "expose-event", G_CALLBACK(DrawColumnLines), nullptr);
  }
  if (flags & kListNoHeaders) gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tv), FALSE);
  if (flags & kListMultiSelect)
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(tv)), GTK_SELECTION_MULTIPLE);
  Control* c = Place(id, Kind::ListView, sw, tv, x, y, w, h);
  if (!c) {
    g_object_unref(store);
    return -1;
  }
  c->store = store;
  c->modelColumns = columns;
  AddViewColumn(c, 0, title, width);
  g_signal_connect(tv, "size-allocate", G_CALLBACK(FitLastColumn), P(c->number));
  gtk_widget_set_has_tooltip(tv, TRUE);
  g_signal_connect(tv, "query-tooltip", G_CALLBACK(OnCellTooltip), P(c->number));
  g_signal_connect(tv, "button-press-event", G_CALLBACK(OnListButton), P(c->number));
  g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(tv)), "changed", G_CALLBACK(OnChanged),
                   P(c->number));
  ConnectFocus(tv, c->number);
  return c->number;
}

void AddColumn(int c, int column, const std::string& title, int width) {
  if (Control* ctl = Find(c); ctl && ctl->kind == Kind::ListView) AddViewColumn(ctl, column, title, width);
}

void RemoveColumn(int c, int column) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  const int model = ModelColumn(ctl, column);
  if (model < 0) return;
  GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(ctl->main), column);
  if (col) gtk_tree_view_remove_column(GTK_TREE_VIEW(ctl->main), col);
  ctl->columnMap.erase(ctl->columnMap.begin() + column);
  // The freed model column may be reused: clear what it held.
  ClearColumn(ctl->store, model);
}

int CountColumns(int c) {
  Control* ctl = Find(c);
  return ctl && ctl->kind == Kind::ListView ? static_cast<int>(ctl->columnMap.size()) : 0;
}

int AddItem(int c, int position, const std::string& cells) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return -1;
  Silent s;
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < ctl->columnMap.size()) {
    const size_t nl = cells.find('\n', start);
    parts.push_back(cells.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const std::vector<int> columns(ctl->columnMap.begin(), ctl->columnMap.begin() + static_cast<std::ptrdiff_t>(parts.size()));
  return InsertRow(ctl->store, position, columns, parts);
}

void RemoveItem(int c, int row) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  Silent s;
  RemoveRow(ctl->store, row);
}

void ClearItems(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  Silent s;
  ReplaceStore(ctl);
}

int CountItems(int c) {
  Control* ctl = Find(c);
  return ctl && ctl->kind == Kind::ListView ? RowCount(ctl->store) : 0;
}

std::string GetItemText(int c, int row, int column) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return "";
  return std::string(CellText(ctl->store, row, ModelColumn(ctl, column)));
}

void SetItemText(int c, int row, int column, const std::string& text) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  const int model = ModelColumn(ctl, column);
  if (model < 0) return;
  Silent s;
  SetCell(ctl->store, row, model, text);
}

void FitColumnTexts(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  g_object_set_qdata(G_OBJECT(ctl->main), FitsTextsKey(), GINT_TO_POINTER(1));
  FitTexts(ctl);
}

void BeginUpdate(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  if (ctl->detached++ == 0) {
    Silent s;
    gtk_tree_view_set_model(GTK_TREE_VIEW(ctl->main), nullptr);
  }
}

void EndUpdate(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView || ctl->detached == 0) return;
  if (--ctl->detached == 0) {
    Silent s;
    gtk_tree_view_set_model(GTK_TREE_VIEW(ctl->main), AsTreeModel(ctl->store));
  }
}

}  // namespace gui

// ---- Whole columns ----------------------------------------------------------------------------------------------

namespace gui {

using namespace detail;

namespace {

Control* ListOf(int c) {
  Control* ctl = Find(c);
  return ctl && ctl->kind == Kind::ListView ? ctl : nullptr;
}

// The view detached from its store for one pass; inside a BeginUpdate it stays detached until EndUpdate.
class DetachedPass {
 public:
  explicit DetachedPass(int c) : c_(c) { BeginUpdate(c_); }
  ~DetachedPass() { EndUpdate(c_); }
  DetachedPass(const DetachedPass&) = delete;
  DetachedPass& operator=(const DetachedPass&) = delete;

 private:
  int c_;
  Silent silent_;
};

template <class Text>
void AppendColumn0(int c, std::span<const Text> texts) {
  Control* ctl = ListOf(c);
  if (!ctl || ctl->columnMap.empty() || texts.empty()) return;
  DetachedPass pass(c);
  std::vector<std::string>& target = *BeginAppend(ctl->store, {ctl->columnMap[0]}, texts.size())[0];
  for (const Text& t : texts) target.emplace_back(t);
  FinishAppend(ctl->store, texts.size());
}

}  // namespace

void ForEachColumnText(int c, int column, const std::function<void(std::string_view)>& each) {
  Control* ctl = ListOf(c);
  const int model = ctl ? ModelColumn(ctl, column) : -1;
  if (model >= 0) ForEachCell(ctl->store, model, each);
}

const std::vector<std::string>& ColumnTexts(int c, int column) {
  static const std::vector<std::string> kNone;
  Control* ctl = ListOf(c);
  const int model = ctl ? ModelColumn(ctl, column) : -1;
  return model >= 0 ? ColumnCells(ctl->store, model) : kNone;
}

std::vector<std::string> GetColumnTexts(int c, int column) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(CountItems(c)));
  ForEachColumnText(c, column, [&](std::string_view s) { texts.emplace_back(s); });
  return texts;
}

void SetColumnTexts(int c, int column, std::vector<std::string> texts) {
  Control* ctl = ListOf(c);
  const int model = ctl ? ModelColumn(ctl, column) : -1;
  if (model < 0 || texts.empty()) return;
  SetColumn(ctl->store, model, std::move(texts));
  // The rows keep their places and heights: a shown list is only drawn again.
  if (ctl->detached == 0) gtk_widget_queue_draw(ctl->main);
}

void AddItems(int c, std::span<const std::string> texts) { AppendColumn0(c, texts); }
void AddItems(int c, std::span<const std::string_view> texts) { AppendColumn0(c, texts); }
void AddItems(int c, std::vector<std::string>&& texts) {
  Control* ctl = ListOf(c);
  if (!ctl || ctl->columnMap.empty() || texts.empty()) return;
  DetachedPass pass(c);
  AppendColumn(ctl->store, ctl->columnMap[0], std::move(texts));
}

void AddRows(int c, std::span<const std::vector<std::string>> rows) {
  Control* ctl = ListOf(c);
  if (!ctl || ctl->columnMap.empty() || rows.empty()) return;
  DetachedPass pass(c);
  const std::vector<std::vector<std::string>*> targets = BeginAppend(ctl->store, ctl->columnMap, rows.size());
  for (std::size_t k = 0; k < targets.size(); ++k)
    for (const std::vector<std::string>& row : rows) {
      if (!targets[k]) break;
      if (k < row.size()) targets[k]->push_back(row[k]);
      else targets[k]->emplace_back();
    }
  FinishAppend(ctl->store, rows.size());
}

void ReserveItems(int c, int rows) {
  if (Control* ctl = ListOf(c); ctl && rows > 0) ReserveRows(ctl->store, ctl->columnMap, static_cast<std::size_t>(rows));
}

void KeepItems(int c, const std::vector<bool>& keep) {
  Control* ctl = ListOf(c);
  if (!ctl) return;
  DetachedPass pass(c);
  KeepRows(ctl->store, keep);
}

}  // namespace gui
