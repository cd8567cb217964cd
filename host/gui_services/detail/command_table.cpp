// Command dispatch inside one GUI service; see command_table.h.
#include "host/gui_services/detail/command_table.h"

#include <exception>

namespace ozlyn::host::detail {

CommandReply CommandTable::dispatch(const CommandRequest& request) const noexcept {
  try {
    const std::string where = service_ + "|" + request.command + ": ";
    const auto handler = handlers_.find(request.command);
    if (handler == handlers_.end()) {
      return CommandReply::error(where + "the " + service_ + " service has no such command");
    }
    try {
      return handler->second(request);
    } catch (const std::exception& failure) {
      return CommandReply::error(where + failure.what());
    }
  } catch (...) {  // only allocation can fail here
    return CommandReply::error("out of memory");
  }
}

}  // namespace ozlyn::host::detail
