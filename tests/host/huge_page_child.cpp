// Child for the huge-page restart test: restarts as the application does, touches a large
// block, and prints whether it lies on huge pages and what environment children would get.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/startup/huge_page_malloc.h"

namespace {

// Anonymous memory on transparent huge pages, in kB.
long anonHugePagesKb() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.starts_with("AnonHugePages:")) return std::strtol(line.c_str() + 14, nullptr, 10);
  }
  return 0;
}

}  // namespace

int main(int, char** argv) {
  ozlyn::host::restartWithHugePageMalloc(argv);
  const std::size_t size = 64u << 20;
  // Volatile writes: the block must really be touched, page by page, not optimised away.
  volatile char* block = static_cast<char*>(std::malloc(size));
  for (std::size_t at = 0; at < size; at += 4096) block[at] = 1;
  const char* passedOn = std::getenv("GLIBC_TUNABLES");
  const bool markerLeft = std::getenv("OZLYN_TUNABLES_BEFORE_RESTART") != nullptr;
  std::printf("%s|%s|%s", anonHugePagesKb() > 0 ? "huge" : "small", passedOn ? passedOn : "unset",
              markerLeft ? "marker" : "clean");
  std::free(const_cast<char*>(block));
}
