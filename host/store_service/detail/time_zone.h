// The computer's time-zone name for the support bundle.
#pragma once

#include <string>

namespace ozlyn::host::detail {

// The IANA name (such as "Europe/Berlin"): from TZ when it names a zone, else from the target
// of /etc/localtime, else /etc/timezone; "UTC" when none says.
[[nodiscard]] std::string timeZoneName();

}  // namespace ozlyn::host::detail
