/*
 * Joins the value-text parser to the GUI: its messages arrive through an installed handler, while
 * plain number reads show their own box and move the focus themselves.
 */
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

std::optional<double> ReadNumberField(int field) { return ReadNumberText(gui::GetText(field), field); }

std::optional<double> ReadNumberText(std::string_view text, int control) {
  // ReadTypedNumber gives nothing for a blank text, so blank becomes 0 before the call.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return 0.0;
  if (const std::optional<double> v = vt::ReadTypedNumber(text)) return v;
  gui::MessageBox("", vt::kInvalidCharactersMessage);
  if (control >= 0) gui::SetActiveControl(control);
  return std::nullopt;
}

}  // namespace tk
