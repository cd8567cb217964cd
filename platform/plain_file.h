// Reading a file a person named, whole: the file the window's import dialog chose and the files
// ozlyn-cli's import and results commands are given. One reader, so every way in refuses the
// same things: what is not a plain file (a folder; a pipe or a device, which may block or never
// end) and a file larger than any eBay export.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ozlyn {

// The largest file read: the most text the import's reader admits (a million-row export of 60
// columns fits), so the reader, not this, decides what a real export may hold. Beyond it is a
// disk image or the wrong file, refused before it fills the memory.
inline constexpr std::uint64_t kMaxPlainFileBytes = std::uint64_t{3} << 30;

// Every byte of the plain file at `path`. The check is made on the opened file, never on the
// name alone, and opening never waits for a pipe's writer. Throws Error naming the file
// when it cannot be opened or read, is not a plain file, or holds more than kMaxPlainFileBytes.
[[nodiscard]] std::string readPlainFile(const std::filesystem::path& path);

}  // namespace ozlyn
