// ozlyn-cli's entry point: hands the command line to runCli (cli/cli.h).
#include <string_view>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return ozlyn::cli::runCli(arguments);
}
