// Device facts from item specifics. Names are compared in normalised form, so "Storage
// Capacity", "storage_capacity" and "StorageCapacity" are one name.
#include "import/detail/device_facts.h"

#include <initializer_list>
#include <string>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn::import_detail {
namespace {

// A list of eBay's names for one fact, normalised once.
class FactNames {
 public:
  FactNames(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) names_.push_back(normaliseHeader(name));
  }
  // The trimmed value of the first name in the list with a non-empty entry; empty otherwise.
  [[nodiscard]] std::string find(const std::vector<NormalisedSpecific>& specifics) const {
    for (const std::string& name : names_) {
      for (const auto& [key, value] : specifics) {
        if (key != name) continue;
        const std::string_view text = trimmed(value);
        if (!text.empty()) return std::string(text);
      }
    }
    return {};
  }

 private:
  std::vector<std::string> names_;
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

DeviceRecord deviceFromSpecifics(const std::vector<NormalisedSpecific>& specifics) {
  static const FactNames kManufacturer{"Brand", "Manufacturer", "Make"};
  static const FactNames kModel{"Model", "Model Number", "MPN", "Model Name"};
  static const FactNames kStorage{"Storage Capacity", "Storage", "Capacity", "Memory Size",
                                  "Internal Storage"};
  static const FactNames kColor{"Color", "Colour"};
  static const FactNames kCarrier{"Carrier", "Network", "Carrier/Network", "Provider"};
  static const FactNames kLock{"Lock Status", "SIM Lock Status", "Unlocked", "Activation"};
  static const FactNames kBattery{"Battery Health", "Battery Condition", "Battery Capacity"};
  static const FactNames kCondition{"Condition", "ConditionDisplayName"};
  DeviceRecord device;
  device.model = kModel.find(specifics);
  device.manufacturer = kManufacturer.find(specifics);
  if (device.manufacturer.empty()) device.manufacturer = manufacturerFromModel(device.model);
  device.storage = kStorage.find(specifics);
  device.color = kColor.find(specifics);
  device.carrier = kCarrier.find(specifics);
  device.unlocked = unlockedFrom(kLock.find(specifics));
  device.batteryHealth = kBattery.find(specifics);
  device.condition = kCondition.find(specifics);
  return device;
}

}  // namespace ozlyn::import_detail
