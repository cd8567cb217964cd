// How long each screen's view model takes over a generated inventory with a staged price change
// on every listing and a title change on every other one, and how large its JSON text is.
//   views_bench [listings...]       (default: 10000 100000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/state/generated_document.h"
#include "state/ids.h"
#include "state/json_codec.h"
#include "store/store_actions.h"
#include "store/views/change_groups_view.h"
#include "store/views/data_summary_view.h"
#include "store/views/export_review_view.h"
#include "store/views/history_view.h"
#include "store/views/imports_view.h"
#include "store/views/listing_detail_view.h"

using namespace ozlyn;
using Clock = std::chrono::steady_clock;

namespace {

class LoadedRepository final : public StateRepository {
 public:
  explicit LoadedRepository(StateDocument document) : document_(std::move(document)) {}
  std::string_view id() const noexcept override { return "memory"; }
  std::optional<StateDocument> load() override { return document_; }
  void save(const StateDocument&) override {}

 private:
  StateDocument document_;
};

StateDocument stagedDocument(std::size_t listings) {
  StateDocument document = bench::generatedDocument(listings);
  std::vector<Change> changes;
  changes.reserve(listings + listings / 2);
  std::size_t index = 0;
  for (const Listing& listing : document.workspace.listings) {
    Change price;
    price.id = makeId("chg");
    price.listingId = listing.id.str();
    price.field = "price";
    price.before = JsonValue(listing.price.view());
    price.after = JsonValue("12.34");
    price.createdAt = nowIso();
    changes.push_back(price);
    if (index++ % 2 == 0) {
      Change title = price;
      title.id = makeId("chg");
      title.field = "title";
      title.before = JsonValue(listing.title.view());
      title.after = JsonValue(listing.title.str() + " (edited)");
      changes.push_back(std::move(title));
    }
  }
  document.workspace.changes = ImmutableList<Change>(std::move(changes));
  return document;
}

void measure(AppStore& store, const char* name, std::function<JsonValue(StoreSession&)> view) {
  constexpr int kRuns = 3;
  double best = 1e300;
  std::size_t bytes = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const JsonValue value = store.run([&](StoreSession& s) { return view(s); }).get();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    bytes = toJsonText(value).size();
  }
  std::printf("  %-34s %10.1f ms %12zu bytes\n", name, best, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {10000, 100000};

  for (std::size_t size : sizes) {
    StateDocument document = stagedDocument(size);
    const std::string someListing = document.workspace.listings[size / 2].id.str();
    AppStoreOptions options;
    options.createRepository = [document] { return std::make_unique<LoadedRepository>(document); };
    AppStore store(std::move(options));
    store.run([](StoreSession& s) { boot(s); }).get();

    std::printf("%zu listings, %zu changes (best of 3, on the store thread)\n", size,
                document.workspace.changes.size());
    measure(store, "listingDetailView",
            [&](StoreSession& s) { return listingDetailView(s, someListing); });
    measure(store, "changeGroupsView (50 groups)", [](StoreSession& s) {
      return changeGroupsView(s, ViewWindow{0, 50});
    });
    measure(store, "changeGroupsView (all groups)",
            [](StoreSession& s) { return changeGroupsView(s); });
    measure(store, "exportReviewView (50 cards)", [](StoreSession& s) {
      return exportReviewView(s, ViewWindow{0, 50});
    });
    measure(store, "exportReviewView (all cards)",
            [](StoreSession& s) { return exportReviewView(s); });
    measure(store, "importsView", [](StoreSession& s) { return importsView(s); });
    measure(store, "historyView", [](StoreSession& s) { return historyView(s); });
    measure(store, "dataSummaryView", [](StoreSession& s) { return dataSummaryView(s); });
  }
  return 0;
}
