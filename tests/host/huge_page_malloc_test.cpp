// The restart with glibc's huge-page tunable: large blocks land on huge pages, children see the
// environment the user started the program with, and a user's own choice is left alone.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

struct RestartCase {
  const char* name;
  const char* environment;  // prefix for the child's command line
  const char* expected;     // huge or small pages | passed on to children | marker left
};
using ::ozlyn::test_cases::PrintTo;

std::string runChild(const std::string& environment) {
  const std::string command = "env -u GLIBC_TUNABLES " + environment + " " + OZLYN_HUGE_PAGE_CHILD;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  ::pclose(pipe);
  return output;
}

class HugePageRestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(HugePageRestartTest, RunsWithTheTunableAndPassesTheUsersEnvironmentOn) {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(mode, modes);
  if (modes.find("[never]") != std::string::npos || modes.empty()) {
    GTEST_SKIP() << "transparent huge pages are off on this machine";
  }
  EXPECT_EQ(runChild(GetParam().environment), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, HugePageRestartTest,
    ::testing::Values(RestartCase{"noTunables", "", "huge|unset|clean"},
                      RestartCase{"otherTunables", "GLIBC_TUNABLES=glibc.malloc.arena_max=8",
                                  "huge|glibc.malloc.arena_max=8|clean"},
                      RestartCase{"alreadyAsked", "GLIBC_TUNABLES=glibc.malloc.hugetlb=0",
                                  "small|glibc.malloc.hugetlb=0|clean"}),
    ::ozlyn::test_cases::caseName);

}  // namespace
}  // namespace ozlyn
