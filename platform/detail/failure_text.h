// The texts of failed reads and writes of chosen files, from the system's error number. Worded
// so that the interface's wordings pick the right advice: a refused folder says "Permission
// denied", a full disk "No space left", a busy file "in use or locked", a missing folder "not
// found". Pure; the file operations themselves are in chosen_file.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ozlyn::platform_detail {

// "Could not read \"{path}\": {the system's reason}".
[[nodiscard]] std::string readFailureText(const std::filesystem::path& path, int error);

// "Could not read \"{path}\": it is not a plain file" (a folder, a pipe, a device).
[[nodiscard]] std::string notAFileToReadText(const std::filesystem::path& path);

// "Could not read \"{path}\": it is larger than {limit} MB, the most Ozlyn reads".
[[nodiscard]] std::string fileTooLargeText(const std::filesystem::path& path,
                                           std::uint64_t limitBytes);

// Why `target` could not be saved. Only the texts of a busy file and of failures without better
// advice say "Could not write": the interface reads that as "check the file is not open
// elsewhere", which would hide a refused folder or a full disk.
[[nodiscard]] std::string saveFailureText(const std::filesystem::path& target, int error);

// The text for a target file marked read-only.
[[nodiscard]] std::string readOnlyFileText(const std::filesystem::path& target);

// The text for a target that exists but is not a plain file (a folder, a device).
[[nodiscard]] std::string notAFileText(const std::filesystem::path& target, bool isFolder);

}  // namespace ozlyn::platform_detail
