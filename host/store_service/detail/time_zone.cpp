// Finding the time-zone name; see time_zone.h.
#include "host/store_service/detail/time_zone.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace ozlyn::host::detail {
namespace {

// Finds the zone name by trying, in order, the TZ variable, the target of the /etc/localtime link
// and the first line of /etc/timezone, falling back to "UTC". Paths are cut to the part after
// their last "zoneinfo/".
constexpr std::string_view kZoneFolder = "zoneinfo/";

// The part of a zone file's path after ".../zoneinfo/", or nothing.
std::string zoneOfPath(std::string_view path) {
  const std::size_t at = path.rfind(kZoneFolder);
  return at == std::string_view::npos ? std::string()
                                      : std::string(path.substr(at + kZoneFolder.size()));
}

}  // namespace

std::string timeZoneName() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string_view zone = tz;
    if (zone.front() == ':') zone.remove_prefix(1);
    // TZ "/usr/share/zoneinfo/Europe/Berlin" yields "Europe/Berlin"; an absolute path without
    // "zoneinfo/" falls through to the files.
    if (zone.front() == '/') {
      if (std::string name = zoneOfPath(zone); !name.empty()) return name;
    } else if (!zone.empty()) {
      return std::string(zone);
    }
  }
  std::error_code error;
  // Passing error makes a missing file or a file that is not a link fail quietly instead of
  // throwing.
  const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
  if (!error) {
    if (std::string name = zoneOfPath(target.string()); !name.empty()) return name;
  }
  std::ifstream file("/etc/timezone");
  std::string name;
  if (file && std::getline(file, name) && !name.empty()) return name;
  return "UTC";
}

}  // namespace ozlyn::host::detail
