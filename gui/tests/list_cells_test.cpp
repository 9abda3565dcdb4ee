// Texts in list cells and combo boxes are shown whole or visibly cut: a column widens to its texts where the list can
// scroll sideways, else the cut ends in "…" and the whole text is the cell's tooltip; the layout check finds a cut
// without a sign.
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

  // The column is wide enough for every text of the given column of kNumbers-like rows.
  bool ShowsWhole(int list, int column) {
    GtkWidget* tv = gui::Widget(list);
    int widest = 0;
    for (const std::string& s : gui::GetColumnTexts(list, column)) widest = std::max(widest, TextWidth(tv, s));
    return gtk_tree_view_column_get_width(Column(list, column)) >= widest;
  }

  static constexpr int kTall = 1, kShort = 2;
};

TEST_F(ListCells, ColumnsWidenWhereTheListScrollsElseTheCutIsMarked) {
  EXPECT_TRUE(WaitFor([&] { return ShowsWhole(kTall, 0) && ShowsWhole(kTall, 1); }));
  // The list scrolls sideways; the starting widths still fit it, so the check is content.
  GtkAdjustment* h = gtk_tree_view_get_hadjustment(GTK_TREE_VIEW(gui::Widget(kTall)));
  EXPECT_GT(gtk_adjustment_get_upper(h), gtk_adjustment_get_page_size(h));
  // The short list keeps its columns and ends the cut texts in "…".
  for (int column : {0, 1}) {
    EXPECT_EQ(gtk_tree_view_column_get_fixed_width(Column(kShort, column)), column ? 140 : 123);
    PangoEllipsizeMode mode;
    g_object_get(Renderer(Column(kShort, column)), "ellipsize", &mode, nullptr);
    EXPECT_NE(mode, PANGO_ELLIPSIZE_NONE);
  }
  EXPECT_EQ(Faults(), "");

  // New texts start again from the starting width, and a cleared list too.
  gui::SetColumnTexts(kTall, 1, {"1", "2", "3", "4"});
  EXPECT_TRUE(WaitFor([&] { return gtk_tree_view_column_get_width(Column(kTall, 1)) == 140; }));
  gui::ClearItems(kTall);
  EXPECT_TRUE(WaitFor([&] { return gtk_tree_view_column_get_width(Column(kTall, 0)) == 123; }));

  // A column the user has sized keeps that size.
  gui::AddItems(kTall, kNumbers);
  GtkTreeViewColumn* input = Column(kTall, 0);
  input->use_resized_width = TRUE;
  input->resized_width = 60;
  gtk_widget_queue_resize(gui::Widget(kTall));
  EXPECT_TRUE(WaitFor([&] { return gtk_tree_view_column_get_width(input) == 60; }));
  testkit::Settle();
  EXPECT_EQ(gtk_tree_view_column_get_width(input), 60);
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

// A cell of 5000 characters without a space shows a tooltip of bounded lines that fits the screen (one X window
// wider than 32767 pixels ends the program), the text's end marked.
TEST_F(ListCells, LongCutCellShowsABoundedTooltip) {
  gui::SetColumnTexts(kShort, 1, {std::string(5000, '7') + "\xff", "1", "2", "3"});
  testkit::Settle();
  GtkTooltip* tip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
  ASSERT_TRUE(AskCellTooltip(kShort, 0, 1, tip));
  // The tooltip's label, in the tooltip's own popup window.
  GtkWidget* label = nullptr;
  std::function<void(GtkWidget*)> find = [&](GtkWidget* w) {
    if (GTK_IS_LABEL(w) && g_str_has_prefix(gtk_label_get_text(GTK_LABEL(w)), "7777")) label = w;
    else if (GTK_IS_CONTAINER(w)) gtk_container_foreach(GTK_CONTAINER(w), [](GtkWidget* c, gpointer f) {
        (*static_cast<std::function<void(GtkWidget*)>*>(f))(c);
      }, &find);
  };
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next) find(GTK_WIDGET(l->data));
  g_list_free(tops);
  ASSERT_NE(label, nullptr);
  const std::string text = gtk_label_get_text(GTK_LABEL(label));
  EXPECT_TRUE(g_utf8_validate(text.c_str(), -1, nullptr));
  EXPECT_TRUE(g_str_has_suffix(text.c_str(), "…")) << text.size();
  EXPECT_EQ(text.find("\n" + std::string(81, '7')), std::string::npos);
  GtkRequisition size;
  gtk_widget_size_request(label, &size);
  EXPECT_LE(size.width, gdk_screen_width());
  EXPECT_LE(size.height, gdk_screen_height());
  g_object_unref(tip);
}

