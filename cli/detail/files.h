// The files a command names: reading one whole (an export, a result report) and writing one so
// that a failure never leaves a partly written file under its name (a revision file).
#pragma once

#include <filesystem>
#include <string_view>

#include "import/import.h"

namespace ozlyn::cli {

// The file's base name and bytes. Throws CommandError naming the file and the reason.
[[nodiscard]] ImportFile readWholeFile(const std::filesystem::path& path);

// Writes `content` to a temporary file beside `path`, then renames it over `path`. Throws
// CommandError naming the file and the reason; `path` is then as it was.
void writeWholeFile(const std::filesystem::path& path, std::string_view content);

}  // namespace ozlyn::cli
