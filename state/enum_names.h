// The fixed sets of values a record field can hold, as enums with their JSON names in one table
// each: a misspelt name no longer compiles, and the codec reads and writes them through the
// table. A stored name outside the table is kept as stored (see stored_members.h).
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "money/money.h"

namespace ozlyn {

enum class Severity { error, warning };
enum class VerdictStatus { valid, warning, error };
enum class ChangeSourceKind { manual, bulk };
enum class HistoryKind { import, bulk, revision, result, undo, templates, system, restore };

template <class E>
struct EnumNames;  // specialised below: `static constexpr std::array<std::pair<E, name>, N> table`

template <>
struct EnumNames<Severity> {
  static constexpr std::array table{std::pair{Severity::error, std::string_view("error")},
                                    std::pair{Severity::warning, std::string_view("warning")}};
};
template <>
struct EnumNames<VerdictStatus> {
  static constexpr std::array table{std::pair{VerdictStatus::valid, std::string_view("valid")},
                                    std::pair{VerdictStatus::warning, std::string_view("warning")},
                                    std::pair{VerdictStatus::error, std::string_view("error")}};
};
template <>
struct EnumNames<ChangeSourceKind> {
  static constexpr std::array table{std::pair{ChangeSourceKind::manual, std::string_view("manual")},
                                    std::pair{ChangeSourceKind::bulk, std::string_view("bulk")}};
};
template <>
struct EnumNames<HistoryKind> {
  static constexpr std::array table{std::pair{HistoryKind::import, std::string_view("import")},
                                    std::pair{HistoryKind::bulk, std::string_view("bulk")},
                                    std::pair{HistoryKind::revision, std::string_view("revision")},
                                    std::pair{HistoryKind::result, std::string_view("result")},
                                    std::pair{HistoryKind::undo, std::string_view("undo")},
                                    std::pair{HistoryKind::templates, std::string_view("template")},
                                    std::pair{HistoryKind::system, std::string_view("system")},
                                    std::pair{HistoryKind::restore, std::string_view("restore")}};
};

template <>
struct EnumNames<PriceMode> {
  static constexpr std::array table{
      std::pair{PriceMode::set, std::string_view("set")},
      std::pair{PriceMode::add, std::string_view("add")},
      std::pair{PriceMode::subtract, std::string_view("subtract")},
      std::pair{PriceMode::increasePercent, std::string_view("increasePercent")},
      std::pair{PriceMode::decreasePercent, std::string_view("decreasePercent")},
      std::pair{PriceMode::round99, std::string_view("round99")}};
};

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::table;
};

template <NamedEnum E>
[[nodiscard]] constexpr std::string_view enumName(E value) noexcept {
  for (const auto& [entry, name] : EnumNames<E>::table) {
    if (entry == value) return name;
  }
  return {};
}

template <NamedEnum E>
[[nodiscard]] constexpr std::optional<E> enumFromName(std::string_view name) noexcept {
  for (const auto& [entry, entryName] : EnumNames<E>::table) {
    if (entryName == name) return entry;
  }
  return std::nullopt;
}

}  // namespace ozlyn
