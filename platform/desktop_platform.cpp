// The desktop PlatformAdapter: builds the "dialog" and "opener" commands the page would send,
// calls the services in-process, and reads or replaces the chosen file itself. The file work is
// in plain_file.h and detail/chosen_file.h; the services in host/gtk/services/ (dialog) and
// host/gui_services/ (opener).
#include "platform/desktop_platform.h"

#include <stdexcept>
#include <utility>

#include "host/bridge/permissions.h"
#include "platform/detail/chosen_file.h"
#include "platform/plain_file.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

namespace fs = std::filesystem;
using host::CommandReply;
using host::CommandRequest;
using host::Service;

CommandRequest commandFor(std::string service, std::string command, JsonValue args) {
  CommandRequest request;
  request.service = std::move(service);
  request.command = std::move(command);
  request.windowLabel = std::string(host::kMainWindowLabel);
  request.args = std::move(args);
  return request;
}

JsonValue filter(std::string_view name, std::initializer_list<std::string_view> extensions) {
  JsonValue::Array list;
  for (std::string_view extension : extensions) list.emplace_back(extension);
  return JsonValue(
      JsonValue::Object{{"name", JsonValue(name)}, {"extensions", JsonValue(std::move(list))}});
}

// {"options": {"multiple": false, "directory": false, "filters": [...]}}: one file, the
// spreadsheet formats offered first.
JsonValue openDialogArguments() {
  JsonValue filters(JsonValue::Array{filter("Spreadsheets & CSV", {"csv", "xlsx", "xls", "tsv"}),
                                     filter("All files", {"*"})});
  return JsonValue(JsonValue::Object{
      {"options", JsonValue(JsonValue::Object{{"multiple", JsonValue(false)},
                                              {"directory", JsonValue(false)},
                                              {"filters", std::move(filters)}})}});
}

// {"options": {"defaultPath": fileName}}: the suggested name.
JsonValue saveDialogArguments(std::string_view fileName) {
  return JsonValue(JsonValue::Object{
      {"options", JsonValue(JsonValue::Object{{"defaultPath", JsonValue(fileName)}})}});
}

class DesktopPlatform final : public PlatformAdapter {
 public:
  DesktopPlatform(Service& dialog, Service& opener, std::shared_ptr<const host::FileScope> scope)
      : dialog_(dialog), opener_(opener), scope_(std::move(scope)) {}

  std::string_view id() const noexcept override { return "desktop"; }
  std::string_view platform() const noexcept override { return "desktop"; }
  bool isDesktop() const noexcept override { return true; }

  std::optional<ImportFile> pickImportFile() override {
    const std::optional<std::string> chosen = choosePath("open", openDialogArguments());
    if (!chosen) return std::nullopt;
    return ImportFile{platform_detail::importFileName(*chosen),
                      readPlainFile(allowedPath(*chosen))};
  }

  std::optional<std::string> saveTextToDisk(std::string_view fileName,
                                            std::string_view text) override {
    std::optional<std::string> chosen = choosePath("save", saveDialogArguments(fileName));
    if (chosen) platform_detail::replaceFile(allowedPath(*chosen), text);
    return chosen;
  }

  void revealInFolder(std::string_view path) noexcept override {
    try {
      JsonValue args(JsonValue::Object{{"paths", JsonValue(JsonValue::Array{JsonValue(path)})}});
      // The file may be gone or no file manager may answer; neither is worth telling the user.
      (void)opener_.invoke(commandFor("opener", "reveal_item_in_dir", std::move(args)));
    } catch (...) {
    }
  }

  void openInBrowser(std::string_view address) override {
    JsonValue args(JsonValue::Object{{"url", JsonValue(address)}});
    const CommandReply reply = opener_.invoke(commandFor("opener", "open_url", std::move(args)));
    if (!reply.ok()) throw Error(reply.code, reply.payload);
  }

 private:
  // The path the user chose, or nothing when the dialog was cancelled.
  std::optional<std::string> choosePath(const char* command, JsonValue args) {
    const CommandReply reply = dialog_.invoke(commandFor("dialog", command, std::move(args)));
    if (!reply.ok()) throw Error(reply.code, reply.payload);
    JsonValue answer;
    bool readable = reply.kind == CommandReply::Kind::json;
    if (readable) {
      try {
        answer = parseJson(reply.payload);
      } catch (const Error&) {
        readable = false;
      }
    }
    if (readable && answer.isNull()) return std::nullopt;
    if (!readable || !answer.isString()) {
      throw Error(ErrorCode::internal, std::string("the ") + command +
                                           " dialog answered with something other than a path");
    }
    return answer.asString();
  }

  // The chosen path with its links resolved, when the fs scope allows it. The dialog adds every
  // path the user chose, so a refusal means the path did not come from the user.
  fs::path allowedPath(const std::string& chosen) const {
    const host::ScopeDecision decision = scope_->check(fs::path(chosen));
    if (!decision.allowed()) throw Error(ErrorCode::refused, decision.refusal);
    return decision.resolved;
  }

  Service& dialog_;
  Service& opener_;
  std::shared_ptr<const host::FileScope> scope_;
};

}  // namespace

std::unique_ptr<PlatformAdapter> makeDesktopPlatform(Service& dialog, Service& opener,
                                                     std::shared_ptr<const host::FileScope> scope) {
  if (dialog.name() != "dialog" || opener.name() != "opener") {
    throw std::invalid_argument("makeDesktopPlatform needs the \"dialog\" and \"opener\" services");
  }
  if (!scope) throw std::invalid_argument("makeDesktopPlatform needs the fs scope");
  return std::make_unique<DesktopPlatform>(dialog, opener, std::move(scope));
}

}  // namespace ozlyn
