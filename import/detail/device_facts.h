// The device record an import derives from a listing's item specifics: lookups by lists of
// eBay's names for each fact, the manufacturer inferred from the model, the unlocked flag.
#pragma once

#include "state/records.h"

namespace ozlyn::import_detail {

[[nodiscard]] DeviceRecord deviceFromSpecifics(const StringMap& itemSpecifics);

}  // namespace ozlyn::import_detail
