// The bulk dialog's JSON. Texts follow the dialog's wording; every amount goes through
// formatMoney in US dollars, as the dialog shows them.
#include "store/views/bulk_json.h"

#include "money/money.h"
#include "state/count_words.h"
#include "state/json_args.h"
#include "state/listing_fields.h"
#include "store/views/detail/view_json.h"

namespace ozlyn {
namespace {

using views_detail::asCount;
using views_detail::countedWord;

std::string_view kindDescription(BulkKind kind) noexcept {
  return kind == BulkKind::price ? "Set, adjust, or round prices across the selected listings."
                                 : "Set a quantity value for the selected listings.";
}

// Price values pass through formatMoney; quantities are shown as the stored text unchanged.
std::string shownValue(BulkKind kind, std::string_view value) {
  return kind == BulkKind::price ? formatMoney(value) : std::string(value);
}

// The "After" cell: "Not set" (danger) without a new value, "unchanged" (faint) when it equals
// the old one, else the new value. A quantity row without a new value under a valid entry holds
// the entry's number already: it reads "unchanged", not "Not set".
JsonValue rowJson(const BulkPreview& preview, const BulkPreviewRow& row) {
  std::string afterText;
  std::string_view tone;
  // A quantity row without a new value, under a valid entry, counts as unchanged rather than
  // missing.
  const bool unchangedQuantity =
      preview.kind == BulkKind::quantity && !row.after && preview.quantityEntryValid;
  // The unchanged test comes first so it wins over "Not set"; for example before "5" with after
  // "5" reads "unchanged" (faint), a missing after with an invalid entry reads "Not set" (danger),
  // and after "7" shows "7" (accent). The raw "after" member below stays null whenever row.after
  // is empty, whatever afterText says.
  if (unchangedQuantity || (row.after && *row.after == row.before)) {
    afterText = "unchanged";
    tone = "faint";
  } else if (!row.after) {
    afterText = "Not set";
    tone = "danger";
  } else {
    afterText = shownValue(preview.kind, *row.after);
    tone = "accent";
  }
  // Raw before/after values sit beside their shown texts; "reason" is filled only for skipped rows
  // and is null otherwise.
  return JsonValue(
      JsonValue::Object{{"itemId", JsonValue(row.itemId)},
                        {"before", JsonValue(row.before)},
                        {"after", row.after ? JsonValue(*row.after) : JsonValue(nullptr)},
                        {"beforeText", JsonValue(shownValue(preview.kind, row.before))},
                        {"afterText", JsonValue(std::move(afterText))},
                        {"afterTone", JsonValue(tone)},
                        {"skipped", JsonValue(row.skipped)},
                        {"reason", row.skipped ? JsonValue(kInvalidResult) : JsonValue(nullptr)}});
}

// These four stats are passed raw; their money-formatted forms are built in priceSectionJson.
JsonValue priceStatsJson(const PriceStats& stats) {
  return JsonValue(JsonValue::Object{{"min", JsonValue(stats.min)},
                                     {"max", JsonValue(stats.max)},
                                     {"average", JsonValue(stats.average)},
                                     {"count", JsonValue(stats.count)}});
}

// The difference badge: U+2212 and danger below zero, "+" and success above, none at zero.
std::pair<JsonValue, JsonValue> differenceBadge(const std::string& difference) {
  const std::optional<Decimal> amount = parsePrice(difference);
  // A difference that does not parse, or parses to zero, gives null text and null tone, so no
  // badge is shown.
  if (!amount || *amount == Decimal()) return {JsonValue(nullptr), JsonValue(nullptr)};
  if (*amount < Decimal()) {
    return {JsonValue("\u2212" + formatMoney(amount->abs().toMoneyText())), JsonValue("danger")};
  }
  return {JsonValue("+" + formatMoney(difference)), JsonValue("success")};
}

JsonValue priceSectionJson(const PricePreviewStats& stats, std::size_t total) {
  auto [differenceText, differenceTone] = differenceBadge(stats.inventoryDifference);
  // affectedText uses the raw counts, for example "12 of 40", and skippedText is null when nothing
  // was skipped.
  return JsonValue(JsonValue::Object{
      {"current", priceStatsJson(stats.current)},
      {"result", priceStatsJson(stats.result)},
      {"affected", JsonValue(asCount(stats.affected))},
      {"skipped", JsonValue(asCount(stats.skipped))},
      {"affectedPercent", JsonValue(affectedPercent(stats.affected, total))},
      {"affectedText", JsonValue(std::to_string(stats.affected) + " of " + std::to_string(total))},
      {"skippedText", stats.skipped > 0 ? JsonValue(std::to_string(stats.skipped) + " skipped")
                                        : JsonValue(nullptr)},
      {"averageFrom", JsonValue(formatMoney(stats.current.average))},
      {"averageTo", JsonValue(formatMoney(stats.result.average))},
      {"rangeText",
       JsonValue(formatMoney(stats.result.min) + " to " + formatMoney(stats.result.max))},
      {"rangeNote", JsonValue("lowest " + formatMoney(stats.current.min) + " \u00B7 highest " +
                              formatMoney(stats.current.max))},
      {"inventoryBefore", JsonValue(stats.inventoryBefore)},
      {"inventoryAfter", JsonValue(stats.inventoryAfter)},
      {"inventoryDifference", JsonValue(stats.inventoryDifference)},
      {"inventoryBeforeText", JsonValue(formatMoney(stats.inventoryBefore))},
      {"inventoryAfterText", JsonValue(formatMoney(stats.inventoryAfter))},
      {"differenceText", std::move(differenceText)},
      {"differenceTone", std::move(differenceTone)}});
}

JsonValue quantitySectionJson(const BulkPreview& preview) {
  // Without a quantity shared by every selected row, the placeholder falls back to "10" and
  // commonText is null.
  const std::optional<std::string>& common = preview.commonQuantity;
  return JsonValue(JsonValue::Object{
      {"commonQuantity", views_detail::textOrNull(common)},
      {"placeholder", JsonValue(common ? *common : std::string("10"))},
      {"commonText", common ? JsonValue("All selected items currently have quantity: " + *common)
                            : JsonValue(nullptr)},
      {"entryValid", JsonValue(preview.quantityEntryValid)}});
}

std::string_view stepTone(BulkApplyStep step) noexcept {
  // commit breaks out of the switch to reach the final return, so commit, and any value not
  // listed, yields "success".
  switch (step) {
    case BulkApplyStep::invalidQuantity:
      return "error";
    case BulkApplyStep::nothingChanged:
      return "info";
    case BulkApplyStep::confirm:
      return "warning";
    case BulkApplyStep::commit:
      break;
  }
  return "success";
}

// ---- Readers -----------------------------------------------------------------------------------

const JsonValue& objectOf(const JsonValue& value, std::string_view what) {
  if (!value.isObject()) invalidArguments(std::string(what) + " must be an object");
  // The value is returned unchanged so callers can bind it as a reference to the object.
  return value;
}

BulkKind kindOf(const JsonValue& object, std::string_view what, std::string_view member) {
  // The member is required text; any name enumFromName cannot map is refused with the
  // price-or-quantity message.
  const std::optional<BulkKind> kind = enumFromName<BulkKind>(requireString(object, member, what));
  if (!kind) refuseArgument(member, "must be \"price\" or \"quantity\"", what);
  return *kind;
}

}  // namespace

JsonValue bulkPreviewJson(const BulkPreview& preview) {
  JsonValue::Array rows;
  rows.reserve(preview.rows.size());
  for (const BulkPreviewRow& row : preview.rows) rows.push_back(rowJson(preview, row));
  const auto changes = asCount(preview.changeCount);
  const auto total = asCount(preview.rowCount);
  const bool cut = preview.rowCount > preview.rows.size();
  // The change badge tone is "success" only when every row changes (40 of 40), otherwise "neutral"
  // (39 of 40); Apply is offered only when at least one change applies, and confirmation is asked
  // above kConfirmAbove rows. The price section depends on preview.price being set, the quantity
  // section on the kind alone.
  return JsonValue(JsonValue::Object{
      {"kind", JsonValue(enumName(preview.kind))},
      {"heading", JsonValue(bulkHeading(preview.kind))},
      {"description", JsonValue(kindDescription(preview.kind))},
      {"rowCount", JsonValue(total)},
      {"rowsText", JsonValue(countNoun(total, "row", "rows"))},
      {"rows", JsonValue(std::move(rows))},
      {"moreRowsText", cut ? JsonValue("\u2026showing " + std::to_string(preview.rows.size()) +
                                       " of " + std::to_string(total))
                           : JsonValue(nullptr)},
      {"changeCount", JsonValue(changes)},
      {"changeBadge", changes > 0 ? JsonValue(countedWord(changes, "change") + " will apply")
                                  : JsonValue(nullptr)},
      {"changeBadgeTone", JsonValue(changes == total ? "success" : "neutral")},
      {"applyLabel", JsonValue("Apply " + countedWord(changes, "change") + " to " +
                               countedWord(total, "listing"))},
      {"canApply", JsonValue(changes > 0)},
      {"needsConfirmation", JsonValue(preview.rowCount > kConfirmAbove)},
      {"price",
       preview.price ? priceSectionJson(*preview.price, preview.rowCount) : JsonValue(nullptr)},
      {"quantity",
       preview.kind == BulkKind::quantity ? quantitySectionJson(preview) : JsonValue(nullptr)}});
}

// closesDialog is true only for the commit step; every other step keeps the dialog open with its
// message and tone.
JsonValue bulkApplyOutcomeJson(const BulkApplyOutcome& outcome) {
  return JsonValue(
      JsonValue::Object{{"step", JsonValue(enumName(outcome.step))},
                        {"message", JsonValue(outcome.message)},
                        {"tone", JsonValue(stepTone(outcome.step))},
                        {"bulkOpId", views_detail::textOrNull(outcome.bulkOpId)},
                        {"closesDialog", JsonValue(outcome.step == BulkApplyStep::commit)}});
}

JsonValue bulkPresetsJson(std::span<const Template> presets) {
  JsonValue::Array rows;
  rows.reserve(presets.size());
  for (const Template& preset : presets) {
    // Each preset's payload is passed through as stored, without being read or checked.
    rows.emplace_back(JsonValue::Object{{"id", JsonValue(preset.id)},
                                        {"name", JsonValue(preset.name)},
                                        {"kind", JsonValue(preset.kind)},
                                        {"payload", preset.payload},
                                        {"createdAt", JsonValue(preset.createdAt)},
                                        {"updatedAt", JsonValue(preset.updatedAt)}});
  }
  return JsonValue(std::move(rows));
}

JsonValue bulkControlsJson(const BulkControls& controls) {
  return JsonValue(JsonValue::Object{{"priceMode", JsonValue(enumName(controls.priceMode))},
                                     {"amount", JsonValue(controls.amount)},
                                     {"percent", JsonValue(controls.percent)},
                                     {"quantity", JsonValue(controls.quantity)}});
}

// Every member is optional: an absent one keeps the BulkControls default, and one of the wrong
// type is refused.
BulkControls bulkControlsFromJson(const JsonValue& value) {
  constexpr std::string_view what = "Bulk controls";
  const JsonValue& object = objectOf(value, what);
  BulkControls controls;
  if (const auto mode = optionalString(object, "priceMode", what)) {
    const std::optional<PriceMode> parsed = enumFromName<PriceMode>(*mode);
    // A priceMode name that enumFromName cannot map is refused, even though the member itself may
    // be left out.
    if (!parsed) {
      refuseArgument("priceMode",
                     "must be one of set, add, subtract, increasePercent, decreasePercent, round99",
                     what);
    }
    controls.priceMode = *parsed;
  }
  if (auto amount = optionalString(object, "amount", what)) controls.amount = std::move(*amount);
  if (const JsonValue* percent = object.find("percent")) {
    // Typed text counts as its number; text that is no number counts as 0 (priceRuleOf).
    if (percent->isNumber()) {
      controls.percent = percent->asNumber();
    } else if (percent->isString()) {
      controls.percent = numberOfValue(*percent);
    } else {
      refuseArgument("percent", "must be a number or a text", what);
    }
  }
  if (const JsonValue* quantity = object.find("quantity")) {
    // Numbers are accepted and turned into text by textOfValue, so 12 and "12" give the same
    // controls.
    if (!quantity->isString() && !quantity->isNumber()) {
      refuseArgument("quantity", "must be a text or a number", what);
    }
    controls.quantity = textOfValue(*quantity);
  }
  return controls;
}

BulkRequest bulkRequestFromJson(const JsonValue& value) {
  constexpr std::string_view what = "Bulk request";
  const JsonValue& object = objectOf(value, what);
  BulkRequest request;
  // kind and listingIds are required; controls, when absent, keep the defaults of BulkRequest.
  request.kind = kindOf(object, what, "kind");
  request.listingIds = requireStringList(object, "listingIds", what);
  if (const JsonValue* controls = object.find("controls")) {
    request.controls = bulkControlsFromJson(*controls);
  }
  return request;
}

PresetDraft presetDraftFromJson(const JsonValue& value) {
  constexpr std::string_view what = "Preset";
  const JsonValue& object = objectOf(value, what);
  PresetDraft draft;
  draft.name = requireString(object, "name", what);
  if (auto kind = optionalString(object, "kind", what)) draft.kind = std::move(*kind);
  // An explicit payload object takes precedence: bulkKind and controls are then not read at all.
  if (const JsonValue* payload = object.find("payload")) {
    if (!payload->isObject()) refuseArgument("payload", "must be an object", what);
    draft.payload = *payload;
    return draft;
  }
  // Without a payload the preset must be built from bulkKind and controls; when neither form is
  // given, the error names "payload" as missing.
  if (object.find("bulkKind") == nullptr) refuseArgument("payload", "is missing", what);
  const BulkKind kind = kindOf(object, what, "bulkKind");
  const JsonValue* controls = object.find("controls");
  if (controls == nullptr) refuseArgument("controls", "is missing", what);
  // The payload is built by presetPayload from the kind and the parsed controls, so both forms end
  // up in draft.payload.
  draft.payload = presetPayload(kind, bulkControlsFromJson(*controls));
  return draft;
}

}  // namespace ozlyn
