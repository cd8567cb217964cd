// Binary numbers and text: the shortest text that reads back as the same double (laid out
// positionally between 1e-7 and 1e21, with an exponent outside: 1e+21, 1e-7), and the reader of
// numbers that people write in ordinary notation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ozlyn {

// NaN gives "NaN", infinities "Infinity" and "-Infinity", negative zero "0".
[[nodiscard]] std::string shortestNumberText(double value);

// A number written as text: trimmed of white space, the empty text reads 0, otherwise only
// ordinary notation (sign, digits, point, exponent: "-2.5", "+7", ".5", "1e3"); nothing for
// anything else ("0x10", "Infinity", "1,5"). Too large reads as infinity, too small as zero.
// Independent of the process locale.
[[nodiscard]] std::optional<double> numberFromText(std::string_view text);

}  // namespace ozlyn
