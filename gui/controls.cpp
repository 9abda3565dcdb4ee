// Creating controls, control lists, and the text, state, colour and font of any control.
#include "gui_internal.h"

namespace gui {

using namespace detail;

namespace {

// Runs on the adjustment's "changed" signal, because GTK's viewport sets its own step again
// whenever it is laid out. Setting the step emits "changed" once more; the comparison ends that
// second call at once, and without it the handler would keep calling itself.
void OnScrollStep(GtkAdjustment* adj, gpointer step) {
  const double s = GPOINTER_TO_INT(step);
  if (gtk_adjustment_get_step_increment(adj) != s) gtk_adjustment_set_step_increment(adj, s);
}

// The boxes of labels are sized for the program's layout; at a larger desktop font a text that would be cut off
// is drawn smaller until it fits. The fitting starts from the label's first font, so a shorter text grows again.
void FitLabel(Control* c) {
  if (!c || c->kind != Kind::Label) return;
  GtkWidget* l = c->main;
  gtk_widget_ensure_style(l);
  // The font is recorded at the first fitting, before any shrinking, and SetControlFont replaces
  // it later. Taking the current font each time instead would shrink an already shrunk text
  // further.
  if (c->labelFont.empty()) {
    gchar* f = pango_font_description_to_string(gtk_widget_get_style(l)->font_desc);
    c->labelFont = f;
    g_free(f);
  }
  PangoFontDescription* base = pango_font_description_from_string(c->labelFont.c_str());
  FitLabelText(l, c->w, c->h, 7, base);
  pango_font_description_free(base);
}

// The widget inside a sunken frame; returns the frame.
GtkWidget* Sunken(GtkWidget* inner) {
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(frame), inner);
  return frame;
}

// Width a combo box's frame, arrow and cell padding take from the width the program gives it.
constexpr int kComboChrome = 31;

// Width in pixels at the combo's own font, not at the reduced size its renderer may have.
// FitComboItems relies on this, as it scales the width from the base size.
int ItemTextWidth(Control* c, const std::string& text) {
  PangoLayout* layout = gtk_widget_create_pango_layout(c->main, text.c_str());
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return w;
}

// Null for a combo with an entry, or when the first cell is no text renderer; callers then leave
// the font alone. The renderer belongs to the combo and isn't to be freed, only the list of cells
// is.
GtkCellRenderer* ComboTextRenderer(Control* c) {
  if (GTK_IS_COMBO_BOX_ENTRY(c->main)) return nullptr;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(c->main));
  GtkCellRenderer* r = cells && GTK_IS_CELL_RENDERER_TEXT(cells->data) ? GTK_CELL_RENDERER(cells->data) : nullptr;
  g_list_free(cells);
  return r;
}

// The combo's button shows an item too wide for it ending in "…"; its popup shows every item whole.
// The layout is also the combo's own column when it looks for the next item to step to (mouse wheel, keys).
void MarkCutInButton(GtkCellLayout* layout, GtkCellRenderer* r, GtkTreeModel*, GtkTreeIter*, gpointer combo) {
  const bool button = static_cast<gpointer>(layout) == static_cast<gpointer>(gtk_bin_get_child(GTK_BIN(combo)));
  g_object_set(r, "ellipsize", button ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE, nullptr);
}

// The shown item, when the button cuts it, as the combo's tooltip.
gboolean OnComboTooltip(GtkWidget* combo, gint, gint, gboolean, GtkTooltip* tip, gpointer) {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(combo));
  gchar* text = gtk_combo_box_get_active_text(GTK_COMBO_BOX(combo));
  GList* cells = view && GTK_IS_CELL_VIEW(view) ? gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(view)) : nullptr;
  GtkCellRenderer* r = cells && GTK_IS_CELL_RENDERER_TEXT(cells->data) ? GTK_CELL_RENDERER(cells->data) : nullptr;
  g_list_free(cells);
  bool shown = false;
  if (r && text) {
    int xpad = 0;
    gtk_cell_renderer_get_padding(r, &xpad, nullptr);
    GtkAllocation a;
    gtk_widget_get_allocation(view, &a);
    // The padding is taken off on both sides. With a view 100 pixels wide and xpad 2, 96 pixels
    // remain: a text of 96 gets no tooltip, one of 97 does.
    if (CellTextWidth(view, r, text) > a.width - 2 * xpad) {
      SetTooltipText(combo, tip, text);
      shown = true;
    }
  }
  g_free(text);
  return shown;
}

