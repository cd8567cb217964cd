// The "opener" service: open_url and reveal_item_in_dir, both through a DesktopLauncher. The
// address rules are in detail/opener_rules.h; the real launcher in system_launcher.cpp.
#include <filesystem>

#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "host/gui_services/detail/opener_rules.h"
#include "host/gui_services/gui_services.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;

// Every entry is checked before any is used, and the first bad one fails the whole call.
// Normalising is lexical only, so "/a/./b/../c" becomes "/a/c" without touching the file system.
std::vector<fs::path> readRevealPaths(const JsonValue& args) {
  const JsonValue* list = presentMember(args, "paths");
  if (list == nullptr || !list->isArray() || list->asArray().empty()) {
    invalidArguments("\"paths\" must be a list of at least one path");
  }
  std::vector<fs::path> paths;
  for (const JsonValue& entry : list->asArray()) {
    if (!entry.isString()) invalidArguments("each of \"paths\" must be a text");
    const fs::path path = fs::path(entry.asString()).lexically_normal();
    if (!path.is_absolute()) invalidArguments("\"" + path.string() + "\" is not an absolute path");
    std::error_code error;
    // symlink_status does not follow links, so a dangling symbolic link still counts as existing.
    // Any error reading the status leaves it unknown, which also reports "does not exist".
    if (!fs::exists(fs::symlink_status(path, error))) {
      throw Error(ErrorCode::file_not_found, "\"" + path.string() + "\" does not exist");
    }
    paths.push_back(path);
  }
  return paths;
}

class OpenerService final : public Service {
 public:
  // launcher_ is declared before commands_, so it is set before the table whose lambdas call
  // through `this`.
  explicit OpenerService(std::unique_ptr<DesktopLauncher> launcher)
      : launcher_(std::move(launcher)),
        commands_("opener", {
                                {"open_url", [this](const auto& r) { return openUrl(r); }},
                                {"reveal_item_in_dir", [this](const auto& r) { return reveal(r); }},
                            }) {}

  [[nodiscard]] std::string_view name() const noexcept override { return "opener"; }
  [[nodiscard]] CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  CommandReply openUrl(const CommandRequest& request) {
    const std::string url = requireString(request.args, "url");
    // "with" is checked before the address, so a request with both a bad address and "with"
    // reports "with".
    if (presentMember(request.args, "with") != nullptr) {
      invalidArguments("opening with a chosen program (\"with\") is not offered");
    }
    if (std::optional<std::string> refusal = detail::refusalForUrl(url)) {
      throw Error(ErrorCode::refused, *refusal);
    }
    // A broken rule gives refused and a desktop failure gives unavailable, so the page can tell
    // them apart.
    if (std::optional<std::string> failure = launcher_->openUri(url)) {
      throw Error(ErrorCode::unavailable, *failure);
    }
    return CommandReply::json("null");
  }

  CommandReply reveal(const CommandRequest& request) {
    const std::vector<fs::path> paths = readRevealPaths(request.args);
    std::vector<std::string> uris;
    // All URIs are built before the launcher is called. fileUri throws invalid_argument for a path
    // GLib cannot convert.
    for (const fs::path& path : paths) uris.push_back(detail::fileUri(path));
    if (launcher_->showItems(uris)) return CommandReply::json("null");
    // No file manager offers selection: open the folder that holds the (first) item.
    if (std::optional<std::string> failure =
            launcher_->openUri(detail::fileUri(paths.front().parent_path()))) {
      throw Error(ErrorCode::unavailable, *failure);
    }
    return CommandReply::json("null");
  }

  std::unique_ptr<DesktopLauncher> launcher_;
  CommandTable commands_;
};

}  // namespace

// The service takes ownership of the launcher for its whole life.
std::unique_ptr<Service> makeOpenerService(std::unique_ptr<DesktopLauncher> launcher) {
  return std::make_unique<OpenerService>(std::move(launcher));
}

}  // namespace ozlyn::host
