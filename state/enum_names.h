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
// A result report's verdict on one listing (ListingResult::status).
enum class ResultStatus { success, warning, attention, rejected };
// Where a listing stands locally (Listing::localStatus): as imported ("ok", or "attention" when
// the import lacked a column it needs), then as the last result report left it ("updated" for a
// success, else the report's own verdict).
enum class LocalStatus { ok, attention, updated, warning, rejected };
// The listing's validation as the last result report judged it (Listing::validationState).
enum class ValidationState { pending, valid, invalid, warning };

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
struct EnumNames<ResultStatus> {
  static constexpr std::array table{
      std::pair{ResultStatus::success, std::string_view("success")},
      std::pair{ResultStatus::warning, std::string_view("warning")},
      std::pair{ResultStatus::attention, std::string_view("attention")},
      std::pair{ResultStatus::rejected, std::string_view("rejected")}};
};
template <>
struct EnumNames<LocalStatus> {
  static constexpr std::array table{
      std::pair{LocalStatus::ok, std::string_view("ok")},
      std::pair{LocalStatus::attention, std::string_view("attention")},
      std::pair{LocalStatus::updated, std::string_view("updated")},
      std::pair{LocalStatus::warning, std::string_view("warning")},
      std::pair{LocalStatus::rejected, std::string_view("rejected")}};
};
template <>
struct EnumNames<ValidationState> {
  static constexpr std::array table{
      std::pair{ValidationState::pending, std::string_view("pending")},
      std::pair{ValidationState::valid, std::string_view("valid")},
      std::pair{ValidationState::invalid, std::string_view("invalid")},
      std::pair{ValidationState::warning, std::string_view("warning")}};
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
