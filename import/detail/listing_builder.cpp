// buildListings: one listing per row, with the row-level diagnostics (missing item IDs,
// continuation, variation and duplicate rows, unreadable prices or quantities).
#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>

#include "import/detail/device_facts.h"
#include "import/detail/listing_dates.h"
#include "import/detail/recent_texts.h"
#include "import/detail/text.h"
#include "import/import.h"
#include "money/money.h"
#include "state/ids.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

using import_detail::trimmed;

constexpr std::size_t kMaxWarnings = 20;
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
constexpr std::size_t kMaxSharedDevices = 4096;
// The one marketplace whose item pages listings link to.
constexpr std::string_view kItemPageOrigin = "https://www.ebay.com";

// A whole number read from the start of a text: optional white space, an optional sign, then
// at least one digit ("3.7" gives 3, "7 pcs" gives 7, "-2" gives -2). Nothing without digits or
// when the digits name a number too large to hold exactly.
std::optional<std::int64_t> leadingInteger(std::string_view text) {
  text.remove_prefix(import_detail::leadingSpaceLength(text));
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t value = 0;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    value = value * 10 + (text[digits] - '0');
    // From here a double no longer holds every whole number exactly: a larger count would be
    // stored as a different number (or as infinity), so it is read as no number at all.
    if (value >= kLargestExactInteger) return std::nullopt;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return negative ? -value : value;
}

// A leading whole number that is set and not 0; nothing otherwise.
std::optional<std::int64_t> nonZeroCount(std::string_view text) {
  const auto value = leadingInteger(text);
  if (!value || *value == 0) return std::nullopt;
  return value;
}

