// Bulk edits of price or quantity across selected listings: the dialog's controls, the preview
// rows and statistics, the rules that decide what is applied, staging one operation into a
// workspace, and the presets that save the controls. Pure functions; the store actions that call
// them are in store/bulk_actions.h, the dialog itself is drawn by the interface.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/typed_value.h"
#include "money/money.h"
#include "state/enum_names.h"
#include "state/listing_fields.h"
#include "state/records.h"

namespace ozlyn {

// ---- Kinds and controls ----------------------------------------------------------------------

enum class BulkKind { price, quantity };

template <>
struct EnumNames<BulkKind> {
  static constexpr std::array table{std::pair{BulkKind::price, std::string_view("price")},
                                    std::pair{BulkKind::quantity, std::string_view("quantity")}};
};

// "Bulk edit prices" or "Bulk edit quantity": the dialog heading, also the operation's label.
[[nodiscard]] std::string_view bulkHeading(BulkKind kind) noexcept;
// The field path a kind stages: "price" or "quantity".
[[nodiscard]] std::string_view bulkFieldPath(BulkKind kind) noexcept;

// What the user set in the dialog. Defaults are those of a freshly opened dialog.
struct BulkControls {
  PriceMode priceMode = PriceMode::set;
  std::string amount;          // for set, add and subtract; read by parsePrice
  double percent = 10;         // for the two percent modes; not a number counts as 0
  std::string quantity = "1";  // the quantity entry as typed; read by typedWholeNumber
};

// The price rule the price controls stand for.
[[nodiscard]] PriceRule priceRuleOf(const BulkControls& controls);

// ---- Selection and preview -------------------------------------------------------------------

// One selected listing as the dialog sees it: its effective values.
struct BulkRow {
  std::string listingId;
  std::string itemId;
  FieldValue price;
  FieldValue quantity;
};

// The selected listings that exist in `listings`, in the order of `listings`, each with its
// staged `changes` applied. Ids that match no listing are left out.
[[nodiscard]] std::vector<BulkRow> bulkRowsOf(const ImmutableList<Listing>& listings,
                                              const ImmutableList<Change>& changes,
                                              std::span<const std::string> selectedIds);

// The reason shown beside a skipped price row.
inline constexpr std::string_view kInvalidResult = "Invalid result";

// One row of the preview: what the listing holds now and what it would hold.
struct BulkPreviewRow {
  std::string itemId;
  std::string before;                // price: with two decimals, "Not set" when unreadable
  std::optional<std::string> after;  // absent: skipped, or (quantity) no new value
  bool skipped = false;              // price only: no usable result ("Invalid result")

  bool operator==(const BulkPreviewRow&) const = default;
};

// The statistics of the price section. Amounts are money texts.
struct PricePreviewStats {
  PriceStats current;  // of the selected listings' effective prices
  PriceStats result;   // of the new prices of the rows not skipped
  std::size_t affected = 0;
  std::size_t skipped = 0;
  // Sum of price × quantity over the rows; after counts the new price where there is one and
  // the current price where the row is skipped (nothing is staged for it).
  std::string inventoryBefore = "0.00";
  std::string inventoryAfter = "0.00";
  std::string inventoryDifference = "0.00";

  bool operator==(const PricePreviewStats&) const = default;
};

struct BulkPreview {
  BulkKind kind = BulkKind::price;
  std::vector<BulkPreviewRow> rows;  // one per selected listing
  std::size_t rowCount = 0;          // rows before any cut for display
  // Rows with a new value whose text differs from the before text: {n} of the Apply button.
  std::size_t changeCount = 0;
  std::optional<PricePreviewStats> price;  // price kind only
  // Quantity kind: the quantity every selected listing shares, when they share one.
  std::optional<std::string> commonQuantity;
  bool quantityEntryValid = true;

  bool operator==(const BulkPreview&) const = default;
};

// The price preview: adjustPrice of each row's price; no result, or a result of zero or below
// outside "round99", skips the row.
[[nodiscard]] BulkPreview previewBulkPrice(std::span<const BulkRow> rows, const PriceRule& rule);
// The quantity preview: the entry's whole number for every row, absent where it equals the
// current quantity or the entry is invalid.
[[nodiscard]] BulkPreview previewBulkQuantity(std::span<const BulkRow> rows,
                                              std::string_view entry);
[[nodiscard]] BulkPreview previewBulk(BulkKind kind, std::span<const BulkRow> rows,
                                      const BulkControls& controls);

// The width of the "Affected" bar in percent: the share rounded, at least 2; 0 without rows.
[[nodiscard]] int affectedPercent(std::size_t affected, std::size_t total) noexcept;

// ---- Applying --------------------------------------------------------------------------------

// One value to stage: the value shown as current and the new one.
struct BulkItem {
  std::string listingId;
  std::string field;  // a field path
  FieldValue before;
  FieldValue after;

