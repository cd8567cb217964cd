// The contract between the command bridge and the native services. The bridge owns the checks
// that come before a command runs (key, origin, window label, permission table); a service owns
// its command names, its argument checks and, for fs, its path scopes. Overview:
// docs/architecture.md.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "state/json_value.h"

namespace ozlyn::host {

// One command from the page, after the bridge accepted it.
struct CommandRequest {
  std::string service;      // "sql" of "plugin:sql|load"
  std::string command;      // "load"
  std::string windowLabel;  // the label of the window the request came from
  // The JSON arguments (an object), read once by the dispatcher. For a raw-body command (fs
  // write_file) the arguments travel in headers and this is an empty object.
  JsonValue args{JsonValue::Object{}};
  std::map<std::string, std::string> headers;  // lower-case names
  std::vector<std::uint8_t> body;              // raw bytes of a raw-body command
};

// What a command gives back: a JSON text, raw bytes, or an error (its code and the message a
// person can act on) for the page.
struct CommandReply {
  enum class Kind { json, bytes, error };
  Kind kind = Kind::json;
  std::string payload;                   // JSON text, raw bytes, or the error's message
  ErrorCode code = ErrorCode::internal;  // an error's code; meaningless otherwise

  [[nodiscard]] static CommandReply json(std::string jsonText) {
    return {Kind::json, std::move(jsonText)};
  }
  [[nodiscard]] static CommandReply bytes(std::string raw) { return {Kind::bytes, std::move(raw)}; }
  [[nodiscard]] static CommandReply error(ErrorCode code, std::string message) {
    return {Kind::error, std::move(message), code};
  }
  [[nodiscard]] static CommandReply error(const Error& failure) {
    return error(failure.code(), failure.what());
  }
  [[nodiscard]] bool ok() const noexcept { return kind != Kind::error; }
};

// A native service ("sql", "fs", ...). invoke runs on a worker thread, never on the GTK main
// thread, and must be safe to call from several threads at once. It never throws: every
// failure becomes CommandReply::error with its code and a message a person can act on.
class Service {
 public:
  virtual ~Service() = default;
  [[nodiscard]] virtual std::string_view name() const noexcept = 0;
  [[nodiscard]] virtual CommandReply invoke(const CommandRequest& request) noexcept = 0;
};

}  // namespace ozlyn::host
