// A one-field window for testing the end-to-end driver.
#include "gui.h"

// Wraps its field's text in brackets at each Return until the window is closed, then exits with 0.
int main(int argc, char** argv) {
  if (!gui::Init(&argc, &argv)) return 1;
  gui::OpenWindow(0, -1, -1, 240, 60, "E2E Echo", gui::kWindowNormal);
  gui::TextField(1, 10, 10, 150, 26, "start");
  gui::AddShortcut(0, gui::kKeyReturn, 0, 13);
  for (;;) {
    const gui::Event e = gui::WaitEvent();
    if (e.window == 0 && e.code == gui::CloseEvent) break;
    // 13 is the item the Return shortcut was given; "4k7" becomes "[4k7]", and a second Return
    // makes it "[[4k7]]".
    if (e.code == gui::MenuEvent && e.object == 13) gui::SetText(1, "[" + gui::GetText(1) + "]");
  }
  gui::Shutdown();
  return 0;
}
