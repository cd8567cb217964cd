// The large document the crash test's child process writes over and over, built the same way in
// the test so it knows the size of a complete backup.
#pragma once

#include <stdexcept>
#include <string>

#include "state/state_document.h"

namespace ozlyn::backup_test {

// About 30 MB of JSON: 20,000 listings with a 1,500-character description each.
inline StateDocument largeDocument() {
  const std::string description(1500, 'd');
  std::string text = R"({"schemaVersion":3,"listings":[)";
  for (int index = 0; index < 20'000; ++index) {
    if (index > 0) text += ',';
    const std::string number = std::to_string(index);
    text += R"({"id":"ls_)" + number + R"(","itemId":")" + number + R"(","title":"Listing )" +
            number + R"(","description":")" + description + R"(","price":"9.99","quantity":1})";
  }
  text += R"(],"changes":[],"history":[],"settings":{}})";
  std::optional<StateDocument> document = normaliseState(text);
  if (!document) throw std::logic_error("the large document is not an object");
  return std::move(*document);
}

}  // namespace ozlyn::backup_test
