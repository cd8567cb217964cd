// The once-only restart with glibc's huge-page tunable. A marker variable tells the restarted
// process what the environment was, so children (WebKit's processes) inherit the user's own.
#include "host/startup/huge_page_malloc.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace ozlyn::host {
namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr std::string_view kHugePages = "glibc.malloc.hugetlb=1";
// Set only in the restarted process: the GLIBC_TUNABLES value before the restart, after "=",
// or "-" when it was unset.
constexpr const char* kMarker = "OZLYN_TUNABLES_BEFORE_RESTART";

}  // namespace

void restartWithHugePageMalloc(char** argv) noexcept {
  if (const char* before = std::getenv(kMarker)) {
    const std::string_view value(before);
    if (value == "-") {
      ::unsetenv(kTunables);
    } else if (value.starts_with("=")) {
      ::setenv(kTunables, std::string(value.substr(1)).c_str(), 1);
    }
    ::unsetenv(kMarker);
    return;
  }
  const char* current = std::getenv(kTunables);
  const std::string existing = current ? current : "";
  if (existing.find("glibc.malloc.hugetlb") != std::string::npos) return;

  const std::string tunables =
      existing.empty() ? std::string(kHugePages) : existing + ":" + std::string(kHugePages);
  if (::setenv(kMarker, current ? ("=" + existing).c_str() : "-", 1) != 0 ||
      ::setenv(kTunables, tunables.c_str(), 1) != 0) {
    return;
  }
  ::execv("/proc/self/exe", argv);
  // Not restarted: run on as we are, with the environment as it was.
  if (current) {
    ::setenv(kTunables, existing.c_str(), 1);
  } else {
    ::unsetenv(kTunables);
  }
  ::unsetenv(kMarker);
}

}  // namespace ozlyn::host
