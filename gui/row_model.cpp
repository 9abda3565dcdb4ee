/*
 * Keeps a flat list of text rows, stored column by column, and serves it to GTK through the
 * GtkTreeModel interface. An iterator carries only a row index and the model's stamp; a change in
 * the number of rows takes a new stamp, which makes iterators from before it invalid. Single-row
 * edits first bring the cells and the count up to date and then signal, so handlers find the
 * finished state. Rows are added in bulk by calling BeginAppend, pushing texts into the vectors it
 * returns, and then calling FinishAppend with the same count. Replacing or clearing a whole column
 * sends no signal.
 */
#include "row_model.h"

#include <algorithm>
#include <utility>

namespace gui::detail {

namespace {

// Every column is either empty (all its cells empty) or as long as the rows, so an unused column costs nothing.
struct Rows {
  std::vector<std::vector<std::string>> columns;
  // Held apart from the columns, since their sizes say nothing when all of them are empty.
  int count = 0;
};

}  // namespace

struct RowModel {
  // Must stay the first member: GObject casts between pointers to the instance and to its parent.
  GObject parent;
  gint stamp;
  // Owned: made in row_model_init and deleted in RowModelFinalize.
  Rows* rows;
};

struct RowModelClass {
  GObjectClass parent;
};

namespace {

void TreeModelInit(GtkTreeModelIface* iface);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(RowModel, row_model, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, TreeModelInit))

namespace {

RowModel* Self(GtkTreeModel* m) { return reinterpret_cast<RowModel*>(m); }

bool Valid(RowModel* m, GtkTreeIter* it) { return it && it->stamp == m->stamp; }
int Index(GtkTreeIter* it) { return GPOINTER_TO_INT(it->user_data); }

// Points the iterator at a row. For a row out of range it gets stamp 0, which the model itself
// does not use, so Valid() rejects it afterwards.
bool SetIter(RowModel* m, int row, GtkTreeIter* it) {
  if (row < 0 || row >= m->rows->count) {
    it->stamp = 0;
    return false;
  }
  it->stamp = m->stamp;
  it->user_data = GINT_TO_POINTER(row);
  it->user_data2 = nullptr;
  it->user_data3 = nullptr;
  return true;
}

// Rows came or went: iterators handed out before are no longer valid.
void NewStamp(RowModel* m) {
  if (++m->stamp == 0) m->stamp = 1;
}

// GTK_TREE_MODEL_ITERS_PERSIST is left out because iterators do not outlive an insertion or
// removal.
GtkTreeModelFlags GetFlags(GtkTreeModel*) { return GTK_TREE_MODEL_LIST_ONLY; }
gint GetNColumns(GtkTreeModel* m) { return static_cast<gint>(Self(m)->rows->columns.size()); }
GType GetColumnType(GtkTreeModel*, gint) { return G_TYPE_STRING; }

gboolean GetIter(GtkTreeModel* m, GtkTreeIter* it, GtkTreePath* path) {
  // Rows have no children, so only a path of depth 1 can name one.
  if (gtk_tree_path_get_depth(path) != 1) return FALSE;
  return SetIter(Self(m), gtk_tree_path_get_indices(path)[0], it);
}

GtkTreePath* GetPath(GtkTreeModel* m, GtkTreeIter* it) {
  if (!Valid(Self(m), it)) return nullptr;
  return gtk_tree_path_new_from_indices(Index(it), -1);
}

// True when a text must be changed to be drawn: it holds bytes that are no UTF-8, or a line end.
bool NeedsShowing(std::string_view text) {
  // Given an explicit length, g_utf8_validate also rejects NUL bytes, so a text that passes can
  // become a C string without being cut short.
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return true;
  for (const std::string_view end : {"\r", "\n", "\v", "\f", "\u0085", "\u2028", "\u2029"})
    if (text.find(end) != std::string_view::npos) return true;
  return false;
}

void GetValue(GtkTreeModel* m, GtkTreeIter* it, gint column, GValue* value) {
  // Comes before the early returns because the caller expects an initialised value even for a
  // stale iterator or an empty cell; the string in it is then NULL.
  g_value_init(value, G_TYPE_STRING);
  RowModel* self = Self(m);
  if (!Valid(self, it)) return;
  const std::string_view text = CellText(self, Index(it), column);
  if (text.empty()) return;
  // Text from outside (the clipboard, files) may hold bytes that are no UTF-8, which Pango must never see, and line
  // ends, which would make a row taller.
  if (!NeedsShowing(text)) g_value_take_string(value, g_strndup(text.data(), text.size()));
  else g_value_set_string(value, OneLineText(text).c_str());
}

gboolean IterNext(GtkTreeModel* m, GtkTreeIter* it) {
  RowModel* self = Self(m);
  // Past the last row SetIter fails and invalidates the iterator, which ends the caller's loop.
  return Valid(self, it) && SetIter(self, Index(it) + 1, it);
}

gboolean IterNthChild(GtkTreeModel* m, GtkTreeIter* it, GtkTreeIter* parent, gint n) {
  // A null parent asks for top-level rows; a real parent is a row, and rows have no children.
  if (parent) {
    it->stamp = 0;
    return FALSE;
  }
  return SetIter(Self(m), n, it);
}

gboolean IterChildren(GtkTreeModel* m, GtkTreeIter* it, GtkTreeIter* parent) { return IterNthChild(m, it, parent, 0); }

gboolean IterHasChild(GtkTreeModel*, GtkTreeIter*) { return FALSE; }

gint IterNChildren(GtkTreeModel* m, GtkTreeIter* it) { return it ? 0 : Self(m)->rows->count; }

gboolean IterParent(GtkTreeModel*, GtkTreeIter* it, GtkTreeIter*) {
  it->stamp = 0;
  return FALSE;
}

void TreeModelInit(GtkTreeModelIface* iface) {
  iface->get_flags = GetFlags;
  iface->get_n_columns = GetNColumns;
  iface->get_column_type = GetColumnType;
  iface->get_iter = GetIter;
  iface->get_path = GetPath;
  iface->get_value = GetValue;
  iface->iter_next = IterNext;
  iface->iter_children = IterChildren;
  iface->iter_has_child = IterHasChild;
  iface->iter_n_children = IterNChildren;
  iface->iter_nth_child = IterNthChild;
  iface->iter_parent = IterParent;
}

// Whether anyone (a view) follows the model's rows.
bool Followed(RowModel* m) {
  // One lookup serves all models: a RowModel exists by the first call, so the interface has
  // registered its signals.
  static const guint inserted = g_signal_lookup("row-inserted", GTK_TYPE_TREE_MODEL);
  return g_signal_has_handler_pending(m, inserted, 0, FALSE);
}

// The row must already be counted when this runs, or SetIter would hand the handlers an invalid
// iterator.
void EmitRow(RowModel* m, int row, void (*emit)(GtkTreeModel*, GtkTreePath*, GtkTreeIter*)) {
  GtkTreeIter it;
  SetIter(m, row, &it);
  GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
  emit(AsTreeModel(m), path, &it);
  gtk_tree_path_free(path);
}

// The row is gone by now, so handlers get only the path where it used to be.
void EmitDeleted(RowModel* m, int row) {
  GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
  gtk_tree_model_row_deleted(AsTreeModel(m), path);
  gtk_tree_path_free(path);
}

// Null for a column number out of range. The pointer stays good while cells change, because the
// number of columns is fixed once NewRowModel returns.
std::vector<std::string>* Column(RowModel* m, int column) {
  auto& columns = m->rows->columns;
  return column >= 0 && column < static_cast<int>(columns.size()) ? &columns[static_cast<std::size_t>(column)]
                                                                     : nullptr;
}

// The column with a cell for every row, so that a text can be written into it.
std::vector<std::string>& Filled(RowModel* m, std::vector<std::string>& column) {
  if (column.empty()) column.resize(static_cast<std::size_t>(m->rows->count));
  return column;
}

}  // namespace

void row_model_init(RowModel* m) {
  m->stamp = 1;
  // GObject allocates the instance without running C++ constructors, so the vectors live in a
  // separate object made with new.
  m->rows = new Rows;
}

static void RowModelFinalize(GObject* object) {
  delete reinterpret_cast<RowModel*>(object)->rows;
  G_OBJECT_CLASS(row_model_parent_class)->finalize(object);
}

void row_model_class_init(RowModelClass* c) { G_OBJECT_CLASS(c)->finalize = RowModelFinalize; }

RowModel* NewRowModel(int columns) {
  auto* m = static_cast<RowModel*>(g_object_new(row_model_get_type(), nullptr));
  // There is at least one column, even when zero or a negative number is asked for.
  m->rows->columns.resize(static_cast<std::size_t>(std::max(columns, 1)));
  return m;
}

// Replaces invalid bytes but leaves line ends alone, unlike OneLineText.
std::string ShownText(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string s = valid;
  g_free(valid);
  return s;
}

std::string WithLineEnds(std::string_view text, std::string_view end) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string s;
  for (const gchar* p = valid; *p; p = g_utf8_next_char(p)) {
    const gunichar ch = g_utf8_get_char(p);
    // The line feed stands for the pair, so "a\r\nb" gets one end, not two. Reading p[1] at the
    // last character finds the closing NUL.
    if (ch == '\r' && p[1] == '\n') continue;
    if (IsLineEnd(ch)) s += end;
    else s.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
  }
  g_free(valid);
  return s;
}

