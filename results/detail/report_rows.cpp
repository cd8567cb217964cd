// findReportColumns and recordsFromRows: column names are compared in normalised form
// (normaliseHeader), so "Custom label (SKU)", "custom_label_sku" and "CUSTOM LABEL SKU" are one
// name. Keys repeat without regard to letter case; the first row with a key wins.
#include "results/detail/report_rows.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "import/import.h"
#include "money/white_space.h"
#include "results/detail/key_index.h"

namespace ozlyn::results_detail {
namespace {

constexpr std::size_t kHeaderSearchRows = 10;

// File Exchange's names first, then Seller Hub's own words for the same columns.
constexpr std::array<std::string_view, 5> kItemIdNames{"itemid", "itemidnumber", "itemnumber",
                                                       "ebayitemid", "ebayitemnumber"};
constexpr std::array<std::string_view, 5> kSkuNames{"customlabel", "sku", "customlabelsku",
                                                    "sellersku", "vendorcode"};
constexpr std::array<std::string_view, 5> kStatusNames{"status", "result", "disposition", "outcome",
                                                       "resultstatus"};
// Message columns besides those named only of the words below ("Errors/Warnings", "Error and
// Warning Message", "Error & warning messages").
constexpr std::array<std::string_view, 4> kOtherMessageNames{"resultmessage", "note", "details",
                                                             "resultmessage1"};
// Longer words first: the name is read greedily from the left.
constexpr std::array<std::string_view, 9> kMessageWords{
    "errors", "error", "warnings", "warning", "messages", "message", "and", "or", "&"};
// Columns that number the report's lines: never item IDs.
constexpr std::array<std::string_view, 8> kLineNumberNames{
    "line", "linenumber", "lineno", "linenum", "row", "rownumber", "rowno", "#"};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A name made only of the message words, "and", "or" and "&" (at least one message word), with
// a number after it as repeated columns get one ("errorandwarningmessage2").
bool isMessageWordsName(std::string_view name) {
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
  bool namesAMessage = false;
  while (!name.empty()) {
    const auto word = std::find_if(kMessageWords.begin(), kMessageWords.end(),
                                   [&](std::string_view w) { return name.starts_with(w); });
    if (word == kMessageWords.end()) return false;
    namesAMessage = namesAMessage || (*word != "and" && *word != "or" && *word != "&");
    name.remove_prefix(word->size());
  }
  return namesAMessage;
}

bool isMessageName(std::string_view name) {
  return isOneOf(name, kOtherMessageNames) || isMessageWordsName(name);
}

bool isBlankRow(const ParsedTable& rows, std::size_t row, std::size_t width) {
  const std::size_t cells = std::min(rows.cellCount(row), width);
  for (std::size_t c = 0; c < cells; ++c) {
    if (!trimWhiteSpace(rows.cell(row, c)).empty()) return false;
  }
  return true;
}

constexpr std::size_t kAnyWidth = static_cast<std::size_t>(-1);

std::vector<std::string> normalisedCells(const ParsedTable& rows, std::size_t row) {
  std::vector<std::string> names;
  names.reserve(rows.cellCount(row));
  for (std::size_t c = 0; c < rows.cellCount(row); ++c) {
    names.push_back(normaliseHeader(rows.cell(row, c)));
  }
  return names;
}

bool namesKeyOrStatus(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return isOneOf(name, kItemIdNames) || isOneOf(name, kSkuNames) || isOneOf(name, kStatusNames);
  });
}

std::optional<std::size_t> findHeaderRow(const ParsedTable& rows) {
  std::optional<std::size_t> firstNonBlank;
  std::size_t seen = 0;
  for (std::size_t row = 0; row < rows.rowCount() && seen < kHeaderSearchRows; ++row) {
    if (isBlankRow(rows, row, kAnyWidth)) continue;
    ++seen;
    if (!firstNonBlank) firstNonBlank = row;
    if (namesKeyOrStatus(normalisedCells(rows, row))) return row;
  }
  return firstNonBlank;
}

template <std::size_t N>
std::optional<std::size_t> firstNamed(const std::vector<std::string>& names,
                                      const std::array<std::string_view, N>& wanted) {
  for (std::size_t c = 0; c < names.size(); ++c) {
    if (isOneOf(names[c], wanted)) return c;
  }
  return std::nullopt;
}

