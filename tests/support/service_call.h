// A command sent straight to a service, as the dispatcher hands it over once every check has
// passed: from the main window, with its arguments parsed from JSON text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/bridge/service.h"
#include "state/json_codec.h"

namespace ozlyn::test_support {

inline host::CommandReply callService(host::Service& service, const std::string& command,
                                      const std::string& argsJson) {
  host::CommandRequest request;
  request.service = std::string(service.name());
  request.command = command;
  request.windowLabel = "main";
  request.args = parseJson(argsJson);
  return service.invoke(request);
}

}  // namespace ozlyn::test_support
