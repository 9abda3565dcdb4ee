// Texts in list cells and combo boxes are shown whole or visibly cut: columns keep the widths the program gives them,
// a cut text ends in "…" and shows whole as the cell's tooltip, on the screen whatever the text; cells are one line;
// the layout check finds a cut without a sign.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "gui.h"
#include "harness.h"

namespace {

constexpr int kWin = 0;
const std::vector<std::string> kNumbers = {"123456789012.5", "-987654321098.25", "0.000123456789012", "3"};

// Runs GTK until `done` holds; a wait that gives up fails the test.
bool WaitFor(const std::function<bool()>& done) {
  for (int waited = 0; waited < 10000; waited += 5) {
    gui::ProcessPending();
    if (done()) return true;
    g_usleep(5000);
  }
  ADD_FAILURE() << "gave up waiting";
  return false;
}

GtkTreeViewColumn* Column(int list, int index) { return gtk_tree_view_get_column(GTK_TREE_VIEW(gui::Widget(list)), index); }

GtkCellRenderer* Renderer(GtkTreeViewColumn* col) {
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  GtkCellRenderer* r = GTK_CELL_RENDERER(cells->data);
  g_list_free(cells);
  return r;
}

int TextWidth(GtkWidget* w, const std::string& text) {
  PangoLayout* layout = gtk_widget_create_pango_layout(w, text.c_str());
  int width, height;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return width;
}

std::string Faults() {
  std::string all;
  for (const gui::LayoutFault& f : gui::CheckLayout(kWin)) all += f.what + "\n";
  return all;
}

// Moves the pointer over the middle of an area of a widget's window (the widget's allocation when none is given), as
// the user does.
void PointAt(GtkWidget* w, const GdkRectangle* area = nullptr) {
  int x = 0, y = 0;
  GdkWindow* window = gtk_widget_get_window(w);
  GdkRectangle a;
  if (area) {
    a = *area;
    window = gtk_tree_view_get_bin_window(GTK_TREE_VIEW(w));
  } else {
    gtk_widget_get_allocation(w, &a);
  }
  gdk_window_get_origin(window, &x, &y);
  gdk_display_warp_pointer(gtk_widget_get_display(w), gtk_widget_get_screen(w), x + a.x + a.width / 2,
                           y + a.y + a.height / 2);
}

// Rests the pointer on the area and runs GTK until a tooltip window shows a label with text; returns the text ("" when
// none shows) and the window. Tests beside this one may move the pointer on the same display: it is moved back while
// no tooltip shows.
std::string ShownTooltip(GtkWidget* w, const GdkRectangle* area = nullptr, GtkWidget** window = nullptr) {
  std::string shown;
  std::function<void(GtkWidget*)> find = [&](GtkWidget* child) {
    if (GTK_IS_LABEL(child) && gtk_widget_get_mapped(child) && *gtk_label_get_text(GTK_LABEL(child)))
      shown = gtk_label_get_text(GTK_LABEL(child));
    else if (GTK_IS_CONTAINER(child)) gtk_container_foreach(GTK_CONTAINER(child), [](GtkWidget* c, gpointer f) {
        (*static_cast<std::function<void(GtkWidget*)>*>(f))(c);
      }, &find);
  };
  int tries = 0;
  WaitFor([&] {
    if (tries++ % 200 == 0) PointAt(w, area);  // every second
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l; l = l->next)
      if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(l->data)), "gtk-tooltip") == 0 &&
          gtk_widget_get_mapped(GTK_WIDGET(l->data))) {
        find(GTK_WIDGET(l->data));
        if (window) *window = GTK_WIDGET(l->data);
      }
    g_list_free(tops);
    return !shown.empty();
  });
  return shown;
}

// Asks the list for the tooltip of a cell, as GTK does when the pointer rests on it; true when it shows one.
bool AskCellTooltip(int list, int row, int column, GtkTooltip* tip) {
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(list));
  GdkRectangle cell;
  GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
  gtk_tree_view_get_cell_area(tv, path, Column(list, column), &cell);
  gtk_tree_path_free(path);
  int x, y;
  gtk_tree_view_convert_bin_window_to_widget_coords(tv, cell.x + 2, cell.y + 2, &x, &y);
  gboolean shown = FALSE;
  g_signal_emit_by_name(tv, "query-tooltip", x, y, FALSE, tip, &shown);
  return shown;
}

