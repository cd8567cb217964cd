// A revision file entry: how one is built from a staged listing, and why it is left out of
// every file. Shared by the preparation, both generators and the readiness check, so what the
// check reports is what the generators do. Internal to export/.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "export/export.h"

namespace ozlyn::detail {

// The generator input of a stored listing and its changes: identity and descriptive texts as
// imported, the changed keys in order of first change, the latest staged value of each, and
// `issues` (validateListing of the effective listing).
[[nodiscard]] RevisionFileEntry fileEntryOf(const Listing& listing,
                                            std::span<const Change* const> changes,
                                            std::vector<ValidationIssue> issues);

// The revision-entry rules on the entry's item id and staged values.
[[nodiscard]] std::vector<ValidationIssue> entryRuleIssues(const RevisionFileEntry& entry);
// The same for the entry fileEntryOf would build, without building the rest of it.
[[nodiscard]] std::vector<ValidationIssue> entryRuleIssues(const Listing& listing,
                                                           std::span<const Change* const> changes);

// The entry with its reasons when it must be left out: its listing issues of severity error,
// then the entry rules' issues. Nothing when it may be written.
[[nodiscard]] std::optional<OmittedListing> omissionOf(const RevisionFileEntry& entry);

}  // namespace ozlyn::detail
