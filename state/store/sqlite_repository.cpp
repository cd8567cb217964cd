// The SQLite repository: the document as compact JSON in one row of "ozlyn_kv", read and
// written through the host's in-process SQL service. Failures are logged, never thrown to the
// store; a stored value that cannot be read is kept aside before a save could replace it.
#include <stdexcept>
#include <string>
#include <vector>

#include "host/sql/sql.h"
#include "state/ids.h"
#include "state/json_codec.h"
#include "state/state_document.h"
#include "state/store/repositories.h"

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

class SqliteRepository final : public StateRepository {
 public:
  SqliteRepository(host::SqlDatabases& databases, DiagnosticLog& log, std::string_view database)
      : databases_(databases), log_(log), database_(database) {}

  std::string_view id() const noexcept override { return "sqlite"; }

  std::optional<StateDocument> load() override {
    const std::vector<SqlValue> keys{std::string(kStateKey), std::string(kFirstLayoutStateKey)};
    auto rows = databases_.select(database_, kSelectState, keys);
    if (!rows.ok()) {
      log_.warn("[ozlyn] sqlite load failed: " + rows.error());
      throw StateLoadError(rows.error());
    }
    if (rows.value().empty()) return std::nullopt;
    const SqlValue& value = rows.value().front().front().second;
    const std::string* text = std::get_if<std::string>(&value);
    try {
      if (text == nullptr) throw JsonError("the stored value is not text");
      auto document = normaliseState(*text);
      if (!document) keepUnreadableAside("the stored value is not a JSON object");
      return document;
    } catch (const std::exception& error) {
      log_.warn(std::string("[ozlyn] sqlite load failed: ") + error.what());
      keepUnreadableAside(error.what());
      return std::nullopt;
    }
  }

  void save(const StateDocument& document) override {
    // A save while the sample workspace is shown writes the real inventory unchanged; a
    // document that is the last one written needs no second write of hundreds of MB.
    if (lastSaveWritten_ && cache_.unchanged(document)) return;
    lastSaveWritten_ = false;
    std::string failure;
    if (auto began = databases_.execute(database_, "BEGIN IMMEDIATE", {}); !began.ok()) {
      failure = began.error();
    } else {
      std::vector<SqlValue> values;
      values.reserve(2);
      values.emplace_back(std::string(kStateKey));
      values.emplace_back(cache_.serialise(document));
      if (auto written = databases_.execute(database_, kUpsert, values); !written.ok()) {
        failure = written.error();
      } else if (auto committed = databases_.execute(database_, "COMMIT", {}); !committed.ok()) {
        failure = committed.error();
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
  // The first stored row could not be read. When it is the row the next save replaces, copy it
  // to "app-state-v3.unreadable-{time}" first, so nothing the user had is lost.
  void keepUnreadableAside(std::string_view why) {
    const std::vector<SqlValue> keys{std::string(kStateKey), std::string(kFirstLayoutStateKey)};
    auto first = databases_.select(database_, kSelectKey, keys);
    if (!first.ok() || first.value().empty()) return;
    const auto* key = std::get_if<std::string>(&first.value().front().front().second);
    if (key == nullptr || *key != kStateKey) return;
    const std::string asideKey = std::string(kStateKey) + ".unreadable-" + nowIso();
    const std::vector<SqlValue> values{asideKey, std::string(kStateKey)};
    auto copied = databases_.execute(database_, kCopyAside, values);
    if (copied.ok()) {
      log_.warn("[ozlyn] the stored inventory could not be read (" + std::string(why) +
                "); it was kept under \"" + asideKey + "\" and the application starts empty");
    } else {
      log_.warn("[ozlyn] the unreadable stored inventory could not be kept aside: " +
                copied.error());
    }
  }

  host::SqlDatabases& databases_;
  DiagnosticLog& log_;
  std::string database_;
  StateTextCache cache_;
  bool lastSaveWritten_ = false;  // the cache's last text is what the database holds
};

}  // namespace

std::unique_ptr<StateRepository> createSqliteRepository(host::SqlDatabases& databases,
                                                        DiagnosticLog& log,
                                                        std::string_view database) {
  if (auto loaded = databases.load(database); !loaded.ok()) {
    throw std::runtime_error(loaded.error());
  }
  if (auto created = databases.execute(database, kCreateTable, {}); !created.ok()) {
    throw std::runtime_error(created.error());
  }
  return std::make_unique<SqliteRepository>(databases, log, database);
}

}  // namespace ozlyn
