// detectMapping: eBay's many spellings of each listing field, matched in normalised form, plus
// the photo and item-specifics columns found by prefix.
#include <algorithm>
#include <array>
#include <initializer_list>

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

bool isItemSpecificsColumn(std::string_view normalised) noexcept {
  return normalised.starts_with("itemspecifics") || normalised.starts_with("attributes") ||
         normalised.starts_with("specifics");
}

bool matchesField(std::string_view normalised, const FieldAliases& aliases) {
  return std::any_of(
      aliases.spellings.begin(), aliases.spellings.end(),
      [&](std::string_view spelling) { return normaliseHeader(spelling) == normalised; });
}

}  // namespace

MappingProposal detectMapping(std::span<const std::string> columns) {
  std::vector<std::string> normalised;
  normalised.reserve(columns.size());
  for (const std::string& column : columns) normalised.push_back(normaliseHeader(column));

  MappingProposal proposal;
  ColumnMapping& mapping = proposal.mapping;
  std::vector<bool> used(columns.size(), false);
  for (const FieldAliases& aliases : kAliases) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (isItemSpecificsColumn(normalised[c]) || !matchesField(normalised[c], aliases)) continue;
      if ((mapping.*aliases.field).empty()) {
        mapping.*aliases.field = columns[c];
        proposal.detail.matched.push_back(columns[c]);
        used[c] = true;
      }
      break;
    }
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!isPhotoColumn(normalised[c])) continue;
    if (!used[c]) proposal.detail.matched.push_back(columns[c]);
    used[c] = true;
    if (mapping.images.size() < kMaxImageColumns) mapping.images.push_back(columns[c]);
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!isItemSpecificsColumn(normalised[c])) continue;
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
