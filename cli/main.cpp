// ozlyn-cli: the command-line face of the core. For now it only tells its version and usage.
#include <cstdio>
#include <cstring>

#include "state/app_identity.h"

namespace {

void printUsage() {
  std::printf(
      "usage: ozlyn-cli [--version | --help]\n"
      "  --version  print the version and exit\n"
      "  --help     print this text and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
  const auto& id = ozlyn::appIdentity();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%.*s %.*s\n", int(id.productName.size()), id.productName.data(),
                int(id.version.size()), id.version.data());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    printUsage();
    return 0;
  }
  printUsage();
  return argc == 1 ? 0 : 2;
}