class ListCells : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui::OpenWindow(kWin, 20, 20, 640, 400, "Cells", gui::kWindowNormal));
    // A tall list has room to scroll sideways; one of two rows has none.
    gui::ListView(kTall, 10, 10, 300, 300, "Input", 123);
    gui::AddColumn(kTall, 1, "Output", 140);
    gui::ListView(kShort, 320, 10, 300, 70, "Input", 123);
    gui::AddColumn(kShort, 1, "Output", 140);
    for (int list : {kTall, kShort}) {
      gui::AddItems(list, kNumbers);
      gui::SetColumnTexts(list, 1, {"124456789013.500000000", "-987654321097.250000000", "1.000123457", "4"});
    }
    testkit::Settle();
  }
  void TearDown() override { gui::CloseWindow(kWin); }

  static constexpr int kTall = 1, kShort = 2;
};

// Long texts, also in rows paged to, change no column's width: every column stays in sight and the cuts end in "…".
TEST_F(ListCells, ColumnsKeepTheirWidthsAndMarkCuts) {
  std::vector<std::string> input(300, "12.5"), output(300, "13.500000000");
  input[120] = std::string(52, '9');
  output[120] = std::string(52, '9') + ".000000000";
  gui::ClearItems(kTall);
  gui::AddItems(kTall, input);
  gui::SetColumnTexts(kTall, 1, output);
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kTall));
  for (int row : {0, 100, 120, 200, 299}) {
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_scroll_to_cell(tv, path, nullptr, TRUE, 0.5, 0);
    gtk_tree_path_free(path);
    testkit::Settle();
    SCOPED_TRACE(row);
    for (int list : {kTall, kShort}) {
      EXPECT_EQ(gtk_tree_view_column_get_width(Column(list, 0)), 123);
      EXPECT_EQ(gtk_tree_view_column_get_fixed_width(Column(list, 1)), 140);
      PangoEllipsizeMode mode;
      g_object_get(Renderer(Column(list, 1)), "ellipsize", &mode, nullptr);
      EXPECT_NE(mode, PANGO_ELLIPSIZE_NONE);
    }
    GtkAdjustment* h = gtk_tree_view_get_hadjustment(tv);
    EXPECT_LE(gtk_adjustment_get_upper(h), gtk_adjustment_get_page_size(h));
    EXPECT_EQ(Faults(), "");
  }

  // A column the user has sized keeps that size.
  GtkTreeViewColumn* input0 = Column(kTall, 0);
  input0->use_resized_width = TRUE;
  input0->resized_width = 60;
  gtk_widget_queue_resize(gui::Widget(kTall));
  EXPECT_TRUE(WaitFor([&] { return gtk_tree_view_column_get_width(input0) == 60; }));
  testkit::Settle();
  EXPECT_EQ(gtk_tree_view_column_get_width(input0), 60);
}

// A line end of any kind inside a cell does not make its row taller, and the list returns the cell as it was given;
// the cell's tooltip breaks its lines there.
TEST_F(ListCells, CellsAreOneLine) {
  const std::string broken = "1\n2\r3\r\n4\xe2\x80\xa8" "5\xe2\x80\xa9" "6\v7\f8\xc2\x85" "9";
  gui::ClearItems(kTall);
  gui::AddItems(kTall, std::vector<std::string>{"1", std::string(700, 'x') + std::string(3000, '\r'), broken,
                                                std::string(3, '\r'), "2"});
  testkit::Settle();
  EXPECT_EQ(gui::GetItemText(kTall, 2), broken);
  GtkTreeView* tv = GTK_TREE_VIEW(gui::Widget(kTall));
  const auto rowHeight = [&](int row) {
    GdkRectangle area;
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_get_background_area(tv, path, nullptr, &area);
    gtk_tree_path_free(path);
    return area.height;
  };
  for (int row = 1; row < 5; ++row) EXPECT_EQ(rowHeight(row), rowHeight(0)) << row;
  EXPECT_EQ(Faults(), "");
  // Drawn as one line, every line end one sign.
  GtkTreeModel* model = gtk_tree_view_get_model(tv);
  GtkTreeIter it;
  ASSERT_TRUE(gtk_tree_model_iter_nth_child(model, &it, nullptr, 2));
  gchar* shown = nullptr;
  gtk_tree_model_get(model, &it, 0, &shown, -1);
  EXPECT_STREQ(shown, "1⏎2⏎3⏎4⏎5⏎6⏎7⏎8⏎9");
  g_free(shown);
}