// GTK looks for the widget under the pointer among a container's children in the order they were placed and takes
// the first that holds the point, so a frame placed before the combo boxes on it hides them, and a combo box has no
// window of its own to receive the pointer. The fixed a combo box is placed in asks the topmost of its children under
// the pointer, when that is a combo box.
gboolean OnFixedTooltip(GtkWidget* fixed, gint x, gint y, gboolean keyboard, GtkTooltip* tip, gpointer) {
  if (keyboard) return FALSE;
  GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
  gboolean shown = FALSE;
  // Children placed later lie on top, so the search goes from the end of the list.
  for (GList* l = g_list_last(children); l; l = l->prev) {
    GtkWidget* child = GTK_WIDGET(l->data);
    GtkAllocation a;
    gtk_widget_get_allocation(child, &a);
    int cx = 0, cy = 0;
    // The point is turned into coordinates of the child; one on its right or lower edge (cx equal
    // to the width) is already outside. Children that aren't drawn, such as hidden ones, are
    // passed over.
    if (!gtk_widget_is_drawable(child) || !gtk_widget_translate_coordinates(fixed, child, x, y, &cx, &cy) ||
        cx < 0 || cy < 0 || cx >= a.width || cy >= a.height)
      continue;
    if (GTK_IS_COMBO_BOX(child) && gtk_widget_get_has_tooltip(child)) {
      g_signal_emit_by_name(child, "query-tooltip", cx, cy, FALSE, tip, &shown);
      // The tip's area is relative to the fixed: a combo allocated at x 130 in a fixed at x 20
      // gives 110.
      GtkAllocation f;
      gtk_widget_get_allocation(fixed, &f);
      // The tooltip is asked for again once the pointer leaves the box.
      GdkRectangle area{a.x - f.x, a.y - f.y, a.width, a.height};
      if (shown) gtk_tooltip_set_tip_area(tip, &area);
    }
    // The search ends at the topmost child under the pointer even when it is no combo box, so a
    // combo covered by something else shows no tooltip.
    break;
  }
  g_list_free(children);
  return shown;
}

// Items drawn at the combo's own font again (after its items were removed).
void ResetComboFit(Control* c) {
  // Back to 0, so that FitComboItems takes the next item as the widest however narrow it is;
  // otherwise its first test would return early.
  c->comboWidest = 0;
  if (GtkCellRenderer* r = ComboTextRenderer(c)) g_object_set(r, "size-set", FALSE, nullptr);
}

// A combo box keeps the width the program gives it; when its widest item would be cut off there, the items are
// drawn in steps of half a point smaller until it fits (down to 7 points). Where not even that makes it whole, the
// items stay at the box's font and the long one ends in "…". Combos with an entry show the entry.
void FitComboItems(Control* c, int widest) {
  // Between two resets the recorded width only grows: an item no wider than the widest so far
  // can't change the result, so it costs one comparison.
  if (widest <= c->comboWidest) return;
  c->comboWidest = widest;
  const int room = c->w - kComboChrome;
  GtkCellRenderer* r = ComboTextRenderer(c);
  if (!r || room < 10 || widest <= room) return;
  gtk_widget_ensure_style(c->main);
  const PangoFontDescription* font = gtk_widget_get_style(c->main)->font_desc;
  const int base = pango_font_description_get_size(font);
  int size = base;
  // Assumes that text width grows in proportion to font size, and multiplies crosswise to avoid
  // rounding. With base 10 points, room 119 (a combo 150 wide) and widest 140, 9.5 and 9 points
  // fail, and 8.5 fits exactly, as 140 x 8.5 = 119 x 10.
  const auto fits = [&] { return static_cast<long>(widest) * size <= static_cast<long>(room) * base; };
  while (size > 7 * PANGO_SCALE && !fits()) size -= PANGO_SCALE / 2;
  // Sizes are in Pango units, 1024 to the point; setting "size" also turns on "size-set". If 200
  // pixels had to go into 119, 7 points would still need 140, so "size-set" is cleared, which also
  // undoes a reduction made for an earlier item.
  if (fits()) g_object_set(r, "size", size, nullptr);
  else g_object_set(r, "size-set", FALSE, nullptr);
}

}  // namespace

