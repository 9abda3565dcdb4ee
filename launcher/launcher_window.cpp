/*
 * Shows two pages of toggle buttons, filled from two list files, and runs one child process per
 * pressed button. SetProgramFolder has to be called before BuildLauncherWindow, because the list
 * files and icons are looked up under g_folder. Button presses come through HandleEvent to Toggle,
 * which starts or stops a program, while a two-second timer leads to Poll, which brings the
 * buttons back in line with the processes. Both work on the pid and running fields of the entries
 * in g_modules and g_lists. StopAll ends the children still recorded there.
 */
#include "launcher_window.h"

#include <glib-unix.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include "about.h"
#include "buttons.h"
#include "listfile.h"
#include "process.h"
#include "quoted.h"

namespace launcher {

namespace {
constexpr const char* kModulesDir = "Modules/";
// g_folder already ends in a slash, so icon paths contain a double one, which POSIX treats as a
// single slash.
constexpr const char* kPicsDir = "/Modules/Pics/";
constexpr const char* kPng = ".png";
constexpr const char* kArchSuffix = "X64";
constexpr int kImgLogo = 0, kImgReleased = 1, kImgPressed = 2;

std::string g_folder;
std::vector<LauncherEntry> g_modules;
std::vector<LauncherEntry> g_lists;

// GTK takes UTF-8 only; a broken byte in a list file must not blank the whole label.
std::string ValidUtf8(const std::string& s) {
  if (g_utf8_validate(s.c_str(), static_cast<gssize>(s.size()), nullptr)) return s;
  gchar* v = g_utf8_make_valid(s.c_str(), static_cast<gssize>(s.size()));
  std::string r = v;
  g_free(v);
  return r;
}

// Handles pending GUI work at once, so the buttons appear one by one while a list is still being
// read.
void RefreshControl(int c) {
  if (GtkWidget* w = gui::Widget(c)) gtk_widget_queue_draw(w);
  gui::ProcessPending();
}

// The buttons fill the inner width: no horizontal scrolling, no second frame inside the area.
void DressScrollArea(int area) {
  GtkWidget* sw = gui::Widget(area);
  if (!sw) return;
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  if (GtkWidget* viewport = gtk_bin_get_child(GTK_BIN(sw)); viewport && GTK_IS_VIEWPORT(viewport))
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(viewport), GTK_SHADOW_NONE);
}

int AddEntry(std::vector<LauncherEntry>& entries, int area, const ListEntry& line, bool isModule) {
  // The row follows from the entries stored so far. A button that could not be created is not
  // stored, so the next one takes its place and no gap appears.
  const int y = ButtonY(static_cast<int>(entries.size()));
  LauncherEntry e;
  // A line named "Foo" gives the program "Modules/FooX64", and on the module page the icon
  // "Modules/Pics/Foo.png" under g_folder.
  e.exe = kModulesDir + line.name + kArchSuffix;
  e.label = ValidUtf8(line.label);
  e.tooltip = ValidUtf8(line.tooltip);
  // Makes the button a child of the scroll area. The list must be closed again, or later controls
  // would land in there too.
  gui::OpenControlList(area);
  e.button = gui::ToggleButton(-1, kButtonX, y, kButtonW, kButtonH, e.label);
  gui::CloseControlList();
  if (e.button < 0) return -1;
  gui::SetToolTip(e.button, e.tooltip);
  GtkWidget* b = gui::Widget(e.button);
  gtk_button_set_focus_on_click(GTK_BUTTON(b), FALSE);
  if (isModule) {
    if (!FileExists(e.exe)) gui::DisableControl(e.button, true);
    const std::string icon = g_folder + kPicsDir + line.name + kPng;
    if (GdkPixbuf* p = gdk_pixbuf_new_from_file(icon.c_str(), nullptr)) {
      tk::SetButtonImageLabel(e.button, gtk_image_new_from_pixbuf(p), e.label, GTK_POS_TOP);
      // The image widget holds its own reference to the pixbuf, so the one from loading is
      // released here.
      g_object_unref(p);
    }
  } else {
    if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(b)); child && GTK_IS_LABEL(child)) {
      GtkLabel* l = GTK_LABEL(child);
      gtk_label_set_justify(l, GTK_JUSTIFY_CENTER);
      gtk_label_set_line_wrap(l, TRUE);
      gtk_label_set_line_wrap_mode(l, PANGO_WRAP_WORD);
      gtk_label_set_width_chars(l, 16);
      // Wrap at the button's inner width: 16 characters of a larger desktop font would be cut off.
      gtk_widget_set_size_request(child, kButtonW - 12, -1);
    }
    if (!FileExists(e.exe)) gui::DisableControl(e.button, true);
  }
  entries.push_back(std::move(e));
  return entries.back().button;
}