TEST_F(ListCells, CheckFindsACutWithoutSign) {
  g_object_set(Renderer(Column(kShort, 1)), "ellipsize", PANGO_ELLIPSIZE_NONE, nullptr);
  gtk_widget_queue_draw(gui::Widget(kShort));
  testkit::Settle();
  const std::string faults = Faults();
  EXPECT_NE(faults.find("cell of list 2 row 0 column 1 \"124456789013.500000000\""), std::string::npos) << faults;
  EXPECT_NE(faults.find("cut without a sign"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("column 0"), std::string::npos) << faults;
}

// The tooltip of a cell holds its whole text only where the cell cuts it.
TEST_F(ListCells, CutCellShowsItsTextAsTooltip) {
  GtkTooltip* tip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
  const auto ask = [&](int row, int column) { return AskCellTooltip(kShort, row, column, tip); };
  EXPECT_TRUE(ask(0, 1));
  EXPECT_TRUE(ask(1, 0));
  EXPECT_FALSE(ask(3, 0));
  EXPECT_FALSE(ask(2, 1));
  g_object_unref(tip);
}

// A cut cell's tooltip fits the monitor whatever the text: line ends of every kind, tabs, long lines, bytes that
// are no UTF-8. A text that does not fit ends in "…".
TEST_F(ListCells, TooltipsFitTheScreen) {
  std::string separators, words;
  for (int i = 0; i < 3000; ++i) separators += "\xe2\x80\xa8";
  for (int i = 0; i < 4000; ++i) words += "word ";
  const struct {
    std::string text;
    int cut;  // -1: as the screen's size has it
  } cases[] = {
      {std::string(700, 'x') + std::string(3000, '\r'), 1},
      {std::string(700, 'x') + separators, 1},
      {std::string(3000, '\t') + "end", -1},
      {std::string(5000, '7') + "\xff", -1},
      {words, 1},
      {std::string(100, '8') + "\n" + std::string(100, '9'), 0},
  };
  GtkWidget* tv = gui::Widget(kShort);
  GdkScreen* screen = gtk_widget_get_screen(tv);
  GdkRectangle monitor;
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_monitor_at_window(screen, gtk_widget_get_window(tv)),
                                  &monitor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    gui::SetColumnTexts(kShort, 1, {c.text});
    testkit::Settle();
    GtkTooltip* tip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
    ASSERT_TRUE(AskCellTooltip(kShort, 0, 1, tip));
    // The label the list gave the tooltip, in the tooltip's own popup window.
    GtkWidget* label = nullptr;
    std::function<void(GtkWidget*)> find = [&](GtkWidget* w) {
      if (GTK_IS_LABEL(w) && gtk_widget_get_visible(w) && *gtk_label_get_text(GTK_LABEL(w))) label = w;
      else if (GTK_IS_CONTAINER(w)) gtk_container_foreach(GTK_CONTAINER(w), [](GtkWidget* child, gpointer f) {
          (*static_cast<std::function<void(GtkWidget*)>*>(f))(child);
        }, &find);
    };
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l; l = l->next)
      if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(l->data)), "gtk-tooltip") == 0) find(GTK_WIDGET(l->data));
    g_list_free(tops);
    ASSERT_NE(label, nullptr);
    const std::string text = gtk_label_get_text(GTK_LABEL(label));
    EXPECT_TRUE(g_utf8_validate(text.c_str(), -1, nullptr));
    EXPECT_EQ(text.find("⏎"), std::string::npos);  // the cell's own line ends break its lines
    if (c.cut >= 0) {
      EXPECT_EQ(g_str_has_suffix(text.c_str(), "…"), c.cut == 1) << text.size();
    }
    // GTK shows a tooltip below or above the pointer, wherever it fits, and may not keep it on the screen else.
    GtkRequisition size;
    gtk_widget_size_request(gtk_widget_get_toplevel(label), &size);
    EXPECT_LE(size.width, monitor.width);
    EXPECT_LE(size.height, monitor.height / 2);
    g_object_unref(tip);
  }

  // Shown on a real hover, the tallest lies on the screen.
  gui::SetColumnTexts(kShort, 1, {cases[0].text});
  testkit::Settle();
  GdkRectangle cell;
  GtkTreePath* path = gtk_tree_path_new_from_indices(0, -1);
  gtk_tree_view_get_cell_area(GTK_TREE_VIEW(tv), path, Column(kShort, 1), &cell);
  gtk_tree_path_free(path);
  GtkWidget* window = nullptr;
  ASSERT_NE(ShownTooltip(tv, &cell, &window), "");
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
  EXPECT_GE(x, monitor.x);
  EXPECT_GE(y, monitor.y);
  EXPECT_LE(x + window->allocation.width, monitor.x + monitor.width);
  EXPECT_LE(y + window->allocation.height, monitor.y + monitor.height);
}

