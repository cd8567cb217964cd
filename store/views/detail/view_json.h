// Small pieces every view model is built from: counted words, optional texts, issues, the first
// web image of a photo list. Internal to the views.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/json_value.h"
#include "state/records.h"
#include "state/web_address.h"

namespace ozlyn::views_detail {

// "1 change", "2 changes": the singular for exactly 1.
[[nodiscard]] std::string countedWord(std::int64_t count, std::string_view word);
// The letter s unless the count is 1.
[[nodiscard]] std::string_view pluralS(std::int64_t count) noexcept;

// The text, or null when there is none.
[[nodiscard]] JsonValue textOrNull(const std::optional<std::string>& text);

[[nodiscard]] JsonValue issueJson(const ValidationIssue& issue);

// The first photo address starting with "http:" or "https:" (any letter case); nothing when no
// photo has one.
[[nodiscard]] std::optional<std::string> firstWebImage(const ImmutableList<Text>& images);

// True for a whole http or https address: the scheme (any letter case), "://", a host, and no
// white space or control character anywhere.
[[nodiscard]] bool isHttpAddress(std::string_view address) noexcept;

[[nodiscard]] std::int64_t asCount(std::size_t size) noexcept;

}  // namespace ozlyn::views_detail
