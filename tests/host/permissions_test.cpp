// The permission table: deny by default, the "main" window only, unknown names refused.
#include <gtest/gtest.h>

#include "host/bridge/permissions.h"

namespace ozlyn::host {
namespace {

TEST(PermissionTable, GrantsOnlyListedCommandsToTheMainWindow) {
  const struct {
    const char* label;
    const char* service;
    const char* command;
    PermissionVerdict verdict;
  } cases[] = {
      {"main", "sql", "load", PermissionVerdict::allowed},
      {"main", "sql", "close", PermissionVerdict::allowed},
      {"main", "sql", "drop", PermissionVerdict::commandNotPermitted},
      {"main", "dialog", "message", PermissionVerdict::allowed},
      {"main", "fs", "write_file", PermissionVerdict::allowed},
      {"main", "fs", "read_text_file_lines_next", PermissionVerdict::allowed},
      {"main", "fs", "rename", PermissionVerdict::commandNotPermitted},
      {"main", "fs", "copy_file", PermissionVerdict::commandNotPermitted},
      {"main", "path", "resolve_directory", PermissionVerdict::allowed},
      {"main", "opener", "open_url", PermissionVerdict::allowed},
      {"main", "opener", "open_path", PermissionVerdict::commandNotPermitted},
      {"main", "window", "set_size", PermissionVerdict::allowed},
      {"main", "window", "current_monitor", PermissionVerdict::allowed},
      {"main", "window", "set_title", PermissionVerdict::commandNotPermitted},
      {"main", "window", "set_position", PermissionVerdict::commandNotPermitted},
      {"main", "window", "close", PermissionVerdict::commandNotPermitted},
      {"main", "updater", "download_and_install", PermissionVerdict::allowed},
      {"main", "app", "version", PermissionVerdict::allowed},
      {"main", "event", "emit", PermissionVerdict::allowed},
      {"main", "menu", "new", PermissionVerdict::commandNotPermitted},
      {"main", "shell", "execute", PermissionVerdict::unknownService},
      {"main", "", "", PermissionVerdict::unknownService},
      {"main", "SQL", "load", PermissionVerdict::unknownService},
      {"other", "app", "version", PermissionVerdict::windowNotPermitted},
      {"", "app", "version", PermissionVerdict::windowNotPermitted},
      {"Main", "app", "version", PermissionVerdict::windowNotPermitted},
  };
  const PermissionTable& table = PermissionTable::standard();
  for (const auto& c : cases) {
    EXPECT_EQ(table.check(c.label, c.service, c.command), c.verdict)
        << c.label << " " << c.service << "|" << c.command;
  }
}

TEST(PermissionTable, OnlyWriteFileTakesARawBody) {
  EXPECT_TRUE(PermissionTable::takesRawBody("fs", "write_file"));
  EXPECT_FALSE(PermissionTable::takesRawBody("fs", "write"));
  EXPECT_FALSE(PermissionTable::takesRawBody("sql", "write_file"));
}

}  // namespace
}  // namespace ozlyn::host
