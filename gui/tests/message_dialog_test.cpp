// Real message boxes (not the scripted ones) with texts far larger than the screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <string>

#include "gui.h"
#include "harness.h"

namespace {

// Searches depth first and returns the first label whose whole text equals the argument, or null.
// The list from gtk_container_get_children belongs to the caller, so the list is freed, but the
// widgets in it are not.
GtkLabel* FindLabel(GtkWidget* w, const std::string& text) {
  if (GTK_IS_LABEL(w) && text == gtk_label_get_text(GTK_LABEL(w))) return GTK_LABEL(w);
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  GtkLabel* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* c = children; c && !found; c = c->next) found = FindLabel(GTK_WIDGET(c->data), text);
  g_list_free(children);
  return found;
}

// Requires the dialog to be mapped, because the probe reads its origin and allocation, which mean
// nothing before then.
GtkWidget* ShownMessageDialog() {
  GtkWidget* shown = nullptr;
  GList* tops = gtk_window_list_toplevels();
  for (GList* t = tops; t; t = t->next)
    if (GTK_IS_MESSAGE_DIALOG(t->data) && gtk_widget_get_mapped(GTK_WIDGET(t->data))) shown = GTK_WIDGET(t->data);
  g_list_free(tops);
  return shown;
}

// What the probe saw of the open dialog, which it then answers.
struct Seen {
  std::string text;
  bool found = false, labelFound = false, selectable = false, selected = false;
  int x = 0, y = 0, width = 0, height = 0;
  std::chrono::steady_clock::time_point deadline;
};

// Runs as a timeout while MessageBox waits for an answer. Returning TRUE polls again, FALSE
// removes the source. The response at the end is what lets MessageBox return, so all measuring has
// to come before it.
gboolean Probe(gpointer data) {
  Seen& s = *static_cast<Seen*>(data);
  GtkWidget* d = ShownMessageDialog();
  if (!d) return std::chrono::steady_clock::now() < s.deadline;  // not shown yet; a missing dialog fails below
  s.found = true;
  gdk_window_get_origin(gtk_widget_get_window(d), &s.x, &s.y);
  GtkAllocation a;
  gtk_widget_get_allocation(d, &a);
  s.width = a.width;
  s.height = a.height;
  if (GtkLabel* label = FindLabel(d, s.text)) {
    s.labelFound = true;
    s.selectable = gtk_label_get_selectable(label);
    // Select the whole text and let it be drawn: a label wider than X can draw ends the program here.
    gtk_label_select_region(label, 0, -1);
    gdk_window_process_all_updates();
    gdk_display_sync(gdk_display_get_default());
    int start = 0, end = 0;
    // Selection bounds count characters, not bytes, so the end is compared with g_utf8_strlen: the
    // "ü" in "ungültig" is two bytes but one character.
    s.selected = gtk_label_get_selection_bounds(label, &start, &end) && start == 0 &&
                 end == g_utf8_strlen(s.text.c_str(), -1);
  }
  gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
  return FALSE;
}

TEST(MessageDialog, LongTextsStayWithinTheScreenAndCanBeSelected) {
  GdkScreen* screen = gdk_screen_get_default();
  GdkRectangle area;
  gdk_screen_get_monitor_geometry(screen, 0, &area);
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "Zeile " + std::to_string(i) + ": 4k7 1M5 ungültig\n";
  // The cases strain different limits: 5000 digits offer no space to wrap at, 300 short lines are
  // too tall, and the last joins an unbroken word with a long run of spaces.
  const std::string cases[] = {"Ungültige Zeichen im Wert! " + std::string(5000, '9'), lines,
                               std::string(2500, 'x') + "\n" + std::string(2500, ' ') + "ende"};

  ASSERT_TRUE(gui::OpenWindow(0, 50, 50, 300, 200, "Parent", gui::kWindowNormal));
  testkit::Settle(50);
  gui::SetDialogResponder({});
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 30));
    Seen s;
    s.text = text;
    s.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    g_timeout_add(20, Probe, &s);
    EXPECT_EQ(gui::MessageBox("Caption", text), gui::kResultOk);
    // Stops here when no dialog was seen, since the remaining fields would still hold their
    // defaults.
    ASSERT_TRUE(s.found);
    EXPECT_TRUE(s.labelFound);
    EXPECT_TRUE(s.selectable);
    EXPECT_TRUE(s.selected);
    EXPECT_LE(s.width, area.width);
    EXPECT_LE(s.height, area.height);
    EXPECT_GE(s.x, area.x);
    EXPECT_GE(s.y, area.y);
    EXPECT_LE(s.x + s.width, area.x + area.width);
    EXPECT_LE(s.y + s.height, area.y + area.height);
  }
  // Puts the scripted answers back, which the empty responder above had replaced for this test.
  testkit::UseScriptedDialogs();
  gui::CloseWindow(0);
}

}  // namespace
