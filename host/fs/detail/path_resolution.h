// Resolving a path the way the kernel would walk it, before a scope decision is made on it.
#pragma once

#include <filesystem>
#include <optional>

namespace ozlyn::host::detail {

// The absolute path with ".", ".." and every symbolic link resolved, component by component,
// as far as the path exists; the missing rest is appended as written, with ".." applied.
// Dangling links are followed to their target. `followFinalLink` false keeps a final link
// as it is. Nothing when the path is not absolute or a link loop is met.
[[nodiscard]] std::optional<std::filesystem::path> resolvePath(const std::filesystem::path& path,
                                                               bool followFinalLink);

// True when `path` is `root` or lies below it, comparing whole components.
[[nodiscard]] bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace ozlyn::host::detail
