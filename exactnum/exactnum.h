// Exact numbers: one record type for four classes of number (undefined, rational, real, complex), each class
// answering the same 21 in-place operations through its own operation table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace exactnum {

// Class numbers.
enum NumberClass : int {
  kUndefined = 0,
  kRational = 1,
  kReal = 2,
  kComplex = 3,
};

struct ExactNumber;

// The operation table of a class, in its fixed order. Operations that change the receiver work in place and
// return it; the arguments follow the receiver.
struct NumberOps {
  int number_class;  // 0..3, for convenience; the table's address identifies the class as well
  ExactNumber* (*Free)(ExactNumber* n);                                   // 1: deletes a heap record; null
  void* (*ValuePointer)(ExactNumber& n);                                  // 2
  ExactNumber* (*NewLike)(const ExactNumber& n);                          // 3: zero of the same class; null on OOM
  ExactNumber* (*Clone)(const ExactNumber& n);                            // 4: copy; null on OOM
  std::string (*ToText)(const ExactNumber& n, int decimals);              // 5: decimals -1 = automatic
  ExactNumber& (*SetFromText)(ExactNumber& n, std::string_view text);     // 6
  ExactNumber& (*Swap)(ExactNumber& n, ExactNumber& other);               // 7
  ExactNumber& (*Assign)(ExactNumber& n, const ExactNumber& other);       // 8
  int (*StoreInto)(const ExactNumber& n, ExactNumber& target);            // 9: 0, or -1 when refused
  ExactNumber& (*Add)(ExactNumber& n, const ExactNumber& other);          // 10
  ExactNumber& (*Subtract)(ExactNumber& n, const ExactNumber& other);     // 11
  ExactNumber& (*Multiply)(ExactNumber& n, const ExactNumber& other);     // 12
  ExactNumber& (*Divide)(ExactNumber& n, const ExactNumber& other);       // 13
  ExactNumber& (*Power)(ExactNumber& n, const ExactNumber& exponent);     // 14
  int (*IsZero)(const ExactNumber& n);                                    // 15: 1 or 0
  ExactNumber& (*Negate)(ExactNumber& n);                                 // 16
  ExactNumber& (*SetZero)(ExactNumber& n);                                // 17
  ExactNumber& (*SetOne)(ExactNumber& n);                                 // 18
  ExactNumber& (*Reciprocal)(ExactNumber& n);                             // 19
  ExactNumber& (*ConvertTo)(ExactNumber& n, int number_class, int power_of_ten);  // 20
  ExactNumber& (*SquareRoot)(ExactNumber& n);                             // 21
};

extern const NumberOps kUndefinedOps;
extern const NumberOps kRationalOps;
extern const NumberOps kRealOps;
extern const NumberOps kComplexOps;

struct RationalValue {
  std::int64_t num;
  std::int64_t den;
};

struct ComplexValue {
  double re;
  double im;
};

// A number record. It is plain data: copying it copies class and value. The operations always dispatch through
// `ops`, so an operation that converts its receiver reaches the new class on the next call.
struct ExactNumber {
  const NumberOps* ops = &kUndefinedOps;
  union {
    RationalValue rational;
    double real;
    ComplexValue complex;
  } value{};

  int Class() const { return ops->number_class; }

  // Calls through the class table.
  void* ValuePointer() { return ops->ValuePointer(*this); }
  ExactNumber* NewLike() const { return ops->NewLike(*this); }
  ExactNumber* Clone() const { return ops->Clone(*this); }
  std::string ToText(int decimals = -1) const { return ops->ToText(*this, decimals); }
  ExactNumber& SetFromText(std::string_view text) { return ops->SetFromText(*this, text); }
  ExactNumber& Swap(ExactNumber& other) { return ops->Swap(*this, other); }
  ExactNumber& Assign(const ExactNumber& other) { return ops->Assign(*this, other); }
  int StoreInto(ExactNumber& target) const { return ops->StoreInto(*this, target); }
  ExactNumber& Add(const ExactNumber& other) { return ops->Add(*this, other); }
  ExactNumber& Subtract(const ExactNumber& other) { return ops->Subtract(*this, other); }
  ExactNumber& Multiply(const ExactNumber& other) { return ops->Multiply(*this, other); }
  ExactNumber& Divide(const ExactNumber& other) { return ops->Divide(*this, other); }
  ExactNumber& Power(const ExactNumber& exponent) { return ops->Power(*this, exponent); }
  int IsZero() const { return ops->IsZero(*this); }
  ExactNumber& Negate() { return ops->Negate(*this); }
  ExactNumber& SetZero() { return ops->SetZero(*this); }
  ExactNumber& SetOne() { return ops->SetOne(*this); }
  ExactNumber& Reciprocal() { return ops->Reciprocal(*this); }
  ExactNumber& ConvertTo(int number_class, int power_of_ten) {
    return ops->ConvertTo(*this, number_class, power_of_ten);
  }
  ExactNumber& SquareRoot() { return ops->SquareRoot(*this); }
};

// A record of the class (0..3): allocated when memory is null (null when that fails), else built in the memory
// given. Rational, Real and Complex records start at zero. An invalid class gives null.
ExactNumber* NewNumber(int number_class, void* memory = nullptr);

// Frees a record made by NewNumber(class, nullptr), NewLike or Clone; returns null.
inline ExactNumber* Free(ExactNumber* n) { return n ? n->ops->Free(n) : nullptr; }

// Builders for values on the stack (no allocation).
ExactNumber MakeRational(std::int64_t num, std::int64_t den);  // reduced
ExactNumber MakeReal(double x);
ExactNumber MakeComplex(double re, double im);

// Normal form of a fraction: no common factor, denominator not negative, zero as 0/1, a zero denominator as
// ±1/0. Returns false and leaves the pair unchanged when the normal form does not fit (only possible with
// INT64_MIN in the pair).
bool ReduceFraction(std::int64_t& num, std::int64_t& den);

}  // namespace exactnum
