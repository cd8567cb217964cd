// Effective listings, making a change and grouping changes by listing.
#include <algorithm>
#include <unordered_map>

#include "editing/detail/write_field.h"
#include "editing/editing.h"
#include "state/ids.h"

namespace ozlyn {

EffectiveListing applyChanges(const Listing& listing, std::span<const Change> changes) {
  std::vector<const Change*> own;
  for (const Change& change : changes) {
    if (change.listingId == listing.id) own.push_back(&change);
  }
  if (own.empty()) return EffectiveListing::unchanged(listing);
  std::stable_sort(own.begin(), own.end(), [](const Change* a, const Change* b) {
    return a->createdAt < b->createdAt;  // ISO stamps of one form order as texts
  });
  Listing effective = listing;
  for (const Change* change : own) detail::writeFieldValue(effective, change->field, change->after);
  return EffectiveListing::changed(std::move(effective));
}

Change makeChange(std::string_view listingId, std::string_view fieldPath, FieldValue newValue,
                  ChangeSource source, const CurrentValue& current,
                  const ChangeValidator& validator) {
  Change change;
  change.id = makeId("chg");
  change.listingId = std::string(listingId);
  change.field = std::string(fieldPath);
  change.op = "set";
  change.before = current ? current(fieldPath) : std::nullopt;
  change.validation = validator ? validator(listingId, fieldPath, newValue) : FieldVerdict{};
  change.after = std::move(newValue);
  change.source = std::move(source);
  change.createdAt = nowIso();
  return change;
}

std::vector<ChangeGroup> groupChangesByListing(std::span<const Change> changes) {
  std::vector<ChangeGroup> groups;
  std::unordered_map<std::string_view, std::size_t> groupOf;
  for (const Change& change : changes) {
    auto [slot, added] = groupOf.try_emplace(change.listingId, groups.size());
    if (added) groups.push_back(ChangeGroup{change.listingId, {}});
    groups[slot->second].changes.push_back(change);
  }
  return groups;
}

}  // namespace ozlyn
