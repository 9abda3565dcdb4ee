// Message and input boxes, file requesters, and the responder tests answer them with.
#include "gui_internal.h"

#include <algorithm>
#include <cstring>

namespace gui {

using namespace detail;

namespace {

// While a responder is set, no GTK dialog is created: the boxes and requesters ask it instead and
// take its answer.
DialogResponder g_responder;
// Filter index left by the last file requester: the one chosen on accepting, or the one passed in
// when a responder answered. Cancelling leaves the earlier value.
int g_selectedPattern = 0;

// Null when none of the program's windows is active; the dialogs then open without a parent.
GtkWindow* ActiveParent() {
  for (auto& [n, w] : g_windows)
    if (gtk_window_is_active(GTK_WINDOW(w.window))) return GTK_WINDOW(w.window);
  return nullptr;
}

// Text as GTK takes it: invalid UTF-8 becomes U+FFFD.
std::string ValidText(const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(valid);
  g_free(valid);
  return out;
}

// The monitor a dialog opens on: that of its parent, else the first.
GdkRectangle DialogArea(GtkWindow* parent) {
  GdkScreen* screen = parent ? gtk_window_get_screen(parent) : gdk_screen_get_default();
  // A parent not realized yet has no GdkWindow, so it too falls back to monitor 0.
  GdkWindow* window = parent ? gtk_widget_get_window(GTK_WIDGET(parent)) : nullptr;
  const int monitor = window ? gdk_screen_get_monitor_at_window(screen, window) : 0;
  GdkRectangle area;
  gdk_screen_get_monitor_geometry(screen, monitor, &area);
  return area;
}

// Keeps a dialog's text within the screen: it wraps (inside a long word too) at no more than half the screen
// width, and a text taller than half the screen scrolls in an area of that height.
void FitDialogText(GtkWidget* label, const GdkRectangle& area) {
  // The label must already sit in a box, as a tall text is moved into a scrolled window at the
  // same place. On a 1920 x 1080 monitor the limits are 960 and 540 pixels.
  GtkLabel* l = GTK_LABEL(label);
  gtk_label_set_line_wrap(l, TRUE);
  gtk_label_set_line_wrap_mode(l, PANGO_WRAP_WORD_CHAR);
  const int maxWidth = std::max(area.width / 2, 1);
  const int maxHeight = std::max(area.height / 2, 1);
  GtkRequisition req;
  gtk_widget_size_request(label, &req);
  if (req.width > maxWidth) {
    gtk_widget_set_size_request(label, maxWidth, -1);
    // Measured again, since wrapping makes the text narrower but higher.
    gtk_widget_size_request(label, &req);
  }
  if (req.height <= maxHeight) return;
  GtkWidget* box = gtk_widget_get_parent(label);
  gint position = 0;
  if (GTK_IS_BOX(box)) gtk_container_child_get(GTK_CONTAINER(box), label, "position", &position, nullptr);
  // Removing the label drops the container's reference; without this one the label would be
  // destroyed before it gets into the viewport.
  g_object_ref(label);
  gtk_container_remove(GTK_CONTAINER(box), label);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scrolled), label);
  g_object_unref(label);
  gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(GTK_BIN(scrolled))), GTK_SHADOW_NONE);
  GtkRequisition bar;
  gtk_widget_size_request(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scrolled)), &bar);
  // Leaves room for the scroll bar beside the text: a text 400 wide with a bar of 15 asks for 423.
  gtk_widget_set_size_request(scrolled, req.width + bar.width + 8, maxHeight);
  gtk_box_pack_start(GTK_BOX(box), scrolled, TRUE, TRUE, 0);
  gtk_box_reorder_child(GTK_BOX(box), scrolled, position);
  gtk_widget_show_all(scrolled);
}

std::string FileRequester(bool save, const std::string& title, const std::string& file, const std::string& pattern,
                          int patternIndex) {
  ShowPendingWindows();
  if (g_responder) {
    g_selectedPattern = patternIndex;
    return g_responder(DialogRecord{save ? kDialogSaveFile : kDialogOpenFile, title, file, {}});
  }
  GtkWidget* d = gtk_file_chooser_dialog_new(
      title.c_str(), ActiveParent(), save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, save ? GTK_STOCK_SAVE : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* fc = GTK_FILE_CHOOSER(d);
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
  if (!file.empty()) {
    if (g_file_test(file.c_str(), G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(fc, file.c_str());
    } else {
      gchar* dir = g_path_get_dirname(file.c_str());
      gchar* base = g_path_get_basename(file.c_str());
      if (strcmp(dir, ".") != 0 || g_file_test(dir, G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(fc, dir);
      // Saving proposes the name even if no such file exists; opening selects the file only when
      // it does.
      if (save) gtk_file_chooser_set_current_name(fc, base);
      else if (g_file_test(file.c_str(), G_FILE_TEST_EXISTS)) gtk_file_chooser_set_filename(fc, file.c_str());
      g_free(dir);
      g_free(base);
    }
  }
  // "Name|*.a;*.b|Name2|*"
  std::vector<GtkFileFilter*> filters;
  // For the example, the first bar is at 4 and the next at 12, so the name is 0 to 3 and the globs
  // 5 to 11; the next pair starts at 13. A last name without a bar after it is ignored.
  size_t pos = 0;
  while (pos < pattern.size()) {
    const size_t bar = pattern.find('|', pos);
    if (bar == std::string::npos) break;
    size_t end = pattern.find('|', bar + 1);
    if (end == std::string::npos) end = pattern.size();
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, pattern.substr(pos, bar - pos).c_str());
    std::string globs = pattern.substr(bar + 1, end - bar - 1);
    size_t g = 0;
    while (g <= globs.size()) {
      size_t semi = globs.find(';', g);
      if (semi == std::string::npos) semi = globs.size();
      // Skips empty parts, as in "*.a;;*.b".
      if (semi > g) gtk_file_filter_add_pattern(f, globs.substr(g, semi - g).c_str());
      g = semi + 1;
    }
    gtk_file_chooser_add_filter(fc, f);
    filters.push_back(f);
    pos = end + 1;
  }
  // An index out of range sets no filter and leaves the choice to GTK.
  if (patternIndex >= 0 && patternIndex < static_cast<int>(filters.size()))
    gtk_file_chooser_set_filter(fc, filters[patternIndex]);
  // Stays empty when the dialog is cancelled or GTK gives no file name.
  std::string result;
  if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT) {
    gchar* name = gtk_file_chooser_get_filename(fc);
    if (name) result = name;
    g_free(name);
    // The filters belong to the chooser, so the comparison has to come before the dialog is
    // destroyed.
    GtkFileFilter* chosen = gtk_file_chooser_get_filter(fc);
    g_selectedPattern = 0;
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == chosen) g_selectedPattern = static_cast<int>(i);
  }
  gtk_widget_destroy(d);
  RunPending();
  return result;
}

}  // namespace