// Reads one list file into its page; false when the file cannot be read.
bool ReadList(const std::string& file, std::vector<LauncherEntry>& entries, int area, bool isModule) {
  gchar* text = nullptr;
  gsize size = 0;
  if (!g_file_get_contents((g_folder + file).c_str(), &text, &size, nullptr)) return false;
  // The lines are used after the buffer is freed, so they have to own their strings and not point
  // into the text.
  const auto lines = ParseListFile(std::string_view(text, size));
  g_free(text);
  // The area takes its full height at once: a button added below the visible part moves nothing.
  gui::SetScrollAreaInner(area, 128, InnerHeight(static_cast<int>(lines.size())));
  for (const auto& line : lines) {
    const int button = AddEntry(entries, area, line, isModule);
    if (button < 0 || gui::IsHidden(area)) continue;  // a hidden page is drawn when it is shown
    RefreshControl(button);
    if (isModule) gui::Delay(15);
  }
  // Sets the height again from the buttons that really exist: if 10 lines gave only 9 buttons, the
  // area shrinks to 9 rows.
  gui::SetScrollAreaInner(area, 128, InnerHeight(static_cast<int>(entries.size())));
  return true;
}

// Null means the control is not an entry of this page. Toggle relies on that to ignore events from
// other controls. The pointer is valid only until the vector changes.
LauncherEntry* EntryOf(std::vector<LauncherEntry>& entries, int control) {
  for (auto& e : entries)
    if (e.button == control) return &e;
  return nullptr;
}

void Forget(LauncherEntry& e) {
  e.running = 0;
  e.pid = -1;
}

// The click has already flipped the button before this runs, so the running field, not the
// button's state, decides between starting and stopping.
void Toggle(std::vector<LauncherEntry>& entries, int control, const std::string& question) {
  LauncherEntry* e = EntryOf(entries, control);
  if (!e) return;
  if (e->running == 0) {
    const pid_t pid = StartProgram(e->exe);
    if (pid > 0) {
      e->pid = pid;
      e->running = 1;
      return;
    }
    Forget(*e);
    // The click left the button pressed, but nothing is running, so it is released before the
    // message appears.
    gui::SetState(e->button, 0);
    gui::MessageBox("Ohmix:", "Modul: '" + tk::QuotedInput(e->exe) + "' doesn't start!\nCheck existence and executable-flag.");
    return;
  }
  // Any answer but Yes leaves the entry untouched. The click has released the button by then, and
  // the next Poll presses it again as long as the child runs.
  if (gui::MessageBox("Ohmix", question + tk::QuotedInput(e->label) + " ?", gui::kMessageYesNo) != gui::kResultYes) return;
  // The pid is needed here, so Forget may only come afterwards.
  KillChild(e->pid);
  Forget(*e);
  gui::SetState(e->button, 0);
  gui::Delay(80);
}

// Catches programs that ended by themselves: their pid is forgotten and the button released, so
// that the next click starts them anew. Entries without a child are skipped.
void Poll(std::vector<LauncherEntry>& entries) {
  for (auto& e : entries) {
    if (e.pid <= 0) continue;
    if (ChildRunning(e.pid)) {
      e.running = 1;
      gui::SetState(e.button, 1);
    } else {
      Forget(e);
      gui::SetState(e.button, 0);
    }
  }
}

