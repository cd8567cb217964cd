// Writing the fields of the Seller Hub CSV (see csv_fields.h).
#include "export/detail/csv_fields.h"

namespace ozlyn::detail {
namespace {

// A plain loop: find_first_of searches the set once per character, several times slower on the
// titles of a large file.
bool needsQuotes(std::string_view value) noexcept {
  for (char c : value) {
    if (c == '"' || c == ',' || c == '\r' || c == '\n') return true;
  }
  return false;
}

bool looksLikeFormula(std::string_view value) noexcept {
  if (value.empty()) return false;
  switch (value.front()) {
    case '-':
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r':
    case '\n':
      return true;
    default:
      return false;
  }
}

void appendDoublingQuotes(std::string& out, std::string_view value) {
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
}

void appendQuoted(std::string& out, std::string_view prefix, std::string_view value) {
  out += '"';
  out += prefix;
  appendDoublingQuotes(out, value);
  out += '"';
}

}  // namespace

void appendCsvHeaderField(std::string& out, std::string_view name) {
  if (needsQuotes(name)) {
    appendQuoted(out, "", name);
  } else {
    out += name;
  }
}

void appendCsvDataField(std::string& out, std::string_view value) {
  if (looksLikeFormula(value)) {
    appendQuoted(out, "'", value);
  } else {
    appendCsvHeaderField(out, value);
  }
}

}  // namespace ozlyn::detail
