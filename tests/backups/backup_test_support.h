// Shared by the backup tests: documents as JSON text, files placed in a temporary folder, and
// what a folder holds. Every folder lives under the system's temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "state/state_document.h"
#include "store/backups/backups.h"
#include "tests/fs/temp_dir.h"
#include "tests/support/named_case.h"

namespace ozlyn::backup_test {

namespace fs = std::filesystem;
using std::chrono::system_clock;

using TempDir = ::ozlyn::testing::TempDir;

inline void putFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  ASSERT_TRUE(out.good()) << "could not write " << path;
}

inline std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A document with one listing titled `title`, a history entry and light-theme settings.
inline std::string documentText(const std::string& title = "Pixel 7 Pro 128GB") {
  return R"({"schemaVersion":3,"listings":[{"id":"ls_1","itemId":"11111","sku":"PX7","title":")" +
         title +
         R"(","price":"349.00","quantity":2}],"snapshots":[],"changes":[],"imports":[],)"
         R"("history":[{"id":"hist_1","kind":"system","title":"Started","createdAt":)"
         R"("2026-03-15T14:30:00.000Z","refIds":[],"meta":{}}],"templates":[],"bulkOps":[],)"
         R"("revisions":[],"lastRevisionId":"rev_9","settings":{"theme":"light"}})";
}

inline StateDocument document(const std::string& title = "Pixel 7 Pro 128GB") {
  std::optional<StateDocument> parsed = normaliseState(documentText(title));
  if (!parsed) throw std::logic_error("the sample document is not an object");
  return *parsed;
}

// The backup name of an instant given as whole hours before or after `origin`.
inline std::string nameAt(system_clock::time_point origin, std::chrono::hours offset) {
  return backupFileName(origin + offset);
}

// The names of the folder's entries, in the directory's own order.
inline std::vector<std::string> namesInFolder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

inline std::vector<std::string> listedNames(const BackupFolder& folder) {
  std::vector<std::string> names;
  for (const BackupEntry& entry : folder.list()) names.push_back(entry.name);
  return names;
}

}  // namespace ozlyn::backup_test
