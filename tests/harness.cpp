#include "harness.h"

#include <gtk/gtk.h>

namespace testkit {

ScriptedDialogs& Dialogs() {
  static ScriptedDialogs d;
  return d;
}

std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> r;
  for (const auto& d : seen)
    if (d.kind == gui::kDialogMessage) r.push_back(d.caption + "|" + d.text);
  return r;
}

void Settle(int ms) {
  gui::ProcessPending();
  gui::Delay(ms);
  gui::ProcessPending();
}

bool Drain(const Handler& handler, int maxEvents) {
  // Flush GTK first without popping our queue, then take queued events one by one.
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  for (int i = 0; i < maxEvents; ++i) {
    gui::Event e = gui::PollEvent();
    if (e.code == 0) return true;
    if (!handler(e)) return false;
  }
  return true;
}

bool Send(const Handler& handler, int code, int window, int object, int subType) {
  gui::PostEvent(code, window, object, subType);
  return Drain(handler);
}

}  // namespace testkit
