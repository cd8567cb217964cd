// ozlyn-cli as a child process for the tests: run with HOME and the XDG folders inside a
// temporary home, its standard output, standard error and exit status collected.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "state/json_value.h"
#include "tests/fs/temp_dir.h"

namespace ozlyn::cli_test {

struct CliResult {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;

  // Standard output read as JSON; fails the test when it is not.
  [[nodiscard]] JsonValue json() const;
  // The lines of standard error.
  [[nodiscard]] std::vector<std::string> errorLines() const;
};

// A home folder of its own: the application's database and backups live below it.
class CliHome {
 public:
  CliHome();

  [[nodiscard]] const std::filesystem::path& path() const { return dir_.path(); }
  // The application's configuration folder, which holds ozlyn.db and its lock.
  [[nodiscard]] std::filesystem::path configFolder() const;
  [[nodiscard]] std::filesystem::path backupsFolder() const;

  // Runs ozlyn-cli with `arguments` in the home's folder and waits for it.
  CliResult run(const std::vector<std::string>& arguments) const;

  // A child started without waiting; finish() collects it.
  struct Started {
    pid_t pid = 0;
    std::filesystem::path out;
    std::filesystem::path err;
  };
  Started start(const std::vector<std::string>& arguments) const;
  CliResult finish(const Started& child) const;

 private:
  testing::TempDir dir_;
};

// The path of a fixture in tests/cli/data.
[[nodiscard]] std::string fixture(std::string_view name);

}  // namespace ozlyn::cli_test
