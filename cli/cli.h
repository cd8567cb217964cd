// ozlyn-cli: the application's core without a window, for sellers who script their work and for
// benchmarks. One entry point; the commands and their parts are in detail/.
#pragma once

#include <span>
#include <string_view>

namespace ozlyn::cli {

// Runs one command line (the words after the program name) and returns the exit status: 0
// success, 1 failure (one line on standard error), 2 usage error, 3 import needs a mapping.
[[nodiscard]] int runCli(std::span<const std::string_view> arguments);

}  // namespace ozlyn::cli
