// Fonts, keyboard shortcuts, timers and popup menus.
#include "gui_internal.h"

namespace gui {

using namespace detail;

namespace {

unsigned ModsOf(guint state) {
  unsigned m = 0;
  if (state & GDK_SHIFT_MASK) m |= kModShift;
  if (state & GDK_CONTROL_MASK) m |= kModControl;
  if (state & GDK_MOD1_MASK) m |= kModAlt;
  return m;
}

// The argument is the address of a Timer owned by g_timers, so its source has to be removed before
// that entry is erased. Returning TRUE keeps the timeout repeating.
gboolean OnTimer(gpointer p) {
  auto* t = static_cast<Timer*>(p);
  Queue(TimerEvent, t->window, t->timer);
  return TRUE;
}

// The window is looked up at click time, so the event carries the one stored by the latest
// ShowPopupMenu; a menu number no longer registered reports window 0.
void OnMenuItem(GtkMenuItem*, gpointer p) {
  const int menu = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(p), "ohmix-menu"));
  const int item = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(p), "ohmix-item"));
  auto it = g_menus.find(menu);
  Queue(MenuEvent, it == g_menus.end() ? 0 : it->second.window, item);
}

}  // namespace

namespace detail {

gboolean OnWindowKey(GtkWidget*, GdkEventKey* ev, gpointer win) {
  Window* w = FindWindow(GPOINTER_TO_INT(win));
  if (!w) return FALSE;
  unsigned key = ev->keyval;
  // With Shift or Caps Lock a letter arrives as a capital. Folding it lets Ctrl+Shift+S, which
  // arrives as 'S', match an entry stored as 's' with both modifiers.
  if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
  const unsigned mods = ModsOf(ev->state);
  for (const auto& s : w->shortcuts) {
    if (s.key == key && s.mods == mods) {
      Queue(MenuEvent, w->number, s.item);
      // TRUE ends the handling of the key here, so the focused widget does not also act on it.
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace detail

int LoadFont(int font, const std::string& family, int size) {
  std::string desc = family + " " + std::to_string(size > 0 ? size : 10);
  PangoFontDescription* f = pango_font_description_from_string(desc.c_str());
  // The old description is freed only once the new one exists, so a failure returns -1 and leaves
  // the number's previous font in use.
  if (!f) return -1;
  auto it = g_fonts.find(font);
  if (it != g_fonts.end()) pango_font_description_free(it->second);
  g_fonts[font] = f;
  return font;
}

PangoFontDescription* FontDescription(int font) {
  auto it = g_fonts.find(font);
  return it == g_fonts.end() ? nullptr : it->second;
}

void AddShortcut(int win, unsigned key, unsigned modifiers, int item) {
  Window* w = FindWindow(win);
  if (!w) return;
  if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
  // Removing first keeps one entry per key and modifier set; the newest item replaces the older
  // one instead of queueing behind it.
  RemoveShortcut(win, key, modifiers);
  w->shortcuts.push_back({key, modifiers, item});
  // Keypad Enter has its own key value, so Return is stored twice. RemoveShortcut drops both
  // entries when given Return.
  if (key == kKeyReturn) w->shortcuts.push_back({kKeyKeypadEnter, modifiers, item});
}

void RemoveShortcut(int win, unsigned key, unsigned modifiers) {
  Window* w = FindWindow(win);
  if (!w) return;
  if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
  std::erase_if(w->shortcuts, [&](const Window::Shortcut& s) {
    return s.mods == modifiers && (s.key == key || (key == kKeyReturn && s.key == kKeyKeypadEnter));
  });
}

bool HasShortcut(int win, unsigned key, unsigned modifiers) {
  Window* w = FindWindow(win);
  if (!w) return false;
  for (const auto& s : w->shortcuts)
    if (s.key == key && s.mods == modifiers) return true;
  return false;
}

void AddTimer(int win, int timer, int ms) {
  if (!FindWindow(win)) return;
  RemoveTimer(win, timer);
  // OnTimer keeps the raw address, so the Timer lives on the heap: g_timers may move its pointers
  // when it grows, but the Timer itself stays put.
  auto t = std::make_unique<Timer>(Timer{win, timer, 0});
  t->source = g_timeout_add(ms > 0 ? ms : 1, OnTimer, t.get());
  g_timers.push_back(std::move(t));
}

void RemoveTimer(int win, int timer) {
  for (auto it = g_timers.begin(); it != g_timers.end(); ++it) {
    if ((*it)->window == win && (*it)->timer == timer) {
      g_source_remove((*it)->source);
      g_timers.erase(it);
      return;
    }
  }
}

bool CreatePopupMenu(int menu) {
  auto it = g_menus.find(menu);
  if (it != g_menus.end()) gtk_widget_destroy(it->second.menu);
  GtkWidget* m = gtk_menu_new();
  g_object_ref_sink(m);
  g_menus[menu] = Menu{m, 0};
  return true;
}

void AddMenuItem(int menu, int item, const std::string& text) {
  auto it = g_menus.find(menu);
  if (it == g_menus.end()) return;
  GtkWidget* mi = gtk_menu_item_new_with_label(text.c_str());
  g_object_set_data(G_OBJECT(mi), "ohmix-menu", P(menu));
  g_object_set_data(G_OBJECT(mi), "ohmix-item", P(item));
  g_signal_connect(mi, "activate", G_CALLBACK(OnMenuItem), mi);
  gtk_menu_shell_append(GTK_MENU_SHELL(it->second.menu), mi);
  gtk_widget_show(mi);
}

void DisableMenuItem(int menu, int item, bool disabled) {
  auto it = g_menus.find(menu);
  if (it == g_menus.end()) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(it->second.menu));
  for (GList* p = children; p; p = p->next) {
    GtkWidget* mi = GTK_WIDGET(p->data);
    // A separator carries no item data, which reads as null and equals P(0). Without the type
    // test, disabling item 0 of menu 0 would also match separators.
    if (!GTK_IS_SEPARATOR_MENU_ITEM(mi) && g_object_get_data(G_OBJECT(mi), "ohmix-item") == P(item) &&
        g_object_get_data(G_OBJECT(mi), "ohmix-menu") == P(menu))
      gtk_widget_set_sensitive(mi, !disabled);
  }
  g_list_free(children);
}

void AddMenuBar(int menu) {
  auto it = g_menus.find(menu);
  if (it == g_menus.end()) return;
  GtkWidget* sep = gtk_separator_menu_item_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(it->second.menu), sep);
  gtk_widget_show(sep);
}

void ShowPopupMenu(int menu, int win) {
  auto it = g_menus.find(menu);
  if (it == g_menus.end()) return;
  // The window is stored before the menu opens because OnMenuItem reads it when an item is chosen.
  it->second.window = win;
  const PopupTrigger t = TakePopupTrigger();
  gtk_menu_popup(GTK_MENU(it->second.menu), nullptr, nullptr, nullptr, nullptr, t.button, t.time);
}

}  // namespace gui