// The first column may stand in for a missing item ID column only when nothing else claims
// it: a report keyed by its line numbers would settle whichever listings carry those numbers.
bool mayStandInForItemId(const std::string& name) {
  return !isOneOf(name, kSkuNames) && !isOneOf(name, kStatusNames) && !isMessageName(name) &&
         !isOneOf(name, kLineNumberNames);
}

std::string_view trimmedCell(const ParsedTable& rows, std::size_t row,
                             const std::optional<std::size_t>& column) {
  return column ? trimWhiteSpace(rows.cell(row, *column)) : std::string_view{};
}

std::string_view messageOf(const ParsedTable& rows, std::size_t row,
                           const std::vector<std::size_t>& columns) {
  for (const std::size_t column : columns) {
    const std::string_view text = trimWhiteSpace(rows.cell(row, column));
    if (!text.empty()) return text;
  }
  return {};
}

// Reports repeat a handful of status texts over thousands of rows: each is classified once.
class StatusMemo {
 public:
  ResultStatus operator()(std::string_view text) {
    const auto found = known_.find(text);
    if (found != known_.end()) return found->second;
    const ResultStatus status = classifyStatus(text).value_or(ResultStatus::attention);
    known_.emplace(text, status);
    return status;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, ResultStatus, Hash, std::equal_to<>> known_;
};

}  // namespace

ReportColumns findReportColumns(const ParsedTable& rows) {
  ReportColumns columns;
  columns.headerRow = findHeaderRow(rows);
  if (!columns.headerRow) return columns;
  const std::vector<std::string> names = normalisedCells(rows, *columns.headerRow);
  columns.itemId = firstNamed(names, kItemIdNames);
  columns.sku = firstNamed(names, kSkuNames);
  columns.status = firstNamed(names, kStatusNames);
  for (std::size_t c = 0; c < names.size(); ++c) {
    if (isMessageName(names[c])) columns.messages.push_back(c);
  }
  columns.recognised = columns.itemId || columns.sku || columns.status || !columns.messages.empty();
  if (!columns.itemId && !names.empty() && mayStandInForItemId(names.front())) {
    columns.itemId = 0;
  }
  return columns;
}

ResultParse recordsFromRows(const ParsedTable& rows, std::string_view fileName,
                            const std::string& importedAt) {
  const ReportColumns columns = findReportColumns(rows);
  if (!columns.recognised) {
    throw Error(ErrorCode::file_unreadable,
                "\"" + std::string(fileName) +
                    "\" is not an eBay result report: no column names an item ID, custom "
                    "label, status or message. Choose the report Seller Hub offers for the "
                    "uploaded file.");
  }
  ResultParse parse;
  const std::size_t width = rows.cellCount(*columns.headerRow);
  const Text importId(fileName);
  const Text importedAtText(importedAt);
  KeyIndex seenKeys;
  seenKeys.reserve(rows.rowCount());
  parse.results.reserve(rows.rowCount());
  StatusMemo statusOf;
  std::string raw;
  for (std::size_t row = *columns.headerRow + 1; row < rows.rowCount(); ++row) {
    if (isBlankRow(rows, row, width)) continue;
    const std::string_view itemId = trimmedCell(rows, row, columns.itemId);
    const std::string_view sku = trimmedCell(rows, row, columns.sku);
    const std::string_view message = messageOf(rows, row, columns.messages);
    if (itemId.empty() && sku.empty()) {
      parse.unknownRefs.push_back({"", "", std::string(message)});
      continue;
    }
    const std::string_view key = itemId.empty() ? sku : itemId;
    if (!seenKeys.insert(key)) {
      parse.unknownRefs.push_back(
          {std::string(itemId), std::string(sku),
           "Duplicate item ID \"" + std::string(key) + "\" in result report"});
      continue;
    }
    const std::string_view statusText = columns.status ? rows.cell(row, *columns.status) : message;
    const ResultStatus status = statusOf(statusText);
    ListingResult& record = parse.results.emplace_back();
    record.itemId = itemId;
    record.sku = sku;
    record.status = enumName(status);
    if (!message.empty()) record.message = Text(message);
    raw.assign(fileName).append(":").append(itemId);
    record.raw = raw;
    record.importId = importId;
    record.importedAt = importedAtText;
  }
  return parse;
}

}  // namespace ozlyn::results_detail