// A list draws while it scrolls, before it is sized again: a column widened to its texts asks for their width once,
// not for more on every drawing, and is drawn at that width when sized. The last column here also fills the room the
// list has to spare.
TEST_F(ListCells, WideningAsksOnceWhileTheListDrawsBeforeItIsSized) {
  constexpr int kWide = 3;
  gui::ListView(kWide, 320, 90, 300, 220, "Input", 60);
  gui::AddColumn(kWide, 1, "Output", 100);
  testkit::Settle();
  GtkWidget* tv = gui::Widget(kWide);
  GtkTreeViewColumn* output = Column(kWide, 1);
  const int filled = gtk_tree_view_column_get_width(output);
  ASSERT_GT(filled, 150);  // the room to spare
  std::string text = "1";
  while (TextWidth(tv, text) < filled + 40) text += "0";
  gui::AddItems(kWide, {"1", "2", "3"});
  gui::SetColumnTexts(kWide, 1, {text, "2", "3"});
  GdkWindow* bin = gtk_tree_view_get_bin_window(GTK_TREE_VIEW(tv));
  for (int i = 0; i < 5; ++i) {
    gdk_window_invalidate_rect(bin, nullptr, FALSE);
    gdk_window_process_updates(bin, FALSE);
  }
  EXPECT_LT(gtk_tree_view_column_get_fixed_width(output), TextWidth(tv, text) + 20);
  EXPECT_TRUE(WaitFor([&] { return gtk_tree_view_column_get_width(output) >= TextWidth(tv, text); }));
  testkit::Settle();
  EXPECT_EQ(Faults(), "");
}

// Bytes that are no UTF-8, a cell of 5000 characters and a million rows: drawn, scrolled to the end and checked with
// no GTK or Pango warning, the long column widened no further than its limit.
TEST_F(ListCells, BadTextsAndLongListsDrawWithoutWarnings) {
  std::vector<std::string> rows(1000000, "12.5");
  rows[0] = "\xff\xfe" "12\xc3";
  rows[1] = std::string(5000, '7');
  gui::ClearItems(kTall);
  gui::AddItems(kTall, std::move(rows));
  EXPECT_EQ(gui::GetItemText(kTall, 0), "\xff\xfe" "12\xc3");  // the list keeps what it was given
  testkit::Settle();
  EXPECT_TRUE(WaitFor([&] { return gtk_tree_view_column_get_width(Column(kTall, 0)) > 1000; }));
  EXPECT_LE(gtk_tree_view_column_get_width(Column(kTall, 0)), 4000);
  EXPECT_EQ(Faults(), "");
  GtkTreePath* last = gtk_tree_path_new_from_indices(999999, -1);
  gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(gui::Widget(kTall)), last, nullptr, FALSE, 0, 0);
  gtk_tree_path_free(last);
  testkit::Settle();
  EXPECT_EQ(Faults(), "");
}

// A combo box shows a long item ending in "…" and its tooltip holds the whole item; its popup shows every item
// whole; a cut without the sign is found by the check.
TEST(ComboCells, LongItemIsMarkedInTheButtonAndWholeInThePopup) {
  ASSERT_TRUE(gui::OpenWindow(kWin, 20, 20, 300, 100, "Combo", gui::kWindowNormal));
  const std::string name = "KT-Extralong-Type 6550/A with a name far too long for the box";
  gui::ComboBox(1, 10, 10, 150, 28);
  gui::SetComboItems(1, {"EL34", name, "\xff" "bad"});
  gui::SetState(1, 1);
  testkit::Settle();
  EXPECT_EQ(Faults(), "");
  GtkWidget* combo = gui::Widget(1);
  GtkTooltip* tip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
  gboolean shown = FALSE;
  g_signal_emit_by_name(combo, "query-tooltip", 20, 10, FALSE, tip, &shown);
  EXPECT_TRUE(shown);
  gui::SetState(1, 0);
  g_signal_emit_by_name(combo, "query-tooltip", 20, 10, FALSE, tip, &shown);
  EXPECT_FALSE(shown);
  g_object_unref(tip);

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
    // Items are drawn at the size the combo fitted them to.
    GList* items = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(combo));
    int size = 0;
    g_object_get(items->data, "size", &size, nullptr);
    g_list_free(items);
    PangoFontDescription* font = pango_font_description_copy(gtk_widget_get_style(combo)->font_desc);
    if (size > 0) pango_font_description_set_size(font, size);
    PangoLayout* layout = gtk_widget_create_pango_layout(combo, name.c_str());
    pango_layout_set_font_description(layout, font);
    int width, height;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    pango_font_description_free(font);
    EXPECT_GT(menu->allocation.width, width);
  }
  gtk_combo_box_popdown(GTK_COMBO_BOX(combo));

  gui::SetState(1, 1);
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
