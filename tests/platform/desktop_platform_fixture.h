// The desktop adapter over fake dialog and opener services, the real fs scope, and a real
// temporary "Downloads" folder outside the application's folders: only what the dialog hands
// over is reachable there.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop_platform.h"
#include "tests/fs/fs_fixture.h"
#include "tests/platform/fake_services.h"

namespace ozlyn::testing {

class DesktopPlatformTest : public ::testing::Test {
 protected:
  DesktopPlatformTest()
      : scope(std::make_shared<host::FileScope>(directoriesUnder(temp.path() / "app"))),
        dialog(scope),
        downloads(temp.path() / "Downloads"),
        adapter(makeDesktopPlatform(dialog, opener, scope)) {
    std::filesystem::create_directories(downloads);
  }

  // The names in `folder`, sorted: shows a left-over temporary file.
  static std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Compares JSON by value, so the test reads as the arguments do, not as one spelling.
  static void expectJson(const std::string& actual, const std::string& expected) {
    rapidjson::Document actualDocument, expectedDocument;
    actualDocument.Parse(actual.c_str());
    expectedDocument.Parse(expected.c_str());
    ASSERT_FALSE(expectedDocument.HasParseError()) << expected;
    EXPECT_TRUE(actualDocument == expectedDocument) << "sent: " << actual;
  }

  TempDir temp;
  std::shared_ptr<host::FileScope> scope;
  FakeDialogService dialog;
  FakeOpenerService opener;
  std::filesystem::path downloads;
  std::unique_ptr<PlatformAdapter> adapter;
};

}  // namespace ozlyn::testing
