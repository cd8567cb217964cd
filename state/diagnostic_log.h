// Where persistence failures go: the diagnostic console, one line each, prefixed "[ozlyn]" by
// the caller. Never shown to the user. Injected so tests can read what was logged.
#pragma once

#include <string_view>

namespace ozlyn {

class DiagnosticLog {
 public:
  virtual ~DiagnosticLog() = default;
  // One warning line, e.g. "[ozlyn] sqlite save failed: disk I/O error". Thread-safe.
  virtual void warn(std::string_view line) = 0;
};

// Writes each line to standard error.
[[nodiscard]] DiagnosticLog& standardErrorLog() noexcept;

}  // namespace ozlyn
