// What SQL may do on a connection, decided statement by statement from SQLite's authorizer
// callbacks. Pure: no SQLite handle, so the tables below are the whole rule. The connection that
// installs it is in connection.cpp; the overview is docs/architecture.md ("SQL reaches no other
// file").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/sql/sql.h"

namespace ozlyn::host::detail {

// The error text of a statement that tried to reach another database file.
extern const std::string_view kOtherFilesRefused;

// The refusal for one authorizer callback (`action` is SQLITE_SELECT, SQLITE_PRAGMA, ...; `first`
// and `second` are its two detail arguments, either may be null), or nothing when it may run.
// Every caller: ATTACH and DETACH (VACUUM runs as one), fts3_tokenizer and load_extension are
// refused.
// The page, which may send any text, may besides only: select and read; insert, update and
// delete rows; create tables and indexes (not temporary ones) and rebuild indexes; use
// transactions and savepoints;
// call the core, date, math, JSON and window functions; read the schema and status PRAGMAs.
// Everything else is refused: settings changed by PRAGMA (journal, fsync, temporary folder,
// schema), virtual tables (FTS3 and its tokenizer registry), triggers, views, DROP, ALTER,
// ANALYZE, and the functions that reach memory or files (fts3_tokenizer,
// load_extension).
[[nodiscard]] std::optional<std::string> refusalOf(SqlCaller caller, int action, const char* first,
                                                   const char* second);

}  // namespace ozlyn::host::detail
