// list, show and set: the inventory table, one listing as the detail editor shows it, and
// staging one field as the editors do.
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "cli/detail/change_views.h"
#include "cli/detail/commands.h"
#include "cli/detail/field_value_text.h"
#include "cli/detail/listing_lookup.h"
#include "cli/detail/output.h"
#include "editing/editing.h"
#include "state/enum_names.h"
#include "state/json_codec.h"
#include "store/change_actions.h"
#include "store/inventory/inventory_query.h"
#include "validation/validation.h"

namespace ozlyn::cli {
namespace {

// The fields `show` prints, in the detail editor's order.
constexpr std::string_view kShownFields[] = {
    "title",        "sku",          "price",      "quantity",    "currency",
    "condition",    "categoryName", "status",     "localStatus", "shippingService",
    "shippingCost", "handlingTime", "description"};

// Long texts (descriptions) are cut so each field stays on one line.
constexpr std::size_t kShownWidth = 72;

struct ListingView {
  Listing stored;
  Listing effective;
  std::vector<Change> changes;
  std::vector<ValidationIssue> issues;
};

ListingView viewOf(CommandContext& context, const std::string& itemId) {
  return context.inventory.run([&](StoreSession& session) {
    const Workspace& workspace = activeWorkspace(session.state);
    const Listing& listing = listingWithItemId(workspace, itemId);
    std::vector<Change> changes = changesOfListing(workspace, listing.id);
    Listing effective = applyChanges(listing, changes).listing();
    return ListingView{listing, std::move(effective), std::move(changes),
                       validationOf(session.state, listing.id)};
  });
}

void printListing(const ListingView& view) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string_view field : kShownFields) {
    const FieldValue now = getFieldValue(view.effective, field);
    const FieldValue imported = getFieldValue(view.stored, field);
    std::string shown = shortened(displayValue(now), kShownWidth);
    if (!sameJsonText(now, imported)) {
      shown += " (was " + shortened(displayValue(imported), kShownWidth) + ")";
    }
    rows.push_back({fieldLabel(field), shown});
  }
  rows.push_back({"Device", specSummary(view.effective)});
  rows.push_back({"Photos", std::to_string(view.effective.images.size())});
  printLine("Item " + terminalText(view.stored.itemId) + " (listing " +
            terminalText(view.stored.id) + ")");
  printLine(tableText(rows));
  if (!view.changes.empty()) {
    printLine("\nStaged changes (" + std::to_string(view.changes.size()) + "):");
    std::vector<std::vector<std::string>> changeRows{changeHeading()};
    for (const Change& change : view.changes)
      changeRows.push_back(changeRow(change, view.stored.itemId));
    printLine(tableText(changeRows));
  }
  if (!view.issues.empty()) {
    printLine("\nIssues:");
    for (const ValidationIssue& issue : view.issues) printLine("  " + issueLine(issue));
  }
}

struct ListPage {
  std::int64_t count = 0;
  std::int64_t total = 0;
  JsonValue rows;
};

std::size_t limitOf(const std::optional<std::string>& limit) {
  if (!limit) return std::numeric_limits<std::size_t>::max();
  char* end = nullptr;
  const unsigned long long value = std::strtoull(limit->c_str(), &end, 10);
  if (limit->empty() || *end != '\0' || limit->front() == '-') {
    throw UsageError("--limit needs a whole number of 0 or more, not \"" + *limit + "\"", "list");
  }
  return static_cast<std::size_t>(value);
}

std::int64_t countMember(const JsonValue& value, std::string_view name) {
  const JsonValue* member = value.find(name);
  return member != nullptr && member->isNumber() ? static_cast<std::int64_t>(member->asNumber())
                                                 : 0;
}

// A cell of an inventory row: `group` ("imported", "effective") and member, as text.
std::string cell(const JsonValue& row, std::string_view group, std::string_view name) {
  const JsonValue* values = row.find(group);
  const JsonValue* value = values != nullptr ? values->find(name) : nullptr;
  return value != nullptr ? textOfValue(*value) : std::string();
}

void printRows(const ListPage& page) {
  std::vector<std::vector<std::string>> rows{
      {"ITEM ID", "SKU", "PRICE", "QTY", "STATUS", "CHANGES", "TITLE"}};
  for (const JsonValue& row : page.rows.isArray() ? page.rows.asArray() : JsonValue::Array{}) {
    rows.push_back({cell(row, "imported", "itemId"), cell(row, "imported", "sku"),
                    cell(row, "effective", "price"), cell(row, "effective", "quantity"),
                    cell(row, "imported", "status"),
                    std::to_string(countMember(row, "changeCount")),
                    shortened(cell(row, "effective", "title"), kShownWidth)});
  }
  if (rows.size() > 1) printLine(tableText(rows));
  const std::size_t shown = rows.size() - 1;
  printLine(shown == static_cast<std::size_t>(page.count)
                ? countText(shown, "listing") + " of " + std::to_string(page.total) + "."
                : std::to_string(shown) + " of " + countText(page.count, "matching listing") +
                      " (" + std::to_string(page.total) + " in all).");
}

