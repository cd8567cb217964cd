// The change model: field paths over a listing, effective listings (a listing with its staged
// changes applied in creation order), making a change, grouping changes, and the display helpers
// every screen uses for changes. Pure functions; the store actions that stage changes are not here.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/listing_fields.h"
#include "state/records.h"

namespace ozlyn {

// A listing as the user sees it. Without changes it refers to the stored listing itself (no
// copy), so the stored listing must outlive it.
class EffectiveListing {
 public:
  [[nodiscard]] static EffectiveListing unchanged(const Listing& stored) {
    return EffectiveListing(&stored, std::nullopt);
  }
  static EffectiveListing unchanged(const Listing&& temporary) = delete;  // would dangle
  [[nodiscard]] static EffectiveListing changed(Listing effective) {
    return EffectiveListing(nullptr, std::move(effective));
  }
  // A copy of `stored` that `edit` writes into, built in place (a listing is large to move).
  template <class Edit>
  [[nodiscard]] static EffectiveListing changed(const Listing& stored, Edit&& edit) {
    EffectiveListing result(nullptr, std::nullopt);
    edit(result.changed_.emplace(stored));
    return result;
  }

  [[nodiscard]] const Listing& listing() const noexcept {
    return changed_ ? *changed_ : *unchanged_;
  }
  // True when the listing has at least one staged change, whatever its net effect.
  [[nodiscard]] bool isDirty() const noexcept { return changed_.has_value(); }

 private:
  EffectiveListing(const Listing* stored, std::optional<Listing> effective)
      : unchanged_(stored), changed_(std::move(effective)) {}

  const Listing* unchanged_;
  std::optional<Listing> changed_;
};

// Field paths: "device", "device.<key>", "itemSpecs.<name>", "shippingService", "shippingCost",
// "handlingTime", or any top-level listing field name.
[[nodiscard]] FieldValue getFieldValue(const Listing& listing, std::string_view fieldPath);
[[nodiscard]] Listing setFieldValue(const Listing& listing, std::string_view fieldPath,
                                    const FieldValue& value);

// Applies the changes whose listingId is the listing's id, ordered by createdAt (stable).
[[nodiscard]] EffectiveListing applyChanges(const Listing& listing,
                                            std::span<const Change> changes);
// The same for changes given by pointer, normally the listing's own from ChangesByListing.
[[nodiscard]] EffectiveListing applyChanges(const Listing& listing,
                                            std::span<const Change* const> changes);

// The changes of every listing, found by listing id in one hash lookup and without copying a
// change: the way to build effective listings for a whole inventory. It points into the list
// it was built from, which must outlive it and stay unchanged.
class ChangesByListing {
 public:
  explicit ChangesByListing(std::span<const Change> changes);
  explicit ChangesByListing(const ImmutableList<Change>& changes);

  // The listing's changes in list order; empty when it has none.
  [[nodiscard]] std::span<const Change* const> changesOf(std::string_view listingId) const;

  // Listings with changes, in the order of each listing's first change.
  [[nodiscard]] std::size_t listingCount() const noexcept { return groups_.size(); }
  [[nodiscard]] std::string_view listingId(std::size_t group) const {
    return groups_[group].listingId;
  }
  [[nodiscard]] std::span<const Change* const> changesOf(std::size_t group) const;

 private:
  struct Group {
    std::string_view listingId;
    std::size_t first = 0;  // in changes_, once grouped
    std::size_t count = 0;
  };
  [[nodiscard]] std::size_t slotOf(std::string_view listingId) const noexcept;
  template <class Changes>
  void group(const Changes& changes);

  std::vector<Group> groups_;
  std::vector<std::size_t> slots_;  // open addressing: group index + 1, or 0 when free
  std::vector<const Change*> changes_;
};

// The distinct field paths of the changes, in the order each first appears.
[[nodiscard]] std::vector<std::string> distinctChangedFields(
    std::span<const Change* const> changes);

// Gives the verdict of the field rules for (listing id, field path, new value).
using ChangeValidator = std::function<FieldVerdict(std::string_view listingId,
                                                   std::string_view fieldPath, const FieldValue&)>;
// Gives the current value at a field path.
using CurrentValue = std::function<FieldValue(std::string_view fieldPath)>;

// A new change ("chg_…", made now) with `before` from `current` and the validator's verdict
// (status "valid" and no issues without a validator). `after` is kept exactly as given.
[[nodiscard]] Change makeChange(std::string_view listingId, std::string_view fieldPath,
                                FieldValue newValue, ChangeSource source,
                                const CurrentValue& current,
                                const ChangeValidator& validator = nullptr);

struct ChangeGroup {
  std::string listingId;
  std::vector<Change> changes;  // in list order
};
// Groups in the order of each listing's first change.
[[nodiscard]] std::vector<ChangeGroup> groupChangesByListing(std::span<const Change> changes);

// The device record used for reads and writes through "device.<key>" when a listing has none.
[[nodiscard]] JsonValue defaultDeviceSummary(const Listing& listing);

// Whether staging `b` over `a` changes nothing: both write the same JSON text (5 and "5" differ,
// "12.5" and "12.50" differ); two absent values are equal, absent and null are not.
[[nodiscard]] bool sameJsonText(const FieldValue& a, const FieldValue& b);

[[nodiscard]] std::string fieldLabel(std::string_view fieldPath);
[[nodiscard]] std::string displayValue(const FieldValue& value);
// The one-line device summary under listing titles, "No specs" when there is nothing to show.
[[nodiscard]] std::string specSummary(const Listing& listing);

}  // namespace ozlyn
