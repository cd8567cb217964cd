// RestoreList (see reconciliation_meta.h). Field values go through the listing's own field
// access, so undoing writes back exactly what was read, odd stored values included.
#include "results/detail/reconciliation_meta.h"

#include "state/json_codec.h"
#include "state/listing_fields.h"

namespace ozlyn::results_detail {
namespace {

// The field's value as JSON text; empty when it is absent. A result record is written straight
// from the record (unless a stored form stands for it) rather than through a parsed copy.
std::string fieldText(const Listing& listing, std::string_view field) {
  if (field == "result" && listing.result && !listing.stored.storedFor(field, listing.result)) {
    return recordToJsonText(*listing.result);
  }
  const FieldValue value = listingField(listing, field);
  return value ? toJsonText(*value) : std::string();
}

void appendKey(std::string& out, std::string_view key) {
  out += toJsonText(JsonValue(key));
  out += ':';
}

}  // namespace

constexpr std::size_t kItemsPerRead = 256;

void RestoreList::add(const Listing& listing, std::span<const Change* const> settled) {
  if (!text_.empty()) text_ += ',';
  text_ += '{';
  appendKey(text_, "listingId");
  text_ += toJsonText(JsonValue(listing.id.view()));
  text_ += ',';
  appendKey(text_, "previous");
  text_ += '{';
  bool first = true;
  for (const std::string_view field : kReconciledFields) {
    const std::string value = fieldText(listing, field);
    if (value.empty()) continue;
    if (!first) text_ += ',';
    first = false;
    appendKey(text_, field);
    text_ += value;
  }
  text_ += "},";
  appendKey(text_, "settled");
  text_ += '[';
  for (std::size_t i = 0; i < settled.size(); ++i) {
    if (i > 0) text_ += ',';
    text_ += recordToJsonText(*settled[i]);
  }
  text_ += "]}";
  if (++pending_ == kItemsPerRead) readPending();
}

void RestoreList::readPending() {
  if (pending_ == 0) return;
  const JsonValue read = parseJson("[" + text_ + "]");
  const JsonValue::Array& items = read.asArray();
  items_.insert(items_.end(), items.begin(), items.end());
  text_.clear();
  pending_ = 0;
}

JsonValue RestoreList::finish() {
  readPending();
  return JsonValue(std::move(items_));
}

}  // namespace ozlyn::results_detail
