// Device facts from item specifics. Names are compared in normalised form, so "Storage
// Capacity", "storage_capacity" and "StorageCapacity" are one name.
#include "import/detail/device_facts.h"

#include <string>
#include <unordered_map>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn::import_detail {
namespace {

std::string manufacturerFromModel(std::string_view model) {
  const std::string lower = asciiLower(model);
  const auto has = [&](std::string_view part) { return lower.find(part) != std::string::npos; };
  if (has("iphone")) return "Apple";
  if (lower.starts_with("galaxy")) return "Samsung";
  if (has("pixel")) return "Google";
  if (has("oneplus")) return "OnePlus";
  if (has("moto")) return "Motorola";
  if (has("xperia")) return "Sony";
  if (has("poco") || has("redmi") || has("xiaomi")) return "Xiaomi";
  return {};
}

bool unlockedFrom(std::string_view lockStatus) {
  const std::string lower = asciiLower(lockStatus);
  if (lower.empty() || lower.find("unlocked") != std::string::npos) return true;
  for (const std::string_view word : {"locked", "tied", "carrier"}) {
    if (lower.find(word) != std::string::npos) return false;
  }
  return true;
}

}  // namespace

DeviceFactReader::DeviceFactReader(std::span<const std::string> normalisedNames) {
  // eBay's names for each fact, in the order they are tried.
  static const std::array<std::vector<std::string_view>, kFacts> kNames{{
      {"Brand", "Manufacturer", "Make"},
      {"Model", "Model Number", "MPN", "Model Name"},
      {"Storage Capacity", "Storage", "Capacity", "Memory Size", "Internal Storage"},
      {"Color", "Colour"},
      {"Carrier", "Network", "Carrier/Network", "Provider"},
      {"Lock Status", "SIM Lock Status", "Unlocked", "Activation"},
      {"Battery Health", "Battery Condition", "Battery Capacity"},
      {"Condition", "ConditionDisplayName"},
  }};
  std::unordered_map<std::string_view, std::vector<std::size_t>> positionsByName;
  for (std::size_t i = 0; i < normalisedNames.size(); ++i) {
    positionsByName[normalisedNames[i]].push_back(i);
  }
  for (std::size_t fact = 0; fact < kFacts; ++fact) {
    for (const std::string_view name : kNames[fact]) {
      const auto found = positionsByName.find(normaliseHeader(name));
      if (found == positionsByName.end()) continue;
      candidates_[fact].insert(candidates_[fact].end(), found->second.begin(), found->second.end());
    }
  }
}

std::string DeviceFactReader::find(Fact fact, std::span<const std::string> values) const {
  for (const std::size_t i : candidates_[fact]) {
    const std::string_view text = trimmed(values[i]);
    if (!text.empty()) return std::string(text);
  }
  return {};
}

DeviceRecord DeviceFactReader::read(std::span<const std::string> values) const {
  DeviceRecord device;
  device.model = find(model, values);
  device.manufacturer = find(manufacturer, values);
  if (device.manufacturer.empty()) device.manufacturer = manufacturerFromModel(device.model);
  device.storage = find(storage, values);
  device.color = find(color, values);
  device.carrier = find(carrier, values);
  device.unlocked = unlockedFrom(find(lock, values));
  device.batteryHealth = find(battery, values);
  device.condition = find(condition, values);
  return device;
}

}  // namespace ozlyn::import_detail
