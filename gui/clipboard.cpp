// Clipboard text and images, and the busy cursor.
#include "gui_internal.h"

namespace gui {

using namespace detail;

std::string GetClipboardText() {
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  // UTF-8 text is taken as sent, bytes that are no UTF-8 replaced: GTK's own conversion drops such a text whole,
  // with a warning.
  if (GtkSelectionData* d = gtk_clipboard_wait_for_contents(cb, gdk_atom_intern_static_string("UTF8_STRING"))) {
    const gint length = gtk_selection_data_get_length(d);
    std::string r;
    if (length > 0 && gtk_selection_data_get_format(d) == 8) {
      gchar* valid = g_utf8_make_valid(reinterpret_cast<const gchar*>(gtk_selection_data_get_data(d)), length);
      r = valid;
      g_free(valid);
    }
    gtk_selection_data_free(d);
    if (length >= 0) return r;
  }
  // Owners that offer no UTF-8 text (Latin-1 STRING, compound text).
  gchar* t = gtk_clipboard_wait_for_text(cb);
  std::string r = t ? t : "";
  g_free(t);
  return r;
}

void SetClipboardText(const std::string& text) {
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(cb, text.c_str(), static_cast<gint>(text.size()));
  gtk_clipboard_set_can_store(cb, nullptr, 0);
}

bool SetClipboardImage(int image) {
  GdkPixbuf* p = ImagePixbuf(image);
  if (!p) return false;
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_image(cb, p);
  gtk_clipboard_set_can_store(cb, nullptr, 0);
  return true;
}

bool GetClipboardImage(int image) {
  GdkPixbuf* p = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (!p) return false;
  StoreImage(image, p);
  return true;
}

void SetBusyCursor(bool busy) {
  GdkCursor* cursor = busy ? gdk_cursor_new(GDK_WATCH) : nullptr;
  for (auto& [n, w] : g_windows)
    if (gtk_widget_get_window(w.window)) gdk_window_set_cursor(gtk_widget_get_window(w.window), cursor);
  if (cursor) gdk_cursor_unref(cursor);
  gdk_flush();
}

}  // namespace gui
