// The checks in front of every command and the one place where a refusal or a service's
// failure becomes the status and text the page receives.
#include "host/bridge/command_dispatch.h"

#include <algorithm>
#include <exception>

#include "host/bridge/percent_decode.h"
#include "state/json_codec.h"

namespace ozlyn::host {
namespace {

// The only statuses a bridge reply carries: success, malformed request, refusal, and failure after
// the checks.
constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kForbidden = 403;
constexpr int kFailed = 500;

// Every refusal is a 403 with the code refused and a message starting "command refused: ".
BridgeReply refusal(std::string reason) {
  return bridgeError(kForbidden, ErrorCode::refused, "command refused: " + std::move(reason));
}

BridgeReply badRequest(std::string message) {
  return bridgeError(kBadRequest, ErrorCode::invalid_arguments, message);
}

// A missing header becomes an empty string, which dispatch reports as no origin; names must be
// given in lower case, as the map holds them.
std::string headerOr(const std::map<std::string, std::string>& headers, const std::string& name) {
  const auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Services are lower-case words; commands may also be camel-case (the store's, named after its
// actions).
bool isCommandChar(char c) {
  return isNameChar(c) || (c >= 'A' && c <= 'Z');
}

// Service names allow a-z, 0-9, "_" and "-" and must not be empty.
bool isServiceName(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, isNameChar);
}

bool isCommandName(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, isCommandChar);
}

}  // namespace

// The message goes through JsonValue, so quotes or control characters in it are escaped in the
// body.
BridgeReply bridgeError(int status, ErrorCode code, std::string_view message) {
  const JsonValue body(
      JsonValue::Object{{"code", JsonValue(errorCodeName(code))}, {"message", JsonValue(message)}});
  return {status, "application/json", toJsonText(body)};
}

// The split is at the first "|", so a second "|" stays in the command part and fails the character
// check; service and command are written only on success, e.g. "plugin:app|version" gives "app"
// and "version".
bool parseCommandName(std::string_view name, std::string& service, std::string& command) {
  constexpr std::string_view kPrefix = "plugin:";
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  const auto bar = name.find('|');
  if (bar == std::string_view::npos) return false;
  const auto servicePart = name.substr(0, bar);
  const auto commandPart = name.substr(bar + 1);
  if (!isServiceName(servicePart) || !isCommandName(commandPart)) return false;
  service = servicePart;
  command = commandPart;
  return true;
}

// The checks run in a fixed order and the first failure decides the reply: origin, key, window,
// name, permission, method, arguments, then service lookup.
BridgeReply CommandDispatcher::dispatch(const IncomingCommand& incoming) const noexcept {
  try {
    // The web view lets a cross-origin request reach us and only blocks its reply afterwards,
    // so the origin is checked here before anything runs.
    const std::string origin = headerOr(incoming.headers, "origin");
    // The origin must equal pageOrigin_ exactly; a trailing slash or a different case is refused.
    if (origin != pageOrigin_) {
      return refusal(origin.empty() ? "the request carries no origin"
                                    : "requests from \"" + origin + "\" are not accepted");
    }
    const auto keyHeader = incoming.headers.find(std::string(kBridgeKeyHeader));
    if (keyHeader == incoming.headers.end()) return refusal("the bridge key is missing");
    if (!key_.matches(keyHeader->second)) return refusal("the bridge key is wrong");
    // The window label is checked before the command name is parsed, so another window is refused
    // even for a malformed name.
    if (incoming.windowLabel != kMainWindowLabel) {
      return refusal("window \"" + incoming.windowLabel + "\" may not run commands");
    }

    // Query and fragment are cut before decoding, so an encoded "%3F" stays in the name and fails
    // to parse; "/plugin%3Aapp%7Cversion" decodes to "plugin:app|version".
    std::string_view path = incoming.path;
    path = path.substr(0, path.find_first_of("?#"));
    if (path.starts_with('/')) path.remove_prefix(1);
    const std::optional<std::string> name = percentDecode(path);
    CommandRequest request;
    if (!name || !parseCommandName(*name, request.service, request.command)) {
      return badRequest("malformed command name \"" + std::string(path) +
                        "\": expected plugin:{service}|{command}");
    }
    // Rebuilt from the parsed parts for use in messages.
    const std::string fullName = "plugin:" + request.service + "|" + request.command;
    switch (permissions_.check(incoming.windowLabel, request.service, request.command)) {
      case PermissionVerdict::allowed:
        break;
      case PermissionVerdict::windowNotPermitted:
        return refusal("window \"" + incoming.windowLabel + "\" may not run commands");
      case PermissionVerdict::unknownService:
        return refusal("unknown service \"" + request.service + "\"");
      case PermissionVerdict::commandNotPermitted:
        return refusal(fullName + " is not permitted");
    }
    // The method is checked after permission, so a GET to a command that is not permitted answers
    // 403 and not 400.
    if (incoming.method != "POST") {
      return badRequest("commands must be sent as POST, not " + incoming.method);
    }

    request.windowLabel = incoming.windowLabel;
    request.headers = incoming.headers;
    // Raw-body commands get the bytes as sent and empty args; for other commands an empty body
    // leaves args at its default without the object check.
    if (PermissionTable::takesRawBody(request.service, request.command)) {
      request.body = incoming.body;
    } else if (!incoming.body.empty()) {
      // Read once here, into the JSON every service reads its arguments from.
      try {
        request.args = parseJson(std::string_view(
            reinterpret_cast<const char*>(incoming.body.data()), incoming.body.size()));
      } catch (const Error& error) {
        return badRequest("malformed arguments for " + fullName + ": " + error.what());
      }
      if (!request.args.isObject()) {
        return badRequest("the arguments for " + fullName + " must be a JSON object");
      }
    }

    Service* service = services_.find(request.service);
    // Permission can allow a service that is not registered; that case is a 500 unavailable rather
    // than a refusal.
    if (service == nullptr) {
      return bridgeError(kFailed, ErrorCode::unavailable,
                         fullName + " is not available in this build");
    }
    CommandReply reply = service->invoke(request);
    switch (reply.kind) {
      case CommandReply::Kind::json:
        return {kOk, "application/json", std::move(reply.payload)};
      case CommandReply::Kind::bytes:
        return {kOk, "application/octet-stream", std::move(reply.payload)};
      case CommandReply::Kind::error:
        break;
    }
    // For an error reply the payload holds the message, sent with the service's own code.
    return bridgeError(kFailed, reply.code, reply.payload);
  } catch (const std::exception& error) {
    return bridgeError(kFailed, ErrorCode::internal,
                       std::string("the host could not run the command: ") + error.what());
  } catch (...) {
    return bridgeError(kFailed, ErrorCode::internal, "the host could not run the command");
  }
}

}  // namespace ozlyn::host
