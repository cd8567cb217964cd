// The device record an import derives from a listing's item specifics: lookups by lists of
// eBay's names for each fact, the manufacturer inferred from the model, the unlocked flag.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "state/records.h"

namespace ozlyn::import_detail {

// One item specific: its name in normalised form and its value.
using NormalisedSpecific = std::pair<std::string_view, std::string_view>;

[[nodiscard]] DeviceRecord deviceFromSpecifics(const std::vector<NormalisedSpecific>& specifics);

}  // namespace ozlyn::import_detail
