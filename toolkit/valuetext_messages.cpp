#include "valuetext_messages.h"

#include "gui.h"
#include "valuetext.h"

namespace tk {

void InstallValueTextMessages() {
  vt::SetMessageHandler([](const std::string& caption, const std::string& text, int control) {
    gui::MessageBox(caption, text);
    if (control >= 0) gui::SetActiveControl(control);
  });
}

}  // namespace tk
