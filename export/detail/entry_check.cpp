// The blocking check of a revision entry (see entry_check.h).
#include "export/detail/entry_check.h"

#include "validation/validation.h"

namespace ozlyn::detail {

bool isBlocked(const RevisionFileEntry& entry) {
  if (hasBlockingIssue(entry.issues)) return true;
  return hasBlockingIssue(validateRevisionEntry(entry.itemId, entry.changedKeys, entry.fields));
}

}  // namespace ozlyn::detail
