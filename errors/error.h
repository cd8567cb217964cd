// The one error type: a code from error_code.h and a message a person can act on. Every
// subsystem throws it (or returns it where a failure is an ordinary answer).
#pragma once

#include <stdexcept>
#include <string>

#include "errors/error_code.h"

namespace ozlyn {

class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}

  [[nodiscard]] ErrorCode code() const noexcept { return code_; }

 private:
  ErrorCode code_;
};

// The code `failure` carries when it is an ozlyn::Error; internal for any other exception.
[[nodiscard]] inline ErrorCode codeOf(const std::exception& failure) noexcept {
  const auto* error = dynamic_cast<const Error*>(&failure);
  return error != nullptr ? error->code() : ErrorCode::internal;
}

}  // namespace ozlyn
