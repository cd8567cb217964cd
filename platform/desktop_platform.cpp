// The desktop PlatformAdapter: builds the "dialog" and "opener" commands the page would send,
// calls the services in-process, and reads or replaces the chosen file itself. The file work is
// in plain_file.h and detail/chosen_file.h; the services in host/gui_services/.
#include "platform/desktop_platform.h"

#include <stdexcept>
#include <utility>

#include "host/bridge/permissions.h"
#include "platform/detail/chosen_file.h"
#include "platform/plain_file.h"

namespace ozlyn {
namespace {

namespace fs = std::filesystem;
using host::CommandReply;
using host::CommandRequest;
using host::Service;

CommandRequest commandFor(std::string service, std::string command, rapidjson::Document args) {
  CommandRequest request;
  request.service = std::move(service);
  request.command = std::move(command);
  request.windowLabel = std::string(host::kMainWindowLabel);
  request.args = std::move(args);
  return request;
}

rapidjson::Value textValue(std::string_view text, rapidjson::Document::AllocatorType& allocator) {
  return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

rapidjson::Value filter(std::string_view name, std::initializer_list<std::string_view> extensions,
                        rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value list(rapidjson::kArrayType);
  for (std::string_view extension : extensions)
    list.PushBack(textValue(extension, allocator), allocator);
  rapidjson::Value entry(rapidjson::kObjectType);
  entry.AddMember("name", textValue(name, allocator), allocator);
  entry.AddMember("extensions", list, allocator);
  return entry;
}

// {"options": {"multiple": false, "directory": false, "filters": [...]}}: one file, the
// spreadsheet formats offered first.
rapidjson::Document openDialogArguments() {
  rapidjson::Document args(rapidjson::kObjectType);
  auto& allocator = args.GetAllocator();
  rapidjson::Value filters(rapidjson::kArrayType);
  filters.PushBack(filter("Spreadsheets & CSV", {"csv", "xlsx", "xls", "tsv"}, allocator),
                   allocator);
  filters.PushBack(filter("All files", {"*"}, allocator), allocator);
  rapidjson::Value options(rapidjson::kObjectType);
  options.AddMember("multiple", false, allocator);
  options.AddMember("directory", false, allocator);
  options.AddMember("filters", filters, allocator);
  args.AddMember("options", options, allocator);
  return args;
}

// {"options": {"defaultPath": fileName}}: the suggested name.
rapidjson::Document saveDialogArguments(std::string_view fileName) {
  rapidjson::Document args(rapidjson::kObjectType);
  auto& allocator = args.GetAllocator();
  rapidjson::Value options(rapidjson::kObjectType);
  options.AddMember("defaultPath", textValue(fileName, allocator), allocator);
  args.AddMember("options", options, allocator);
  return args;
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
      rapidjson::Document args(rapidjson::kObjectType);
      rapidjson::Value paths(rapidjson::kArrayType);
      paths.PushBack(textValue(path, args.GetAllocator()), args.GetAllocator());
      args.AddMember("paths", paths, args.GetAllocator());
      // The file may be gone or no file manager may answer; neither is worth telling the user.
      (void)opener_.invoke(commandFor("opener", "reveal_item_in_dir", std::move(args)));
    } catch (...) {
    }
  }

  void openInBrowser(std::string_view address) override {
    rapidjson::Document args(rapidjson::kObjectType);
    args.AddMember("url", textValue(address, args.GetAllocator()), args.GetAllocator());
    const CommandReply reply = opener_.invoke(commandFor("opener", "open_url", std::move(args)));
    if (!reply.ok()) throw Error(ErrorCode::internal, reply.payload);
  }

 private:
  // The path the user chose, or nothing when the dialog was cancelled.
  std::optional<std::string> choosePath(const char* command, rapidjson::Document args) {
    const CommandReply reply = dialog_.invoke(commandFor("dialog", command, std::move(args)));
    if (!reply.ok()) throw Error(ErrorCode::internal, reply.payload);
    rapidjson::Document answer;
    const bool isJson = reply.kind == CommandReply::Kind::json;
    if (isJson) answer.Parse(reply.payload.data(), reply.payload.size());
    const bool readable = isJson && !answer.HasParseError();
    if (readable && answer.IsNull()) return std::nullopt;
    if (!readable || !answer.IsString()) {
      throw Error(ErrorCode::internal, std::string("the ") + command +
                                           " dialog answered with something other than a path");
    }
    return std::string(answer.GetString(), answer.GetStringLength());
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
