// The name of a file the user chose, and replacing such a file, in the host process (reading
// one is platform/plain_file.h). Callers pass paths the fs scope already approved (links
// resolved); these functions do no scope checks. The texts of their failures come from
// failure_text.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ozlyn::platform_detail {

// The last segment of `path` after every backslash became "/": a Windows path and a POSIX path
// both give the file's own name.
[[nodiscard]] std::string importFileName(std::string_view path);

// Replaces `target` with exactly `bytes`: they go to a new file in the same folder, which is
// flushed to the disk and then renamed over the target, so a reader sees the old file or the new
// one and never part of one. An existing target keeps its permission bits; a new one gets the
// process's default. A target that exists but is not a plain file is refused. Throws
// Error; after a failure the target is as it was and no temporary file is left.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace ozlyn::platform_detail