// FitLabel passes the recorded font as base; with a null base the fitting starts from the font the
// label has now, so a repeated call starts from the last result. The copy in desc is owned here,
// while current belongs to the label's style and mustn't be freed.
void FitLabelText(GtkWidget* label, int width, int height, int minimumPoints, const PangoFontDescription* base) {
  if (!label || !GTK_IS_LABEL(label)) return;
  gtk_widget_ensure_style(label);
  const PangoFontDescription* current = gtk_widget_get_style(label)->font_desc;
  PangoFontDescription* desc = pango_font_description_copy(base ? base : current);
  pango_font_description_set_size(desc, FittedSize(GTK_LABEL(label), desc, width, height, minimumPoints));
  // Changing the font lays the label out anew: only for a font other than the one it has.
  if (!pango_font_description_equal(desc, current)) gtk_widget_modify_font(label, desc);
  pango_font_description_free(desc);
}

// Handlers are given the control's number, not its address. Place must come first, as the number
// is known only then; when it yields null, nothing is connected and the result is -1.
int Button(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  GtkWidget* b = (flags & kToggle) ? gtk_toggle_button_new_with_label(text.c_str())
                                   : gtk_button_new_with_label(text.c_str());
  Control* c = Place(id, (flags & kToggle) ? Kind::ToggleButton : Kind::Button, b, b, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(b, "clicked", G_CALLBACK(OnClicked), P(c->number));
  return c->number;
}

int ToggleButton(int id, int x, int y, int w, int h, const std::string& text) {
  return Button(id, x, y, w, h, text, kToggle);
}

int TextField(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  GtkWidget* e = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(e), text.c_str());
  if (flags & kReadOnly) gtk_editable_set_editable(GTK_EDITABLE(e), FALSE);
  if (flags & kAlignRight) gtk_entry_set_alignment(GTK_ENTRY(e), 1.0f);
  if (flags & kAlignCenter) gtk_entry_set_alignment(GTK_ENTRY(e), 0.5f);
  if (flags & kPassword) gtk_entry_set_visibility(GTK_ENTRY(e), FALSE);
  Control* c = Place(id, Kind::TextField, e, e, x, y, w, h);
  if (!c) return -1;
  // Connected after the initial text is set, so creating the field doesn't report a change.
  g_signal_connect(e, "changed", G_CALLBACK(OnChanged), P(c->number));
  ConnectFocus(e, c->number);
  return c->number;
}

int Label(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  GtkWidget* l = gtk_label_new(text.c_str());
  float xa = 0.0f;
  if (flags & kAlignRight) xa = 1.0f;
  if (flags & kAlignCenter) xa = 0.5f;
  // The first number moves the whole text block across the box, the second keeps it at the top.
  // Justify, set below, only aligns the lines within the block, so wrapped text needs both.
  gtk_misc_set_alignment(GTK_MISC(l), xa, 0.0f);
  if (flags & kAlignRight) gtk_label_set_justify(GTK_LABEL(l), GTK_JUSTIFY_RIGHT);
  if (flags & kAlignCenter) gtk_label_set_justify(GTK_LABEL(l), GTK_JUSTIFY_CENTER);
  if (flags & kLabelWrap) {
    gtk_label_set_line_wrap(GTK_LABEL(l), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(l), PANGO_WRAP_WORD);
  }
  Control* c = Place(id, Kind::Label, l, l, x, y, w, h);
  // The result of Place isn't checked here, because FitLabel returns at once for a null control.
  FitLabel(c);
  return Number(c);
}

