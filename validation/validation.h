// The validation rules: field rules for one staged value, listing rules for a whole (effective)
// listing, revision-entry rules for what an upload file is about to carry, and the blocking
// test. Pure functions: they never throw for bad values, they return issues with stable codes
// and fixed English messages. The records they read are in state/records.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn {

// eBay's ConditionIDs, in the order the "invalid-condition-id" message lists them.
inline constexpr int kConditionIds[] = {1000, 1250, 1500, 1750, 2000, 2500,
                                        3000, 2750, 3250, 4000, 5000};

// The largest price and quantity eBay takes in a listing. Quantities are 32-bit integers in
// eBay's listing interfaces; eBay publishes no largest price (it names it only when it refuses
// one), so the bound is the largest of eight whole digits, well below the nine-digit prices it
// is known to refuse.
inline constexpr std::string_view kMaxPriceText = "99999999.99";
inline constexpr double kMaxQuantity = 2147483647;

// The rules of `field` applied to `value` (absent or JSON null count as absent). Fields without
// rules are "valid". The listing id does not influence the verdict.
[[nodiscard]] FieldVerdict validateField(std::string_view listingId, std::string_view field,
                                         const std::optional<JsonValue>& value);
// validateField of the change's listing, field and `after` value.
[[nodiscard]] FieldVerdict validateChange(const Change& change);

// Title, price and quantity issues of the listing (normally the effective listing), then a
// warning when its shipping service is exactly the empty text.
[[nodiscard]] std::vector<ValidationIssue> validateListing(std::string_view listingId,
                                                           const Listing& listing);

// The issues shown for a listing: `listingIssues` (validateListing of its effective listing),
// then the stored verdict issues of its changes in list order; a repeat of a field and code
// pair is dropped, the first one stays.
[[nodiscard]] std::vector<ValidationIssue> combinedIssues(
    std::string_view listingId, std::vector<ValidationIssue> listingIssues,
    std::span<const Change> changes);
// The same for changes given by pointer (a listing's own, from ChangesByListing).
[[nodiscard]] std::vector<ValidationIssue> combinedIssues(
    std::string_view listingId, std::vector<ValidationIssue> listingIssues,
    std::span<const Change* const> changes);

// True when at least one issue has severity "error".
[[nodiscard]] bool hasBlockingIssue(std::span<const ValidationIssue> issues) noexcept;

// The checks an upload file applies to one entry: a missing item id, then for each changed key
// in order the first failing rule of that key on the value `fields` holds for it. Every issue
// is an error with a suggested fix.
[[nodiscard]] std::vector<ValidationIssue> validateRevisionEntry(
    std::string_view itemId, std::span<const std::string> changedKeys,
    const JsonValue::Object& fields);

}  // namespace ozlyn