// A termination signal closes window 0; a modal dialog open at that moment is answered as if closed by its
// close box (the stop question as No), so the close is handled at once.
gboolean OnTerminationSignal(gpointer) {
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next)
    if (GTK_IS_DIALOG(l->data) && gtk_window_get_modal(GTK_WINDOW(l->data)) &&
        gtk_widget_get_visible(GTK_WIDGET(l->data)))
      gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_DELETE_EVENT);
  g_list_free(tops);
  // Queued rather than handled here, so it reaches HandleEvent like a click on the close box. The
  // source stays installed and a further signal is handled the same way.
  gui::PostEvent(gui::CloseEvent, 0, -1);
  return G_SOURCE_CONTINUE;
}

// Pauses only after a KillChild that reported success, so entries without a child cost no time.
void StopAll(std::vector<LauncherEntry>& entries) {
  for (auto& e : entries) {
    if (e.pid <= 0) continue;
    if (KillChild(e.pid)) gui::Delay(80);
    Forget(e);
  }
}
}  // namespace

// The link /proc/self/exe leads to the real program file, even when it was started through a
// symbolic link or from another directory. For "/opt/x/prog" the result is "/opt/x/"; if the link
// cannot be read, it is the current directory.
std::string ExecutableFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (!exe) return "./";
  gchar* dir = g_path_get_dirname(exe);
  std::string r = dir;
  g_free(dir);
  g_free(exe);
  if (r.empty() || r.back() != '/') r += '/';
  return r;
}

void SetProgramFolder(const std::string& folder) {
  g_folder = folder;
  if (g_folder.empty() || g_folder.back() != '/') g_folder += '/';
}

const std::string& ProgramFolder() { return g_folder; }
const std::vector<LauncherEntry>& ModuleEntries() { return g_modules; }
const std::vector<LauncherEntry>& ListEntries() { return g_lists; }

void BuildLauncherWindow() {
  // Emptied first, because ReadList appends and the row of each button depends on the number of
  // entries.
  g_modules.clear();
  g_lists.clear();
  if (!gui::OpenWindow(0, -1, -1, 153, 300, "Ohmix",
                       gui::kWindowNormal | gui::kWindowSizable | gui::kWindowCentered))
    return;
  gui::AddShortcut(0, gui::kKeyF1, 0, kMenuManual);
  gui::SetWindowSizeLimits(0, 153, 110, 153, -1);
  gui::AddTimer(0, kPollTimer, 2000);
  const bool logo = gui::LoadImageResource(kImgLogo, "/ohmix/launcher/logo.png");
  if (logo) gui::ImageControl(kLogo, 1, 0, 113, 34, kImgLogo);
  // The page switch depends on its image. Without it the list page is still filled but stays
  // hidden, and later uses of kPageSwitch have to allow for its absence.
  const bool pageSwitch = gui::LoadImageResource(kImgReleased, "/ohmix/launcher/page_released.png");
  if (pageSwitch) {
    gui::ImageButton(kPageSwitch, 118, 2, 34, 30, kImgReleased, gui::kToggle);
    if (gui::LoadImageResource(kImgPressed, "/ohmix/launcher/page_pressed.png"))
      gui::SetPressedImage(kPageSwitch, kImgPressed);
  }
  gui::ScrollArea(kModuleArea, 2, 35, 149, 264, 128, 5, kButtonStep);
  gui::CloseControlList();
  DressScrollArea(kModuleArea);
  if (!ReadList("Ohmix-Modules.ini", g_modules, kModuleArea, true))
    gui::MessageBox("Ohmix Starter", "Ohmix-Modules.ini in Ohmix-directory is missing!");
  gui::ScrollArea(kListArea, 2, 35, 149, 264, 128, 5, kButtonStep);
  gui::CloseControlList();
  DressScrollArea(kListArea);
  // Both areas cover the same rectangle, so only one may be visible. Hiding this one before it is
  // filled also lets ReadList skip the drawing for each button.
  gui::HideControl(kListArea, true);
  if (!ReadList("Ohmix-Lists.ini", g_lists, kListArea, false))
    gui::MessageBox("Ohmix Starter", "Ohmix-Lists.ini in Ohmix-directory is missing!");
  if (pageSwitch) gtk_button_set_focus_on_click(GTK_BUTTON(gui::Widget(kPageSwitch)), FALSE);
  if (logo)
    gui::SetToolTip(kLogo, "Ein Linksklick öffnet den 'About'-Dialog, ein Rechtsklick öffnet das Manual.");
  if (pageSwitch)
    gui::SetToolTip(kPageSwitch, "Schaltet um zwischen Modulauswahl (Apps) und Auswahl von Info-Listen.");
}

