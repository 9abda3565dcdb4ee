// A small spreadsheet evaluator for the formulas tempsensor exports: numbers, cell references, + - * / ^,
// comparisons (1 or 0), unary minus binding tighter than ^ as in spreadsheets, and the functions LN, EXP, WURZEL,
// ARCCOS, COS, PI, ZEILE, SPALTE, ADRESSE (relative, type 4) and INDIREKT. A spreadsheet error is NaN and spreads.
#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace formula_test {

// Formulas are evaluated once, when Put is called, and only the resulting number is kept. There is
// no recalculation, so cells must be filled in the order in which they depend on each other: a
// later Set does not change the result of an earlier Put.
class Sheet {
 public:
  void Set(const std::string& cell, double value) { values_[cell] = value; }
  double Get(const std::string& cell) const {
    const auto it = values_.find(cell);
    return it == values_.end() ? 0 : it->second;  // an empty cell reads 0
  }
  // Evaluates the formula (with its leading "=") as if it stood in cell (row, column), both from 1, and stores
  // the value there.
  double Put(int row, int column, std::string_view formula) {
    if (formula.empty() || formula[0] != '=') throw std::invalid_argument("no formula");
    Parser p{this, formula.substr(1), 0, row, column};
    const Value v = p.Expression();
    p.SkipBlanks();
    // One complete expression must use up the text. Expression takes a single comparison, so
    // "=1<2<3" stops at "<3" and throws here, before anything is stored in the cell.
    if (p.pos != p.text.size()) throw std::invalid_argument("unread text: " + std::string(p.text.substr(p.pos)));
    values_[Name(row, column)] = v.number;
    return v.number;
  }
  // Column letters have no zero digit, hence the c - 1 in both places. Column 26 gives Z and ends;
  // 27 gives A with 1 carried over, which gives a second A, so row 5 there is "AA5".
  static std::string Name(int row, int column) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
  }

 private:
  // A non-empty text marks the value as a cell address; number is then 0 and carries no meaning.
  struct Value {
    double number = 0;
    std::string text;  // ADRESSE's result
  };

  // Recursive descent with one method per precedence level, from Expression (loosest) down to
  // Primary. Each method starts at pos and leaves it behind the text it has read. The text is a
  // view, so the formula string must live until Put returns.
  struct Parser {
    Sheet* sheet;
    std::string_view text;
    std::size_t pos;
    int row, column;

    void SkipBlanks() {
      while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    // Blanks stay skipped even when s does not match. That is harmless to the callers, which try
    // the next alternative from the same place.
    bool Take(std::string_view s) {
      SkipBlanks();
      if (text.substr(pos, s.size()) != s) return false;
      pos += s.size();
      return true;
    }
    void Expect(std::string_view s) {
      if (!Take(s)) throw std::invalid_argument("expected " + std::string(s) + " at " + std::to_string(pos));
    }

    Value Expression() {
      Value left = Sum();
      // The two-character operators come first. With "<" ahead of "<=", the text "1<=2" would lose
      // its "<" and the right-hand Sum would throw at "=".
      static const char* const kOps[] = {"<=", ">=", "<>", "<", ">", "="};
      for (const char* op : kOps) {
        if (!Take(op)) continue;
        const double a = left.number, b = Sum().number;
        // Without this test a NaN operand would turn into an ordinary 0, or into 1 for "<>", and
        // the error would no longer spread.
        if (std::isnan(a) || std::isnan(b)) return {NAN, {}};
        const std::string_view o = op;
        const bool r = o == "<=" ? a <= b : o == ">=" ? a >= b : o == "<>" ? a != b : o == "<" ? a < b
                       : o == ">" ? a > b : a == b;
        return {r ? 1.0 : 0.0, {}};
      }
      return left;
    }
    // A text (ADRESSE's) passes through an operand that no operator follows.
    Value Sum() {
      Value first = Product();
      // An operator after a text is left unread, so "=ADRESSE(1,1,4)+1" ends in the unread-text
      // exception of Put and does not calculate with the 0.
      if (!first.text.empty()) return first;
      double v = first.number;
      for (;;) {
        if (Take("+")) v += Product().number;
        else if (Take("-")) v -= Product().number;
        else return {v, {}};
      }
    }
    // Evaluates from left to right: 8/4*2 is 4.
    Value Product() {
      Value first = Power();
      if (!first.text.empty()) return first;
      double v = first.number;
      for (;;) {
        if (Take("*")) {
          v *= Power().number;
        } else if (Take("/")) {
          const double d = Power().number;
          v = d == 0 ? NAN : v / d;  // #DIV/0!
        } else {
          return {v, {}};
        }
      }
    }
    // Also groups from the left, so 2^3^2 is 64, not 512. Both operands come from Unary, which
    // makes -2^2 equal 4 and allows 2^-1.
    Value Power() {
      Value first = Unary();
      if (!first.text.empty()) return first;
      double v = first.number;
      while (Take("^")) v = std::pow(v, Unary().number);  // a negative base with a broken exponent: NaN
      return {v, {}};
    }
    Value Unary() {
      if (Take("-")) return {-Unary().number, {}};
      if (Take("+")) return Unary();
      return Primary();
    }
    Value Primary() {
      SkipBlanks();
      if (Take("(")) {
        Value v = Expression();
        Expect(")");
        return v;
      }
      if (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == '.')) {
        double v = 0;
        // Reads a decimal point and an exponent such as 1.5e-3 whatever the locale. A lone "." or
        // a number beyond the range of double sets ec and throws.
        const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), v);
        if (ec != std::errc()) throw std::invalid_argument("bad number at " + std::to_string(pos));
        pos = static_cast<std::size_t>(end - text.data());
        return {v, {}};
      }
      std::size_t start = pos;
      while (pos < text.size() && std::isupper(static_cast<unsigned char>(text[pos]))) ++pos;
      const std::string name(text.substr(start, pos - start));
      if (name.empty()) throw std::invalid_argument("unexpected text at " + std::to_string(pos));
      // Capital letters followed directly by a digit are a cell, otherwise a "(" must follow. A
      // function name therefore cannot contain digits.
      if (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {  // a cell reference
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
        return {sheet->Get(std::string(text.substr(start, pos - start))), {}};
      }
      Expect("(");
      std::vector<Value> args;
      // The empty list is handled first because Expression throws on ")". This is the path of PI()
      // and ZEILE().
      if (!Take(")")) {
        do args.push_back(Expression());
        while (Take(","));
        Expect(")");
      }
      return Call(name, args);
    }
    // Domain errors become NaN like a spreadsheet error, while an unknown function or a missing
    // argument throws, so a malformed formula is not mistaken for a calculated error. Surplus
    // arguments are ignored except by INDIREKT.
    Value Call(const std::string& f, const std::vector<Value>& a) {
      auto arg = [&](std::size_t i) {
        if (i >= a.size()) throw std::invalid_argument(f + ": too few arguments");
        return a[i].number;
      };
      // Read ahead of the checks, so the 0 for an empty list is a placeholder: the functions that
      // use x call arg(0) first, which throws in that case.
      const double x = a.empty() ? 0 : a[0].number;
      // The condition is false for NaN too, so an error in the argument passes on. Zero gives NaN
      // here, not the minus infinity of std::log.
      if (f == "LN") return {arg(0) > 0 ? std::log(x) : NAN, {}};
      if (f == "EXP") return {std::exp(arg(0)), {}};
      if (f == "WURZEL") return {arg(0) >= 0 ? std::sqrt(x) : NAN, {}};
      if (f == "ARCCOS") return {std::fabs(arg(0)) <= 1 ? std::acos(x) : NAN, {}};
      if (f == "COS") return {std::cos(arg(0)), {}};
      if (f == "PI") return {std::numbers::pi, {}};
      // The row of the cell given to Put; an argument would have no effect.
      if (f == "ZEILE") return {static_cast<double>(row), {}};
      if (f == "SPALTE") return {static_cast<double>(column), {}};
      // Builds the address of a neighbouring cell for INDIREKT. In row 3, column 2,
      // ADRESSE(ZEILE(),SPALTE()-1,4) gives the text "A3".
      if (f == "ADRESSE") {
        if (arg(2) != 4) throw std::invalid_argument("ADRESSE: only relative references");
        const int r = static_cast<int>(arg(0)), c = static_cast<int>(arg(1));
        if (r < 1 || c < 1) return {NAN, {}};  // #WERT!
        return {0, Name(r, c)};
      }
      if (f == "INDIREKT") {
        // An ADRESSE outside the sheet arrives with an empty text and so ends as NaN here, not as
        // the 0 of an empty cell.
        if (a.size() != 1 || a[0].text.empty()) return {NAN, {}};
        return {sheet->Get(a[0].text), {}};
      }
      throw std::invalid_argument("unknown function " + f);
    }
  };

  // Keyed by the exact spelling that Name produces, so a reference written "A01" would not find
  // "A1".
  std::map<std::string, double> values_;
};

// The cells of a TAB-separated row of formulas.
inline std::vector<std::string> Cells(const std::string& row) {
  // Empty cells are kept, so positions match the columns: "a", two tabs and "b" give three cells,
  // and an empty row gives one empty cell.
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
    cells.push_back(row.substr(start, tab - start));
  cells.push_back(row.substr(start));
  return cells;
}

}  // namespace formula_test
