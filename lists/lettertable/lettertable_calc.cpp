/*
 * Holds the Greek letters as UTF-8 text and derives from them what a copy puts on the clipboard.
 * The index in kLetters is the row number of the table, so reordering it moves both the rows and
 * what LettersOf returns.
 */
#include "lettertable_calc.h"

namespace lettertable {

// The escapes name letters that have lookalikes: U+03BC is not the micro sign U+00B5, and U+03A9
// is not the ohm sign U+2126.
const std::array<GreekLetter, 24> kLetters{{
    {"Alpha", "Α", "α", ""},
    {"Beta", "Β", "β", "ϐ"},
    {"Gamma", "Γ", "γ", ""},
    {"Delta", "Δ", "δ", ""},
    {"Epsilon", "Ε", "ε", "ϵ"},
    {"Zeta", "Ζ", "ζ", ""},
    {"Eta", "Η", "η", ""},
    {"Theta", "Θ", "θ", "ϑ"},
    {"Jota", "Ι", "ι", ""},
    {"Kappa", "Κ", "κ", "ϰ"},
    {"Lambda", "Λ", "λ", ""},
    {"My", "Μ", "\u03BC", ""},
    {"Ny", "Ν", "ν", ""},
    {"Xi", "Ξ", "ξ", ""},
    {"Omikron", "Ο", "ο", ""},
    {"Pi", "Π", "π", "ϖ"},
    {"Rho", "Ρ", "ρ", "ϱ"},
    {"Sigma", "Σ", "σ", "ς"},
    {"Tau", "Τ", "τ", ""},
    {"Ypsilon", "Υ", "υ", ""},
    {"Phi", "Φ", "\u03C6", "\u03D5"},
    {"Chi", "Χ", "χ", ""},
    {"Psi", "Ψ", "ψ", ""},
    {"Omega", "\u03A9", "ω", ""},
}};

std::string LettersOf(int row) {
  if (row < 0 || row >= static_cast<int>(kLetters.size())) return "";
  const GreekLetter& l = kLetters[static_cast<size_t>(row)];
  // An empty variant adds nothing: row 17 gives "Σσς", row 0 just "Αα".
  return std::string(l.capital) + l.small + l.variant;
}

std::vector<std::string> NoticeArguments() {
  // The program's name comes first, because the list is used as an argv.
  return {"notify-send", "Application: lettertable", "All Characters are taken to clipboard.",
          "--icon=dialog-information", "--urgency=normal", "--expire-time=5000"};
}

}  // namespace lettertable
