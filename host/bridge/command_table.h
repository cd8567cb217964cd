// Maps a service's command names to handlers and turns every failure into the error (code and
// message) the page receives, so each service only writes its handlers. Shared by every native service, with
// or without a window; it knows nothing of the toolkit.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/bridge/service.h"

namespace ozlyn::host {

using CommandHandler = std::function<CommandReply(const CommandRequest&)>;
using CommandHandlers = std::map<std::string, CommandHandler, std::less<>>;

// The one answer to a command its service does not have.
[[nodiscard]] std::string unknownCommandMessage(std::string_view service, std::string_view command);

class CommandTable {
 public:
  CommandTable(std::string_view service, CommandHandlers handlers)
      : service_(service), handlers_(std::move(handlers)) {}

  // Runs the handler for the request's command. An unknown command answers
  // unknownCommandMessage (refused); an exception becomes an error reply prefixed with
  // "service|command: ", with an ozlyn::Error's code or, for any other exception, internal.
  [[nodiscard]] CommandReply dispatch(const CommandRequest& request) const noexcept;

 private:
  std::string service_;
  CommandHandlers handlers_;
};

// A handler that calls `method` on `owner`, which must outlive the table.
template <class Owner>
[[nodiscard]] CommandHandler handlerOf(Owner* owner,
                                       CommandReply (Owner::*method)(const CommandRequest&)) {
  return [owner, method](const CommandRequest& request) { return (owner->*method)(request); };
}

}  // namespace ozlyn::host
