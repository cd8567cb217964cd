// The real application as a process: it ends normally on SIGTERM and SIGINT (the window closes,
// the loop returns and the store writes what was pending, instead of the process dying mid-run),
// and a second instance on the same inventory is refused while the first (or ozlyn-cli) runs,
// and ends when asked to while it shows why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/fs/temp_dir.h"
#include "tests/support/busy_import.h"

extern char** environ;

namespace ozlyn {
namespace {

using namespace std::chrono_literals;

// Waits up to `limit` for `ready`; true when it became true.
template <class Ready>
bool waitFor(Ready ready, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (ready()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// `ozlyn` (or `program` with `arguments`) started with HOME and the XDG folders in `home`;
// standard error goes to `errors` when given. Killed when the test ends.
class RunningApplication {
 public:
  RunningApplication(const std::filesystem::path& home, int errors = -1,
                     std::string program = OZLYN_EXECUTABLE,
                     std::vector<std::string> arguments = {}) {
    variables_ = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                  "XDG_DATA_HOME=" + (home / "data").string(),
                  "XDG_CACHE_HOME=" + (home / "cache").string()};
    std::vector<char*> environment;
    for (auto& variable : variables_) environment.push_back(variable.data());
    for (char** inherited = environ; *inherited != nullptr; ++inherited) {
      const std::string_view entry(*inherited);
      if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_")) {
        environment.push_back(*inherited);
      }
    }
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    std::vector<char*> argv{program.data()};
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    spawned_ = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(),
                             environment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningApplication() {
    if (!ended_ && spawned_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  [[nodiscard]] bool spawned() const { return spawned_; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  // Sends `signal` and waits up to `limit` for the end; the wait status, or nothing.
  std::optional<int> stop(int signal, std::chrono::seconds limit) {
    ::kill(pid_, signal);
    int status = 0;
    if (!waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) {
      return std::nullopt;
    }
    ended_ = true;
    return status;
  }

 private:
  std::vector<std::string> variables_;
  pid_t pid_ = 0;
  bool spawned_ = false;
  bool ended_ = false;
};

// Running: the store has booted and written its start-up backup.
bool hasStarted(const std::filesystem::path& home) {
  return waitFor(
      [&] {
        std::error_code ignored;
        return std::filesystem::exists(home / "config" / "com.ozlyn.inventory" / "ozlyn.db") &&
               !std::filesystem::is_empty(home / "data" / "com.ozlyn.inventory" / "backups",
                                          ignored);
      },
      60s);
}

// Reads `stream` until it holds `wanted` or ends; everything read.
std::string readUntil(int stream, std::string_view wanted) {
  std::string said;
  FILE* lines = ::fdopen(stream, "r");
  char line[512];
  while (said.find(wanted) == std::string::npos &&
         std::fgets(line, sizeof line, lines) != nullptr) {
    said += line;
  }
  std::fclose(lines);
  return said;
}

class TerminationTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationTest, EndsTheRunNormally) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  testing::TempDir home;
  RunningApplication application(home.path());
  ASSERT_TRUE(application.spawned());
  ASSERT_TRUE(hasStarted(home.path())) << "the application did not start";
  const std::optional<int> status = application.stop(GetParam(), 30s);
  ASSERT_TRUE(status.has_value()) << "the application did not end";
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal "
                                  << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "sigterm" : "sigint");
                         });

TEST(SingleInstanceTest, ASecondInstanceOnTheSameInventoryIsRefused) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  testing::TempDir home;
  RunningApplication first(home.path());
  ASSERT_TRUE(first.spawned());
  ASSERT_TRUE(hasStarted(home.path())) << "the application did not start";

  int errors[2];
  ASSERT_EQ(::pipe(errors), 0);
  std::string said;
  {
    RunningApplication second(home.path(), errors[1]);
    ::close(errors[1]);
    // It says why before it shows the message box; the box is not waited for.
    said = readUntil(errors[0], "close it first");
  }
  EXPECT_NE(said.find("is in use by Ozlyn (process " + std::to_string(first.pid()) + ")"),
            std::string::npos)
      << said;
  // The first one is untouched and still ends normally.
  const std::optional<int> status = first.stop(SIGTERM, 30s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// The refused instance's box stays until it is closed, but a request to end ends it too (a
// session logging out, Ctrl+C in the terminal that started it).
TEST(SingleInstanceTest, ARefusedInstanceEndsOnATerminationSignalWhileItsBoxIsShown) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  testing::TempDir home;
  RunningApplication first(home.path());
  ASSERT_TRUE(first.spawned());
  ASSERT_TRUE(hasStarted(home.path())) << "the application did not start";

  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    const std::filesystem::path said = home.path() / ("refused-" + std::to_string(signal));
    const int errors = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(errors, 0);
    RunningApplication second(home.path(), errors);
    ::close(errors);
    ASSERT_TRUE(second.spawned());
    ASSERT_TRUE(waitFor(
        [&] {
          std::ifstream text(said);
          return std::string(std::istreambuf_iterator<char>(text), {}).find("close it first") !=
                 std::string::npos;
        },
        30s))
        << "the second instance was not refused";
    std::this_thread::sleep_for(1s);  // its box is up by now
    const std::optional<int> status = second.stop(signal, 15s);
    ASSERT_TRUE(status.has_value()) << "the refused instance did not end";
    EXPECT_TRUE(WIFEXITED(*status))
        << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 1);
  }

  const std::optional<int> status = first.stop(SIGTERM, 30s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST(SingleInstanceTest, TheApplicationIsRefusedWhileOzlynCliHoldsTheInventory) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  testing::TempDir home;
  // ozlyn-cli holds the inventory while it imports a large file; once the kernel shows its lock
  // it is stopped where it is until the application has been refused.
  RunningApplication cli(home.path(), -1, OZLYN_CLI_EXECUTABLE,
                         {"import", test_support::writeLargeExport(home.path(), 10000).string()});
  ASSERT_TRUE(cli.spawned());
  while (!test_support::holdsALock(cli.pid())) {
    ASSERT_NE(::waitpid(cli.pid(), nullptr, WNOHANG), cli.pid()) << "ended before it was seen";
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(::kill(cli.pid(), SIGSTOP), 0);

  int errors[2];
  ASSERT_EQ(::pipe(errors), 0);
  std::string said;
  {
    RunningApplication application(home.path(), errors[1]);
    ::close(errors[1]);
    said = readUntil(errors[0], "when it has finished");
  }
  EXPECT_NE(said.find("is in use by ozlyn-cli (process " + std::to_string(cli.pid()) + ")"),
            std::string::npos)
      << said;

  // The tool, let go on, finishes its import and ends.
  ::kill(cli.pid(), SIGCONT);
  const std::optional<int> status = cli.stop(0, 30s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
}

}  // namespace
}  // namespace ozlyn
