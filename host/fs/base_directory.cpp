// The host's directory numbering, as far as the application's own directories go.
#include "host/fs/fs.h"

namespace ozlyn::host {
namespace fs = std::filesystem;

std::optional<fs::path> baseDirectoryPath(const AppDirectories& dirs, int number) {
  switch (static_cast<BaseDirectory>(number)) {
    case BaseDirectory::appConfig:
      return dirs.config;
    case BaseDirectory::appData:
      return dirs.data;
    case BaseDirectory::appLocalData:
      return dirs.localData;
    case BaseDirectory::appCache:
      return dirs.cache;
    case BaseDirectory::appLog:
      return dirs.log;
  }
  return std::nullopt;
}

}  // namespace ozlyn::host
