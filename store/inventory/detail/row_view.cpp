// Built member by member from the entry, never through the record codec: a window of rows is
// on the path of every scroll.
#include "store/inventory/detail/row_view.h"

#include <string>

#include "money/money.h"
#include "state/enum_names.h"

namespace ozlyn::inventory_detail {
namespace {

// Wraps the Text's view as a JSON string value.
JsonValue text(const Text& value) {
  return JsonValue(value.view());
}

// Imported and effective values share this shape. The category goes out under the key
// categoryName, and priceText is the price string formatted with its currency.
JsonValue valuesView(const ListingValues& values) {
  return JsonValue::Object{{"title", text(values.title)},
                           {"itemId", text(values.itemId)},
                           {"sku", text(values.sku)},
                           {"price", text(values.price)},
                           {"priceText", formatMoney(values.price.view(), values.currency.view())},
                           {"quantity", values.quantity},
                           {"currency", text(values.currency)},
                           {"condition", text(values.condition)},
                           {"categoryName", text(values.category)},
                           {"status", text(values.status)},
                           {"localStatus", text(values.localStatus)},
                           {"createdAt", text(values.createdAt)}};
}

// suggestedFix is added only when present, so otherwise the key is absent rather than null.
JsonValue issueView(const ValidationIssue& issue) {
  JsonValue::Object view{{"field", issue.field},
                         {"code", issue.code},
                         {"message", issue.message},
                         {"severity", enumName(issue.severity)}};
  if (issue.suggestedFix) view.emplace_back("suggestedFix", *issue.suggestedFix);
  return view;
}

}  // namespace

// The error and warning counts are derived here from the issues, not from hasError or hasWarning.
// Each issue of error severity adds to errorCount and every other one adds to warningCount, so
// issues of error, warning and error give 2 and 1. Counts and sizes go out as doubles, and image
// is null when the entry has no web image.
JsonValue rowView(const ListingEntry& entry) {
  // The changed field paths keep the entry's staging order.
  JsonValue::Array changedFields(entry.changedFields.begin(), entry.changedFields.end());
  JsonValue::Array issues;
  std::size_t errors = 0;
  std::size_t warnings = 0;
  // Issue views keep the entry's issue order, and the counts are tallied in the same pass.
  for (const ValidationIssue& issue : entry.issues) {
    issues.push_back(issueView(issue));
    (issue.severity == Severity::error ? errors : warnings) += 1;
  }
  return JsonValue::Object{{"id", text(entry.id)},
                           {"imported", valuesView(entry.imported)},
                           {"effective", valuesView(entry.effective)},
                           {"image", entry.webImage ? text(*entry.webImage) : JsonValue()},
                           {"specSummary", entry.specSummary},
                           {"photoCount", static_cast<double>(entry.photoCount)},
                           {"isDirty", entry.isDirty},
                           {"changeCount", static_cast<double>(entry.changeCount)},
                           {"changedFields", std::move(changedFields)},
                           {"priceChanged", entry.priceChanged},
                           {"quantityChanged", entry.quantityChanged},
                           {"issues", std::move(issues)},
                           {"errorCount", static_cast<double>(errors)},
                           {"warningCount", static_cast<double>(warnings)}};
}

}  // namespace ozlyn::inventory_detail