int CheckBox(int id, int x, int y, int w, int h, const std::string& text) {
  GtkWidget* b = gtk_check_button_new_with_label(text.c_str());
  Control* c = Place(id, Kind::CheckBox, b, b, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(b, "clicked", G_CALLBACK(OnClicked), P(c->number));
  return c->number;
}

// Option buttons created one after another in the same control list form one group. A different
// fixed starts a new group, and so does CloseControlList by clearing the group, even if the next
// button lands in the same fixed.
int OptionButton(int id, int x, int y, int w, int h, const std::string& text) {
  GtkWidget* parent = g_lists.empty() ? nullptr : g_lists.back().fixed;
  if (parent != g_radioParent) g_radioGroup = nullptr;
  GtkWidget* b = gtk_radio_button_new_with_label(g_radioGroup, text.c_str());
  Control* c = Place(id, Kind::Option, b, b, x, y, w, h);
  if (!c) return -1;
  // Read again after each button: GTK puts the new button at the head of the group's list, so the
  // old pointer no longer is its start.
  g_radioGroup = gtk_radio_button_get_group(GTK_RADIO_BUTTON(b));
  g_radioParent = parent;
  g_signal_connect(b, "toggled", G_CALLBACK(OnOptionToggled), P(c->number));
  return c->number;
}

int Frame(int id, int x, int y, int w, int h, const std::string& text) {
  // An empty title becomes null, so that GTK makes no title label. SetText does the same.
  GtkWidget* f = gtk_frame_new(text.empty() ? nullptr : text.c_str());
  return Number(Place(id, Kind::Frame, f, f, x, y, w, h));
}

int ComboBox(int id, int x, int y, int w, int h, unsigned flags) {
  GtkWidget* cb = (flags & kComboEditable) ? gtk_combo_box_entry_new_text() : gtk_combo_box_new_text();
  Control* c = Place(id, Kind::Combo, cb, cb, x, y, w, h);
  if (c && !(flags & kComboEditable)) {
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(cb));
    if (cells && GTK_IS_CELL_RENDERER_TEXT(cells->data)) {
      g_object_set(cells->data, "single-paragraph-mode", TRUE, nullptr);
      // The combo is passed as data, which lets MarkCutInButton find out whether it is drawing for
      // the button or the popup.
      gtk_cell_layout_set_cell_data_func(GTK_CELL_LAYOUT(cb), GTK_CELL_RENDERER(cells->data), MarkCutInButton, cb,
                                         nullptr);
    }
    g_list_free(cells);
    gtk_widget_set_has_tooltip(cb, TRUE);
    g_signal_connect(cb, "query-tooltip", G_CALLBACK(OnComboTooltip), nullptr);
    // Marks a fixed that already has the handler. Without the mark, ten combos on one fixed would
    // connect OnFixedTooltip ten times.
    static const GQuark kAsks = g_quark_from_static_string("ohmix-asks-combo-tooltips");
    if (!g_object_get_qdata(G_OBJECT(c->parentFixed), kAsks)) {
      g_object_set_qdata(G_OBJECT(c->parentFixed), kAsks, GINT_TO_POINTER(1));
      gtk_widget_set_has_tooltip(c->parentFixed, TRUE);
      g_signal_connect(c->parentFixed, "query-tooltip", G_CALLBACK(OnFixedTooltip), nullptr);
    }
  }
  if (!c) return -1;
  g_signal_connect(cb, "changed", G_CALLBACK(OnChanged), P(c->number));
  return c->number;
}

int ImageControl(int id, int x, int y, int w, int h, int image, unsigned flags) {
  // A GtkImage has no window of its own and gets no button presses; the event box supplies one.
  // The box is also the main widget, while outer is the frame when a border is wanted.
  GtkWidget* box = gtk_event_box_new();
  GtkWidget* img = gtk_image_new();
  gtk_container_add(GTK_CONTAINER(box), img);
  GtkWidget* outer = (flags & kImageBorder) ? Sunken(box) : box;
  Control* c = Place(id, Kind::Image, outer, box, x, y, w, h);
  if (!c) return -1;
  c->inner = img;
  gtk_widget_add_events(box, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(box, "button-press-event", G_CALLBACK(OnImageButton), P(c->number));
  if (image >= 0) SetImage(c->number, image);
  return c->number;
}

int ImageButton(int id, int x, int y, int w, int h, int image, unsigned flags) {
  GtkWidget* b = (flags & kToggle) ? gtk_toggle_button_new() : gtk_button_new();
  GtkWidget* img = gtk_image_new();
  gtk_container_add(GTK_CONTAINER(b), img);
  Control* c = Place(id, Kind::ImageButton, b, b, x, y, w, h);
  if (!c) return -1;
  c->inner = img;
  g_signal_connect(b, "clicked", G_CALLBACK(OnClicked), P(c->number));
  if (flags & kToggle) g_signal_connect(b, "toggled", G_CALLBACK(OnToggledImage), P(c->number));
  if (image >= 0) SetImage(c->number, image);
  return c->number;
}

// GTK emits "clicked" for the left mouse button only, so right presses need a handler of their
// own. Each call connects another one, so call this once per control.
void ReportRightClicks(int c) {
  Control* ctl = Find(c);
  if (!ctl || !(ctl->kind == Kind::Button || ctl->kind == Kind::ToggleButton || ctl->kind == Kind::ImageButton))
    return;
  g_signal_connect(ctl->main, "button-press-event", G_CALLBACK(OnButtonRightPress), P(c));
}

// Opens a control list on the new fixed, to be ended by one CloseControlList. On failure no list
// is opened, and a CloseControlList would then close the enclosing one.
int Container(int id, int x, int y, int w, int h, unsigned flags) {
  GtkWidget* fixed = gtk_fixed_new();
  GtkWidget* outer = (flags & kContainerBorder) ? Sunken(fixed) : fixed;
  Control* c = Place(id, Kind::Container, outer, fixed, x, y, w, h);
  if (!c) return -1;
  c->inner = fixed;
  g_lists.push_back(ListLevel{c->window, fixed, c->number});
  return c->number;
}

int ScrollArea(int id, int x, int y, int w, int h, int innerW, int innerH, int step) {
  GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), GTK_SHADOW_IN);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, innerW, innerH);
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(sw), fixed);
  Control* c = Place(id, Kind::ScrollArea, sw, sw, x, y, w, h);
  if (!c) return -1;
  c->inner = fixed;
  c->innerW = innerW;
  c->innerH = innerH;
  if (step > 0) {
    // Both directions get the same step. The direct call sets it now, the connected handler keeps
    // it when GTK changes the adjustment later; a step of 0 or less leaves GTK's own.
    GtkAdjustment* adjs[2] = {gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(sw)),
                              gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(sw))};
    for (GtkAdjustment* a : adjs) {
      g_signal_connect(a, "changed", G_CALLBACK(OnScrollStep), P(step));
      OnScrollStep(a, P(step));
    }
  }
  g_lists.push_back(ListLevel{c->window, fixed, c->number});
  return c->number;
}

