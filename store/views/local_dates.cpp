// Local time comes from the C library (TZ and the system's zone), as the page's own clock does.
#include "store/views/local_dates.h"

#include <ctime>

#include "state/iso_timestamp.h"

namespace ozlyn {

std::optional<std::string> localDateOf(std::string_view timestamp) {
  const std::optional<std::int64_t> instantMs = readIsoTimestamp(timestamp);
  if (!instantMs) return std::nullopt;
  // Whole seconds, rounded down also before 1970.
  const auto seconds =
      static_cast<std::time_t>(*instantMs >= 0 ? *instantMs / 1000 : -((-*instantMs + 999) / 1000));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  char text[16];
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return std::nullopt;
  return std::string(text);
}

}  // namespace ozlyn
