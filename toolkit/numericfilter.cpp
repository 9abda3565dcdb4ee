#include "numericfilter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtk/gtk.h>
#include <pcre2.h>

#include <map>
#include <memory>

#include "gui.h"

namespace tk {

namespace {

struct CodeFree {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
std::map<int, std::unique_ptr<pcre2_code, CodeFree>>& Patterns() {
  static std::map<int, std::unique_ptr<pcre2_code, CodeFree>> p;
  return p;
}

bool Matches(int pattern, const std::string& text) {
  auto it = Patterns().find(pattern);
  if (it == Patterns().end()) return false;
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(it->second.get(), nullptr);
  if (!md) return false;
  // Invalid UTF-8 gives an error code, which counts as no match.
  const int rc = pcre2_match(it->second.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, md,
                             nullptr);
  pcre2_match_data_free(md);
  return rc >= 0;
}

// The last valid text lives on the entry widget, so it goes with the field.
constexpr const char* kLastValidKey = "ohmix-last-valid-text";
bool g_filtering = false;  // the filter is writing a field itself

void StoreLastValid(GObject* entry, const std::string& text) {
  g_object_set_data_full(entry, kLastValidKey, g_strdup(text.c_str()), g_free);
}

// The field as the user found it before the change the filter has not judged yet: text, cursor and the other
// end of the selection (characters).
constexpr const char* kBeforeKey = "ohmix-before-change";
struct Before {
  std::string text;
  int cursor = 0;
  int bound = 0;
};

void ForgetBefore(GObject* entry) { g_object_set_data(entry, kBeforeKey, nullptr); }

// A user action can change the text more than once (a typed character or a paste replaces the selection: a
// deletion and an insertion); the state before its first change is kept until the filter has run.
void NoteBefore(GObject* obj) {
  if (g_filtering || !GTK_IS_ENTRY(obj) || GTK_IS_SPIN_BUTTON(obj)) return;
  if (g_object_get_data(obj, kBeforeKey)) return;
  GdkEvent* current = gtk_get_current_event();
  if (!current) return;
  gdk_event_free(current);
  auto* b = new Before;
  b->text = gtk_entry_get_text(GTK_ENTRY(obj));
  g_object_get(obj, "cursor-position", &b->cursor, "selection-bound", &b->bound, nullptr);
  g_object_set_data_full(obj, kBeforeKey, b, [](gpointer p) { delete static_cast<Before*>(p); });
}

gboolean OnEditableEdit(GSignalInvocationHint*, guint n, const GValue* params, gpointer) {
  if (n >= 1 && G_VALUE_HOLDS_OBJECT(&params[0])) NoteBefore(static_cast<GObject*>(g_value_get_object(&params[0])));
  return TRUE;
}

// Every text a program puts into an entry (a change outside GDK event handling) becomes its last valid text;
// changes the user makes are judged by the filter instead.
gboolean OnEditableChanged(GSignalInvocationHint*, guint n, const GValue* params, gpointer) {
  if (g_filtering || n < 1 || !G_VALUE_HOLDS_OBJECT(&params[0])) return TRUE;
  GObject* obj = static_cast<GObject*>(g_value_get_object(&params[0]));
  if (!GTK_IS_ENTRY(obj) || GTK_IS_SPIN_BUTTON(obj)) return TRUE;
  GdkEvent* current = gtk_get_current_event();
  if (current) {
    gdk_event_free(current);
    return TRUE;
  }
  StoreLastValid(obj, gtk_entry_get_text(GTK_ENTRY(obj)));
  ForgetBefore(obj);
  return TRUE;
}

void WatchProgramChanges() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  gpointer cls = g_type_class_ref(GTK_TYPE_ENTRY);
  const guint id = g_signal_lookup("changed", GTK_TYPE_EDITABLE);
  if (id != 0) g_signal_add_emission_hook(id, 0, OnEditableChanged, nullptr, nullptr);
  // Insertions and deletions are announced before they happen: the state before a user's change is noted there.
  for (const char* edit : {"insert-text", "delete-text"}) {
    const guint e = g_signal_lookup(edit, GTK_TYPE_EDITABLE);
    if (e != 0) g_signal_add_emission_hook(e, 0, OnEditableEdit, nullptr, nullptr);
  }
  g_type_class_unref(cls);
}

}  // namespace

bool CompileFilterPattern(int number, const std::string& pattern) {
  WatchProgramChanges();
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &error,
                                   &offset, nullptr);
  if (!code) return false;
  Patterns()[number].reset(code);
  return true;
}

FilterStep FilterNumericText(int pattern, const std::string& text, int cursor, const std::string& lastValid) {
  FilterStep s;
  s.text = text;
  s.cursor = cursor;
  s.lastValid = lastValid;
  if (s.text.find(',') != std::string::npos) {
    for (char& c : s.text)
      if (c == ',') c = '.';
    s.setText = true;
  }
  if (Matches(pattern, s.text)) {
    // "$" also matches before a final line feed: a pasted line keeps its number only.
    if (!s.text.empty() && s.text.back() == '\n') {
      while (!s.text.empty() && s.text.back() == '\n') s.text.pop_back();
      s.setText = true;
      s.cursor = -1;
    }
    s.accepted = true;
    s.lastValid = s.text;
  } else {
    s.text = lastValid;
    s.setText = true;
    s.cursor = cursor > 0 ? cursor - 1 : 0;
  }
  return s;
}

int NumericEntryFilter(int control, int pattern) {
  WatchProgramChanges();
  GtkWidget* w = gui::Widget(control);
  if (!w || !GTK_IS_ENTRY(w)) return 0;
  GObject* obj = G_OBJECT(w);
  const char* stored = static_cast<const char*>(g_object_get_data(obj, kLastValidKey));
  const std::string lastValid = stored ? stored : "";
  const FilterStep s = FilterNumericText(pattern, gtk_entry_get_text(GTK_ENTRY(w)),
                                         gtk_editable_get_position(GTK_EDITABLE(w)), lastValid);
  // A refused change leaves the field as it was before it, selection included: a character typed over a
  // selection must not leave the old text with the cursor in front of it for the next key.
  int cursor = s.cursor;
  int bound = s.cursor;
  if (!s.accepted) {
    const auto* before = static_cast<const Before*>(g_object_get_data(obj, kBeforeKey));
    if (before && before->text == lastValid) {
      cursor = before->cursor;
      bound = before->bound;
    }
  }
  ForgetBefore(obj);
  if (s.setText) {
    g_filtering = true;
    gtk_entry_set_text(GTK_ENTRY(w), s.text.c_str());
    if (s.accepted)
      gtk_editable_set_position(GTK_EDITABLE(w), s.cursor);
    else
      gtk_editable_select_region(GTK_EDITABLE(w), bound, cursor);
    g_filtering = false;
  }
  StoreLastValid(obj, s.lastValid);
  return 0;
}

}  // namespace tk
