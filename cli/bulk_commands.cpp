// bulk-price and bulk-qty: the bulk dialog's Apply over every listing, or those --search finds,
// confirmed up front (a script has no second press).
#include <cmath>
#include <string>

#include "cli/detail/commands.h"
#include "cli/detail/output.h"
#include "cli/detail/selection.h"
#include "money/money.h"
#include "money/white_space.h"
#include "state/enum_names.h"
#include "state/listing_fields.h"
#include "store/bulk_actions.h"

namespace ozlyn::cli {
namespace {

struct BulkRun {
  BulkApplyOutcome outcome;
  std::size_t selected = 0;
  std::size_t skipped = 0;  // price rows without a usable result
};

int applyBulk(CommandContext& context, BulkKind kind, const BulkControls& controls) {
  const std::optional<std::string> search = context.invocation.option("search");
  const BulkRun run = context.inventory.run([&](StoreSession& session) {
    const BulkRequest request{kind, selectedListingIds(session, search), controls};
    BulkRun result;
    result.selected = request.listingIds.size();
    if (kind == BulkKind::price) {
      const BulkPreview preview = previewBulkEdit(session, request, 0);
      result.skipped = preview.price ? preview.price->skipped : 0;
    }
    result.outcome = applyBulkEdit(session, request, /*confirmed=*/true);
    return result;
  });
  if (run.outcome.step == BulkApplyStep::invalidQuantity)
    throw Error(ErrorCode::invalid_value, run.outcome.message);
  if (context.json()) {
    printJson(JsonValue::Object{
        {"step", JsonValue(enumName(run.outcome.step))},
        {"message", JsonValue(run.outcome.message)},
        {"bulkOpId", run.outcome.bulkOpId ? JsonValue(*run.outcome.bulkOpId) : JsonValue(nullptr)},
        {"selected", JsonValue(static_cast<std::int64_t>(run.selected))},
        {"skipped", JsonValue(static_cast<std::int64_t>(run.skipped))}});
    return kExitSuccess;
  }
  if (run.selected == 0) {
    printLine(search ? "No listing matches \"" + terminalText(*search) + "\"; nothing staged."
                     : "The inventory is empty; nothing staged.");
    return kExitSuccess;
  }
  const std::string& message = run.outcome.message;
  printLine(message.ends_with('.') ? message : message + ".");
  if (run.skipped > 0) {
    printLine(countText(run.skipped, "listing") + " skipped: the new price would not be valid.");
  }
  return kExitSuccess;
}

// The bulk dialog reads an empty entry as 0; on a command line an empty operand is more likely
// an unset shell variable, and 0 on every listing would be the wrong answer to it.
void refuseBlank(const std::string& operand, std::string_view name, std::string_view command) {
  if (trimWhiteSpace(operand).empty()) {
    throw UsageError(std::string(name) + " is empty: give it a value", std::string(command));
  }
}

double percentOperand(const std::string& text) {
  refuseBlank(text, "PERCENT", "bulk-price");
  const double percent = numberOfValue(JsonValue(text));
  if (!std::isfinite(percent)) {
    throw UsageError("PERCENT must be a number, not \"" + text + "\"", "bulk-price");
  }
  return percent;
}

}  // namespace

int runBulkPrice(CommandContext& context) {
  const auto& operands = context.invocation.operands;
  const std::optional<PriceMode> mode = enumFromName<PriceMode>(operands.at(0));
  if (!mode) {
    throw UsageError("unknown MODE \"" + operands.at(0) +
                         "\": use set, add, subtract, increasePercent, decreasePercent or round99",
                     "bulk-price");
  }
  BulkControls controls;
  controls.priceMode = *mode;
  const bool percentMode =
      *mode == PriceMode::increasePercent || *mode == PriceMode::decreasePercent;
  if (*mode == PriceMode::round99) {
    if (operands.size() > 1) throw UsageError("round99 takes no amount", "bulk-price");
  } else if (operands.size() < 2) {
    throw UsageError(
        std::string(enumName(*mode)) + (percentMode ? " needs a PERCENT" : " needs an AMOUNT"),
        "bulk-price");
  } else if (percentMode) {
    controls.percent = percentOperand(operands[1]);
  } else {
    refuseBlank(operands[1], "AMOUNT", "bulk-price");
    if (!parsePrice(operands[1])) {
      throw UsageError("AMOUNT must be an amount (e.g. 12.50), not \"" + operands[1] + "\"",
                       "bulk-price");
    }
    controls.amount = operands[1];
  }
  return applyBulk(context, BulkKind::price, controls);
}

int runBulkQuantity(CommandContext& context) {
  BulkControls controls;
  controls.quantity = context.invocation.operands.at(0);
  refuseBlank(controls.quantity, "N", "bulk-qty");
  if (!typedWholeNumber(controls.quantity)) {
    throw UsageError(std::string(kInvalidQuantityMessage), "bulk-qty");
  }
  return applyBulk(context, BulkKind::quantity, controls);
}

}  // namespace ozlyn::cli
