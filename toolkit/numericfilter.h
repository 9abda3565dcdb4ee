// The live filter of numeric text fields: a change that breaks the field's pattern is undone at once.
#pragma once

#include <string>

namespace tk {

// Compiles pattern `number` (Perl-compatible, UTF-8) once at start-up, before the fields are created: from then
// on every text the program puts into a field is taken as that field's last valid text. A number compiled again
// is replaced. Returns false when the pattern does not compile.
bool CompileFilterPattern(int number, const std::string& pattern);

// What the filter does with a field's text after a change. cursor is in characters; -1 means the end.
struct FilterStep {
  bool accepted = false;
  bool setText = false;    // the field gets `text` and the cursor `cursor`
  std::string text;        // the field's text afterwards
  int cursor = 0;
  std::string lastValid;   // the field's last valid text afterwards
};
// The decision for `text` with the cursor at `cursor` after the change; an unknown pattern matches nothing.
FilterStep FilterNumericText(int pattern, const std::string& text, int cursor, const std::string& lastValid);

// Runs the filter on the text field `control` with pattern `pattern`; call it on each ControlChange of the
// field before anything else. A refused change is undone quietly: the field gets its own last valid text back
// with the cursor and selection the user had before the change (without a noted state: the cursor one character
// before where it was), and the focus stays where it is, so the keys typed next go on into the field. Returns 0.
int NumericEntryFilter(int control, int pattern);

}  // namespace tk
