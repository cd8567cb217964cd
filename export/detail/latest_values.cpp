// latestValues (see latest_values.h).
#include "export/detail/latest_values.h"

#include <algorithm>
#include <vector>

namespace ozlyn::detail {

JsonValue::Object latestValues(std::span<const Change* const> changes) {
  if (changes.size() == 1) {  // the common case needs no sort
    const Change& only = *changes.front();
    if (!only.after) return {};
    return JsonValue::Object{{only.field, *only.after}};
  }
  std::vector<const Change*> ordered(changes.begin(), changes.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Change* a, const Change* b) { return a->createdAt < b->createdAt; });
  JsonValue::Object values;
  for (const Change* change : ordered) {
    const auto held = std::find_if(values.begin(), values.end(), [&](const JsonValue::Member& m) {
      return m.first == change->field;
    });
    if (!change->after) {
      if (held != values.end()) values.erase(held);
    } else if (held != values.end()) {
      held->second = *change->after;
    } else {
      values.emplace_back(change->field, *change->after);
    }
  }
  return values;
}

}  // namespace ozlyn::detail