std::string OneLineText(std::string_view text) {
  return NeedsShowing(text) ? WithLineEnds(text, "\u23CE") : std::string(text);
}

int RowCount(const RowModel* m) { return m->rows->count; }

// The view points into the model's own string, so it must not be kept across a change to the rows
// or the column.
std::string_view CellText(const RowModel* m, int row, int column) {
  const auto& columns = m->rows->columns;
  if (column < 0 || column >= static_cast<int>(columns.size()) || row < 0 || row >= m->rows->count) return {};
  const std::vector<std::string>& cells = columns[static_cast<std::size_t>(column)];
  return cells.empty() ? std::string_view() : std::string_view(cells[static_cast<std::size_t>(row)]);
}

// An unused column still gives one call with an empty text per row. The callback must not add or
// remove rows, since that would invalidate the loop over the cells.
void ForEachCell(const RowModel* m, int column, const std::function<void(std::string_view)>& each) {
  const auto& columns = m->rows->columns;
  if (column < 0 || column >= static_cast<int>(columns.size())) return;
  const std::vector<std::string>& cells = columns[static_cast<std::size_t>(column)];
  if (cells.empty()) {
    for (int i = 0; i < m->rows->count; ++i) each({});
  } else {
    for (const std::string& s : cells) each(s);
  }
}

