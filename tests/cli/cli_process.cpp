// Spawning ozlyn-cli with its output in files of the home folder: no pipes to drain, so a
// child that writes much can never block the test.
#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "state/json_codec.h"

extern char** environ;

namespace ozlyn::cli_test {
namespace {

std::string readText(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

JsonValue CliResult::json() const {
  try {
    return parseJson(out);
  } catch (const Error& error) {
    ADD_FAILURE() << "standard output is not JSON (" << error.what() << "):\n" << out;
    return JsonValue();
  }
}

std::vector<std::string> CliResult::errorLines() const {
  std::vector<std::string> lines;
  std::istringstream stream(err);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

CliHome::CliHome() {
  std::filesystem::create_directories(dir_.path() / "work");
}

std::filesystem::path CliHome::configFolder() const {
  return dir_.path() / "config" / "com.ozlyn.inventory";
}

std::filesystem::path CliHome::backupsFolder() const {
  return dir_.path() / "data" / "com.ozlyn.inventory" / "backups";
}

CliHome::Started CliHome::start(const std::vector<std::string>& arguments) const {
  std::vector<std::string> variables{"HOME=" + path().string(),
                                     "XDG_CONFIG_HOME=" + (path() / "config").string(),
                                     "XDG_DATA_HOME=" + (path() / "data").string(),
                                     "XDG_CACHE_HOME=" + (path() / "cache").string()};
  std::vector<char*> environment;
  for (auto& variable : variables) environment.push_back(variable.data());
  for (char** inherited = environ; *inherited != nullptr; ++inherited) {
    const std::string_view entry(*inherited);
    if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_")) {
      environment.push_back(*inherited);
    }
  }
  environment.push_back(nullptr);

  std::string program = OZLYN_CLI_EXECUTABLE;
  std::vector<std::string> words = arguments;
  std::vector<char*> argv{program.data()};
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  static int runs = 0;
  const std::string tag = "run-" + std::to_string(runs++);
  Started started{0, path() / (tag + ".out"), path() / (tag + ".err")};
  const std::string out = started.out.string();
  const std::string err = started.err.string();
  const std::string work = (path() / "work").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
  const int spawned = ::posix_spawn(&started.pid, program.c_str(), &actions, nullptr, argv.data(),
                                    environment.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << "cannot start " << program;
  return started;
}

CliResult CliHome::finish(const Started& child) const {
  int status = 0;
  CliResult result;
  if (::waitpid(child.pid, &status, 0) == child.pid && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  result.out = readText(child.out);
  result.err = readText(child.err);
  return result;
}

CliResult CliHome::run(const std::vector<std::string>& arguments) const {
  return finish(start(arguments));
}

std::string fixture(std::string_view name) {
  return (std::filesystem::path(OZLYN_TEST_DATA_DIR) / "data" / name).string();
}

}  // namespace ozlyn::cli_test
