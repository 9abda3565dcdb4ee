// List views: columns, rows and detached updates.
#include "gui_internal.h"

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

void AddViewColumn(Control* c, int column, const std::string& title, int width) {
  std::vector<bool> used(c->modelColumns, false);
  for (int m : c->columnMap) used[m] = true;
  int model = -1;
  for (int i = 0; i < c->modelColumns; ++i)
    if (!used[i]) { model = i; break; }
  if (model < 0) return;
  GtkCellRenderer* r = gtk_cell_renderer_text_new();
  GtkTreeViewColumn* col = gtk_tree_view_column_new_with_attributes(title.c_str(), r, "text", model, nullptr);
  gtk_tree_view_column_set_sizing(col, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_fixed_width(col, width > 0 ? width : 1);
  gtk_tree_view_column_set_resizable(col, TRUE);
  const int count = static_cast<int>(c->columnMap.size());
  if (column < 0 || column > count) column = count;
  gtk_tree_view_insert_column(GTK_TREE_VIEW(c->main), col, column);
  c->columnMap.insert(c->columnMap.begin() + column, model);
  FitHeader(col);
  g_signal_connect(col, "notify::title", G_CALLBACK(OnHeaderTitle), nullptr);
}

// An empty store in place of the list's rows: the old store is freed whole, with no signal per row.
void ReplaceStore(Control* c) {
  std::vector<GType> types(static_cast<std::size_t>(c->modelColumns), G_TYPE_STRING);
  GtkListStore* old = c->store;
  c->store = gtk_list_store_newv(c->modelColumns, types.data());
  if (c->detached == 0) gtk_tree_view_set_model(GTK_TREE_VIEW(c->main), GTK_TREE_MODEL(c->store));
  g_object_unref(old);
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
  return row >= 0 && gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(c->store), it, nullptr, row);
}

}  // namespace detail

int ListView(int id, int x, int y, int w, int h, const std::string& title, int width, unsigned flags,
             int columns) {
  if (columns <= 0) columns = kMaxListColumns;
  std::vector<GType> types(columns, G_TYPE_STRING);
  GtkListStore* store = gtk_list_store_newv(columns, types.data());
  GtkWidget* tv = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(sw), tv);
  // Every column has a fixed width, so rows need not be measured one by one: long lists stay fast.
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(tv), TRUE);
  if (flags & kListGridLines) gtk_tree_view_set_grid_lines(GTK_TREE_VIEW(tv), GTK_TREE_VIEW_GRID_LINES_BOTH);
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
  GtkTreeIter it;
  GtkTreeModel* m = GTK_TREE_MODEL(ctl->store);
  for (bool ok = gtk_tree_model_get_iter_first(m, &it); ok; ok = gtk_tree_model_iter_next(m, &it))
    gtk_list_store_set(ctl->store, &it, model, nullptr, -1);
}

int CountColumns(int c) {
  Control* ctl = Find(c);
  return ctl && ctl->kind == Kind::ListView ? static_cast<int>(ctl->columnMap.size()) : 0;
}

int AddItem(int c, int position, const std::string& cells) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return -1;
  Silent s;
  std::vector<int> cols;
  std::vector<GValue> values;
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t nl = cells.find('\n', start);
    parts.push_back(cells.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const size_t n = std::min(parts.size(), ctl->columnMap.size());
  values.resize(n);
  for (size_t i = 0; i < n; ++i) {
    cols.push_back(ctl->columnMap[i]);
    values[i] = G_VALUE_INIT;
    g_value_init(&values[i], G_TYPE_STRING);
    g_value_set_string(&values[i], parts[i].c_str());
  }
  const int count = gtk_tree_model_iter_n_children(GTK_TREE_MODEL(ctl->store), nullptr);
  if (position < 0 || position > count) position = count;
  GtkTreeIter it;
  gtk_list_store_insert_with_valuesv(ctl->store, &it, position, cols.data(), values.data(), static_cast<gint>(n));
  for (auto& v : values) g_value_unset(&v);
  return position;
}

void RemoveItem(int c, int row) {
  Control* ctl = Find(c);
  GtkTreeIter it;
  if (!ctl || ctl->kind != Kind::ListView || !NthIter(ctl, row, &it)) return;
  Silent s;
  gtk_list_store_remove(ctl->store, &it);
}

void ClearItems(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return;
  Silent s;
  ReplaceStore(ctl);
}

int CountItems(int c) {
  Control* ctl = Find(c);
  if (!ctl || ctl->kind != Kind::ListView) return 0;
  return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(ctl->store), nullptr);
}

std::string GetItemText(int c, int row, int column) {
  Control* ctl = Find(c);
  GtkTreeIter it;
  if (!ctl || ctl->kind != Kind::ListView) return "";
  const int model = ModelColumn(ctl, column);
  if (model < 0 || !NthIter(ctl, row, &it)) return "";
  gchar* s = nullptr;
  gtk_tree_model_get(GTK_TREE_MODEL(ctl->store), &it, model, &s, -1);
  std::string r = s ? s : "";
  g_free(s);
  return r;
}

