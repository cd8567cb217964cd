// Effective listings, making a change and grouping changes by listing.
#include <algorithm>

#include "editing/detail/write_field.h"
#include "editing/editing.h"
#include "state/ids.h"
#include "state/json_codec.h"
#include "state/utf8.h"

namespace ozlyn {

namespace {

// Writes changes already in order into one copy of the listing.
EffectiveListing writeInOrder(const Listing& listing, std::span<const Change* const> ordered) {
  if (ordered.empty()) return EffectiveListing::unchanged(listing);
  return EffectiveListing::changed(listing, [&](Listing& effective) {
    for (const Change* change : ordered) {
      detail::writeFieldValue(effective, change->field, change->after);
    }
  });
}

// Sorts the listing's own changes by createdAt (stable: equal stamps keep list order) and
// writes them.
EffectiveListing sortAndWrite(const Listing& listing, std::vector<const Change*>& own) {
  std::stable_sort(own.begin(), own.end(), [](const Change* a, const Change* b) {
    return a->createdAt < b->createdAt;  // ISO stamps of one form order as texts
  });
  return writeInOrder(listing, own);
}

}  // namespace

EffectiveListing applyChanges(const Listing& listing, std::span<const Change> changes) {
  std::vector<const Change*> own;
  for (const Change& change : changes) {
    if (change.listingId == listing.id) own.push_back(&change);
  }
  return sortAndWrite(listing, own);
}

EffectiveListing applyChanges(const Listing& listing, std::span<const Change* const> changes) {
  // One change of this listing needs neither a filtered copy nor a sort: the common case.
  if (changes.size() == 1 && changes.front()->listingId == listing.id) {
    return writeInOrder(listing, changes);
  }
  std::vector<const Change*> own;
  for (const Change* change : changes) {
    if (change->listingId == listing.id) own.push_back(change);
  }
  return sortAndWrite(listing, own);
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
  const ChangesByListing byListing(changes);
  std::vector<ChangeGroup> groups(byListing.listingCount());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    groups[g].listingId = std::string(byListing.listingId(g));
    const std::span<const Change* const> own = byListing.changesOf(g);
    groups[g].changes.reserve(own.size());
    for (const Change* change : own) groups[g].changes.push_back(*change);
  }
  return groups;
}

bool sameJsonText(const FieldValue& a, const FieldValue& b) {
  if (!a || !b) return !a && !b;
  // Well-formed texts and booleans write the same JSON exactly when they are equal; other
  // values are compared as written (malformed UTF-8 is repaired, NaN written as null).
  if (a->isString() && b->isString() && isValidUtf8(a->asString()) && isValidUtf8(b->asString()))
    return a->asString() == b->asString();
  if (a->isBool() && b->isBool()) return a->asBool() == b->asBool();
  return toJsonText(*a) == toJsonText(*b);
}

}  // namespace ozlyn
