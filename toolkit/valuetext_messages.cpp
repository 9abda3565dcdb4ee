#include "valuetext_messages.h"

#include "gui.h"

namespace tk {

void InstallValueTextMessages() {
  vt::SetMessageHandler([](const std::string& caption, const std::string& text, int control) {
    gui::MessageBox(caption, text);
    if (control >= 0) gui::SetActiveControl(control);
  });
}

double ReadFieldValue(int field, int keepSign, const vt::Options& options) {
  double value = 0;
  vt::NormalizeSIValue(gui::GetText(field), value, keepSign, field, options);
  return value;
}

}  // namespace tk
