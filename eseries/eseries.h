#pragma once
// The E-series of preferred values (IEC 60063) for one decade, 1.0 to below 10.
#include <span>
#include <string_view>
#include <vector>

namespace eseries {

// The series a program can ask for.
inline constexpr int kSeries[] = {3, 6, 12, 24, 48, 96, 192};

// The values of E<series> as the standard writes them ("1.0", "4.7" up to E24; "1.00", "9.20" from E48 on),
// ascending; empty for a series that does not exist.
std::span<const std::string_view> Texts(int series);

// The same values as numbers (read from the texts, so 4.7 is the double nearest to 4.7).
const std::vector<double>& Values(int series);

// Whether the mantissa of value (scaled into [1, 10)) is a member of E<series>, to a relative 1e-9.
bool Contains(int series, double value);

}  // namespace eseries
