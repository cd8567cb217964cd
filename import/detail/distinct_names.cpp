// Suffixing repeated header names, and assignColumnNames on top of it.
#include "import/detail/distinct_names.h"

#include <deque>
#include <unordered_map>
#include <utility>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn::import_detail {

std::vector<std::string> distinctNames(std::vector<std::string> names, RepeatSuffix suffix) {
  // One table views every name, the given ones and the generated ones, so a header of millions
  // of columns costs one lookup or two per name and no copies. The views stay valid: the names
  // are only rewritten at the end, and generated names live in a deque until then.
  struct NameState {
    bool seen = false;
    int lastSuffix = 0;
  };
  std::unordered_map<std::string_view, NameState> states;
  states.reserve(names.size());
  for (const std::string& name : names) states.try_emplace(name);
  if (states.size() == names.size()) return names;  // nothing repeats

  std::deque<std::string> generated;
  std::vector<std::pair<std::size_t, std::size_t>> renamed;  // name index, generated index
  for (std::size_t i = 0; i < names.size(); ++i) {
    NameState& state = states.find(names[i])->second;
    if (!state.seen) {
      state.seen = true;
      continue;
    }
    std::string candidate;
    do {
      ++state.lastSuffix;
      const std::string number = std::to_string(state.lastSuffix);
      candidate = suffix == RepeatSuffix::underscore ? names[i] + "_" + number
                                                     : names[i] + " (" + number + ")";
    } while (states.contains(candidate));
    generated.push_back(std::move(candidate));
    states.try_emplace(generated.back(), NameState{true, 0});
    renamed.emplace_back(i, generated.size() - 1);
  }
  for (const auto& [index, name] : renamed) names[index] = std::move(generated[name]);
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
