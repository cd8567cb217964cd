// The "store" service's dispatch: the command with the arguments the dispatcher read, and the
// result as JSON text. The commands themselves are in the *_commands.cpp files.
#include "host/store_service/store_service.h"

#include <exception>

#include "host/bridge/command_table.h"
#include "host/store_service/detail/store_commands.h"
#include "state/json_codec.h"

namespace ozlyn::host {
namespace {

using namespace detail;

StoreCommands allCommands() {
  StoreCommands commands;
  addStatusCommands(commands);
  addInventoryCommands(commands);
  addEditingCommands(commands);
  addImportCommands(commands);
  addExportCommands(commands);
  addWorkspaceCommands(commands);
  addFileExportCommands(commands);
  addViewCommands(commands);
  return commands;
}

const StoreCommands& commandTable() {
  static const StoreCommands commands = allCommands();
  return commands;
}

class StoreService final : public Service {
 public:
  StoreService(AppStore& store, PlatformAdapter& platform) : context_{store, platform, {}} {}

  std::string_view name() const noexcept override { return "store"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    const auto command = commandTable().find(request.command);
    if (command == commandTable().end()) {
      return CommandReply::error(ErrorCode::refused,
                                 unknownCommandMessage("store", request.command));
    }
    // The message is the one the page shows, so it is passed on as it stands.
    try {
      return CommandReply::json(toJsonText(command->second(context_, {request.args, request})));
    } catch (const Error& error) {
      return CommandReply::error(error);
    } catch (const std::exception& error) {
      return CommandReply::error(ErrorCode::internal, error.what());
    } catch (...) {
      return CommandReply::error(ErrorCode::internal, "The store failed for an unknown reason.");
    }
  }

 private:
  StoreServiceContext context_;
};

}  // namespace

std::unique_ptr<Service> makeStoreService(AppStore& store, PlatformAdapter& platform) {
  return std::make_unique<StoreService>(store, platform);
}

std::vector<std::string_view> storeCommandNames() {
  std::vector<std::string_view> names;
  for (const auto& [name, command] : commandTable()) names.push_back(name);
  return names;
}

}  // namespace ozlyn::host
