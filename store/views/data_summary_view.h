// The settings screen's data view model (what is stored, where, and which data controls apply),
// the store facts a support bundle carries, and the data-safety panel's backups list. Read-only.
#pragma once

#include <span>

#include "state/json_value.h"
#include "store/app_store.h"
#include "store/backups/backups.h"

namespace ozlyn {

// The support bundle's `store` record: repo, workspace, schemaVersion, settings and the counts
// of the visible workspace's collections.
[[nodiscard]] JsonValue storeFacts(StoreSession& session);

// The "Data" section and the data-safety panel's facts. The JSON shape is documented in
// docs/bridge-api.md.
[[nodiscard]] JsonValue dataSummaryView(StoreSession& session);

// "512 B" below 1024 bytes, else the size in KB with one decimal ("1.5 KB").
[[nodiscard]] std::string backupSizeText(std::uint64_t bytes);

// The backups list, newest first as given: name, createdAt (ISO 8601 UTC), size, sizeText.
[[nodiscard]] JsonValue backupsJson(std::span<const BackupEntry> backups);
// One row of that list.
[[nodiscard]] JsonValue backupJson(const BackupEntry& backup);

}  // namespace ozlyn
