// The files a command names: reading one whole (an export, a result report) and writing one so
// that a failure never leaves a partly written file under its name (a revision file).
#pragma once

#include <filesystem>
#include <string_view>

#include "import/import.h"

namespace ozlyn::cli {

// The file's base name and bytes, read as the window's import reads a chosen file: a folder, a
// pipe, a device or a file too large is refused at once. Throws Error naming the file
// and the reason.
[[nodiscard]] ImportFile readWholeFile(const std::filesystem::path& path);

// Whether a write may take the place of something already at its path.
enum class ExistingFile { keep, replace };

// Writes `content` to a temporary file beside `path`, then renames it to `path`: over what is
// there with ExistingFile::replace, only where nothing is with ExistingFile::keep. Throws
// Error naming the file and the reason; `path` is then as it was.
void writeWholeFile(const std::filesystem::path& path, std::string_view content,
                    ExistingFile existing);

}  // namespace ozlyn::cli
