// Where the per-user folders of "com.ozlyn.inventory" are, from the XDG variables. Creates
// nothing; the services that write below them create what they need.
#include "host/startup/app_directories.h"

#include <cstdlib>

#include "state/app_identity.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;

// The XDG rule: a variable counts only when it holds an absolute path.
fs::path xdgBase(const EnvironmentLookup& env, const char* variable, const fs::path& fallback) {
  fs::path value = env(variable);
  if (!value.empty() && value.is_absolute()) return value;
  return fs::path(env("HOME")) / fallback;
}

}  // namespace

AppDirectories resolveAppDirectories(const EnvironmentLookup& env) {
  const fs::path id{std::string(appIdentity().identifier)};
  AppDirectories dirs;
  dirs.config = xdgBase(env, "XDG_CONFIG_HOME", ".config") / id;
  dirs.data = xdgBase(env, "XDG_DATA_HOME", ".local/share") / id;
  dirs.localData = dirs.data;
  dirs.cache = xdgBase(env, "XDG_CACHE_HOME", ".cache") / id;
  dirs.log = dirs.localData / "logs";
  dirs.webViewData = dirs.localData / "EBWebView";
  return dirs;
}

AppDirectories appDirectories() {
  return resolveAppDirectories([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  });
}

}  // namespace ozlyn::host