struct SetOutcome {
  bool staged = false;
  FieldValue before;
  FieldValue after;
  FieldVerdict verdict;
};

JsonValue valueJson(const FieldValue& value) {
  return value ? *value : JsonValue(nullptr);
}

}  // namespace

int runList(CommandContext& context) {
  InventoryQuery query;
  query.search = context.invocation.option("search").value_or("");
  const std::size_t limit = limitOf(context.invocation.option("limit"));
  const ListPage page = context.inventory.run([&](StoreSession& session) {
    const JsonValue summary = queryInventory(session, query, 0);
    ListPage result{countMember(summary, "count"), countMember(summary, "total"), JsonValue()};
    const std::size_t shown = std::min(limit, static_cast<std::size_t>(result.count));
    const JsonValue window = inventoryRows(session, query, 0, shown);
    const JsonValue* rows = window.find("rows");
    result.rows = rows != nullptr ? *rows : JsonValue(JsonValue::Array{});
    return result;
  });
  if (context.json()) {
    printJson(JsonValue::Object{
        {"count", JsonValue(page.count)}, {"total", JsonValue(page.total)}, {"rows", page.rows}});
  } else {
    printRows(page);
  }
  return kExitSuccess;
}

int runShow(CommandContext& context) {
  const ListingView view = viewOf(context, context.invocation.operands.at(0));
  if (!context.json()) {
    printListing(view);
    return kExitSuccess;
  }
  JsonValue::Array changes;
  for (const Change& change : view.changes)
    changes.push_back(changeJson(change, view.stored.itemId));
  printJson(JsonValue::Object{{"id", JsonValue(view.stored.id)},
                              {"itemId", JsonValue(view.stored.itemId)},
                              {"listing", recordToJson(view.effective)},
                              {"changes", JsonValue(std::move(changes))},
                              {"issues", issuesJson(view.issues)}});
  return kExitSuccess;
}

int runSet(CommandContext& context) {
  const std::string& itemId = context.invocation.operands.at(0);
  const std::string& fieldPath = context.invocation.operands.at(1);
  const std::string& text = context.invocation.operands.at(2);
  if (!isEditableFieldPath(fieldPath)) {
    throw UsageError("\"" + fieldPath + "\" is not a field path that can be changed", "set");
  }
  const SetOutcome outcome = context.inventory.run([&](StoreSession& session) {
    const Workspace& workspace = activeWorkspace(session.state);
    const Listing& listing = listingWithItemId(workspace, itemId);
    const std::string listingId = listing.id.str();
    const Listing effective =
        applyChanges(listing, changesOfListing(workspace, listingId)).listing();
    SetOutcome result;
    result.before = getFieldValue(effective, fieldPath);
    result.after = typedFieldValue(fieldPath, text, result.before);
    // The same two checks setManualField makes, done first so the reason can be told.
    result.verdict = validateField(listingId, fieldPath, result.after);
    if (result.verdict.status != VerdictStatus::error &&
        !sameJsonText(result.before, result.after)) {
      result.staged = setManualField(session, listingId, fieldPath, result.after);
    }
    return result;
  });
  if (outcome.verdict.status == VerdictStatus::error) {
    std::string reasons;
    for (const ValidationIssue& issue : outcome.verdict.issues) {
      if (issue.severity == Severity::error)
        reasons += (reasons.empty() ? "" : "; ") + issue.message;
    }
    throw Error(ErrorCode::invalid_value, "nothing staged: " + reasons);
  }
  if (context.json()) {
    printJson(JsonValue::Object{{"staged", JsonValue(outcome.staged)},
                                {"itemId", JsonValue(itemId)},
                                {"field", JsonValue(fieldPath)},
                                {"before", valueJson(outcome.before)},
                                {"after", valueJson(outcome.after)},
                                {"status", JsonValue(enumName(outcome.verdict.status))},
                                {"issues", issuesJson(outcome.verdict.issues)}});
    return kExitSuccess;
  }
  if (!outcome.staged) {
    printLine("Nothing staged: " + terminalText(fieldLabel(fieldPath)) + " is already " +
              terminalText(displayValue(outcome.after)) + ".");
    return kExitSuccess;
  }
  printLine("Staged " + terminalText(fieldLabel(fieldPath)) + ": " +
            terminalText(displayValue(outcome.before)) + " → " +
            terminalText(displayValue(outcome.after)) + ".");
  for (const ValidationIssue& issue : outcome.verdict.issues)
    printNote("ozlyn-cli: " + issueLine(issue));
  return kExitSuccess;
}

}  // namespace ozlyn::cli
