// How one field of the Seller Hub CSV is written: header names quoted only when they must be,
// data values also guarded against spreadsheet formulas. Internal to export/.
#pragma once

#include <string>
#include <string_view>

namespace ozlyn::detail {

// The name as it is, or in double quotes (inner quotes doubled) when it holds a quote, a comma,
// CR or LF.
void appendCsvHeaderField(std::string& out, std::string_view name);

// A value that begins with - = + @ TAB CR or LF is written as a quote, an apostrophe, the value
// (inner quotes doubled) and a closing quote, so a spreadsheet shows it as text instead of
// running it; otherwise as a header name is.
void appendCsvDataField(std::string& out, std::string_view value);

}  // namespace ozlyn::detail
