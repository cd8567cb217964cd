// Small pieces shared by the view models; no view's layout is decided here.
#include "store/views/detail/view_json.h"

#include <algorithm>

#include "state/count_words.h"
#include "state/enum_names.h"

namespace ozlyn::views_detail {
namespace {}  // namespace

// The choice between the singular and plural forms is left to nounFor; the singular form here is
// the empty string.
std::string_view pluralS(std::int64_t count) noexcept {
  return nounFor(count, "", "s");
}

std::string countedWord(std::int64_t count, std::string_view word) {
  // The plural passed on is always the word plus "s", so a word with another plural form has to
  // call countNoun directly.
  return countNoun(count, word, std::string(word) + "s");
}

JsonValue textOrNull(const std::optional<std::string>& text) {
  return text ? JsonValue(*text) : JsonValue(nullptr);
}

JsonValue issueJson(const ValidationIssue& issue) {
  JsonValue::Object members{{"field", JsonValue(issue.field)},
                            {"code", JsonValue(issue.code)},
                            {"message", JsonValue(issue.message)},
                            {"severity", JsonValue(enumName(issue.severity))}};
  // The "suggestedFix" member is added only when there is a fix, so it is left out of the object
  // rather than sent as null.
  if (issue.suggestedFix) members.emplace_back("suggestedFix", JsonValue(*issue.suggestedFix));
  return JsonValue(std::move(members));
}

bool isHttpAddress(std::string_view address) noexcept {
  std::string_view rest;
  if (startsWithIgnoringAsciiCase(address, "http://")) {
    rest = address.substr(7);
  } else if (startsWithIgnoringAsciiCase(address, "https://")) {
    rest = address.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  // The scan covers the whole address, scheme included. The cast to unsigned char keeps bytes of
  // 0x80 and above, such as UTF-8 text, from reading as negative and so as control characters.
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

std::optional<std::string> firstWebImage(const ImmutableList<Text>& images) {
  // The ozlyn:: qualification reaches the outer function, which returns a pointer to the list's
  // image or null; here that image's text is copied into the optional.
  if (const Text* image = ozlyn::firstWebImage(images)) return image->str();
  return std::nullopt;
}

std::int64_t asCount(std::size_t size) noexcept {
  return static_cast<std::int64_t>(size);
}

}  // namespace ozlyn::views_detail