int TrackBar(int id, int x, int y, int w, int h, int minimum, int maximum) {
  // GTK needs a range with a maximum above its minimum: 5 to 5, or 5 to 3, becomes 5 to 6.
  GtkWidget* s = gtk_hscale_new_with_range(minimum, maximum > minimum ? maximum : minimum + 1, 1);
  gtk_scale_set_draw_value(GTK_SCALE(s), FALSE);
  Control* c = Place(id, Kind::TrackBar, s, s, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(s, "value-changed", G_CALLBACK(OnChanged), P(c->number));
  return c->number;
}

int TabPanel(int id, int x, int y, int w, int h) {
  GtkWidget* nb = gtk_notebook_new();
  Control* c = Place(id, Kind::TabPanel, nb, nb, x, y, w, h);
  if (!c) return -1;
  g_signal_connect(nb, "switch-page", G_CALLBACK(OnSwitchPage), P(c->number));
  return c->number;
}

void AddTab(int panel, const std::string& title) {
  Control* c = Find(panel);
  if (!c || c->kind != Kind::TabPanel) return;
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_show(fixed);
  {
    // The first page added becomes the current one, and GTK emits "switch-page" for it; Silent is
    // held for the appending only.
    Silent s;
    gtk_notebook_append_page(GTK_NOTEBOOK(c->main), fixed, gtk_label_new(title.c_str()));
  }
  // Appending to both keeps the index in pages equal to GTK's page number; GetText and
  // OpenControlList depend on that.
  c->pages.push_back(fixed);
  g_lists.push_back(ListLevel{c->window, fixed, panel});
}

// Opens the list of an existing container, scroll area or tab again, to add more controls. The tab
// counts from 0 and matters for tab panels only. For an unknown control, another kind or a tab out
// of range nothing is pushed, so a CloseControlList after it would close a different list.
void OpenControlList(int control, int tab) {
  Control* c = Find(control);
  if (!c) return;
  if (c->kind == Kind::TabPanel) {
    if (tab >= 0 && tab < static_cast<int>(c->pages.size())) g_lists.push_back(ListLevel{c->window, c->pages[tab], control});
  } else if (c->inner && (c->kind == Kind::Container || c->kind == Kind::ScrollArea)) {
    g_lists.push_back(ListLevel{c->window, c->inner, control});
  }
}

void CloseControlList() {
  // The lowest level is kept however often this is called.
  if (g_lists.size() > 1) g_lists.pop_back();
  g_radioGroup = nullptr;
  g_radioParent = nullptr;
}

void DisableControl(int c, bool disabled) {
  if (Control* ctl = Find(c)) gtk_widget_set_sensitive(ctl->outer, !disabled);
}

// Gives the control's own setting, as IsHidden does: a control inside a disabled or hidden
// container still counts as enabled and visible.
bool IsDisabled(int c) {
  Control* ctl = Find(c);
  return ctl && !gtk_widget_get_sensitive(ctl->outer);
}

void HideControl(int c, bool hidden) {
  if (Control* ctl = Find(c)) {
    if (hidden) gtk_widget_hide(ctl->outer);
    else gtk_widget_show(ctl->outer);
  }
}

bool IsHidden(int c) {
  Control* ctl = Find(c);
  return ctl && !gtk_widget_get_visible(ctl->outer);
}

// A negative value keeps what was there: with -1, -1, 200, -1 only the width changes. The stored
// values are updated first and then applied together, because GTK's calls take both coordinates
// and both sizes.
void ResizeControl(int c, int x, int y, int w, int h) {
  Control* ctl = Find(c);
  if (!ctl) return;
  if (x >= 0) ctl->x = x;
  if (y >= 0) ctl->y = y;
  if (w >= 0) ctl->w = w;
  if (h >= 0) ctl->h = h;
  gtk_fixed_move(GTK_FIXED(ctl->parentFixed), ctl->outer, ctl->x, ctl->y);
  gtk_widget_set_size_request(ctl->outer, ctl->w, ctl->h);
}

int ControlX(int c) { Control* ctl = Find(c); return ctl ? ctl->x : 0; }
int ControlY(int c) { Control* ctl = Find(c); return ctl ? ctl->y : 0; }
int ControlWidth(int c) { Control* ctl = Find(c); return ctl ? ctl->w : 0; }
int ControlHeight(int c) { Control* ctl = Find(c); return ctl ? ctl->h : 0; }

void SetActiveControl(int c) {
  if (Control* ctl = Find(c)) {
    Silent s;
    gtk_widget_grab_focus(ctl->main);
  }
}

int GetActiveControl() {
  // A window has a focus widget even while it is inactive, so the result doesn't show that its
  // window is the active one.
  for (auto& [n, w] : g_windows) {
    GtkWidget* f = gtk_window_get_focus(GTK_WINDOW(w.window));
    if (!f) continue;
    for (auto& [cn, c] : g_controls)
      if (c.window == n && (c.main == f || c.outer == f)) return cn;
  }
  return -1;
}

void SetToolTip(int c, const std::string& text) {
  if (Control* ctl = Find(c)) gtk_widget_set_tooltip_text(ctl->outer == ctl->main ? ctl->main : ctl->outer, text.c_str());
}

std::string GetText(int c) {
  Control* ctl = Find(c);
  if (!ctl) return "";
  const char* t = nullptr;
  switch (ctl->kind) {
    case Kind::TextField: t = gtk_entry_get_text(GTK_ENTRY(ctl->main)); break;
    case Kind::Label: t = gtk_label_get_text(GTK_LABEL(ctl->main)); break;
    case Kind::Button: case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      t = gtk_button_get_label(GTK_BUTTON(ctl->main)); break;
    case Kind::Frame: t = gtk_frame_get_label(GTK_FRAME(ctl->main)); break;
    case Kind::Combo: {
      if (GTK_IS_COMBO_BOX_ENTRY(ctl->main)) {
        t = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(ctl->main))));
        break;
      }
      // Unlike the texts above, which the widgets own, this string is a new one that must be
      // freed, hence the separate return; it is null with no item chosen.
      gchar* s = gtk_combo_box_get_active_text(GTK_COMBO_BOX(ctl->main));
      std::string r = s ? s : "";
      g_free(s);
      return r;
    }
    case Kind::TabPanel: {
      const int page = gtk_notebook_get_current_page(GTK_NOTEBOOK(ctl->main));
      if (page >= 0) t = gtk_notebook_get_tab_label_text(GTK_NOTEBOOK(ctl->main), ctl->pages[page]);
      break;
    }
    default: break;
  }
  return t ? t : "";
}

