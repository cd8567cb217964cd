// Search texts are lower-cased by the same Unicode root-locale mapping as the result-report
// keys (the interface's toLowerCase), so both sides of a match fold letters alike.
#include "store/inventory/detail/search_text.h"

#include "editing/editing.h"
#include "money/white_space.h"
#include "state/lower_case.h"

namespace ozlyn::inventory_detail {
namespace {

void appendPart(std::string& text, std::string_view part) {
  if (part.empty()) return;
  if (!text.empty()) text.push_back(' ');
  text.append(part);
}

void appendOptional(std::string& text, const std::optional<Text>& part) {
  if (part) appendPart(text, part->view());
}

// The listing's own fields and its device summary, not yet lower-cased.
std::string fieldsText(const Listing& listing) {
  std::string text;
  text.reserve(256);
  appendPart(text, listing.title.view());
  appendPart(text, listing.itemId.view());
  appendPart(text, listing.sku.view());
  appendOptional(text, listing.model);
  appendOptional(text, listing.storage);
  appendOptional(text, listing.color);
  appendOptional(text, listing.carrier);
  appendOptional(text, listing.categoryName);
  appendOptional(text, listing.brand);
  appendPart(text, specSummary(listing));
  return text;
}

}  // namespace

SearchText searchTextOf(const Listing& listing) {
  SearchText search{lowerCase(fieldsText(listing)), 0};
  search.ownFieldsLength = search.text.size();
  std::string specifics;
  for (const auto& [name, value] : listing.itemSpecifics) appendPart(specifics, value);
  appendPart(search.text, lowerCase(specifics));
  return search;
}

std::string searchNeedle(std::string_view search) {
  return lowerCase(trimWhiteSpace(search));
}

}  // namespace ozlyn::inventory_detail