// Bytes that are no UTF-8, a cell of 5000 characters and a million rows: drawn, scrolled to the end and checked with
// no GTK or Pango warning, the column at its width.
TEST_F(ListCells, BadTextsAndLongListsDrawWithoutWarnings) {
  std::vector<std::string> rows(1000000, "12.5");
  rows[0] = "\xff\xfe" "12\xc3";
  rows[1] = std::string(5000, '7');
  gui::ClearItems(kTall);
  gui::AddItems(kTall, std::move(rows));
  EXPECT_EQ(gui::GetItemText(kTall, 0), "\xff\xfe" "12\xc3");  // the list keeps what it was given
  testkit::Settle();
  EXPECT_EQ(gtk_tree_view_column_get_width(Column(kTall, 0)), 123);
  EXPECT_EQ(Faults(), "");
  GtkTreePath* last = gtk_tree_path_new_from_indices(999999, -1);
  gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(gui::Widget(kTall)), last, nullptr, FALSE, 0, 0);
  gtk_tree_path_free(last);
  testkit::Settle();
  EXPECT_EQ(Faults(), "");
}

// The widest text a combo box of this width shows at the box's font, filled up to `width` pixels at that font.
std::string TextOfWidth(GtkWidget* w, int width) {
  std::string text = "ECC83";
  while (TextWidth(w, text + "x") <= width) text += "x";
  return text;
}

// A combo box shows a long item ending in "…" at its own font, and the whole item as tooltip when the pointer rests
// on it, also on a frame; an item that fits a few points smaller is drawn smaller; its popup shows every item whole; the mouse wheel
// steps through the items; a cut without the sign is found by the check.
TEST(ComboCells, LongItemIsMarkedInTheButtonAndWholeInThePopup) {
  ASSERT_TRUE(gui::OpenWindow(kWin, 20, 20, 340, 100, "Combo", gui::kWindowNormal));
  const std::string name = "KT-Extralong-Type 6550/A with a name far too long for the box";
  gui::Frame(3, 2, 2, 330, 46, "");  // placed first, as the frames around controls are
  gui::ComboBox(1, 10, 10, 150, 28);
  gui::SetComboItems(1, {"EL34", name, "\xff" "bad"});
  gui::SetState(1, 1);
  gui::ComboBox(2, 170, 10, 150, 28);
  const std::string smaller = TextOfWidth(gui::Widget(2), 140);  // 119 px of room: fits at about 8 points
  gui::SetComboItems(2, {"EL34", smaller});
  gui::SetState(2, 1);
  testkit::Settle();
  EXPECT_EQ(Faults(), "");
  GtkWidget* combo = gui::Widget(1);
  const auto sizeSet = [](int c) {
    GList* items = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(gui::Widget(c)));
    gboolean set = FALSE;
    g_object_get(items->data, "size-set", &set, nullptr);
    g_list_free(items);
    return set;
  };
  EXPECT_FALSE(sizeSet(1));  // not even 7 points make the long name whole
  EXPECT_TRUE(sizeSet(2));

  EXPECT_EQ(ShownTooltip(combo), name);

  // The popup is as wide as its widest item.
  gtk_combo_box_popup(GTK_COMBO_BOX(combo));
  GtkWidget* menu = nullptr;
  EXPECT_TRUE(WaitFor([&] {
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l; l = l->next)
      if (gtk_widget_get_mapped(GTK_WIDGET(l->data)) && GTK_IS_MENU(gtk_bin_get_child(GTK_BIN(l->data))))
        menu = gtk_bin_get_child(GTK_BIN(l->data));
    g_list_free(tops);
    return menu != nullptr;
  }));
  if (menu) {
    EXPECT_GT(menu->allocation.width, TextWidth(combo, name));
  }
  gtk_combo_box_popdown(GTK_COMBO_BOX(combo));

  // The wheel steps to the next item and back, with no warning.
  for (GdkScrollDirection direction : {GDK_SCROLL_DOWN, GDK_SCROLL_UP}) {
    GdkEvent* wheel = gdk_event_new(GDK_SCROLL);
    wheel->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(combo)));
    wheel->scroll.direction = direction;
    wheel->scroll.time = GDK_CURRENT_TIME;
    gtk_widget_event(combo, wheel);
    gdk_event_free(wheel);
    EXPECT_EQ(gui::GetState(1), direction == GDK_SCROLL_DOWN ? 2 : 1);
  }

  GtkWidget* view = gtk_bin_get_child(GTK_BIN(combo));
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(combo));
  gtk_cell_layout_set_cell_data_func(GTK_CELL_LAYOUT(combo), GTK_CELL_RENDERER(cells->data), nullptr, nullptr,
                                     nullptr);
  g_object_set(cells->data, "ellipsize", PANGO_ELLIPSIZE_NONE, nullptr);
  g_list_free(cells);
  gtk_widget_queue_draw(view);
  testkit::Settle();
  EXPECT_NE(Faults().find("combo box 1 \"KT-Extralong-Type"), std::string::npos) << Faults();
  gui::CloseWindow(kWin);
}

}  // namespace
