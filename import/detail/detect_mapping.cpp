// detectMapping: eBay's many spellings of each listing field, matched in normalised form, plus
// the photo and item-specifics columns found by prefix. One pass over the columns, so a
// header of 100,000 item specifics costs no more than reading it.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <unordered_map>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn {
namespace {

struct FieldAliases {
  std::string ColumnMapping::*field;
  std::initializer_list<std::string_view> spellings;
};

// In the order fields are assigned; spellings exactly as eBay and sellers write them.
const std::array<FieldAliases, 20> kAliases{{
    {&ColumnMapping::itemId,
     {"itemid", "itemidnumber", "itemidnumericid", "listingid", "itemnumber", "item number"}},
    {&ColumnMapping::sku,
     {"customlabel", "sku", "custom label", "customlabelsku", "custom label (sku)", "vendorcode"}},
    {&ColumnMapping::title, {"title", "listingtitle"}},
    {&ColumnMapping::description, {"description", "itemdescription"}},
    {&ColumnMapping::price, {"startprice", "price", "start price", "currentprice", "priceamount"}},
    {&ColumnMapping::quantity, {"quantity", "qty", "itemquantity", "availablequantity"}},
    {&ColumnMapping::currency, {"currency", "currencycode"}},
    {&ColumnMapping::condition,
     {"condition", "conditiondisplayname", "condition display name", "conditionname"}},
    {&ColumnMapping::conditionId, {"conditionid", "condition id"}},
    {&ColumnMapping::categoryName,
     {"category", "categoryname", "category name", "ebaycategory1name", "category1name",
      "primarycategoryname"}},
    {&ColumnMapping::categoryId,
     {"categoryid", "category id", "ebaycategory1number", "category1number"}},
    {&ColumnMapping::status, {"listingstatus", "status", "listing status"}},
    {&ColumnMapping::shippingService,
     {"shippingservice1option", "shipping service 1", "shipping service", "service1"}},
    {&ColumnMapping::shippingCost,
     {"shippingservicecost1option", "shipping cost", "shipping cost 1"}},
    {&ColumnMapping::handlingTime, {"handlingtime", "handling time", "processing time"}},
    {&ColumnMapping::startTime,
     {"starttime", "start time", "listingstarttime", "startdate", "start date",
      "listingstartdate"}},
    {&ColumnMapping::endTime,
     {"endtime", "end time", "listingendtime", "listingenddate", "enddate", "end date"}},
    {&ColumnMapping::location, {"itemlocation", "location", "itemlocationzipcode"}},
    {&ColumnMapping::sellFormat, {"sellformat", "format", "saletype"}},
    {&ColumnMapping::duration, {"listingduration", "duration", "durationdays"}},
}};

constexpr std::size_t kMaxImageColumns = 12;

bool isPhotoColumn(std::string_view normalised) noexcept {
  return normalised.starts_with("pictureurl") || normalised.starts_with("imageurl") ||
         normalised.starts_with("itemphotourl") || normalised == "galleryurl" ||
         normalised == "picurl";
}

// Seller Hub's own templates name item specifics "C:Brand", and a required one "*C:Brand".
bool hasSellerHubSpecificsPrefix(std::string_view column) noexcept {
  column = import_detail::trimmed(column);
  if (column.starts_with('*')) column.remove_prefix(1);
  return column.size() > 2 && (column[0] == 'C' || column[0] == 'c') && column[1] == ':';
}

bool isItemSpecificsColumn(std::string_view column, std::string_view normalised) noexcept {
  return normalised.starts_with("itemspecifics") || normalised.starts_with("attributes") ||
         normalised.starts_with("specifics") || hasSellerHubSpecificsPrefix(column);
}

// Each spelling's normalised form to its field's index in kAliases, built once, so a header
// is matched by one lookup however many columns the table has.
const std::unordered_map<std::string, std::size_t>& fieldBySpelling() {
  static const std::unordered_map<std::string, std::size_t> table = [] {
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t field = 0; field < kAliases.size(); ++field) {
      for (const std::string_view spelling : kAliases[field].spellings) {
        byName.emplace(normaliseHeader(spelling), field);
      }
    }
    return byName;
  }();
  return table;
}

}  // namespace

MappingProposal detectMapping(std::span<const std::string> columns) {
  std::vector<std::string> normalised;
  normalised.reserve(columns.size());
  for (const std::string& column : columns) normalised.push_back(normaliseHeader(column));
  std::vector<bool> specifics(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) {
    specifics[c] = isItemSpecificsColumn(columns[c], normalised[c]);
  }

  // The first column of each field in table order; later ones with the same meaning stay
  // unmatched.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::array<std::size_t, kAliases.size()> firstColumn;
  firstColumn.fill(kNone);
  const auto& fields = fieldBySpelling();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (specifics[c]) continue;
    const auto field = fields.find(normalised[c]);
    if (field != fields.end() && firstColumn[field->second] == kNone) {
      firstColumn[field->second] = c;
    }
  }

  MappingProposal proposal;
  ColumnMapping& mapping = proposal.mapping;
  std::vector<bool> used(columns.size(), false);
  for (std::size_t field = 0; field < kAliases.size(); ++field) {
    const std::size_t c = firstColumn[field];
    if (c == kNone) continue;
    mapping.*kAliases[field].field = columns[c];
    proposal.detail.matched.push_back(columns[c]);
    used[c] = true;
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!isPhotoColumn(normalised[c])) continue;
    if (!used[c]) proposal.detail.matched.push_back(columns[c]);
    used[c] = true;
    if (mapping.images.size() < kMaxImageColumns) mapping.images.push_back(columns[c]);
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!specifics[c]) continue;
    used[c] = true;
    mapping.itemSpecs.push_back(columns[c]);
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!used[c]) proposal.detail.unmatched.push_back(columns[c]);
  }
  proposal.detail.itemSpecsDetected = static_cast<std::int64_t>(mapping.itemSpecs.size());

  int coreMapped = 0;
  for (const std::string* field : {&mapping.itemId, &mapping.sku, &mapping.title, &mapping.price,
                                   &mapping.quantity, &mapping.condition}) {
    coreMapped += field->empty() ? 0 : 1;
  }
  proposal.confidence =
      std::min(1.0, 0.25 + 0.13 * coreMapped +
                        0.01 * static_cast<double>(proposal.detail.itemSpecsDetected));
  proposal.autoMapped = !mapping.itemId.empty() && !mapping.title.empty();
  return proposal;
}

MappingProposal detectMapping(const ParsedTable& table) {
  return detectMapping(table.columns());
}

}  // namespace ozlyn
