// Reading the date texts of eBay exports: "Mar-15-24 14:30:00 PDT" and ISO 8601 forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ozlyn::import_detail {

// Milliseconds since 1970 UTC, or nothing when the text is no date. An eBay date without a
// known zone, and an ISO date-time without a zone, are read in the computer's local time (the
// eBay form with the offset the computer had on 1 January 2000).
[[nodiscard]] std::optional<std::int64_t> readListingDate(std::string_view text);

}  // namespace ozlyn::import_detail
