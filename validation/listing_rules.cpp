// The listing rules and the combined issues of a listing (see validation.h).
#include <set>
#include <utility>

#include "money/money.h"
#include "validation/detail/issues.h"
#include "validation/validation.h"

namespace ozlyn {

std::vector<ValidationIssue> validateListing(std::string_view /*listingId*/,
                                             const Listing& listing) {
  std::vector<ValidationIssue> issues;
  detail::checkTitle(listing.title, issues);
  detail::checkPrice(parsePrice(listing.price), issues);
  detail::checkQuantity(listing.quantity, issues);
  // An import always names a service ("Other" when unknown); only an edit can empty it.
  if (listing.shipping.service.empty()) {
    issues.push_back(detail::makeIssue("shippingService", "shipping-service",
                                       "No shipping service set", Severity::warning));
  }
  return issues;
}

std::vector<ValidationIssue> combinedIssues(std::string_view listingId,
                                            std::vector<ValidationIssue> listingIssues,
                                            std::span<const Change* const> changes) {
  std::vector<ValidationIssue> all = std::move(listingIssues);
  for (const Change* change : changes) {
    if (change->listingId != listingId) continue;
    all.insert(all.end(), change->validation.issues.begin(), change->validation.issues.end());
  }
  std::set<std::pair<std::string_view, std::string_view>> seen;
  std::vector<ValidationIssue> combined;
  for (const ValidationIssue& issue : all) {
    if (seen.emplace(issue.field, issue.code).second) combined.push_back(issue);
  }
  return combined;
}

std::vector<ValidationIssue> combinedIssues(std::string_view listingId,
                                            std::vector<ValidationIssue> listingIssues,
                                            std::span<const Change> changes) {
  std::vector<const Change*> pointers;
  pointers.reserve(changes.size());
  for (const Change& change : changes) pointers.push_back(&change);
  return combinedIssues(listingId, std::move(listingIssues), pointers);
}

}  // namespace ozlyn
