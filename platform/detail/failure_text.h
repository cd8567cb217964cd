// The errors of failed reads and writes of chosen files, from the system's error number: the
// code from errors/file_error_code.h, and a text worded so that the interface's wordings pick the
// right advice: a refused folder says "Permission denied", a full disk "No space left", a busy file
// "in use or locked", a missing folder "not found". Pure; the file operations themselves are in
// chosen_file.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "errors/error.h"

namespace ozlyn::platform_detail {

// "Could not read \"{path}\": {the system's reason}".
[[nodiscard]] Error readFailure(const std::filesystem::path& path, int error);

// "Could not read \"{path}\": it is not a plain file" (a folder, a pipe, a device).
[[nodiscard]] Error notAFileToRead(const std::filesystem::path& path);

// "Could not read \"{path}\": it is larger than {limit} MB, the most Ozlyn reads".
[[nodiscard]] Error fileTooLarge(const std::filesystem::path& path, std::uint64_t limitBytes);

// Why `target` could not be saved. Only the texts of a busy file and of failures without better
// advice say "Could not write": the interface reads that as "check the file is not open
// elsewhere", which would hide a refused folder or a full disk.
[[nodiscard]] Error saveFailure(const std::filesystem::path& target, int error);

// A target file marked read-only.
[[nodiscard]] Error readOnlyFile(const std::filesystem::path& target);

// A target that exists but is not a plain file (a folder, a device).
[[nodiscard]] Error notAFile(const std::filesystem::path& target, bool isFolder);

}  // namespace ozlyn::platform_detail
