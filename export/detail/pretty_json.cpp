// The indented JSON writer (see pretty_json.h). Scalars are written by the state codec, so texts
// and numbers read the same as in the state document.
#include "export/detail/pretty_json.h"

#include "state/json_codec.h"

namespace ozlyn::detail {
namespace {

void appendIndent(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void appendValue(std::string& out, const JsonValue& value, int depth) {
  if (value.isArray()) {
    const JsonValue::Array& items = value.asArray();
    if (items.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out += ',';
      appendIndent(out, depth + 1);
      appendValue(out, items[i], depth + 1);
    }
    appendIndent(out, depth);
    out += ']';
  } else if (value.isObject()) {
    const JsonValue::Object& members = value.asObject();
    if (members.empty()) {
      out += "{}";
      return;
    }
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i > 0) out += ',';
      appendIndent(out, depth + 1);
      out += toJsonText(JsonValue(members[i].first));
      out += ": ";
      appendValue(out, members[i].second, depth + 1);
    }
    appendIndent(out, depth);
    out += '}';
  } else {
    out += toJsonText(value);
  }
}

}  // namespace

std::string prettyJson(const JsonValue& value) {
  std::string out;
  appendValue(out, value, 0);
  return out;
}

}  // namespace ozlyn::detail
