// Choosing the repository at boot: SQLite under the desktop host, else the memory store. The web
// view's own key-value store is out of reach of a C++ store, so memory is the only fallback.
#include <exception>
#include <string>

#include "store/repositories.h"

namespace ozlyn {

std::unique_ptr<StateRepository> createRepository(host::SqlDatabases* databases,
                                                  DiagnosticLog& log) {
  if (databases != nullptr) {
    try {
      return createSqliteRepository(*databases, log);
    } catch (const std::exception& error) {
      log.warn(std::string("[ozlyn] sqlite unavailable, falling back to memory: ") + error.what());
      return makeMemoryStandIn(error.what());
    }
  }
  return makeMemoryRepository();
}

}  // namespace ozlyn