int InsertRow(RowModel* m, int position, const std::vector<int>& columns, const std::vector<std::string>& texts) {
  Rows& r = *m->rows;
  // A position out of range means append.
  if (position < 0 || position > r.count) position = r.count;
  const auto at = static_cast<std::size_t>(position);
  // A column takes the row when it has cells already or gets a text now.
  std::vector<const std::string*> text(r.columns.size(), nullptr);
  // Surplus entries in the longer list are ignored; if a column is named twice, its last text that
  // is not empty wins.
  for (std::size_t k = 0; k < columns.size() && k < texts.size(); ++k)
    if (Column(m, columns[k]) && !texts[k].empty()) text[static_cast<std::size_t>(columns[k])] = &texts[k];
  for (std::size_t c = 0; c < r.columns.size(); ++c) {
    std::vector<std::string>& cells = r.columns[c];
    if (cells.empty() && !text[c]) continue;
    // Pads a column that was unused until now. With 3 rows, putting "x" at position 1 first makes
    // three empty cells, then gives "", "x", "", "".
    cells.resize(std::max(cells.size(), static_cast<std::size_t>(r.count)));
    cells.emplace(cells.begin() + static_cast<std::ptrdiff_t>(at), text[c] ? *text[c] : std::string());
  }
  ++r.count;
  // Must precede the signal, so that the iterator sent with it carries the new stamp.
  NewStamp(m);
  EmitRow(m, position, gtk_tree_model_row_inserted);
  return position;
}

void RemoveRow(RowModel* m, int row) {
  Rows& r = *m->rows;
  if (row < 0 || row >= r.count) return;
  for (std::vector<std::string>& cells : r.columns)
    if (!cells.empty()) cells.erase(cells.begin() + row);
  --r.count;
  NewStamp(m);
  EmitDeleted(m, row);
}

void KeepRows(RowModel* m, const std::vector<bool>& keep) {
  Rows& r = *m->rows;
  // Rows beyond the end of keep are kept.
  const int n = std::min(r.count, static_cast<int>(keep.size()));
  if (Followed(m)) {
    // A view follows row by row, from the last row up so that every path it hears is still right.
    for (int i = n - 1; i >= 0; --i)
      if (!keep[static_cast<std::size_t>(i)]) RemoveRow(m, i);
    return;
  }
  std::vector<std::vector<std::string>*> filled;
  for (std::vector<std::string>& cells : r.columns)
    if (!cells.empty()) filled.push_back(&cells);
  std::size_t kept = 0;
  // Moves kept rows down in one pass. With 5 rows and keep = {true, false, true}, row 2 moves to
  // 1, 3 to 2 and 4 to 3, and the columns shrink to 4 cells. Rows already in place are skipped, as
  // moving a string onto itself may lose its text.
  for (std::size_t i = 0; i < static_cast<std::size_t>(r.count); ++i) {
    if (i < static_cast<std::size_t>(n) && !keep[i]) continue;
    if (kept != i)
      for (std::vector<std::string>* cells : filled) (*cells)[kept] = std::move((*cells)[i]);
    ++kept;
  }
  for (std::vector<std::string>* cells : filled) cells->resize(kept);
  r.count = static_cast<int>(kept);
  NewStamp(m);
}

