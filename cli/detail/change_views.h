// How staged changes and validation issues are shown by the commands that list them (show,
// changes, set): as JSON and as plain-text rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn::cli {

// The stored change record with the listing's `itemId` after its `listingId`.
[[nodiscard]] JsonValue changeJson(const Change& change, std::string_view itemId);
// The stored issue records.
[[nodiscard]] JsonValue issuesJson(const std::vector<ValidationIssue>& issues);

// The plain-text heading and row of a change: item ID, field, before → after, status, source.
[[nodiscard]] std::vector<std::string> changeHeading();
[[nodiscard]] std::vector<std::string> changeRow(const Change& change, std::string_view itemId);

// "error  price: Price must be greater than 0".
[[nodiscard]] std::string issueLine(const ValidationIssue& issue);

}  // namespace ozlyn::cli
