// The SQLite repository: the document as compact JSON in one row of "ozlyn_kv", read and
// written through the host's in-process SQL service. Failures are logged, never thrown to the
// store; a stored value that cannot be read is kept aside before a save could replace it.
#include <algorithm>
#include <string>
#include <vector>

#include "host/sql/sql.h"
#include "state/ids.h"
#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/repositories.h"

namespace ozlyn {
namespace {

using host::SqlValue;

constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS ozlyn_kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr std::string_view kSelectState =
    "SELECT value FROM ozlyn_kv WHERE key IN (?, ?) ORDER BY key DESC";
constexpr std::string_view kSelectKey =
    "SELECT key FROM ozlyn_kv WHERE key IN (?, ?) ORDER BY key DESC";
constexpr std::string_view kUpsert =
    "INSERT INTO ozlyn_kv (key, value) VALUES (?, ?) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Copies a row inside the database, so the unreadable text never has to be held as a string.
constexpr std::string_view kCopyAside =
    "INSERT OR REPLACE INTO ozlyn_kv (key, value) SELECT ?, value FROM ozlyn_kv WHERE key = ?";
// A copy already kept of the value under the second key.
constexpr std::string_view kSelectKeptCopy =
    "SELECT key FROM ozlyn_kv WHERE key LIKE ? AND value = "
    "(SELECT value FROM ozlyn_kv WHERE key = ?) ORDER BY key LIMIT 1";
constexpr std::string_view kInsertIdentifier = "INSERT INTO ozlyn_kv (key, value) VALUES (?, ?)";
constexpr std::string_view kSelectValue = "SELECT value FROM ozlyn_kv WHERE key = ?";

std::string asidePrefix() {
  return std::string(kStateKey) + ".unreadable-";
}

// Identifiers this code makes are "inv_" and a UUID; anything else stored there is not used.
bool isInventoryId(std::string_view text) {
  return !text.empty() && text.size() <= 100 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// The database's inventory identifier, made on first use (under the inventory lock, so by one
// process only). Empty when it cannot be read or written, or is not one this code makes (the
// last two logged): the backups then record none, and nothing else depends on it.
std::string inventoryIdOf(host::SqlDatabases& databases, DiagnosticLog& log,
                          std::string_view database) {
  const std::vector<SqlValue> key{std::string(kInventoryIdKey)};
  auto rows = databases.select(database, kSelectValue, key);
  // A table that cannot be read fails the load too, which reports it.
  if (!rows.ok()) return {};
  std::string failure;
  if (!rows.value().empty()) {
    const auto* text = std::get_if<std::string>(&rows.value().front().front().second);
    if (text != nullptr && isInventoryId(*text)) return *text;
    failure = "the stored one is not an identifier";
  } else {
    std::string made = makeId("inv");
    const std::vector<SqlValue> values{std::string(kInventoryIdKey), made};
    auto inserted = databases.execute(database, kInsertIdentifier, values);
    if (inserted.ok()) return made;
    failure = inserted.error().what();
  }
  log.warn("[ozlyn] the inventory has no identifier, so its backups record none: " + failure);
  return {};
}

class SqliteRepository final : public StateRepository {
 public:
  SqliteRepository(host::SqlDatabases& databases, DiagnosticLog& log, std::string_view database,
                   std::string inventoryId)
      : databases_(databases),
        log_(log),
        database_(database),
        inventoryId_(std::move(inventoryId)) {}

  std::string_view id() const noexcept override { return "sqlite"; }

  std::optional<StateDocument> load() override {
    unreadable_.reset();
    const std::vector<SqlValue> keys{std::string(kStateKey), std::string(kFirstLayoutStateKey)};
    auto rows = databases_.select(database_, kSelectState, keys);
    if (!rows.ok()) {
      log_.warn(std::string("[ozlyn] sqlite load failed: ") + rows.error().what());
      throw Error(ErrorCode::storage_failed, rows.error().what());
    }
    if (rows.value().empty()) return std::nullopt;
    const SqlValue& value = rows.value().front().front().second;
    const std::string* text = std::get_if<std::string>(&value);
    std::string reason;
    try {
      if (text == nullptr) {
        reason = "the stored value is not text";
      } else if (auto document = normaliseState(*text)) {
        return document;
      } else {
        reason = "the stored value is JSON but not an object";
      }
    } catch (const std::exception& error) {
      reason = error.what();
    }
    std::string keptUnder;
    try {
      keptUnder = keepUnreadableAside(reason);
    } catch (const Error& error) {
      log_.warn(std::string("[ozlyn] sqlite load failed: ") + error.what());
      throw;
    }
    log_.warn("[ozlyn] sqlite load failed: " + reason +
              "; the stored value is kept unchanged under \"" + keptUnder + "\"");
    unreadable_ = UnreadableInventory{reason, keptUnder};
    return std::nullopt;
  }

  std::optional<UnreadableInventory> unreadable() const override { return unreadable_; }
  std::string inventoryId() const override { return inventoryId_; }

  void save(const StateDocument& document) override {
    // A save while the sample workspace is shown writes the real inventory unchanged; a
    // document that is the last one written needs no second write of hundreds of MB.
    if (lastSaveWritten_ && cache_.unchanged(document)) return;
    lastSaveWritten_ = false;
    std::string failure;
    if (auto began = databases_.execute(database_, "BEGIN IMMEDIATE", {}); !began.ok()) {
      failure = began.error().what();
    } else {
      std::vector<SqlValue> values;
      values.reserve(2);
      values.emplace_back(std::string(kStateKey));
      values.emplace_back(cache_.serialise(document));
      if (auto written = databases_.execute(database_, kUpsert, values); !written.ok()) {
        failure = written.error().what();
      } else if (auto committed = databases_.execute(database_, "COMMIT", {}); !committed.ok()) {
        failure = committed.error().what();
      }
    }
    if (failure.empty()) {
      lastSaveWritten_ = true;
      return;
    }
    log_.warn("[ozlyn] sqlite save failed: " + failure);
    (void)databases_.execute(database_, "ROLLBACK", {});
  }

 private:
  // The first stored row could not be read. When it is the row the next save replaces, it is
  // copied to "app-state-v3.unreadable-{time}" first, so nothing the user had is lost; a value
  // kept before is not copied again, so each start does not add another copy. Returns the key
  // holding the value. Throws Error (storage_failed) when it cannot be kept: then nothing may
  // write over it.
  std::string keepUnreadableAside(std::string_view why) {
    auto failed = [&](const std::string& error) {
      return Error(ErrorCode::storage_failed, "the stored inventory cannot be read (" +
                                                  std::string(why) +
                                                  ") and could not be kept aside: " + error);
    };
    const std::vector<SqlValue> keys{std::string(kStateKey), std::string(kFirstLayoutStateKey)};
    auto first = databases_.select(database_, kSelectKey, keys);
    if (!first.ok()) throw failed(first.error().what());
    const auto* key = first.value().empty()
                          ? nullptr
                          : std::get_if<std::string>(&first.value().front().front().second);
    if (key == nullptr) throw failed("its row is gone");
    if (*key != kStateKey) return *key;  // the first layout's row is never written
    const std::vector<SqlValue> kept{asidePrefix() + "%", std::string(kStateKey)};
    auto found = databases_.select(database_, kSelectKeptCopy, kept);
    if (!found.ok()) throw failed(found.error().what());
    if (!found.value().empty()) {
      if (const auto* keptKey = std::get_if<std::string>(&found.value().front().front().second)) {
        return *keptKey;
      }
    }
    const std::string asideKey = asidePrefix() + nowIso();
    const std::vector<SqlValue> values{asideKey, std::string(kStateKey)};
    auto copied = databases_.execute(database_, kCopyAside, values);
    if (!copied.ok()) throw failed(copied.error().what());
    return asideKey;
  }

  host::SqlDatabases& databases_;
  DiagnosticLog& log_;
  std::string database_;
  std::string inventoryId_;
  std::optional<UnreadableInventory> unreadable_;
  StateTextCache cache_;
  bool lastSaveWritten_ = false;  // the cache's last text is what the database holds
};

}  // namespace

std::unique_ptr<StateRepository> createSqliteRepository(host::SqlDatabases& databases,
                                                        DiagnosticLog& log,
                                                        std::string_view database) {
  if (auto loaded = databases.load(database); !loaded.ok()) throw loaded.error();
  if (auto created = databases.execute(database, kCreateTable, {}); !created.ok()) {
    throw created.error();
  }
  return std::make_unique<SqliteRepository>(databases, log, database,
                                            inventoryIdOf(databases, log, database));
}

}  // namespace ozlyn
