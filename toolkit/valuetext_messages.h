#pragma once

#include "valuetext.h"

namespace tk {
// Shows the messages of the value-text procedures as message boxes and focuses the field named with them.
void InstallValueTextMessages();
// Reads a text field through the value-text parser into a value that starts at 0: a text with invalid characters
// gives the message (and focuses the field) and reads 0. keepSign 0 reads the magnitude.
double ReadFieldValue(int field, int keepSign, const vt::Options& options = {});
}  // namespace tk