void SetText(int c, const std::string& text) {
  Control* ctl = Find(c);
  if (!ctl) return;
  // GTK emits "changed" for text set by code too, so Silent is held for the whole function.
  Silent s;
  switch (ctl->kind) {
    case Kind::TextField:
      gtk_entry_set_text(GTK_ENTRY(ctl->main), text.c_str());
      FitWrittenFieldText(ctl, text);
      break;
    case Kind::Label:
      gtk_label_set_text(GTK_LABEL(ctl->main), text.c_str());
      FitLabel(ctl);
      break;
    case Kind::Button: case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      // GTK makes a new caption label: it takes the caption's font and fitting again.
      gtk_button_set_label(GTK_BUTTON(ctl->main), text.c_str());
      RefitCaption(ctl);
      break;
    case Kind::Frame: gtk_frame_set_label(GTK_FRAME(ctl->main), text.empty() ? nullptr : text.c_str()); break;
    case Kind::Combo:
      if (GTK_IS_COMBO_BOX_ENTRY(ctl->main))
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(ctl->main))), text.c_str());
      break;
    default: break;
  }
}

// What the number means depends on the kind: 0 or 1 for toggles, an index for combos, tabs and
// lists (-1 for none), the position for a track bar, the stored data for the rest.
int GetState(int c) {
  Control* ctl = Find(c);
  if (!ctl) return 0;
  switch (ctl->kind) {
    case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(ctl->main)) ? 1 : 0;
    case Kind::ImageButton:
      return GTK_IS_TOGGLE_BUTTON(ctl->main) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(ctl->main)) ? 1 : 0;
    case Kind::Combo: return gtk_combo_box_get_active(GTK_COMBO_BOX(ctl->main));
    case Kind::TabPanel: return gtk_notebook_get_current_page(GTK_NOTEBOOK(ctl->main));
    case Kind::TrackBar: return static_cast<int>(gtk_range_get_value(GTK_RANGE(ctl->main)));
    case Kind::ListView: {
      GtkTreeSelection* sel = gtk_tree_view_get_selection(GTK_TREE_VIEW(ctl->main));
      GtkTreeModel* model = nullptr;
      // The list and each path in it belong to the caller, so both are freed. With several rows
      // selected the topmost counts.
      GList* rows = gtk_tree_selection_get_selected_rows(sel, &model);
      int row = -1;
      if (rows) row = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(rows->data))[0];
      for (GList* l = rows; l; l = l->next) gtk_tree_path_free(static_cast<GtkTreePath*>(l->data));
      g_list_free(rows);
      return row;
    }
    default: return static_cast<int>(ctl->data);
  }
}

