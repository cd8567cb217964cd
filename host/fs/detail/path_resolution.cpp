// Component-wise path resolution. std::filesystem::weakly_canonical is not enough: it treats a
// dangling link as a missing file and would let a write follow it out of scope.
#include "host/fs/detail/path_resolution.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <vector>

namespace ozlyn::host::detail {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;  // the kernel's own limit (ELOOP)

void prependComponents(std::deque<fs::path>& pending, const fs::path& path) {
  std::vector<fs::path> parts;
  for (const fs::path& part : path.relative_path()) parts.push_back(part);
  pending.insert(pending.begin(), parts.begin(), parts.end());
}

}  // namespace

std::optional<fs::path> resolvePath(const fs::path& path, bool followFinalLink) {
  if (!path.is_absolute()) return std::nullopt;
  std::deque<fs::path> pending;
  prependComponents(pending, path);
  fs::path resolved = "/";  // invariant: absolute, without ".", ".." or links
  int hops = 0;
  while (!pending.empty()) {
    const fs::path part = pending.front();
    pending.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      resolved = resolved.parent_path();
      continue;
    }
    fs::path next = resolved / part;
    std::error_code error;
    const bool isLink = fs::is_symlink(fs::symlink_status(next, error));
    const bool isFinal = std::none_of(pending.begin(), pending.end(),
                                      [](const fs::path& p) { return !p.empty() && p != "."; });
    if (isLink && (followFinalLink || !isFinal)) {
      if (++hops > kMaxLinkHops) return std::nullopt;
      const fs::path target = fs::read_symlink(next, error);
      if (error) return std::nullopt;
      if (target.is_absolute()) resolved = "/";
      prependComponents(pending, target);
      continue;
    }
    resolved = std::move(next);
  }
  return resolved;
}

bool isWithin(const fs::path& path, const fs::path& root) {
  auto rootEnd = root.end();
  // A trailing separator leaves an empty last component; it does not count.
  if (!root.empty() && root.filename().empty()) --rootEnd;
  const auto [rootAt, pathAt] = std::mismatch(root.begin(), rootEnd, path.begin(), path.end());
  return rootAt == rootEnd;
}

}  // namespace ozlyn::host::detail
