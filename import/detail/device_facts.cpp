// Device facts from item specifics. Names are compared in normalised form, so "Storage
// Capacity", "storage_capacity" and "StorageCapacity" are one name.
#include "import/detail/device_facts.h"

#include <initializer_list>
#include <string>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn::import_detail {
namespace {

class SpecificsLookup {
 public:
  explicit SpecificsLookup(const StringMap& specifics) {
    entries_.reserve(specifics.size());
    for (const auto& [name, value] : specifics) {
      const std::string_view text = trimmed(value);
      if (!text.empty()) entries_.push_back({normaliseHeader(name), text});
    }
  }

  // The value of the first name in the list that has a non-empty entry; empty otherwise.
  [[nodiscard]] std::string find(std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names) {
      const std::string key = normaliseHeader(name);
      for (const auto& entry : entries_) {
        if (entry.first == key) return std::string(entry.second);
      }
    }
    return {};
  }

 private:
  std::vector<std::pair<std::string, std::string_view>> entries_;
};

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

DeviceRecord deviceFromSpecifics(const StringMap& itemSpecifics) {
  const SpecificsLookup lookup(itemSpecifics);
  DeviceRecord device;
  device.model = lookup.find({"Model", "Model Number", "MPN", "Model Name"});
  device.manufacturer = lookup.find({"Brand", "Manufacturer", "Make"});
  if (device.manufacturer.empty()) device.manufacturer = manufacturerFromModel(device.model);
  device.storage =
      lookup.find({"Storage Capacity", "Storage", "Capacity", "Memory Size", "Internal Storage"});
  device.color = lookup.find({"Color", "Colour"});
  device.carrier = lookup.find({"Carrier", "Network", "Carrier/Network", "Provider"});
  device.unlocked =
      unlockedFrom(lookup.find({"Lock Status", "SIM Lock Status", "Unlocked", "Activation"}));
  device.batteryHealth = lookup.find({"Battery Health", "Battery Condition", "Battery Capacity"});
  device.condition = lookup.find({"Condition", "ConditionDisplayName"});
  return device;
}

}  // namespace ozlyn::import_detail
