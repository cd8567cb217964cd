// What every native service uses for its JSON: the one argument reader (state/json_args.h,
// whose failures are ozlyn::Error with the code invalid_arguments) and the writer of a text
// answer.
#pragma once

#include <string>
#include <string_view>

#include "state/json_args.h"

namespace ozlyn::host {

// A JSON text holding the string `text`.
[[nodiscard]] std::string jsonString(std::string_view text);

}  // namespace ozlyn::host
