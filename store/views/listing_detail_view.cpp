// Builds the listing drawer's view model from one listing, its staged changes and its issues.
// The effective listing is built once; the editor's texts come from the core's display rules.
#include "store/views/listing_detail_view.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editing/editing.h"
#include "money/money.h"
#include "state/json_codec.h"
#include "store/change_actions.h"
#include "store/views/detail/view_json.h"

namespace ozlyn {
namespace {

using views_detail::asCount;
using views_detail::countedWord;
using views_detail::issueJson;
using views_detail::textOrNull;

// The field paths the "Essentials" tab edits, in the order it shows them.
constexpr std::array<std::string_view, 17> kEditorFields{"price",
                                                         "quantity",
                                                         "title",
                                                         "condition",
                                                         "sku",
                                                         "device.model",
                                                         "device.storage",
                                                         "device.color",
                                                         "device.carrier",
                                                         "device.batteryHealth",
                                                         "device.unlocked",
                                                         "device.cosmeticNotes",
                                                         "device.functionalNotes",
                                                         "shippingService",
                                                         "shippingCost",
                                                         "handlingTime",
                                                         "description"};

// The enumerators' order is the index into tabCounts: 0 for essentials, 1 for photos, 2 for item
// specifics.
enum class Tab { essentials, photos, itemSpecifics };

// Any other path, including one not in kEditorFields, counts toward the essentials tab.
Tab tabOf(std::string_view fieldPath) noexcept {
  if (fieldPath == "images") return Tab::photos;
  if (fieldPath.starts_with("itemSpecs.")) return Tab::itemSpecifics;
  return Tab::essentials;
}

bool isMoneyField(std::string_view fieldPath) noexcept {
  return fieldPath == "price" || fieldPath == "shippingCost";
}

// A value in the before/after strip and the revert link: "Not set" when empty, money through
// formatMoney, anything else as its text.
std::string stripText(std::string_view fieldPath, const FieldValue& value,
                      std::string_view currency) {
  // Empty text becomes "Not set". For price or shippingCost the text goes through formatMoney in
  // the given currency, and any other field's text is shown as it is.
  const std::string text = textOfValue(value);
  if (text.empty()) return "Not set";
  return isMoneyField(fieldPath) ? formatMoney(text, currency) : text;
}

// The imported value of a field path: the device paths read only the imported device record,
// never the summary built from the top-level fields.
FieldValue importedValue(const Listing& listing, std::string_view fieldPath) {
  // With no device record, a device path gives no value, which stripText then shows as "Not set".
  if (fieldPath.starts_with("device.") && !listing.device) return std::nullopt;
  return getFieldValue(listing, fieldPath);
}

// The status badge: the text with its first letter in upper case, "Not set" when empty.
std::string statusBadge(std::string_view status) {
  if (status.empty()) return "Not set";
  std::string text(status);
  // Only an ASCII lower-case first letter is raised, so "active" becomes "Active" and any other
  // first byte is left as it is.
  if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

struct FieldMarks {
  bool changed = false;
  bool inError = false;
  bool warning = false;
};

// A field is marked in error either by a change to it whose validation failed or by an error
// issue, while the warning mark comes from issues only. Paths must match exactly, so an issue on
// "device" does not mark "device.model".
FieldMarks marksOf(std::string_view fieldPath, const std::vector<const Change*>& changes,
                   const std::vector<ValidationIssue>& issues) {
  FieldMarks marks;
  for (const Change* change : changes) {
    if (change->field != fieldPath) continue;
    marks.changed = true;
    if (change->validation.status == VerdictStatus::error) marks.inError = true;
  }
  for (const ValidationIssue& issue : issues) {
    if (issue.field != fieldPath) continue;
    if (issue.severity == Severity::error) marks.inError = true;
    if (issue.severity == Severity::warning) marks.warning = true;
  }
  return marks;
}

JsonValue fieldJson(std::string_view fieldPath, const Listing& stored, const Listing& effective,
                    const std::vector<const Change*>& changes,
                    const std::vector<ValidationIssue>& issues) {
  const FieldMarks marks = marksOf(fieldPath, changes, issues);
  // The before value comes from the stored listing and the current one from the effective listing,
  // and each text is formatted in its own listing's currency.
  const FieldValue before = importedValue(stored, fieldPath);
  const FieldValue current = getFieldValue(effective, fieldPath);
  return JsonValue(JsonValue::Object{
      {"path", JsonValue(fieldPath)},
      {"value", current.value_or(JsonValue(nullptr))},
      {"importedValue", before.value_or(JsonValue(nullptr))},
      {"changed", JsonValue(marks.changed)},
      {"inError", JsonValue(marks.inError)},
      {"warning", JsonValue(marks.warning)},
      {"importedText", JsonValue(stripText(fieldPath, before, stored.currency))},
      {"currentText", JsonValue(stripText(fieldPath, current, effective.currency))}});
}

// Rows come from the effective listing, so a specific added by a change is shown and a removed one
// is not. "changed" needs a change whose field is exactly "itemSpecs.{name}".
JsonValue itemSpecificsJson(const Listing& effective, const std::vector<const Change*>& changes) {
  JsonValue::Array rows;
  for (const auto& [name, value] : effective.itemSpecifics) {
    const std::string path = "itemSpecs." + std::string(name);
    const bool changed = std::any_of(changes.begin(), changes.end(),
                                     [&](const Change* c) { return c->field == path; });
    rows.emplace_back(JsonValue::Object{
        {"name", JsonValue(name)}, {"value", JsonValue(value)}, {"changed", JsonValue(changed)}});
  }
  return JsonValue(std::move(rows));
}

// Raw columns are read from the stored listing, so staged changes never alter them.
JsonValue rawColumnsJson(const Listing& stored) {
  JsonValue::Array rows;
  for (const auto& [name, value] : stored.marketplace.raw) {
    rows.emplace_back(JsonValue::Object{{"name", JsonValue(name)}, {"value", JsonValue(value)}});
  }
  return JsonValue(std::move(rows));
}

JsonValue textsJson(const ImmutableList<Text>& texts) {
  JsonValue::Array items;
  items.reserve(texts.size());
  for (const Text& text : texts) items.emplace_back(text.view());
  return JsonValue(std::move(items));
}

// A model counts only when it is present and not empty.
bool hasModel(const Listing& listing) {
  return listing.model && !listing.model->empty();
}

}  // namespace

std::optional<std::string> listingLink(const Listing& listing,
                                       std::string_view marketplaceAddress) {
  const std::optional<Text>& stored = listing.marketplace.listingUrl;
  // A stored listing address is used when it is a whole http or https address.
  if (stored && views_detail::isHttpAddress(stored->view())) return stored->str();
  const std::string_view itemId = listing.itemId.view();
  // Failing that, an item id of 9 to 15 ASCII digits builds the address, for example
  // "123456789012" gives "{marketplaceAddress}/itm/123456789012". "12345" or an id containing
  // letters gives no link.
  const bool itemNumber =
      itemId.size() >= 9 && itemId.size() <= 15 &&
      std::all_of(itemId.begin(), itemId.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!itemNumber) return std::nullopt;
  return std::string(marketplaceAddress) + "/itm/" + std::string(itemId);
}

JsonValue listingDetailView(StoreSession& session, std::string_view listingId) {
  const Workspace& workspace = activeWorkspace(session.state);
  const auto found = std::find_if(workspace.listings.begin(), workspace.listings.end(),
                                  [&](const Listing& l) { return l.id == listingId; });
  // An id that matches no listing of the active workspace gives null, not an error.
  if (found == workspace.listings.end()) return JsonValue(nullptr);
  const Listing& stored = *found;

  // The pointers keep the workspace's order and point into the state's change list, so they are
  // valid only while the state is unchanged.
  std::vector<const Change*> changes;
  for (const Change& change : workspace.changes) {
    if (change.listingId == listingId) changes.push_back(&change);
  }
  // The effective listing is built once and shared by every field row, the item specifics, the
  // photos and the header texts.
  const EffectiveListing effectiveListing = applyChanges(stored, changes);
  const Listing& effective = effectiveListing.listing();
  const std::vector<ValidationIssue> issues = validationOf(session.state, listingId);

  const auto errors = std::count_if(issues.begin(), issues.end(), [](const ValidationIssue& i) {
    return i.severity == Severity::error;
  });
  // Every issue that is not an error counts as a warning, whatever its severity.
  const auto warnings = asCount(issues.size()) - errors;
  const auto pending = asCount(changes.size());

  std::array<std::int64_t, 3> tabCounts{};
  // The Tab value read from each change's field indexes tabCounts.
  for (const Change* change : changes) ++tabCounts[static_cast<std::size_t>(tabOf(change->field))];

  JsonValue::Array changeRecords;
  changeRecords.reserve(changes.size());
  for (const Change* change : changes) changeRecords.push_back(recordToJson(*change));
  JsonValue::Array issueRecords;
  for (const ValidationIssue& issue : issues) issueRecords.push_back(issueJson(issue));
  JsonValue::Array fields;
  // Field rows follow the order of kEditorFields, which is the order the tab shows them in.
  for (std::string_view path : kEditorFields) {
    fields.push_back(fieldJson(path, stored, effective, changes, issues));
  }

  std::optional<std::string> pendingBadge;
  // The pending badge depends on isDirty, while the footer and the revert tooltip use the number
  // of changes.
  if (effectiveListing.isDirty()) pendingBadge = countedWord(pending, "pending change");
  std::optional<std::string> issueBadge;
  // Errors take precedence: warnings get the badge only when there are no errors, and issueTone
  // follows the same choice.
  if (errors > 0) {
    issueBadge = countedWord(errors, "error");
  } else if (warnings > 0) {
    issueBadge = countedWord(warnings, "warning");
  }
  const std::optional<std::string> link = listingLink(stored);

  // Photos, their count and canAddPhoto all read the effective listing. The device section shows
  // when there is a device record or a non-empty model.
  return JsonValue(JsonValue::Object{
      {"listingId", JsonValue(stored.id.view())},
      {"imported", recordToJson(stored)},
      {"effective", recordToJson(effective)},
      {"changes", JsonValue(std::move(changeRecords))},
      {"issues", JsonValue(std::move(issueRecords))},
      {"title", JsonValue(effective.title.view())},
      {"itemId", JsonValue(effective.itemId.view())},
      {"sku", JsonValue(effective.sku.view())},
      {"priceText",
       JsonValue(formatMoney(textOfValue(getFieldValue(effective, "price")), effective.currency))},
      {"statusText", JsonValue(statusBadge(effective.status))},
      {"thumbnail", textOrNull(views_detail::firstWebImage(effective.images))},
      {"dirty", JsonValue(effectiveListing.isDirty())},
      {"pendingCount", JsonValue(pending)},
      {"errorCount", JsonValue(static_cast<std::int64_t>(errors))},
      {"warningCount", JsonValue(static_cast<std::int64_t>(warnings))},
      {"pendingBadge", textOrNull(pendingBadge)},
      {"issueBadge", textOrNull(issueBadge)},
      {"issueTone", errors > 0 ? JsonValue("danger")
                               : (warnings > 0 ? JsonValue("warning") : JsonValue(nullptr))},
      {"footerText", JsonValue(pending > 0 ? countedWord(pending, "pending change")
                                           : std::string("No pending changes"))},
      {"revertAllTooltip",
       JsonValue("Revert all changes (" + countedWord(pending, "change") + ")")},
      {"tabCounts", JsonValue(JsonValue::Object{{"essentials", JsonValue(tabCounts[0])},
                                                {"photos", JsonValue(tabCounts[1])},
                                                {"itemSpecifics", JsonValue(tabCounts[2])}})},
      {"fields", JsonValue(std::move(fields))},
      {"showDeviceSection", JsonValue(effective.device.has_value() || hasModel(effective))},
      {"photos", textsJson(effective.images)},
      {"photoCount", JsonValue(asCount(effective.images.size()))},
      {"canAddPhoto", JsonValue(effective.images.size() < kMaxListingPhotos)},
      {"itemSpecifics", itemSpecificsJson(effective, changes)},
      {"rawColumns", rawColumnsJson(stored)},
      {"link", textOrNull(link)}});
}

}  // namespace ozlyn