void SetDialogResponder(DialogResponder responder) { g_responder = std::move(responder); }

int MessageBox(const std::string& caption, const std::string& text, int flags) {
  ShowPendingWindows();  // the message stands in front of its program's windows
  const bool yesNo = flags & kMessageYesNo;
  if (g_responder) {
    DialogRecord r{kDialogMessage, caption, text, {}};
    r.buttons = yesNo ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"OK"};
    const std::string answer = g_responder(r);
    // Any answer but "Yes" counts as no, like closing the real dialog below.
    if (yesNo) return answer == "Yes" ? kResultYes : kResultNo;
    return kResultOk;
  }
  // A yes/no question shows the question icon even with kMessageError set.
  const GtkMessageType type = yesNo ? GTK_MESSAGE_QUESTION : (flags & kMessageError) ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
  GtkWindow* parent = ActiveParent();
  const std::string valid = ValidText(text);
  // The text goes in through "%s", so that percent signs in it aren't read as a format.
  GtkWidget* d = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK,
                                        "%s", valid.c_str());
  if (flags & kMessageMonospace) {
    // Angle brackets and ampersands in the text must be escaped, or they would be read as markup.
    gchar* escaped = g_markup_escape_text(valid.c_str(), -1);
    gchar* markup = g_strconcat("<tt>", escaped, "</tt>", nullptr);
    gtk_message_dialog_set_markup(GTK_MESSAGE_DIALOG(d), markup);
    g_free(markup);
    g_free(escaped);
  }
  // The message area holds the text label first.
  GList* texts = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(d))));
  // Comes after the markup is set, because monospace text has a different width.
  if (texts && GTK_IS_LABEL(texts->data)) FitDialogText(GTK_WIDGET(texts->data), DialogArea(parent));
  g_list_free(texts);
  gtk_window_set_title(GTK_WINDOW(d), ValidText(caption).c_str());
  gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
  const int r = gtk_dialog_run(GTK_DIALOG(d));
  gtk_widget_destroy(d);
  RunPending();
  if (yesNo) return r == GTK_RESPONSE_YES ? kResultYes : kResultNo;
  return kResultOk;
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& text) {
  ShowPendingWindows();
  // The responder's answer is returned as it is; the preset text isn't part of the record.
  if (g_responder) return g_responder(DialogRecord{kDialogInput, caption, prompt, {"OK"}});
  GtkWindow* parent = ActiveParent();
  GtkWidget* d = gtk_dialog_new_with_buttons(ValidText(caption).c_str(), parent, GTK_DIALOG_MODAL, GTK_STOCK_OK,
                                             GTK_RESPONSE_OK, nullptr);
  gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(d));
  GtkWidget* label = gtk_label_new(ValidText(prompt).c_str());
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), ValidText(text).c_str());
  // Enter in the field then acts as the default button, which the next line makes OK.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
  gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 6);
  gtk_box_pack_start(GTK_BOX(area), entry, FALSE, FALSE, 6);
  // Has to follow the packing, as FitDialogText looks up the label's parent and may replace the
  // label there.
  FitDialogText(label, DialogArea(parent));
  gtk_widget_show_all(d);
  const int r = gtk_dialog_run(GTK_DIALOG(d));
  // Read before the dialog is destroyed, as the entry goes with it. Closing without OK returns the
  // text as passed in, not the ValidText copy.
  std::string result = r == GTK_RESPONSE_OK ? gtk_entry_get_text(GTK_ENTRY(entry)) : text;
  gtk_widget_destroy(d);
  RunPending();
  return result;
}

std::string OpenFileRequester(const std::string& title, const std::string& file, const std::string& pattern,
                              int patternIndex) {
  return FileRequester(false, title, file, pattern, patternIndex);
}

std::string SaveFileRequester(const std::string& title, const std::string& file, const std::string& pattern,
                              int patternIndex) {
  return FileRequester(true, title, file, pattern, patternIndex);
}

int SelectedFilePattern() { return g_selectedPattern; }

}  // namespace gui
