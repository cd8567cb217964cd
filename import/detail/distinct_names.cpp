// Suffixing repeated header names, and assignColumnNames on top of it.
#include "import/detail/distinct_names.h"

#include <unordered_map>
#include <unordered_set>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn::import_detail {

std::vector<std::string> distinctNames(std::vector<std::string> names, RepeatSuffix suffix) {
  std::unordered_set<std::string> taken(names.begin(), names.end());
  std::unordered_set<std::string> seen;
  std::unordered_map<std::string, int> repeats;
  for (std::string& name : names) {
    if (seen.insert(name).second) continue;
    int& n = repeats[name];
    std::string candidate;
    do {
      ++n;
      candidate = suffix == RepeatSuffix::underscore ? name + "_" + std::to_string(n)
                                                     : name + " (" + std::to_string(n) + ")";
    } while (taken.contains(candidate));
    taken.insert(candidate);
    seen.insert(candidate);
    name = std::move(candidate);
  }
  return names;
}

}  // namespace ozlyn::import_detail

namespace ozlyn {

std::vector<std::string> assignColumnNames(std::span<const std::string> headers) {
  std::vector<std::string> names;
  names.reserve(headers.size());
  for (const std::string& header : headers) {
    const std::string_view text = import_detail::trimmed(header);
    names.emplace_back(text.empty() ? std::string_view("(blank)") : text);
  }
  return import_detail::distinctNames(std::move(names), import_detail::RepeatSuffix::parenthesis);
}

}  // namespace ozlyn