void SetState(int c, int value) {
  Control* ctl = Find(c);
  if (!ctl) return;
  Silent s;
  switch (ctl->kind) {
    case Kind::ToggleButton: case Kind::CheckBox: case Kind::Option:
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(ctl->main), value != 0); break;
    case Kind::ImageButton:
      if (GTK_IS_TOGGLE_BUTTON(ctl->main)) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(ctl->main), value != 0);
      break;
    case Kind::Combo: gtk_combo_box_set_active(GTK_COMBO_BOX(ctl->main), value); break;
    case Kind::TabPanel: gtk_notebook_set_current_page(GTK_NOTEBOOK(ctl->main), value); break;
    case Kind::TrackBar: gtk_range_set_value(GTK_RANGE(ctl->main), value); break;
    case Kind::ListView: {
      GtkTreeSelection* sel = gtk_tree_view_get_selection(GTK_TREE_VIEW(ctl->main));
      GtkTreeIter it;
      // A value of -1, or a row that doesn't exist, clears the selection. The old selection is
      // dropped first, so a list that allows several rows ends up with this one alone.
      if (value >= 0 && NthIter(ctl, value, &it)) {
        gtk_tree_selection_unselect_all(sel);
        gtk_tree_selection_select_iter(sel, &it);
      } else {
        gtk_tree_selection_unselect_all(sel);
      }
      break;
    }
    // The same field as SetData: for a label or text field, state and data overwrite each other.
    default: ctl->data = value; break;
  }
}

long GetData(int c) {
  Control* ctl = Find(c);
  return ctl ? ctl->data : 0;
}

void SetData(int c, long value) {
  if (Control* ctl = Find(c)) ctl->data = value;
}

void SetControlColor(int c, ColorKind kind, uint32_t rgb) {
  Control* ctl = Find(c);
  if (!ctl) return;
  GdkColor col = ToGdk(rgb);
  // Text fields and lists paint with GTK's base and text colours, other widgets with bg and fg.
  // Any kind but kColorBack sets the text colour, and only the normal state changes, not that of a
  // disabled or pressed control.
  if (ctl->kind == Kind::TextField || ctl->kind == Kind::ListView) {
    if (kind == kColorBack) gtk_widget_modify_base(ctl->main, GTK_STATE_NORMAL, &col);
    else gtk_widget_modify_text(ctl->main, GTK_STATE_NORMAL, &col);
  } else {
    if (kind == kColorBack) gtk_widget_modify_bg(ctl->main, GTK_STATE_NORMAL, &col);
    else gtk_widget_modify_fg(ctl->main, GTK_STATE_NORMAL, &col);
  }
}