  bool operator==(const BulkItem&) const = default;
};

// What the operation record and its history entry say.
struct BulkOperationDescription {
  std::string kind;
  std::string label;
  std::string description;

  bool operator==(const BulkOperationDescription&) const = default;
};

// More selected listings than this ask for a second press of Apply.
inline constexpr std::size_t kConfirmAbove = 50;

inline constexpr std::string_view kInvalidQuantityMessage =
    "Enter a valid quantity (a whole number of 0 or more).";
inline constexpr std::string_view kNothingChangedMessage =
    "Nothing changed. The new values match the current values.";
inline constexpr std::string_view kNothingAppliedMessage = "Nothing applied";

// What a press of Apply does.
enum class BulkApplyStep {
  invalidQuantity,  // error toast, the dialog stays open
  nothingChanged,   // info toast, the dialog stays open
  confirm,          // warning toast; the next press applies
  commit,           // stage `items` with `operation`
};

template <>
struct EnumNames<BulkApplyStep> {
  static constexpr std::array table{
      std::pair{BulkApplyStep::invalidQuantity, std::string_view("invalidQuantity")},
      std::pair{BulkApplyStep::nothingChanged, std::string_view("nothingChanged")},
      std::pair{BulkApplyStep::confirm, std::string_view("confirm")},
      std::pair{BulkApplyStep::commit, std::string_view("commit")}};
};

struct BulkApplyPlan {
  BulkApplyStep step = BulkApplyStep::nothingChanged;
  std::string message;  // the toast for the first three steps
  std::vector<BulkItem> items;
  BulkOperationDescription operation;
};

// The items a press of Apply would stage: price rows with a usable result that differs from
// the current price as text; quantity rows whose current quantity is not the entry's number.
// An invalid quantity entry gives no items.
[[nodiscard]] std::vector<BulkItem> bulkItemsOf(BulkKind kind, std::span<const BulkRow> rows,
                                                const BulkControls& controls);

// A press of Apply over `rows` (the selection). `confirmed` is true when the dialog already
// warned about a selection of more than 50 listings since it opened.
[[nodiscard]] BulkApplyPlan planBulkApply(BulkKind kind, std::span<const BulkRow> rows,
                                          const BulkControls& controls, bool confirmed);

// "Applied bulk edit prices across 12 listings".
[[nodiscard]] std::string appliedMessage(std::string_view label, std::size_t listingCount);

// A workspace with one bulk operation staged, and the operation's id.
struct StagedBulkOperation {
  Workspace workspace;
  std::string bulkOpId;
};

// Stages the items of one operation: a change per item whose before and after differ as JSON
// text and whose listing exists (the verdict is kept whatever it is), the operation record
// first in bulkOps (newest 100 kept) and a "bulk" history entry. Nothing when no change was
// made.
[[nodiscard]] std::optional<StagedBulkOperation> stageBulkOperation(
    const Workspace& workspace, std::span<const BulkItem> items,
    const BulkOperationDescription& operation);

// ---- Presets ---------------------------------------------------------------------------------

// What a preset is made from: the record of addTemplate before it gets its id and stamps.
struct PresetDraft {
  std::string name;
  std::string kind = "bulk";
  JsonValue payload = JsonValue::Object{};
};

// A new preset ("tpl_…", created and updated now) with the name trimmed. Throws Error
// (invalid_value) when the trimmed name is empty.
[[nodiscard]] Template makePreset(PresetDraft draft);

// The payload saving the controls of a kind: {operation: {version: 1, kind, state}}, the state
// holding priceMode, amount and percent, or qty.
[[nodiscard]] JsonValue presetPayload(BulkKind kind, const BulkControls& controls);

// The saved operation of a payload when it is usable (version 1, a text kind, a record state);
// nothing otherwise.
[[nodiscard]] const JsonValue* usableOperation(const JsonValue& payload) noexcept;

// The presets the chooser offers for a kind, in list order: kind "bulk", a usable operation of
// that kind.
[[nodiscard]] std::vector<Template> presetsFor(const ImmutableList<Template>& templates,
                                               BulkKind kind);

// `controls` with every stored state value of the preset's operation that has the expected
// type (priceMode, amount and qty texts, the percent number) copied in. A priceMode that names
// no mode is ignored like a value of the wrong type.
[[nodiscard]] BulkControls controlsFromPreset(const JsonValue& payload, BulkControls controls);

}  // namespace ozlyn
