// Command dispatch inside one service; see command_table.h.
#include "host/bridge/command_table.h"

#include <exception>

namespace ozlyn::host {

std::string unknownCommandMessage(std::string_view service, std::string_view command) {
  const std::string name(service);
  return name + "|" + std::string(command) + ": the " + name + " service has no such command";
}

CommandReply CommandTable::dispatch(const CommandRequest& request) const noexcept {
  try {
    const auto handler = handlers_.find(request.command);
    if (handler == handlers_.end()) {
      return CommandReply::error(ErrorCode::refused,
                                 unknownCommandMessage(service_, request.command));
    }
    const std::string prefix = service_ + "|" + request.command + ": ";
    try {
      return handler->second(request);
    } catch (const Error& failure) {
      return CommandReply::error(failure.code(), prefix + failure.what());
    } catch (const std::exception& failure) {
      return CommandReply::error(ErrorCode::internal, prefix + failure.what());
    }
  } catch (...) {  // only allocation can fail here
    return CommandReply::error(ErrorCode::internal, "out of memory");
  }
}

}  // namespace ozlyn::host