void SetControlFont(int c, int font) {
  Control* ctl = Find(c);
  PangoFontDescription* f = FontDescription(font);
  if (!ctl || !f) return;
  if (ctl->kind == Kind::Label) {
    gchar* name = pango_font_description_to_string(f);
    // The new font becomes the starting point of later fittings; otherwise SetText would bring the
    // old one back.
    ctl->labelFont = name;
    g_free(name);
    // The label takes the font first, so the fitting measures the layout GTK then draws.
    gtk_widget_modify_font(ctl->main, f);
    FitLabel(ctl);
    return;
  }
  gtk_widget_modify_font(ctl->main, f);
  if (GTK_IS_BUTTON(ctl->main) || ctl->kind == Kind::TextField) {
    gchar* name = pango_font_description_to_string(f);
    ctl->labelFont = name;
    g_free(name);
  }
  // A frame is a GtkBin too, so it has to be tested first: its title is a widget apart from its
  // child.
  if (GTK_IS_FRAME(ctl->main)) {
    if (GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(ctl->main))) gtk_widget_modify_font(title, f);
  } else if (GTK_IS_BIN(ctl->main)) {
    // GTK doesn't pass a modified font on to children, so a button's caption label needs it set
    // directly.
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(ctl->main));
    if (child) gtk_widget_modify_font(child, f);
  }
}

void SetScrollAreaInner(int c, int innerW, int innerH) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ScrollArea) return;
  // A negative size keeps the old one. The request on the inner fixed is what makes the scroll
  // bars appear or vanish.
  if (innerW >= 0) ctl->innerW = innerW;
  if (innerH >= 0) ctl->innerH = innerH;
  gtk_widget_set_size_request(ctl->inner, ctl->innerW, ctl->innerH);
}

int ScrollAreaInnerWidth(int c) { Control* ctl = Find(c); return ctl ? ctl->innerW : 0; }
int ScrollAreaInnerHeight(int c) { Control* ctl = Find(c); return ctl ? ctl->innerH : 0; }

void AddComboItem(int c, int position, const std::string& text) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::Combo) return;
  Silent s;
  // Anything outside the list appends: with 3 items, both -1 and 7 become 3.
  if (position < 0 || position > ctl->comboCount) position = ctl->comboCount;
  const std::string shown = ShownText(text);
  gtk_combo_box_insert_text(GTK_COMBO_BOX(ctl->main), position, shown.c_str());
  ++ctl->comboCount;
  FitComboItems(ctl, ItemTextWidth(ctl, shown));
}

void ClearComboItems(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::Combo) return;
  // Items go from the last to the first, the count being lowered before each removal: 3 items are
  // removed at 2, 1 and 0, so no index shifts.
  Silent s;
  while (ctl->comboCount > 0) gtk_combo_box_remove_text(GTK_COMBO_BOX(ctl->main), --ctl->comboCount);
  ResetComboFit(ctl);
}

void SetComboItems(int c, const std::vector<std::string>& items) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::Combo) return;
  Silent s;
  // One string column at index 0, the layout of GTK's text combos, so AddComboItem and
  // GetComboItemText work on this model too. Filling a store first and then swapping it in spares
  // the combo an update for each item.
  GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
  GtkTreeIter it;
  int widest = 0;
  for (const std::string& item : items) {
    const std::string text = ShownText(item);
    gtk_list_store_insert_with_values(store, &it, -1, 0, text.c_str(), -1);
    widest = std::max(widest, ItemTextWidth(ctl, text));
  }
  gtk_combo_box_set_model(GTK_COMBO_BOX(ctl->main), GTK_TREE_MODEL(store));
  // Reset before fitting: a new list narrower than the old one would otherwise be ignored and keep
  // the old reduced size.
  ResetComboFit(ctl);
  FitComboItems(ctl, widest);
  // The combo holds its own reference, so the one from creating the store is given up.
  g_object_unref(store);
  ctl->comboCount = static_cast<int>(items.size());
}

int CountComboItems(int c) {
  Control* ctl = Find(c);
  return ctl && ctl->kind == Kind::Combo ? ctl->comboCount : 0;
}

std::string GetComboItemText(int c, int index) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::Combo) return "";
  GtkTreeModel* m = gtk_combo_box_get_model(GTK_COMBO_BOX(ctl->main));
  GtkTreeIter it;
  // The model is asked rather than comboCount; an index past the end fails here and gives an empty
  // string.
  if (index < 0 || !gtk_tree_model_iter_nth_child(m, &it, nullptr, index)) return "";
  gchar* s = nullptr;
  gtk_tree_model_get(m, &it, 0, &s, -1);
  std::string r = s ? s : "";
  g_free(s);
  return r;
}

}  // namespace gui
