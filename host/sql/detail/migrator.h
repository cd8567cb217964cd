// Applying registered migrations to one connection through the migration ledger.
#pragma once

#include <optional>
#include <span>

#include "host/sql/detail/connection.h"
#include "host/sql/sql.h"

namespace ozlyn::host::detail {

// Makes sure the ledger exists, checks every recorded migration against the registered text,
// and runs the unrecorded ones in version order, each in its own transaction together with its
// ledger entry. A failure rolls the migration back, so neither its objects nor an entry stay.
// Ledger entries of versions not registered here (a newer build) are left alone.
[[nodiscard]] std::optional<Error> applyMigrations(Connection& connection,
                                                   std::span<const Migration> migrations);

}  // namespace ozlyn::host::detail
