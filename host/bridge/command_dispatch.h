// The command bridge's host side, independent of the web view: one command as it arrived over
// the command scheme, the checks before it may run, and the reply that goes back to the page.
// The web-view backend only moves requests and replies; every decision is made here.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "errors/error_code.h"
#include "host/bridge/bridge_key.h"
#include "host/bridge/permissions.h"
#include "host/bridge/service_registry.h"

namespace ozlyn::host {

// The request header that carries the bridge key.
inline constexpr std::string_view kBridgeKeyHeader = "ozlyn-bridge-key";

// One request to the command scheme, as the backend received it.
struct IncomingCommand {
  std::string method;                          // "POST"
  std::string path;                            // percent-encoded, e.g. "/plugin%3Aapp%7Cversion"
  std::map<std::string, std::string> headers;  // lower-case names
  std::vector<std::uint8_t> body;
  std::string windowLabel;  // the label of the window whose page sent it
};

// What the backend sends back. Status 200 carries the result; any other status carries the
// error that rejects the page's promise, as JSON {"code": "...", "message": "..."}.
struct BridgeReply {
  int status = 200;
  std::string contentType;
  std::string body;
};

// The one form of a failed reply: `status` with the JSON {"code", "message"}.
[[nodiscard]] BridgeReply bridgeError(int status, ErrorCode code, std::string_view message);

class CommandDispatcher {
 public:
  // pageOrigin is the only origin whose requests run ("ozlyn://localhost").
  CommandDispatcher(BridgeKey key, std::string pageOrigin, const PermissionTable& permissions,
                    const ServiceRegistry& services)
      : key_(std::move(key)),
        pageOrigin_(std::move(pageOrigin)),
        permissions_(permissions),
        services_(services) {}

  // Checks origin, key, window label, command name, permission and arguments, in that order;
  // runs the service only when all pass. Never throws; safe to call from several threads.
  [[nodiscard]] BridgeReply dispatch(const IncomingCommand& incoming) const noexcept;

  [[nodiscard]] const std::string& pageOrigin() const noexcept { return pageOrigin_; }

 private:
  BridgeKey key_;
  std::string pageOrigin_;
  const PermissionTable& permissions_;
  const ServiceRegistry& services_;
};

// "plugin:{service}|{command}" split into its parts; false when the text has another form. A
// service is made of a-z, 0-9, "_" and "-"; a command may also hold A-Z.
[[nodiscard]] bool parseCommandName(std::string_view name, std::string& service,
                                    std::string& command);

}  // namespace ozlyn::host
