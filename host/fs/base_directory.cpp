// The host's directory numbering, as far as the application's own directories go.
#include "host/fs/fs.h"

#include <climits>

namespace ozlyn::host {
namespace fs = std::filesystem;

std::optional<int> directoryNumber(const JsonValue& value) {
  if (!value.isNumber()) return std::nullopt;
  const double number = value.asNumber();
  if (!isExactWholeNumber(number) || number < INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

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
