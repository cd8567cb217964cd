// The "sql" service as the page reaches it: a page's databases in a temporary folder, and
// commands sent with their JSON arguments.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/sql/sql.h"
#include "tests/fs/temp_dir.h"
#include "tests/support/service_call.h"

namespace ozlyn::host {

class SqlServiceFixture : public ::testing::Test {
 protected:
  CommandReply call(const std::string& command, const std::string& argsJson) {
    return test_support::callService(*service, command, argsJson);
  }

  testing::TempDir temp;
  std::shared_ptr<SqlDatabases> databases =
      std::make_shared<SqlDatabases>(temp.path(), ozlynMigrations(), SqlCaller::page);
  std::unique_ptr<Service> service = makeSqlService(databases);
};

}  // namespace ozlyn::host
