// Crash-safe file writing for the backups folder: the bytes go to a hidden temporary file in
// the same folder, which is synced and renamed into place. Knows nothing of backup content or
// names beyond the temporary names it makes.
#pragma once

#include <filesystem>
#include <string_view>

namespace ozlyn::detail {

// Temporary files start with "." so they never have the backup name form and are never listed.
inline constexpr std::string_view kTemporaryPrefix = ".ozlyn-backup-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

[[nodiscard]] bool isTemporaryName(std::string_view name) noexcept;

// Writes `bytes` to `folder`/`name`, replacing any file of that name. A process killed at any
// point leaves either the old state or the complete new file under `name`, never a part of it.
// While it writes, the temporary file is held under an exclusive flock so that
// removeAbandonedTemporaryFiles can tell a live writer from a dead one.
// Throws Error (a file's code) naming the file and the system's reason.
void writeFileAtomically(const std::filesystem::path& folder, std::string_view name,
                         std::string_view bytes);

// Removes the temporary files of writers that died before renaming (no one holds their lock).
// Temporary files of live writers, in this or another process, are left alone.
void removeAbandonedTemporaryFiles(const std::filesystem::path& folder) noexcept;

}  // namespace ozlyn::detail
