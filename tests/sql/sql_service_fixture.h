// The "sql" service as the page reaches it: a page's databases in a temporary folder, and
// commands sent with their JSON arguments.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/sql/sql.h"
#include "tests/fs/temp_dir.h"

namespace ozlyn::host {

class SqlServiceFixture : public ::testing::Test {
 protected:
  CommandReply call(const std::string& command, const std::string& argsJson) {
    CommandRequest request;
    request.service = "sql";
    request.command = command;
    request.windowLabel = "main";
    request.args.Parse(argsJson.c_str());
    EXPECT_FALSE(request.args.HasParseError()) << argsJson;
    return service->invoke(request);
  }

  testing::TempDir temp;
  std::shared_ptr<SqlDatabases> databases =
      std::make_shared<SqlDatabases>(temp.path(), ozlynMigrations(), SqlCaller::page);
  std::unique_ptr<Service> service = makeSqlService(databases);
};

}  // namespace ozlyn::host
