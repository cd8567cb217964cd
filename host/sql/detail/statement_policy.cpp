// The allow-lists behind refusalOf; see statement_policy.h. Deny by default: an action, function
// or PRAGMA a later SQLite adds is refused until it is listed here.
#include "host/sql/detail/statement_policy.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace ozlyn::host::detail {
namespace {

using namespace std::string_view_literals;

// The functions a statement from the page may call: the core scalar and aggregate functions,
// date and time, math, JSON (with its -> and ->> operators) and window functions. Left out on
// purpose: fts3_tokenizer (reads and registers raw pointers), load_extension (loads code),
// the full-text, R-tree and geopoly helpers (virtual tables are refused anyway) and SQLite's
// own diagnostics.
constexpr std::array kPageFunctions = {
    // core scalar
    "abs"sv, "changes"sv, "char"sv, "coalesce"sv, "format"sv, "glob"sv, "hex"sv, "ifnull"sv,
    "iif"sv, "instr"sv, "last_insert_rowid"sv, "length"sv, "like"sv, "likelihood"sv, "likely"sv,
    "lower"sv, "ltrim"sv, "max"sv, "min"sv, "nullif"sv, "printf"sv, "quote"sv, "random"sv,
    "randomblob"sv, "replace"sv, "round"sv, "rtrim"sv, "sign"sv, "soundex"sv, "substr"sv,
    "substring"sv, "total_changes"sv, "trim"sv, "typeof"sv, "unicode"sv, "unlikely"sv, "upper"sv,
    "zeroblob"sv, "sqlite_version"sv,
    // aggregate
    "avg"sv, "count"sv, "group_concat"sv, "sum"sv, "total"sv,
    // date and time
    "date"sv, "time"sv, "datetime"sv, "julianday"sv, "unixepoch"sv, "strftime"sv, "current_date"sv,
    "current_time"sv, "current_timestamp"sv,
    // math
    "acos"sv, "acosh"sv, "asin"sv, "asinh"sv, "atan"sv, "atan2"sv, "atanh"sv, "ceil"sv, "ceiling"sv,
    "cos"sv, "cosh"sv, "degrees"sv, "exp"sv, "floor"sv, "ln"sv, "log"sv, "log10"sv, "log2"sv,
    "mod"sv, "pi"sv, "pow"sv, "power"sv, "radians"sv, "sin"sv, "sinh"sv, "sqrt"sv, "tan"sv,
    "tanh"sv, "trunc"sv,
    // JSON
    "json"sv, "json_array"sv, "json_array_length"sv, "json_extract"sv, "json_insert"sv,
    "json_object"sv, "json_patch"sv, "json_quote"sv, "json_remove"sv, "json_replace"sv,
    "json_set"sv, "json_type"sv, "json_valid"sv, "json_group_array"sv, "json_group_object"sv,
    "->"sv, "->>"sv,
    // window
    "row_number"sv, "rank"sv, "dense_rank"sv, "percent_rank"sv, "cume_dist"sv, "ntile"sv, "lag"sv,
    "lead"sv, "first_value"sv, "last_value"sv, "nth_value"sv};

// PRAGMAs the page may read (never set): schema and status queries.
constexpr std::array kPageReadablePragmas = {
    "application_id"sv, "data_version"sv, "database_list"sv, "encoding"sv,  "foreign_keys"sv,
    "freelist_count"sv, "journal_mode"sv, "page_count"sv,    "page_size"sv, "schema_version"sv,
    "synchronous"sv,    "table_list"sv,   "user_version"sv};

// PRAGMAs whose argument names a table or index (or a row limit), not a new setting: queries
// that change nothing whatever they are given.
constexpr std::array kPageQueryPragmas = {
    "foreign_key_check"sv, "foreign_key_list"sv, "index_info"sv, "index_list"sv, "index_xinfo"sv,
    "integrity_check"sv,   "quick_check"sv,      "table_info"sv, "table_xinfo"sv};

// Refused to every caller: they read or take raw pointers, or load code.
constexpr std::array kNeverFunctions = {"fts3_tokenizer"sv, "load_extension"sv};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, const char* name) {
  return name != nullptr &&
         std::find(list.begin(), list.end(), std::string_view(name)) != list.end();
}

constexpr std::string_view kRefused = "the statement was refused: ";

std::string functionRefusal(const char* name) {
  return std::string(kRefused) + "the SQL function " + (name ? name : "?") +
         "() is not available here; the core, date, math, JSON and window functions are";
}

// The statement kinds the page may not run, named as the user wrote them.
std::string_view statementName(int action) {
  switch (action) {
    case SQLITE_CREATE_TEMP_INDEX:
      return "CREATE TEMP INDEX";
    case SQLITE_CREATE_TEMP_TABLE:
      return "CREATE TEMP TABLE";
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TRIGGER:
      return "CREATE TRIGGER";
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_VIEW:
      return "CREATE VIEW";
    case SQLITE_CREATE_VTABLE:
      return "CREATE VIRTUAL TABLE";
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
      return "DROP INDEX";
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
      return "DROP TABLE";
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
      return "DROP TRIGGER";
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
      return "DROP VIEW";
    case SQLITE_DROP_VTABLE:
      return "DROP of a virtual table";
    case SQLITE_ALTER_TABLE:
      return "ALTER TABLE";
    case SQLITE_ANALYZE:
      return "ANALYZE";
    default:
      return "this kind of statement";
  }
}

std::optional<std::string> pageRefusal(int action, const char* first, const char* second) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_REINDEX:  // CREATE INDEX fills the new index as a REINDEX does
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      return std::nullopt;
    case SQLITE_FUNCTION:
      if (listed(kPageFunctions, second)) return std::nullopt;
      return functionRefusal(second);
    case SQLITE_PRAGMA:
      if (listed(kPageQueryPragmas, first)) return std::nullopt;
      if (second == nullptr && listed(kPageReadablePragmas, first)) return std::nullopt;
      return std::string(kRefused) + "PRAGMA " + (first ? first : "?") +
             (second ? " = " + std::string(second) : std::string()) +
             " is not available here: SQL from the page may read the schema and status "
             "PRAGMAs (such as table_info or journal_mode) but change no setting";
    default:
      return std::string(kRefused) + std::string(statementName(action)) +
             " is not available here: SQL from the page may select, insert, update and delete "
             "rows, create tables and indexes, and use transactions";
  }
}

}  // namespace

const std::string_view kOtherFilesRefused =
    "the statement was refused: SQL here cannot attach, detach or copy database files (ATTACH, "
    "DETACH and VACUUM are not available)";

std::optional<std::string> refusalOf(SqlCaller caller, int action, const char* first,
                                     const char* second) {
  if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return std::string(kOtherFilesRefused);
  if (caller == SqlCaller::page) return pageRefusal(action, first, second);
  // SQLite still lets fts3_tokenizer register a bound pointer with the registry turned off.
  if (action == SQLITE_FUNCTION && listed(kNeverFunctions, second)) return functionRefusal(second);
  return std::nullopt;
}

}  // namespace ozlyn::host::detail
