// Steps of a seller's run through ozlyn-cli, read from --json output: one process per step on
// one database, each expected to succeed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/cli_process.h"

namespace ozlyn::cli_test {

inline std::string textAt(const JsonValue& value, std::string_view name) {
  const JsonValue* member = value.find(name);
  return member != nullptr && member->isString() ? member->asString() : "<missing>";
}

inline double numberAt(const JsonValue& value, std::string_view name) {
  const JsonValue* member = value.find(name);
  return member != nullptr && member->isNumber() ? member->asNumber() : -1;
}

// Runs one step with --json and expects it to succeed.
inline JsonValue step(const CliHome& home, const std::vector<std::string>& arguments) {
  std::vector<std::string> withJson{"--json"};
  withJson.insert(withJson.end(), arguments.begin(), arguments.end());
  const CliResult result = home.run(withJson);
  EXPECT_EQ(result.status, 0) << arguments.front() << ": " << result.err;
  return result.json();
}

// "itemId field after" of every staged change, in staging order.
inline std::vector<std::string> stagedChanges(const CliHome& home) {
  std::vector<std::string> lines;
  const JsonValue changes = step(home, {"changes"});
  for (const JsonValue& change : changes.isArray() ? changes.asArray() : JsonValue::Array{}) {
    const JsonValue* after = change.find("after");
    const std::string afterText = after == nullptr ? "absent"
                                  : after->isString()
                                      ? after->asString()
                                      : std::to_string(static_cast<long>(after->asNumber()));
    lines.push_back(textAt(change, "itemId") + " " + textAt(change, "field") + " " + afterText);
  }
  return lines;
}

}  // namespace ozlyn::cli_test