bool isDigits(std::string_view text, std::size_t min, std::size_t max) {
  if (text.size() < min || text.size() > max) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "•••• •••• •••• 1234" for a value under an IMEI name that holds 10 to 17 digits.
std::string maskedSpecific(std::string_view normalisedName, std::string_view value) {
  if (normalisedName.find("imei") != std::string_view::npos && isDigits(value, 10, 17)) {
    return "\u2022\u2022\u2022\u2022 \u2022\u2022\u2022\u2022 \u2022\u2022\u2022\u2022 " +
           std::string(value.substr(value.size() - 4));
  }
  return std::string(value);
}

bool startsWithWebScheme(std::string_view piece) {
  const std::string lower = import_detail::asciiLower(piece.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

// Adds each web address in a "|"-separated cell that `photos` lacks, up to 24 in all.
void addPhotos(std::string_view cell, std::vector<Text>& photos) {
  while (photos.size() < kMaxListingPhotos) {
    const std::size_t bar = cell.find('|');
    const std::string_view piece = trimmed(cell.substr(0, bar));
    if (startsWithWebScheme(piece) &&
        std::find(photos.begin(), photos.end(), piece) == photos.end()) {
      photos.emplace_back(piece);
    }
    if (bar == std::string_view::npos) break;
    cell.remove_prefix(bar + 1);
  }
}

std::string statusFromText(std::string_view text) {
  const std::string status = normaliseHeader(text);
  const auto has = [&](std::string_view part) { return status.find(part) != std::string::npos; };
  if (has("inactive") || has("unsold") || has("notsold")) return "unsold";
  if (has("active")) return "active";
  if (has("sold")) return "sold";
  if (has("ended")) return "ended";
  if (has("schedul")) return "scheduled";
  if (has("draft")) return "draft";
  return "imported";
}

std::string statusFromDates(std::string_view startCell, std::string_view endCell,
                            std::int64_t nowMs) {
  const auto end = import_detail::readListingDate(endCell);
  const auto start = import_detail::readListingDate(startCell);
  if (end && *end < nowMs) return "ended";
  if (start && *start > nowMs) return "scheduled";
  return (start || end) ? "active" : "imported";
}

// Seller Hub names the variation of a multi-variation listing in a column of its own; File
// Exchange calls it the relationship details.
bool isVariationColumn(std::string_view column) {
  const std::string name = normaliseHeader(column);
  return name.starts_with("variation") || name == "relationshipdetails";
}

std::string_view specificsNameOf(std::string_view column) {
  const std::size_t colon = column.find(':');
  return trimmed(colon == std::string_view::npos ? column : column.substr(colon + 1));
}

struct SpecificsColumn {
  std::size_t index;
  std::size_t slot;  // entry of the item specifics map: a repeated name shares one
};

// The mapping resolved to column indexes once, so each row reads cells by position.
struct ResolvedMapping {
  std::size_t itemId, sku, title, description, price, quantity, currency, condition, conditionId,
      categoryName, categoryId, status, shippingService, shippingCost, handlingTime, startTime,
      endTime, location, sellFormat, duration;
  std::size_t variation = kNoColumn;  // not a listing field: it only names dropped rows
  std::vector<std::size_t> images;
  std::vector<SpecificsColumn> specifics;
  std::size_t specificsSlots = 0;
  // By slot: the specifics name (after the first ":", never empty) and its normalised form
  // (IMEI masking and device lookups).
  std::vector<std::string> slotNames;
  std::vector<std::string> slotNormalisedNames;
  std::vector<std::size_t> rawColumns;  // neither a single-field column nor item specifics
  bool needsAttention = false;          // a specifics name mentions a warning or requirement
};

ResolvedMapping resolve(const ParsedTable& table, const ColumnMapping& mapping) {
  const auto index = [&](const std::string& name) {
    if (name.empty()) return kNoColumn;
    return table.columnIndex(name).value_or(kNoColumn);
  };
  ResolvedMapping r{index(mapping.itemId),
                    index(mapping.sku),
                    index(mapping.title),
                    index(mapping.description),
                    index(mapping.price),
                    index(mapping.quantity),
                    index(mapping.currency),
                    index(mapping.condition),
                    index(mapping.conditionId),
                    index(mapping.categoryName),
                    index(mapping.categoryId),
                    index(mapping.status),
                    index(mapping.shippingService),
                    index(mapping.shippingCost),
                    index(mapping.handlingTime),
                    index(mapping.startTime),
                    index(mapping.endTime),
                    index(mapping.location),
                    index(mapping.sellFormat),
                    index(mapping.duration),
                    kNoColumn,
                    {},
                    {},
                    0,
                    {},
                    {},
                    {},
                    false};
  for (const std::string& name : mapping.images) {
    if (const std::size_t i = index(name); i != kNoColumn) r.images.push_back(i);
  }
  std::unordered_set<std::string_view> excluded;
  for (const std::string* single :
       {&mapping.itemId,          &mapping.sku,          &mapping.title,
        &mapping.description,     &mapping.price,        &mapping.quantity,
        &mapping.currency,        &mapping.condition,    &mapping.conditionId,
        &mapping.categoryName,    &mapping.categoryId,   &mapping.status,
        &mapping.shippingService, &mapping.shippingCost, &mapping.handlingTime,
        &mapping.startTime,       &mapping.endTime,      &mapping.location,
        &mapping.sellFormat,      &mapping.duration}) {
    if (!single->empty()) excluded.insert(*single);
  }
  std::unordered_map<std::string_view, std::size_t> slotByName;
  for (const std::string& name : mapping.itemSpecs) {
    excluded.insert(name);
    const std::size_t i = index(name);
    const std::string_view specificsName = specificsNameOf(name);
    if (i == kNoColumn || specificsName.empty()) continue;
    const std::size_t slot = slotByName.emplace(specificsName, r.specificsSlots).first->second;
    if (slot == r.specificsSlots) {
      ++r.specificsSlots;
      r.slotNames.emplace_back(specificsName);
      r.slotNormalisedNames.push_back(normaliseHeader(specificsName));
    }
    const std::string& normalised = r.slotNormalisedNames[slot];
    r.needsAttention = r.needsAttention || normalised.find("warning") != std::string::npos ||
                       normalised.find("required") != std::string::npos;
    r.specifics.push_back({i, slot});
  }
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    if (!excluded.contains(table.columns()[c])) r.rawColumns.push_back(c);
    if (r.variation == kNoColumn && isVariationColumn(table.columns()[c])) r.variation = c;
  }
  return r;
}

class ListingBuilder {
 public:
  ListingBuilder(const ParsedTable& table, const ColumnMapping& mapping, std::string_view source,
                 std::string_view importJobId)
      : table_(table),
        columns_(resolve(table, mapping)),
        source_(source),
        importJobId_(importJobId),
        now_(nowIso()),
        nowMs_(std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count()),
        cells_(table.sharedCells()),
        allKeys_(std::make_shared<const StringMapKeys>(table.columns())),
        rawKeys_(keysOf(table, columns_.rawColumns)),
        specificsKeys_(std::make_shared<const StringMapKeys>(columns_.slotNames)),
        deviceFacts_(columns_.slotNormalisedNames) {
    specificsCells_->reserve(table.rowCount(), table.rowCount() * columns_.specificsSlots, 0);
  }

  BuildResult build() {
    result_.diagnostics.totalRows = static_cast<std::int64_t>(table_.rowCount());
    result_.listings.reserve(table_.rowCount());
    byItemId_.reserve(table_.rowCount());
    for (std::size_t row = 0; row < table_.rowCount(); ++row) buildRow(row);
    return std::move(result_);
  }

 private:
  [[nodiscard]] std::string_view cell(std::size_t row, std::size_t column) const {
    return column == kNoColumn ? std::string_view{} : table_.cell(row, column);
  }
  [[nodiscard]] std::string trimmedCell(std::size_t row, std::size_t column) const {
    return std::string(trimmed(cell(row, column)));
  }
  // The trimmed cell, shared with the same text of a recent row of this column.
  [[nodiscard]] Text repeatedCell(std::size_t row, std::size_t column) {
    return recent(column).text(trimmed(cell(row, column)));
  }
  [[nodiscard]] std::optional<Text> optionalCell(std::size_t row, std::size_t column) {
    const std::string_view text = trimmed(cell(row, column));
    if (text.empty()) return std::nullopt;
    return recent(column).text(text);
  }
  [[nodiscard]] import_detail::RecentTexts& recent(std::size_t column) {
    return recentByColumn_[column];
  }

  void warn(std::string text) {
    if (result_.diagnostics.warnings.size() < kMaxWarnings) {
      result_.diagnostics.warnings.push_back(std::move(text));
    }
  }

  void buildRow(std::size_t row) {
    ImportDiagnostics& diagnostics = result_.diagnostics;
    const std::string itemId = trimmedCell(row, columns_.itemId);
    if (itemId.empty()) {
      ++diagnostics.skippedRows;
      ++diagnostics.malformedRows;
      return;
    }
    if (const auto earlier = byItemId_.find(itemId); earlier != byItemId_.end()) {
      if (trimmed(cell(row, columns_.title)).empty()) {
        mergeContinuation(row, result_.listings[earlier->second]);
        ++diagnostics.skippedRows;
      } else {
        ++diagnostics.duplicateRows;
        warn(droppedRowWarning(row, itemId));
      }
      return;
    }
    const auto price = parsePrice(cell(row, columns_.price));
    const std::string_view quantityText = cell(row, columns_.quantity);
    const auto quantity =
        quantityText.empty() ? std::optional<std::int64_t>(0) : leadingInteger(quantityText);
    if (!price || !quantity) {
      ++diagnostics.malformedRows;
      warn("Row for \"" + itemId + "\" has invalid price/quantity and was skipped");
      return;
    }
    result_.listings.push_back(makeListing(row, itemId, *price, *quantity));
    byItemId_.emplace(std::string_view(result_.listings.back().itemId),
                      result_.listings.size() - 1);
  }

  // Variations are not imported yet: a variation row names itself so the seller can find it in
  // the file. It is named by its row as a spreadsheet numbers it (the header is row 1): a line
  // number would drift past every description that spans lines. Any other repeat keeps the
  // short warning.
  [[nodiscard]] std::string droppedRowWarning(std::size_t row, const std::string& itemId) const {
    const std::string_view variation = trimmed(cell(row, columns_.variation));
    if (variation.empty()) return "Duplicate item ID \"" + itemId + "\" skipped";
    const std::string_view sku = trimmed(cell(row, columns_.sku));
    std::string text =
        "Row " + std::to_string(row + 2) + ": variation \"" + std::string(variation) + "\"";
    if (!sku.empty()) text += " (SKU \"" + std::string(sku) + "\")";
    return text + " of item \"" + itemId + "\" skipped: variations are not imported yet";
  }

  // A row repeating an earlier item ID with no title adds what the earlier one lacks. The
  // earlier listing's specifics are a row of the shared cells (one entry per slot), so the
  // merged values become one new row: one pass, however many specifics there are.
  void mergeContinuation(std::size_t row, Listing& earlier) {
    if (columns_.specificsSlots > 0) {
      std::vector<std::string> values;
      values.reserve(columns_.specificsSlots);
      for (const auto& [name, value] : earlier.itemSpecifics) values.emplace_back(value);
      bool changed = false;
      for (const SpecificsColumn& column : columns_.specifics) {
        const std::string_view value = trimmed(cell(row, column.index));
        if (value.empty() || !values[column.slot].empty()) continue;
        values[column.slot] = maskedSpecific(columns_.slotNormalisedNames[column.slot], value);
        changed = true;
      }
      if (changed) earlier.itemSpecifics = sharedSpecifics(values);
    }
    std::vector<Text> photos = earlier.images.toVector();
    for (const std::size_t column : columns_.images) addPhotos(cell(row, column), photos);
    if (photos.size() != earlier.images.size())
      earlier.images = ImmutableList<Text>(std::move(photos));
  }

  Listing makeListing(std::size_t row, const std::string& itemId, const Decimal& price,
                      std::int64_t quantity) {
    Listing listing;
    listing.id = makeId("ls");
    listing.itemId = itemId;
    listing.sku = trimmedCell(row, columns_.sku);
    listing.title = trimmedCell(row, columns_.title);
    if (listing.title.empty()) listing.title = "Untitled listing";
    listing.description = trimmedCell(row, columns_.description);
    listing.price = price.toMoneyText();
    listing.quantity = static_cast<double>(quantity);
    listing.currency = import_detail::asciiUpper(trimmed(cell(row, columns_.currency)));
    if (listing.currency.empty()) listing.currency = "USD";
    listing.condition = repeatedCell(row, columns_.condition);
    if (columns_.conditionId != kNoColumn) {
      listing.conditionId = nonZeroCount(cell(row, columns_.conditionId));
    }
    listing.categoryName = optionalCell(row, columns_.categoryName);
    listing.categoryId = optionalCell(row, columns_.categoryId);

    // A later column with the same specifics name overwrites the earlier value in its place.
    std::vector<std::string> specificValues(columns_.specificsSlots);
    for (const SpecificsColumn& column : columns_.specifics) {
      specificValues[column.slot] = maskedSpecific(columns_.slotNormalisedNames[column.slot],
                                                   trimmed(cell(row, column.index)));
    }
    const DeviceRecord device = deviceFacts_.read(specificValues);
    listing.itemSpecifics = sharedSpecifics(specificValues);
    std::vector<Text> photos;
    for (const std::size_t column : columns_.images) addPhotos(cell(row, column), photos);
    listing.images = ImmutableList<Text>(std::move(photos));

    const auto unlessEmpty = [](import_detail::RecentTexts& recent, const std::string& text) {
      return text.empty() ? std::nullopt : std::optional<Text>(recent.text(text));
    };
    listing.brand = unlessEmpty(deviceTexts_.brand, device.manufacturer);
    listing.model = unlessEmpty(deviceTexts_.model, device.model);
    listing.color = unlessEmpty(deviceTexts_.color, device.color);
    listing.storage = unlessEmpty(deviceTexts_.storage, device.storage);
    listing.carrier = unlessEmpty(deviceTexts_.carrier, device.carrier);
    if (!device.manufacturer.empty() || !device.model.empty()) listing.device = deviceValue(device);

    const std::string_view costCell = cell(row, columns_.shippingCost);
    const std::string_view cost = trimmed(costCell);
    listing.shipping.service = repeatedCell(row, columns_.shippingService);
    if (listing.shipping.service.empty()) listing.shipping.service = "Other";
    listing.shipping.cost = cost.empty() ? "0.00" : std::string(cost);
    if (columns_.handlingTime != kNoColumn) {
      if (const auto days = nonZeroCount(cell(row, columns_.handlingTime))) {
        listing.shipping.handlingTime = static_cast<double>(*days);
      }
    }
    listing.shipping.freeShipping = cost == "0.00" || costCell == "Free";

    const std::string_view statusCell = cell(row, columns_.status);
    listing.status =
        normaliseHeader(statusCell).empty()
            ? statusFromDates(cell(row, columns_.startTime), cell(row, columns_.endTime), nowMs_)
            : statusFromText(statusCell);
    listing.localStatus =
        enumName(columns_.needsAttention ? LocalStatus::attention : LocalStatus::ok);

    MarketplaceRecord& marketplace = listing.marketplace;
    marketplace.id = source_;
    if (isDigits(itemId, 9, 15))
      marketplace.listingUrl = std::string(kItemPageOrigin) + "/itm/" + itemId;
    marketplace.location = optionalCell(row, columns_.location);
    marketplace.sellFormat = optionalCell(row, columns_.sellFormat);
    marketplace.duration = optionalCell(row, columns_.duration);
    marketplace.startTime = optionalCell(row, columns_.startTime);
    marketplace.endTime = optionalCell(row, columns_.endTime);
    // The raw maps view the table's own cells: building them copies no text.
    marketplace.raw = StringMap(rawKeys_, cells_, row);
    listing.productMetadata.conditionId = listing.conditionId;
    listing.rawSourceData = StringMap(allKeys_, cells_, row);
    listing.originalHeaders = table_.columnList();
    listing.importSource = source_;
    listing.importJobId = importJobId_;
    listing.createdAt = now_;
    listing.updatedAt = now_;
    listing.validationState = enumName(ValidationState::pending);
    return listing;
  }

  // The item specifics as one row of cells that the whole import shares, under one key table.
  // The cells grow while earlier maps view them, but only here, before any map is handed out.
  StringMap sharedSpecifics(const std::vector<std::string>& values) {
    if (values.empty()) return {};
    for (const std::string& value : values) specificsCells_->appendCell(value);
    specificsCells_->finishRow();
    return StringMap(specificsKeys_, specificsCells_, specificsCells_->rowCount() - 1);
  }

  // Listings with the same device facts share one value: an inventory holds few distinct
  // devices. The table is capped so an inventory of all-different devices costs no more.
  JsonValue deviceValue(const DeviceRecord& device) {
    std::string key = recordToJsonText(device);
    if (const auto found = devices_.find(key); found != devices_.end()) return found->second;
    JsonValue value = toJson(device);
    if (devices_.size() < kMaxSharedDevices) devices_.emplace(std::move(key), value);
    return value;
  }

  static std::shared_ptr<const StringMapKeys> keysOf(const ParsedTable& table,
                                                     const std::vector<std::size_t>& columns) {
    std::vector<std::string> names;
    names.reserve(columns.size());
    for (const std::size_t c : columns) names.push_back(table.columns()[c]);
    return std::make_shared<const StringMapKeys>(std::move(names), columns);
  }

  const ParsedTable& table_;
  const ResolvedMapping columns_;
  // Texts every listing carries: each listing shares the one copy.
  const Text source_;
  const Text importJobId_;
  const Text now_;
  const std::int64_t nowMs_;
  const std::shared_ptr<const TextCells> cells_;
  const std::shared_ptr<const StringMapKeys> allKeys_;        // every column: rawSourceData
  const std::shared_ptr<const StringMapKeys> rawKeys_;        // the columns no field took
  const std::shared_ptr<const StringMapKeys> specificsKeys_;  // by slot
  const std::shared_ptr<TextCells> specificsCells_ = std::make_shared<TextCells>();
  const import_detail::DeviceFactReader deviceFacts_;
  // Only the few mapped columns read through here: a map, so a header of a million columns
  // does not cost a million of them.
  std::unordered_map<std::size_t, import_detail::RecentTexts> recentByColumn_;
  struct DeviceTexts {
    import_detail::RecentTexts brand, model, color, storage, carrier;
  } deviceTexts_;
  std::unordered_map<std::string, JsonValue> devices_;  // by the record's JSON text
  // Keys view the listings' own item IDs: the list is reserved for every row, so it never moves
  // while this index lives, and no ID is copied.
  std::unordered_map<std::string_view, std::size_t> byItemId_;
  BuildResult result_;
};

}  // namespace

BuildResult buildListings(const ParsedTable& table, const ColumnMapping& mapping,
                          std::string_view source, std::string_view importJobId) {
  return ListingBuilder(table, mapping, source, importJobId).build();
}

}  // namespace ozlyn
