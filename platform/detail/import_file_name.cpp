// The name a chosen file is imported under. Reading it is plain_file.cpp; writing is
// replace_file.cpp.
#include "platform/detail/chosen_file.h"

namespace ozlyn::platform_detail {

std::string importFileName(std::string_view path) {
  const std::size_t lastSeparator = path.find_last_of("/\\");
  return std::string(lastSeparator == std::string_view::npos ? path
                                                             : path.substr(lastSeparator + 1));
}

}  // namespace ozlyn::platform_detail
