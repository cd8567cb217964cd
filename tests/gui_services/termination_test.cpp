// The real application ends normally on SIGTERM and SIGINT: the window closes, the loop returns
// and the store stops after writing what was pending, instead of the process dying mid-run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/fs/temp_dir.h"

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

class TerminationTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationTest, EndsTheRunNormally) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  testing::TempDir home;
  std::vector<std::string> variables = {"HOME=" + home.path().string(),
                                        "XDG_CONFIG_HOME=" + (home.path() / "config").string(),
                                        "XDG_DATA_HOME=" + (home.path() / "data").string(),
                                        "XDG_CACHE_HOME=" + (home.path() / "cache").string(),
                                        std::string("DISPLAY=") + std::getenv("DISPLAY")};
  std::vector<char*> environment;
  for (auto& variable : variables) environment.push_back(variable.data());
  for (char** inherited = environ; *inherited != nullptr; ++inherited) {
    const std::string_view entry(*inherited);
    if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_") &&
        !entry.starts_with("DISPLAY=")) {
      environment.push_back(*inherited);
    }
  }
  environment.push_back(nullptr);
  std::string program = OZLYN_EXECUTABLE;
  char* argv[] = {program.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environment.data()), 0);

  // Running: the store has booted and written its start-up backup.
  const auto backups = home.path() / "data" / "com.ozlyn.inventory" / "backups";
  const bool started = waitFor(
      [&] {
        std::error_code ignored;
        return std::filesystem::exists(home.path() / "config" / "com.ozlyn.inventory" /
                                       "ozlyn.db") &&
               !std::filesystem::is_empty(backups, ignored);
      },
      60s);
  ::kill(child, GetParam());
  int status = 0;
  const bool ended = waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 30s);
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(started) << "the application did not start";
  ASSERT_TRUE(ended) << "the application did not end";
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "sigterm" : "sigint");
                         });

}  // namespace
}  // namespace ozlyn
