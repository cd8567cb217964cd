// The device record an import derives from a listing's item specifics: lookups by lists of
// eBay's names for each fact, the manufacturer inferred from the model, the unlocked flag.
// Which specifics each fact reads is resolved once per column layout, not once per row.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/records.h"

namespace ozlyn::import_detail {

class DeviceFactReader {
 public:
  // The normalised names of the item specifics, in the order their values will be given.
  explicit DeviceFactReader(std::span<const std::string> normalisedNames);

  // The device record of one listing; values[i] belongs to normalisedNames[i].
  [[nodiscard]] DeviceRecord read(std::span<const std::string> values) const;

 private:
  enum Fact { manufacturer, model, storage, color, carrier, lock, battery, condition, kFacts };
  // The trimmed value of the fact's first candidate with a non-empty value; empty otherwise.
  [[nodiscard]] std::string find(Fact fact, std::span<const std::string> values) const;

  // For each fact, the value positions to try in order: every specific under the fact's first
  // name (in specifics order), then every one under its second name, and so on.
  std::array<std::vector<std::size_t>, kFacts> candidates_;
};

}  // namespace ozlyn::import_detail
