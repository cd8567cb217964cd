// The mapping's field table and the --map entries. Two list fields (images, itemSpecs) take
// several columns; every other field takes one.
#include "cli/detail/column_mapping_fields.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cli/detail/arguments.h"
#include "cli/detail/commands.h"
#include "import/import.h"

namespace ozlyn::cli {
namespace {

using SingleField = std::string ColumnMapping::*;
using ListField = std::vector<std::string> ColumnMapping::*;

constexpr std::array<std::pair<std::string_view, SingleField>, 20> kSingleFields{{
    {"itemId", &ColumnMapping::itemId},
    {"sku", &ColumnMapping::sku},
    {"title", &ColumnMapping::title},
    {"description", &ColumnMapping::description},
    {"price", &ColumnMapping::price},
    {"quantity", &ColumnMapping::quantity},
    {"currency", &ColumnMapping::currency},
    {"condition", &ColumnMapping::condition},
    {"conditionId", &ColumnMapping::conditionId},
    {"categoryName", &ColumnMapping::categoryName},
    {"categoryId", &ColumnMapping::categoryId},
    {"status", &ColumnMapping::status},
    {"shippingService", &ColumnMapping::shippingService},
    {"shippingCost", &ColumnMapping::shippingCost},
    {"handlingTime", &ColumnMapping::handlingTime},
    {"startTime", &ColumnMapping::startTime},
    {"endTime", &ColumnMapping::endTime},
    {"location", &ColumnMapping::location},
    {"sellFormat", &ColumnMapping::sellFormat},
    {"duration", &ColumnMapping::duration},
}};
constexpr std::array<std::pair<std::string_view, ListField>, 2> kListFields{{
    {"images", &ColumnMapping::images},
    {"itemSpecs", &ColumnMapping::itemSpecs},
}};

constexpr auto kFieldNames = [] {
  std::array<std::string_view, kSingleFields.size() + kListFields.size()> names{};
  std::size_t next = 0;
  for (const auto& field : kSingleFields) names[next++] = field.first;
  for (const auto& field : kListFields) names[next++] = field.first;
  return names;
}();

template <class Fields>
auto memberOf(const Fields& fields, std::string_view name) -> decltype(fields[0].second) {
  for (const auto& [fieldName, member] : fields) {
    if (fieldName == name) return member;
  }
  return nullptr;
}

std::string columnList(const ParsedTable& table) {
  std::string list;
  for (const std::string& column : table.columns()) {
    list += (list.empty() ? "\"" : ", \"") + column + "\"";
  }
  return list.empty() ? "none" : list;
}

// The table's column `name` stands for: itself, or the one column with its normalised header.
std::string tableColumn(const ParsedTable& table, std::string_view name) {
  if (table.columnIndex(name)) return std::string(name);
  const std::string wanted = normaliseHeader(name);
  std::vector<std::string> matches;
  for (const std::string& column : table.columns()) {
    if (normaliseHeader(column) == wanted) matches.push_back(column);
  }
  if (matches.size() == 1) return matches.front();
  if (matches.empty()) {
    throw Error(ErrorCode::invalid_value, "the file has no column \"" + std::string(name) +
                                              "\"; its columns are: " + columnList(table));
  }
  throw Error(
      ErrorCode::invalid_value,
      "\"" + std::string(name) +
          "\" could be more than one column; give the exact name of one of: " + columnList(table));
}

}  // namespace

JsonValue mappingToJson(const ColumnMapping& mapping) {
  JsonValue::Object members;
  for (const auto& [name, member] : kSingleFields) {
    const std::string& column = mapping.*member;
    members.emplace_back(std::string(name),
                         column.empty() ? JsonValue(nullptr) : JsonValue(column));
  }
  for (const auto& [name, member] : kListFields) {
    JsonValue::Array columns;
    for (const std::string& column : mapping.*member) columns.emplace_back(column);
    members.emplace_back(std::string(name), JsonValue(std::move(columns)));
  }
  return JsonValue(std::move(members));
}

std::vector<MappedColumn> readMappedColumns(std::span<const std::string> entries) {
  std::vector<MappedColumn> mapped;
  for (const std::string& entry : entries) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      throw UsageError("--map needs FIELD=COLUMN, not \"" + entry + "\"", "import");
    }
    MappedColumn column{entry.substr(0, equals), entry.substr(equals + 1)};
    if (std::find(kFieldNames.begin(), kFieldNames.end(), column.field) == kFieldNames.end()) {
      throw UsageError(
          "--map: unknown field \"" + column.field + "\" (see ozlyn-cli import --help)", "import");
    }
    mapped.push_back(std::move(column));
  }
  return mapped;
}

ColumnMapping withMappedColumns(ColumnMapping mapping, const ParsedTable& table,
                                std::span<const MappedColumn> entries) {
  std::vector<ListField> replacedLists;
  for (const auto& [field, column] : entries) {
    if (const SingleField single = memberOf(kSingleFields, field)) {
      mapping.*single = column.empty() ? std::string() : tableColumn(table, column);
    } else if (const ListField list = memberOf(kListFields, field)) {
      if (std::find(replacedLists.begin(), replacedLists.end(), list) == replacedLists.end()) {
        (mapping.*list).clear();
        replacedLists.push_back(list);
      }
      if (!column.empty()) (mapping.*list).push_back(tableColumn(table, column));
    }
  }
  return mapping;
}

}  // namespace ozlyn::cli