void SetItemText(int c, int row, int column, const std::string& text) {
  Control* ctl = Find(c);
  GtkTreeIter it;
  if (!ctl || ctl->kind != Kind::ListView) return;
  const int model = ModelColumn(ctl, column);
  if (model < 0 || !NthIter(ctl, row, &it)) return;
  Silent s;
  gtk_list_store_set(ctl->store, &it, model, text.c_str(), -1);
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
    gtk_tree_view_set_model(GTK_TREE_VIEW(ctl->main), GTK_TREE_MODEL(ctl->store));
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

// The view of a list held while cells of its rows change: its row-changed handler is blocked, so it follows no
// row, and it is redrawn once at the end. The rows and their heights stay, so the view's row tree stays valid and
// need not be rebuilt as after a detached pass. A detached view needs nothing.
class HeldView {
 public:
  explicit HeldView(Control* c) : view_(c->detached == 0 ? c->main : nullptr), store_(c->store) {
    if (view_) g_signal_handlers_block_matched(store_, Matching(), Changed(), 0, nullptr, nullptr, view_);
  }
  ~HeldView() {
    if (!view_) return;
    g_signal_handlers_unblock_matched(store_, Matching(), Changed(), 0, nullptr, nullptr, view_);
    gtk_widget_queue_draw(view_);
  }
  HeldView(const HeldView&) = delete;
  HeldView& operator=(const HeldView&) = delete;

 private:
  static GSignalMatchType Matching() { return static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA); }
  static guint Changed() { return g_signal_lookup("row-changed", GTK_TYPE_TREE_MODEL); }
  GtkWidget* view_;
  GtkListStore* store_;
  Silent silent_;
};

// String values that point at the caller's texts; the store copies a text when it takes it.
class TextValues {
 public:
  explicit TextValues(std::size_t n) : values_(n) {
    for (GValue& v : values_) {
      v = G_VALUE_INIT;
      g_value_init(&v, G_TYPE_STRING);
    }
  }
  ~TextValues() {
    for (GValue& v : values_) g_value_unset(&v);
  }
  TextValues(const TextValues&) = delete;
  TextValues& operator=(const TextValues&) = delete;
  void Set(std::size_t i, const char* text) { g_value_set_static_string(&values_[i], text); }
  GValue* data() { return values_.data(); }

 private:
  std::vector<GValue> values_;
};

const char* TextOf(const std::string& text, std::string&) { return text.c_str(); }
const char* TextOf(std::string_view text, std::string& buffer) {
  buffer.assign(text);
  return buffer.c_str();
}

template <class Text>
void AppendColumn0(int c, std::span<const Text> texts) {
  Control* ctl = ListOf(c);
  if (!ctl || ctl->columnMap.empty() || texts.empty()) return;
  DetachedPass pass(c);
  int model = ctl->columnMap[0];
  TextValues value(1);
  std::string buffer;
  GtkTreeIter it;
  for (const Text& t : texts) {
    value.Set(0, TextOf(t, buffer));
    gtk_list_store_insert_with_valuesv(ctl->store, &it, -1, &model, value.data(), 1);
  }
}

}  // namespace

void ForEachColumnText(int c, int column, const std::function<void(std::string_view)>& each) {
  // Reading raises no signal, so the view may stay attached.
  Control* ctl = ListOf(c);
  const int model = ctl ? ModelColumn(ctl, column) : -1;
  if (model < 0) return;
  GtkTreeModel* m = GTK_TREE_MODEL(ctl->store);
  GtkTreeIter it;
  for (bool ok = gtk_tree_model_get_iter_first(m, &it); ok; ok = gtk_tree_model_iter_next(m, &it)) {
    GValue v = G_VALUE_INIT;
    gtk_tree_model_get_value(m, &it, model, &v);
    const char* s = g_value_get_string(&v);
    each(s ? std::string_view(s) : std::string_view());
    g_value_unset(&v);
  }
}

std::vector<std::string> GetColumnTexts(int c, int column) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(CountItems(c)));
  ForEachColumnText(c, column, [&](std::string_view s) { texts.emplace_back(s); });
  return texts;
}

void SetColumnTexts(int c, int column, const std::vector<std::string>& texts) {
  Control* ctl = ListOf(c);
  int model = ctl ? ModelColumn(ctl, column) : -1;
  if (model < 0 || texts.empty()) return;
  HeldView held(ctl);
  GtkTreeModel* m = GTK_TREE_MODEL(ctl->store);
  TextValues value(1);
  GtkTreeIter it;
  std::size_t i = 0;
  for (bool ok = gtk_tree_model_get_iter_first(m, &it); ok && i < texts.size(); ok = gtk_tree_model_iter_next(m, &it)) {
    value.Set(0, texts[i++].c_str());
    gtk_list_store_set_valuesv(ctl->store, &it, &model, value.data(), 1);
  }
}

void AddItems(int c, std::span<const std::string> texts) { AppendColumn0(c, texts); }
void AddItems(int c, std::span<const std::string_view> texts) { AppendColumn0(c, texts); }

void AddRows(int c, std::span<const std::vector<std::string>> rows) {
  Control* ctl = ListOf(c);
  if (!ctl || ctl->columnMap.empty() || rows.empty()) return;
  const std::size_t columns = ctl->columnMap.size();
  std::vector<int> models(ctl->columnMap);
  DetachedPass pass(c);
  TextValues values(columns);
  GtkTreeIter it;
  for (const std::vector<std::string>& row : rows) {
    const std::size_t n = std::min(row.size(), columns);
    for (std::size_t k = 0; k < n; ++k) values.Set(k, row[k].c_str());
    gtk_list_store_insert_with_valuesv(ctl->store, &it, -1, models.data(), values.data(), static_cast<gint>(n));
  }
}

}  // namespace gui
