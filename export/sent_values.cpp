// What a recorded revision sent to eBay: the Seller Hub file's price and quantity of an entry it
// wrote, judged by the same rules the generator applied when it wrote the file.
#include <vector>

#include "export/detail/latest_values.h"
#include "export/export.h"
#include "validation/validation.h"

namespace ozlyn {

JsonValue::Object valuesSentToEbay(const Revision& revision, const RevisionEntry& entry) {
  if (revision.format != kSellerHubFormat || entry.excluded || hasBlockingIssue(entry.issues)) {
    return {};
  }
  std::vector<const Change*> changes;
  changes.reserve(entry.changes.size());
  for (const Change& change : entry.changes) changes.push_back(&change);
  const std::vector<std::string> changedKeys = distinctChangedFields(changes);
  JsonValue::Object latest = detail::latestValues(changes);
  if (hasBlockingIssue(validateRevisionEntry(entry.itemId, changedKeys, latest))) return {};
  JsonValue::Object sent;
  for (JsonValue::Member& member : latest) {
    if (isExportableField(member.first)) sent.push_back(std::move(member));
  }
  return sent;
}

}  // namespace ozlyn
