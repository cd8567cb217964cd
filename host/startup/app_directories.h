// The per-user directories of the application ("com.ozlyn.inventory"), resolved from the XDG
// environment. Everything the host writes lives below one of these.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace ozlyn::host {

struct AppDirectories {
  std::filesystem::path config;     // holds ozlyn.db
  std::filesystem::path data;       // holds backups/
  std::filesystem::path localData;  // holds the web view's own data (denied to fs commands)
  std::filesystem::path cache;
  std::filesystem::path log;
  std::filesystem::path webViewData;  // inside localData; never reachable through fs commands
};

// Looks a variable up; returns the empty text when it is unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// Resolves the directories from XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and HOME, with
// the XDG defaults for unset or relative values. Creates nothing.
[[nodiscard]] AppDirectories resolveAppDirectories(const EnvironmentLookup& env);

// The directories of this process's environment.
[[nodiscard]] AppDirectories appDirectories();

}  // namespace ozlyn::host
