// Binary numbers written as text the way JSON documents and spreadsheets round-trip them: the
// shortest digits that read back as the same double, laid out positionally between 1e-7 and
// 1e21 and with an exponent outside (1e+21, 1e-7), as the interface's number texts are.
#pragma once

#include <string>

namespace ozlyn {

// NaN gives "NaN", infinities "Infinity" and "-Infinity", negative zero "0".
[[nodiscard]] std::string shortestNumberText(double value);

}  // namespace ozlyn
