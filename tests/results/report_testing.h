// Shared by the result-report tests: reading a fixture file, and a record or unreferenced row
// written as one line, so a failing comparison shows every field that matters.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "results/results.h"

namespace ozlyn::results_testing {

inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(OZLYN_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// "itemId|sku|status|message" ("-" for no message).
inline std::vector<std::string> recordLines(const ResultParse& parse) {
  std::vector<std::string> lines;
  for (const ListingResult& r : parse.results) {
    lines.push_back(r.itemId.str() + "|" + r.sku.str() + "|" + r.status.str() + "|" +
                    (r.message ? r.message->str() : "-"));
  }
  return lines;
}

// "itemId|sku|message".
inline std::vector<std::string> unreferencedLines(const ResultParse& parse) {
  std::vector<std::string> lines;
  for (const UnreferencedRow& row : parse.unknownRefs) {
    lines.push_back(row.itemId + "|" + row.sku + "|" + row.message);
  }
  return lines;
}

using Lines = std::vector<std::string>;

}  // namespace ozlyn::results_testing
