#pragma once

#include <optional>
#include <string_view>

#include "valuetext.h"

namespace tk {
// Shows the messages of the value-text procedures as message boxes and focuses the field named with them.
void InstallValueTextMessages();
// Reads a text field through the value-text parser into a value that starts at 0: a text it refuses (invalid
// characters, or not wholly one number) gives the message (and focuses the field) and reads 0. keepSign 0 reads
// the magnitude.
double ReadFieldValue(int field, int keepSign, const vt::Options& options = {});
// Reads a text field that holds a plain number: "," or "." as the decimal point, the whole text one number (see
// vt::ReadTypedNumber), an empty or blank field 0. Any other text shows the invalid-characters message, focuses
// the field and gives nothing. A number beyond the range of doubles reads as infinity.
std::optional<double> ReadNumberField(int field);
// The same for a typed text that is not in a field (an input-box answer): the message focuses `control` when it
// is not -1.
std::optional<double> ReadNumberText(std::string_view text, int control = -1);
}  // namespace tk
