/*
 * Attaches images to real GTK buttons in a window and reads them back from the widgets, then
 * checks that calls with an unsuitable control are refused.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "buttonimage.h"
#include "gui.h"
#include "harness.h"

namespace {

TEST(ButtonImage, SetsImageAndPositionAndKeepsTheLabel) {
  ASSERT_TRUE(gui::OpenWindow(0, -1, -1, 300, 100, "Main", gui::kWindowNormal));
  gui::Button(26, 10, 10, 28, 28, "");
  gui::Button(27, 50, 10, 120, 28, "Find");
  gui::TextField(28, 10, 50, 100, 26, "text");

  GtkWidget* find = gtk_image_new_from_stock("gtk-find", GTK_ICON_SIZE_MENU);
  EXPECT_EQ(tk::SetButtonImage(26, find, 0), 0);
  EXPECT_EQ(gtk_button_get_image(GTK_BUTTON(gui::Widget(26))), find);
  EXPECT_EQ(gtk_button_get_image_position(GTK_BUTTON(gui::Widget(26))), GTK_POS_LEFT);

  GtkWidget* below = gtk_image_new_from_stock("gtk-find", GTK_ICON_SIZE_MENU);
  // The position numbers match GtkPositionType, where left is 0 and bottom is 3.
  EXPECT_EQ(tk::SetButtonImage(27, below, 3), 0);
  EXPECT_EQ(gtk_button_get_image(GTK_BUTTON(gui::Widget(27))), below);
  EXPECT_EQ(gtk_button_get_image_position(GTK_BUTTON(gui::Widget(27))), GTK_POS_BOTTOM);
  EXPECT_EQ(gui::GetText(27), "Find");

  // Not a button, or no control at all: refused without touching anything.
  GtkWidget* spare = gtk_image_new_from_stock("gtk-find", GTK_ICON_SIZE_MENU);
  // A new widget has only a floating reference. Sinking it makes the test the owner, so the image
  // outlives both refused calls, which take no ownership, until the unref below.
  g_object_ref_sink(spare);
  EXPECT_EQ(tk::SetButtonImage(28, spare, 0), -1);
  EXPECT_EQ(tk::SetButtonImage(999, spare, 0), -1);
  EXPECT_EQ(gui::GetText(28), "text");
  g_object_unref(spare);
  gui::CloseWindow(0);
}

}  // namespace
