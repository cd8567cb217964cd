// What tests check of a failure: the code of the ozlyn::Error a call throws. thrownCode gives
// nothing when the call throws no ozlyn::Error (or nothing at all), so EXPECT_EQ against a code
// fails for a wrong kind and for a missing failure alike; PrintTo shows the code's name.
#pragma once

#include <optional>
#include <ostream>

#include "errors/error.h"

namespace ozlyn {

inline void PrintTo(ErrorCode code, std::ostream* out) {
  *out << errorCodeName(code);
}

namespace test_errors {

template <class Call>
[[nodiscard]] std::optional<ErrorCode> thrownCode(Call&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.code();
  }
  return std::nullopt;
}

}  // namespace test_errors
}  // namespace ozlyn
