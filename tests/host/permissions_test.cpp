// The permission table: exactly the commands written out below (docs/bridge-api.md lists them per
// service), deny by default, the "main" window only, unknown names refused, and which commands
// take a raw body.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "host/bridge/permissions.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

using CommandSets = std::map<std::string, std::set<std::string>>;

// The product's permission table, written out. A command added to or dropped from the host's
// table (a window setter, a second fs write, a menu entry) fails here.
const CommandSets kDocumentedTable = {
    {"sql", {"load", "execute", "select", "close"}},
    {"dialog", {"open", "save", "message"}},
    {"fs",
     {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file", "read_text_file_lines",
      "read_text_file_lines_next", "remove", "stat", "write", "write_file"}},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
      "resolve_directory"}},
    {"opener", {"open_url", "reveal_item_in_dir"}},
    // The read-only queries, plus set_size as the only setter.
    {"window", {"scale_factor",     "inner_position",  "outer_position",
                "inner_size",       "outer_size",      "is_fullscreen",
                "is_minimized",     "is_maximized",    "is_focused",
                "is_decorated",     "is_resizable",    "is_maximizable",
                "is_minimizable",   "is_closable",     "is_visible",
                "is_enabled",       "title",           "theme",
                "current_monitor",  "primary_monitor", "available_monitors",
                "is_always_on_top", "set_size"}},
    {"updater", {"check", "download", "install", "download_and_install"}},
    // The host's default read-only and housekeeping commands.
    {"app", {"name", "version", "identifier"}},
    {"event", {"emit"}},
    {"webview", {"webview_size", "webview_position"}},
    {"menu", {}},
    {"tray", {}},
    {"image", {"size"}},
    {"resources", {"close"}},
};

// Rebuilds the table as service -> set of commands. A failed emplace means a command is listed
// twice for one service. operator[] adds the service even when it lists no commands, so "menu" and
// "tray" must exist as entries with empty sets to match.
TEST(PermissionTable, IsExactlyTheDocumentedTable) {
  CommandSets actual;
  for (const ServicePermission& entry : PermissionTable::standard().entries()) {
    auto& commands = actual[std::string(entry.service)];
    for (std::string_view command : entry.commands) {
      EXPECT_TRUE(commands.emplace(command).second) << entry.service << "|" << command << " twice";
    }
  }
  // The store's list is compared with the service's own commands in the store service's tests.
  EXPECT_FALSE(actual["store"].empty());
  // Removed after the non-empty check, so the comparison below covers only the services written
  // out above.
  actual.erase("store");
  EXPECT_EQ(actual, kDocumentedTable);
}

// label is the window label of the request; verdict is the expected result of check.
struct VerdictCase {
  const char* name;
  const char* label;
  const char* service;
  const char* command;
  PermissionVerdict verdict;
};

class PermissionVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

// check takes the window label first, then the service and command names.
TEST_P(PermissionVerdictTest, Judges) {
  const VerdictCase& c = GetParam();
  EXPECT_EQ(PermissionTable::standard().check(c.label, c.service, c.command), c.verdict);
}

constexpr auto kAllowed = PermissionVerdict::allowed;
constexpr auto kNotPermitted = PermissionVerdict::commandNotPermitted;
constexpr auto kUnknown = PermissionVerdict::unknownService;
constexpr auto kOtherWindow = PermissionVerdict::windowNotPermitted;

// The table shows case-sensitive matching: "SQL" is an unknown service and "Main" is a refused
// window. A window other than "main" is refused even for a command it could otherwise run. A known
// service refuses any command it does not list, so menu "new" is refused because menu lists none.
INSTANTIATE_TEST_SUITE_P(
    Requests, PermissionVerdictTest,
    ::testing::Values(
        VerdictCase{"sqlLoad", "main", "sql", "load", kAllowed},
        VerdictCase{"sqlDrop", "main", "sql", "drop", kNotPermitted},
        VerdictCase{"fsWrite", "main", "fs", "write", kAllowed},
        VerdictCase{"fsRename", "main", "fs", "rename", kNotPermitted},
        VerdictCase{"fsCopyFile", "main", "fs", "copy_file", kNotPermitted},
        VerdictCase{"openerOpenPath", "main", "opener", "open_path", kNotPermitted},
        VerdictCase{"windowSetSize", "main", "window", "set_size", kAllowed},
        VerdictCase{"windowSetTitle", "main", "window", "set_title", kNotPermitted},
        VerdictCase{"windowSetPosition", "main", "window", "set_position", kNotPermitted},
        VerdictCase{"windowClose", "main", "window", "close", kNotPermitted},
        VerdictCase{"webviewSetSize", "main", "webview", "set_webview_size", kNotPermitted},
        VerdictCase{"menuNew", "main", "menu", "new", kNotPermitted},
        VerdictCase{"imageNew", "main", "image", "new", kNotPermitted},
        VerdictCase{"shellExecute", "main", "shell", "execute", kUnknown},
        VerdictCase{"emptyName", "main", "", "", kUnknown},
        VerdictCase{"upperCaseService", "main", "SQL", "load", kUnknown},
        VerdictCase{"otherWindow", "other", "app", "version", kOtherWindow},
        VerdictCase{"emptyWindow", "", "app", "version", kOtherWindow},
        VerdictCase{"upperCaseWindow", "Main", "app", "version", kOtherWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks only the commands the table lists, so it proves takesRawBody true for exactly the two fs
// writes and the three store imports, and false for every other listed command.
TEST(PermissionTable, OnlyTheFsWritesAndTheStoreFileImportsTakeARawBody) {
  for (const ServicePermission& entry : PermissionTable::standard().entries()) {
    for (std::string_view command : entry.commands) {
      const bool fsWrite = entry.service == "fs" && (command == "write" || command == "write_file");
      // The store's import commands appear only in the store entry, which the exact-table test
      // above excludes from its comparison.
      const bool storeImport = entry.service == "store" &&
                               (command == "importWithProgress" || command == "importFile" ||
                                command == "importResultFile");
      EXPECT_EQ(PermissionTable::takesRawBody(entry.service, command), fsWrite || storeImport)
          << entry.service << "|" << command;
    }
  }
}

}  // namespace
}  // namespace ozlyn::host
