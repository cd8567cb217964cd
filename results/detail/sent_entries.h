// For the listings a report names, what the newest uploaded revision file carried for each.
#pragma once

#include <string_view>
#include <unordered_map>

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn::results_detail {

struct SentEntry {
  const RevisionEntry* entry = nullptr;  // in the workspace's revisions; nullptr: nothing sent
  JsonValue::Object values;              // field path -> the value the file carried
};

// Keyed by listing id (views of the caller's texts, which must outlive the map).
using SentEntries = std::unordered_map<std::string_view, SentEntry>;

// Fills `sent` (every wanted listing id already a key) from the revisions, newest first: each
// listing takes the first revision whose file carried it. Stops once every listing has one.
void findSentEntries(const ImmutableList<Revision>& revisions, SentEntries& sent);

}  // namespace ozlyn::results_detail