void CloseOnTerminationSignals() {
  // GLib calls the handler from the main loop and not in signal context, which is why it may use
  // GTK functions.
  for (int s : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(s, OnTerminationSignal, nullptr);
}

void CreateLauncherPopupMenu() {
  gui::CreatePopupMenu(0);
  gui::AddMenuItem(0, kMenuHelp, "Help... F1");
  gui::AddMenuItem(0, kMenuBack, "back =>");
}

void LauncherAboutWindow() {
  tk::AboutContent c;
  c.window = kAboutWindow;
  c.firstControl = kAboutFirst;
  c.markup = "<span foreground=\"blue\"size=\"large\">Ohmix Starter</span>\n\n"
             "Zentraler Starter für Module des Elektronik-\nApp-Paketes <b>Ohmix</b>";
  c.widthChars = 40;
  c.parent = -1;
  tk::AboutWindow(c);
}

void ToggleModule(int control) { Toggle(g_modules, control, "Stop Module "); }
void ToggleList(int control) { Toggle(g_lists, control, "Stop "); }
void PollModules() { Poll(g_modules); }
void PollLists() { Poll(g_lists); }
void StopAllModules() { StopAll(g_modules); }
void StopAllLists() { StopAll(g_lists); }

void OpenManual() {
  const std::string pdf = g_folder + "Ohmix.pdf";
  if (FileExists(pdf)) OpenWithDesktop(pdf);
  else gui::MessageBox("Ohmix Starter", "'Ohmix.pdf' wurde im Programm-\nHauptverzeichnis nicht gefunden!");
}

// Returns false only when window 0 is to close, and true for everything else, including events it
// ignores. The about window gets each event first, because the next check drops whatever does not
// belong to window 0.
bool HandleEvent(const gui::Event& e) {
  if (tk::HandleAboutEvent(e, kAboutWindow, kAboutFirst)) return true;
  if (e.window != 0) return true;
  switch (e.code) {
    case gui::CloseEvent:
      return false;
    case gui::SizeEvent: {
      // The areas start at y = 35, so subtracting 40 leaves 5 pixels below them: a height of 300
      // gives 260, ending at 295.
      const int h = gui::WindowHeight(0) - 40;
      gui::ResizeControl(kModuleArea, -1, -1, -1, h);
      gui::ResizeControl(kListArea, -1, -1, -1, h);
      break;
    }
    case gui::ControlEvent:
      if (e.object == kLogo) {
        if (e.subType == gui::ControlLeftClick) LauncherAboutWindow();
        else if (e.subType == gui::ControlRightClick) gui::ShowPopupMenu(0, 0);
      } else if (e.object == kPageSwitch) {
        // State 1 means the list page. Both areas are set from the same value, so exactly one is
        // visible.
        const bool lists = gui::GetState(kPageSwitch) == 1;
        gui::HideControl(kModuleArea, lists);
        gui::HideControl(kListArea, !lists);
      } else if (gui::IsControl(kPageSwitch) && gui::GetState(kPageSwitch) == 1) {
        ToggleList(e.object);
      } else {
        ToggleModule(e.object);
      }
      break;
    case gui::TimerEvent:
      // Both pages are polled, since programs started from the hidden one go on running.
      if (e.object == kPollTimer) {
        PollModules();
        PollLists();
      }
      break;
    case gui::MenuEvent:
      if (e.object == kMenuManual) OpenManual();
      else if (e.object == kMenuHelp) gui::PostEvent(gui::MenuEvent, 0, kMenuManual);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace launcher
