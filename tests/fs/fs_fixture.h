// A per-test set of application directories under a temporary folder (the XDG variables
// pointed there), with an "outside" folder that no scope covers.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "host/startup/app_directories.h"
#include "tests/fs/temp_dir.h"

namespace ozlyn::testing {

inline host::AppDirectories directoriesUnder(const std::filesystem::path& root) {
  return host::resolveAppDirectories([root](const char* name) -> std::string {
    const std::string variable = name;
    if (variable == "XDG_CONFIG_HOME") return (root / "config").string();
    if (variable == "XDG_DATA_HOME") return (root / "data").string();
    if (variable == "XDG_CACHE_HOME") return (root / "cache").string();
    return (root / "home").string();
  });
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AppDirsFixture {
 protected:
  AppDirsFixture() : dirs(directoriesUnder(temp.path())), outside(temp.path() / "outside") {
    for (const auto* dir : {&dirs.config, &dirs.data, &dirs.cache, &dirs.webViewData, &outside}) {
      std::filesystem::create_directories(*dir);
    }
    writeText(outside / "secret.txt", "secret");
    writeText(dirs.webViewData / "cookies", "web view data");
    writeText(dirs.data / "notes.txt", "notes");
  }

  TempDir temp;
  host::AppDirectories dirs;
  std::filesystem::path outside;
};

}  // namespace ozlyn::testing
