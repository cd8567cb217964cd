// FileScope: the allow and deny lists of the fs commands and the decision on one path. Deny is
// checked first and wins over every allow.
#include "host/fs/detail/path_resolution.h"
#include "host/fs/fs.h"

namespace ozlyn::host {
namespace fs = std::filesystem;

FileScope::FileScope(AppDirectories dirs) : dirs_(std::move(dirs)) {}

void FileScope::allowUserChosen(const fs::path& path) {
  auto resolved = detail::resolvePath(path, true);
  if (!resolved) return;  // a relative path or a link loop names nothing that can be opened
  std::lock_guard lock(chosenLock_);
  chosen_.insert(std::move(*resolved));
}

ScopeDecision FileScope::check(const fs::path& path, bool followFinalLink) const {
  if (!path.is_absolute()) {
    return {{}, "the path \"" + path.string() + "\" is not absolute"};
  }
  const auto resolved = detail::resolvePath(path, followFinalLink);
  if (!resolved) {
    return {{}, "the path \"" + path.string() + "\" cannot be resolved (too many symbolic links)"};
  }
  // The roots are resolved on each check: they may be created, or sit below a link, later.
  auto within = [&](const fs::path& root) {
    const auto resolvedRoot = detail::resolvePath(root, true);
    return resolvedRoot && detail::isWithin(*resolved, *resolvedRoot);
  };
  if (within(dirs_.webViewData)) {
    return {*resolved, "access to \"" + path.string() +
                           "\" is denied: it lies in the web view's "
                           "own data folder"};
  }
  for (const fs::path* root :
       {&dirs_.config, &dirs_.data, &dirs_.localData, &dirs_.cache, &dirs_.log}) {
    if (within(*root)) return {*resolved, ""};
  }
  {
    std::lock_guard lock(chosenLock_);
    if (chosen_.contains(*resolved)) return {*resolved, ""};
  }
  return {*resolved, "access to \"" + path.string() +
                         "\" is not allowed: it lies outside the "
                         "application's folders and was not chosen in a file dialog"};
}

ScopeDecision FileScope::checkWithEverythingBelow(const fs::path& path,
                                                  bool followFinalLink) const {
  ScopeDecision decision = check(path, followFinalLink);
  if (!decision.allowed()) return decision;
  // The denied folder as a link (its own entry) and as its target: removing a tree would
  // delete either one.
  for (const bool followDeniedLink : {false, true}) {
    const auto denied = detail::resolvePath(dirs_.webViewData, followDeniedLink);
    if (denied && detail::isWithin(*denied, decision.resolved)) {
      decision.refusal = "access to \"" + path.string() +
                         "\" is denied: the web view's own data folder lies inside it";
      return decision;
    }
  }
  return decision;
}

}  // namespace ozlyn::host
