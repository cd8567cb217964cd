// Builds the settings screen's data facts and the backups list. Counts only: nothing here walks
// the listings.
#include "store/views/data_summary_view.h"

#include <cstdio>

#include "state/ids.h"
#include "state/json_codec.h"
#include "store/views/detail/view_json.h"

namespace ozlyn {
namespace {

using views_detail::asCount;
using views_detail::countedWord;

// Where the inventory is saved, as the activity line says it. A memory repository saves nothing,
// so the line must not claim a save.
std::string activityLine(std::int64_t events, std::string_view repo) {
  // Only a repo named "sqlite" gets the saved wording. Any other repo, the memory one included,
  // gets the not-saved text.
  std::string text = countedWord(events, "activity event") + " in this workspace \u00B7 ";
  text += repo == "sqlite" ? "saved in the system database."
                           : "not saved: the system database is unavailable.";
  return text;
}

}  // namespace

// Each count is the size of one collection of the active workspace, so building the facts costs
// the same however many records the workspace holds.
JsonValue storeFacts(StoreSession& session) {
  const StoreState& state = session.state;
  const Workspace& w = activeWorkspace(state);
  return JsonValue(JsonValue::Object{
      {"repo", JsonValue(state.repo)},
      {"workspace", JsonValue(workspaceNameText(state.workspace))},
      {"schemaVersion", state.schemaVersion},
      {"settings", recordToJson(state.settings)},
      {"counts",
       JsonValue(JsonValue::Object{{"listings", JsonValue(asCount(w.listings.size()))},
                                   {"changes", JsonValue(asCount(w.changes.size()))},
                                   {"imports", JsonValue(asCount(w.imports.size()))},
                                   {"history", JsonValue(asCount(w.history.size()))},
                                   {"revisions", JsonValue(asCount(w.revisions.size()))},
                                   {"templates", JsonValue(asCount(w.templates.size()))},
                                   {"snapshots", JsonValue(asCount(w.snapshots.size()))}})}});
}

// `saved` and the activity line test the same "sqlite" repo name, so they agree. The history size
// feeds both historyCount and the activity line. backupsAvailable only tells whether the session
// has a backups store.
JsonValue dataSummaryView(StoreSession& session) {
  const StoreState& state = session.state;
  const Workspace& w = activeWorkspace(state);
  const bool sample = state.workspace == WorkspaceName::demo;
  const auto listings = asCount(w.listings.size());
  // Clearing is offered only outside the demo workspace and only when there is at least one
  // listing. Otherwise clearText is null.
  const bool canClearReal = !sample && listings > 0;
  JsonValue::Object members{
      {"workspace", JsonValue(workspaceNameText(state.workspace))},
      {"isSample", JsonValue(sample)},
      {"repo", JsonValue(state.repo)},
      {"saved", JsonValue(state.repo == "sqlite")},
      {"figures",
       JsonValue(JsonValue::Object{{"listings", JsonValue(listings)},
                                   {"changes", JsonValue(asCount(w.changes.size()))},
                                   {"imports", JsonValue(asCount(w.imports.size()))},
                                   {"revisions", JsonValue(asCount(w.revisions.size()))}})},
      {"historyCount", JsonValue(asCount(w.history.size()))},
      {"activityLine", JsonValue(activityLine(asCount(w.history.size()), state.repo))},
      {"showDemoControls", JsonValue(sample)},
      {"canClearReal", JsonValue(canClearReal)},
      {"clearText", canClearReal ? JsonValue("Deletes all " + countedWord(listings, "listing") +
                                             ", changes, imports, history, and revision "
                                             "records from this device.")
                                 : JsonValue(nullptr)},
      {"backupsAvailable", JsonValue(session.backups() != nullptr)},
      {"schemaVersion", state.schemaVersion},
      {"settings", recordToJson(state.settings)}};
  return JsonValue(std::move(members));
}

// Below 1024 the exact byte count is shown, and above it kilobytes with one decimal, since no
// larger unit is used. For example, 1536 bytes gives "1.5 KB" and 1048576 gives "1024.0 KB".
std::string backupSizeText(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  char text[32];
  // The 32-character buffer fits any 64-bit size. The largest, about 1.8e16 KB, prints as 17
  // digits followed by ".0 KB", which is 22 characters.
  std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
  return text;
}

// The size is sent as a JSON number, a double, which holds byte counts exactly up to 2^53.
// sizeText carries the readable form.
JsonValue backupJson(const BackupEntry& backup) {
  return JsonValue::Object{{"name", JsonValue(backup.name)},
                           {"createdAt", JsonValue(isoTimestamp(backup.createdAt))},
                           {"size", JsonValue(static_cast<double>(backup.size))},
                           {"sizeText", JsonValue(backupSizeText(backup.size))}};
}

// Keeps the order given, and an empty span gives an empty array.
JsonValue backupsJson(std::span<const BackupEntry> backups) {
  JsonValue::Array rows;
  rows.reserve(backups.size());
  for (const BackupEntry& backup : backups) rows.push_back(backupJson(backup));
  return JsonValue(std::move(rows));
}

}  // namespace ozlyn
