// findSentEntries (see sent_entries.h): one hash lookup per revision entry at the most.
#include "results/detail/sent_entries.h"

#include "export/export.h"

namespace ozlyn::results_detail {

void findSentEntries(const ImmutableList<Revision>& revisions, SentEntries& sent) {
  std::size_t open = sent.size();
  for (const Revision& revision : revisions) {
    if (open == 0) return;
    if (revision.format != kSellerHubFormat) continue;  // never uploaded
    for (const RevisionEntry& entry : revision.entries) {
      const auto wanted = sent.find(entry.listingId);
      if (wanted == sent.end() || wanted->second.entry != nullptr) continue;
      JsonValue::Object values = valuesSentToEbay(revision, entry);
      if (values.empty()) continue;
      wanted->second = SentEntry{&entry, std::move(values)};
      --open;
    }
  }
}

}  // namespace ozlyn::results_detail
