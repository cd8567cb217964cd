// Where the state document is kept between runs: the StateRepository interface, its SQLite and
// memory implementations, and the factory that picks one at boot.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "state/diagnostic_log.h"
#include "state/records.h"

namespace ozlyn::host {
class SqlDatabases;
}

namespace ozlyn {

// Storage keys: the current document, and the first layout's, read when no current one exists.
inline constexpr std::string_view kStateKey = "app-state-v3";
inline constexpr std::string_view kFirstLayoutStateKey = "app-state-v1";
inline constexpr std::string_view kStateDatabase = "sqlite:ozlyn.db";
// The key of the inventory's identifier, which its backups record.
inline constexpr std::string_view kInventoryIdKey = "inventory-id";

// A stored document that could not be read: why, and the key that holds its value unchanged
// ("app-state-v3.unreadable-{time}", or "app-state-v1", which is never written).
struct UnreadableInventory {
  std::string reason;
  std::string keptUnder;
};

// Implementations are used from one thread at a time (the store's saves never overlap).
class StateRepository {
 public:
  virtual ~StateRepository() = default;
  [[nodiscard]] virtual std::string_view id() const noexcept = 0;  // "sqlite", "memory"
  // The stored document, normalised; nothing when none is stored or its value cannot be read
  // (such a value is kept aside first, and unreadable() says so). Throws Error storage_failed
  // when the store cannot be read at all (a locked or failing database), or its unreadable value
  // cannot be kept aside: whatever it holds is then unknown, and writing to it would replace an
  // inventory nobody has seen.
  [[nodiscard]] virtual std::optional<StateDocument> load() = 0;
  // Writes the whole document. Never throws: failures are logged.
  virtual void save(const StateDocument& document) = 0;
  // After a load that found a value it could not read: why, and where the value is kept.
  [[nodiscard]] virtual std::optional<UnreadableInventory> unreadable() const { return {}; }
  // The identifier of the inventory this repository keeps; empty when it keeps none.
  [[nodiscard]] virtual std::string inventoryId() const { return {}; }
  // Why nothing saved here outlasts the run: the database this repository stands in for could
  // not be opened or read. Empty when saving keeps the work.
  [[nodiscard]] virtual std::string_view unsavedReason() const noexcept { return {}; }
};

// One in-process slot: load gives the last saved document, or the empty document.
[[nodiscard]] std::unique_ptr<StateRepository> makeMemoryRepository();

// The memory slot standing in for a database that could not be opened or read; `reason` says
// why, for the user.
[[nodiscard]] std::unique_ptr<StateRepository> makeMemoryStandIn(std::string reason);

// The document as one row of "ozlyn_kv" in `database` ("sqlite:ozlyn.db" for the application),
// through the host's SQL service. Loads the database (applying its migration) and creates the
// table when missing; throws the SQL service's Error when either fails.
// Gives the database an inventory identifier ("inventory-id") when it has none. A stored value
// that cannot be read (not JSON, or JSON that is not an object) is copied to
// "app-state-v3.unreadable-{time}" before anything can replace it, once per distinct value.
[[nodiscard]] std::unique_ptr<StateRepository> createSqliteRepository(
    host::SqlDatabases& databases, DiagnosticLog& log, std::string_view database = kStateDatabase);

// SQLite when `databases` is given (the desktop host) and it opens; otherwise, after logging
// "[ozlyn] sqlite unavailable, falling back to memory", the memory store (a stand-in carrying
// the reason when the database would not open).
[[nodiscard]] std::unique_ptr<StateRepository> createRepository(host::SqlDatabases* databases,
                                                                DiagnosticLog& log);

}  // namespace ozlyn