void SetCell(RowModel* m, int row, int column, std::string text) {
  std::vector<std::string>* cells = Column(m, column);
  // An empty text for an unused column changes nothing, so the column stays without cells and no
  // signal goes out.
  if (!cells || row < 0 || row >= m->rows->count || (cells->empty() && text.empty())) return;
  Filled(m, *cells)[static_cast<std::size_t>(row)] = std::move(text);
  EmitRow(m, row, gtk_tree_model_row_changed);
}

void SetColumn(RowModel* m, int column, std::vector<std::string> texts) {
  std::vector<std::string>* cells = Column(m, column);
  if (!cells) return;
  const auto rows = static_cast<std::size_t>(m->rows->count);
  // Extra texts are cut off. With too few, only the first cells are overwritten: two texts for 3
  // rows leave the third cell as it was.
  if (texts.size() >= rows) {
    texts.resize(rows);
    *cells = std::move(texts);
    return;
  }
  std::move(texts.begin(), texts.end(), Filled(m, *cells).begin());
}

void ClearColumn(RowModel* m, int column) {
  // Swapping with a new vector gives the memory back, which clear() would not do.
  if (std::vector<std::string>* cells = Column(m, column)) std::vector<std::string>().swap(*cells);
}

// Gives an unused column its empty cells first, so the result has one entry per row; an unknown
// column gives an empty vector.
const std::vector<std::string>& ColumnCells(RowModel* m, int column) {
  static const std::vector<std::string> kNone;
  std::vector<std::string>* cells = Column(m, column);
  return cells ? Filled(m, *cells) : kNone;
}

void AppendColumn(RowModel* m, int column, std::vector<std::string>&& texts) {
  Rows& r = *m->rows;
  std::vector<std::string>* cells = Column(m, column);
  if (!cells || texts.empty()) return;
  // With no rows to line up with and nobody to signal, the vector is taken over whole instead of
  // text by text.
  if (r.count == 0 && !Followed(m)) {
    // The texts become the column as they are.
    for (std::vector<std::string>& other : r.columns) std::vector<std::string>().swap(other);
    *cells = std::move(texts);
    r.count = static_cast<int>(cells->size());
    NewStamp(m);
    return;
  }
  std::vector<std::string>& target = *BeginAppend(m, {column}, texts.size())[0];
  for (std::string& t : texts) target.push_back(std::move(t));
  FinishAppend(m, texts.size());
}

// Returns one vector per requested column, in the same order, with null for an unknown number. The
// row count stays as it was until FinishAppend, so until then the columns may be longer than the
// count. With 100 rows and a capacity of 100, adding 10 reserves 200.
std::vector<std::vector<std::string>*> BeginAppend(RowModel* m, const std::vector<int>& columns, std::size_t count) {
  Rows& r = *m->rows;
  const std::size_t total = static_cast<std::size_t>(r.count) + count;
  std::vector<std::vector<std::string>*> targets;
  for (int c : columns) {
    std::vector<std::string>* cells = Column(m, c);
    // Room at least doubles, so rows appended in parts are not moved for each part.
    if (cells && Filled(m, *cells).capacity() < total) cells->reserve(std::max(total, cells->capacity() * 2));
    targets.push_back(cells);
  }
  // Columns the rows do not name: empty ones stay empty, filled ones grow by empty cells.
  for (std::vector<std::string>& cells : r.columns)
    if (!cells.empty() && std::find(targets.begin(), targets.end(), &cells) == targets.end()) cells.resize(total);
  return targets;
}

void ReserveRows(RowModel* m, const std::vector<int>& columns, std::size_t rows) {
  for (int c : columns)
    if (std::vector<std::string>* cells = Column(m, c)) Filled(m, *cells).reserve(rows);
}

void FinishAppend(RowModel* m, std::size_t count) {
  Rows& r = *m->rows;
  const int before = r.count;
  r.count = static_cast<int>(static_cast<std::size_t>(r.count) + count);
  // Evens out what the caller pushed: with 3 rows and a count of 2, a column that received one
  // text is padded from 4 cells to 5, and surplus texts are dropped.
  for (std::vector<std::string>& cells : r.columns)
    if (!cells.empty()) cells.resize(static_cast<std::size_t>(r.count));
  NewStamp(m);
  if (Followed(m))
    for (int row = before; row < r.count; ++row) EmitRow(m, row, gtk_tree_model_row_inserted);
}

}  // namespace gui::detail
