// Change and issue views. Values are shown with the display helper every screen uses.
#include "cli/detail/change_views.h"

#include "cli/detail/output.h"
#include "editing/editing.h"
#include "state/enum_names.h"
#include "state/json_codec.h"

namespace ozlyn::cli {
namespace {

// Long values (descriptions, photo lists) are cut so a row stays one line.
constexpr std::size_t kValueWidth = 40;

}  // namespace

JsonValue changeJson(const Change& change, std::string_view itemId) {
  const JsonValue stored = recordToJson(change);
  JsonValue::Object members;
  for (const auto& member : stored.asObject()) {
    members.push_back(member);
    if (member.first == "listingId") members.emplace_back("itemId", JsonValue(itemId));
  }
  return JsonValue(std::move(members));
}

JsonValue issuesJson(const std::vector<ValidationIssue>& issues) {
  JsonValue::Array list;
  list.reserve(issues.size());
  for (const ValidationIssue& issue : issues) list.push_back(recordToJson(issue));
  return JsonValue(std::move(list));
}

std::vector<std::string> changeHeading() {
  return {"ITEM ID", "FIELD", "BEFORE", "AFTER", "STATUS", "SOURCE"};
}

std::vector<std::string> changeRow(const Change& change, std::string_view itemId) {
  return {std::string(itemId),
          change.field,
          shortened(displayValue(change.before), kValueWidth),
          shortened(displayValue(change.after), kValueWidth),
          std::string(enumName(change.validation.status)),
          std::string(enumName(change.source.kind))};
}

std::string issueLine(const ValidationIssue& issue) {
  std::string line = std::string(enumName(issue.severity)) + "  ";
  if (!issue.field.empty()) line += issue.field + ": ";
  return line + issue.message;
}

}  // namespace ozlyn::cli
