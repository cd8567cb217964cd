// Re-laying compact JSON text with two-space indentation; see json_indent.h. One pass, texts
// copied through untouched.
#include "state/json_indent.h"

namespace ozlyn {
namespace {

void newLine(std::string& out, std::size_t depth) {
  out += '\n';
  out.append(depth * 2, ' ');
}

// The end of the text starting at the quote at `start` (the index past its closing quote).
std::size_t endOfText(std::string_view json, std::size_t start) {
  std::size_t at = start + 1;
  while (at < json.size() && json[at] != '"') at += json[at] == '\\' ? 2 : 1;
  return std::min(at + 1, json.size());
}

}  // namespace

std::string indentJsonText(std::string_view compact) {
  std::string out;
  out.reserve(compact.size() + compact.size() / 4);
  std::size_t depth = 0;
  for (std::size_t at = 0; at < compact.size(); ++at) {
    const char c = compact[at];
    switch (c) {
      case '"': {
        const std::size_t end = endOfText(compact, at);
        out.append(compact.substr(at, end - at));
        at = end - 1;
        break;
      }
      case '{':
      case '[':
        out += c;
        if (at + 1 < compact.size() && (compact[at + 1] == '}' || compact[at + 1] == ']')) {
          out += compact[++at];
        } else {
          newLine(out, ++depth);
        }
        break;
      case '}':
      case ']':
        newLine(out, depth > 0 ? --depth : 0);
        out += c;
        break;
      case ',':
        out += c;
        newLine(out, depth);
        break;
      case ':':
        out += ": ";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace ozlyn
