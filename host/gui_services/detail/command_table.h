// Maps a service's command names to handlers and turns every failure into the error text the
// page receives, so each service only writes its handlers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/bridge/service.h"

namespace ozlyn::host::detail {

using CommandHandler = std::function<CommandReply(const CommandRequest&)>;

class CommandTable {
 public:
  CommandTable(std::string_view service,
               std::map<std::string, CommandHandler, std::less<>> handlers)
      : service_(service), handlers_(std::move(handlers)) {}

  // Runs the handler for the request's command. An unknown command, a bad argument or any
  // exception becomes an error reply prefixed with "service|command: ".
  [[nodiscard]] CommandReply dispatch(const CommandRequest& request) const noexcept;

 private:
  std::string service_;
  std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace ozlyn::host::detail
