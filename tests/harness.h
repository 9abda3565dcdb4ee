// Shared helpers of the GUI test programs: the display is opened by the harness main, and every dialog is
// answered by a script and recorded.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui.h"

namespace testkit {

struct ScriptedDialogs {
  std::vector<gui::DialogRecord> seen;
  std::deque<std::string> answers;  // next answers; "" (Ok / default) when empty

  void Clear() { seen.clear(); answers.clear(); }
  // Captions and texts of the message boxes seen, in order, as "caption|text".
  std::vector<std::string> Messages() const;
};

// The script every dialog is answered by.
ScriptedDialogs& Dialogs();
// Installs the responder that answers by Dialogs() (the harness does at start; a test that installed its own
// responder calls it again before it ends).
void UseScriptedDialogs();

using Handler = std::function<bool(const gui::Event&)>;

// Lets GTK settle without taking queued events: waits until every shown window is mapped and the window manager
// has answered every size asked for (a test failure naming the window when that does not come within 20 s), then
// lets GTK handle its events for ms more.
void Settle(int ms = 30);
// A test program that needs a window manager (window lists, activation, closing by the close box) declares it at
// namespace scope: `const bool kUsesWindowManager = testkit::RequireWindowManager();`. The harness main then fails at
// once when none runs, instead of waiting for windows that never get managed.
bool RequireWindowManager();
bool WindowManagerRequired();
// True when a window manager runs on the display: the root window's _NET_SUPPORTING_WM_CHECK names a live window
// that names itself.
bool WindowManagerRunning();

// Clicks the widget with the first button as the user does, through the X server. Where a window manager runs it
// first waits until the widget's window has the focus (a test failure when that does not come within 20 s): the
// manager places, frames and focuses a new window after it maps, and a click sent before that lands where the
// window no longer is or while the manager takes the pointer, and is lost. False when no click was sent.
bool Click(GtkWidget* widget);
// Resizes the window as the user does, once the window manager has taken it (it has the focus; a test failure when
// that does not come within 20 s): a size asked for while the manager still takes a new window can be lost.
void ResizeWindow(int win, int w, int h);

// The cells of a list's column whose texts the column shows cut, at the font its renderer draws them in (the
// column's width less the list's and the renderer's margins), as "row: text" lines; empty when every text fits.
std::string CutCells(int list, int column);

// Feeds every queued event to the handler, oldest first, including events the handler posts. Returns false when
// the handler asked to stop.
bool Drain(const Handler& handler, int maxEvents = 10000);
// Posts an event and drains the queue through the handler.
bool Send(const Handler& handler, int code, int window, int object, int subType = 0);

}  // namespace testkit
