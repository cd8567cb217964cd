// How long each screen's view model takes over a generated inventory with a staged price change
// on every listing and a title change on every other one, and how large its JSON text is. The
// windowed views keep work between requests, so each is timed three ways: the first request,
// the same request again (best of 3), and the first request after one change is undone.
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
#include "store/change_actions.h"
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

using View = std::function<JsonValue(StoreSession&)>;

// Milliseconds of one request on the store thread, and the size of its JSON text.
std::pair<double, std::size_t> timed(AppStore& store, const View& view) {
  const auto start = Clock::now();
  const JsonValue value = store.run([&](StoreSession& s) { return view(s); }).get();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {ms, toJsonText(value).size()};
}

void measure(AppStore& store, const char* name, const View& view) {
  constexpr int kRuns = 3;
  const auto [first, bytes] = timed(store, view);
  double again = 1e300;
  for (int run = 0; run < kRuns; ++run) again = std::min(again, timed(store, view).first);
  std::printf("  %-34s %10.1f %10.1f ms %12zu bytes\n", name, first, again, bytes);
}

// The first request after the newest change is undone (new lists, as after a click on Undo).
void measureAfterUndo(AppStore& store, const char* name, const View& view) {
  store
      .run([](StoreSession& s) {
        const auto& changes = activeWorkspace(s.state).changes;
        undoChange(s, changes[changes.size() - 1].id);
      })
      .get();
  std::printf("  %-34s %10.1f ms\n", name, timed(store, view).first);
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

    std::printf("%zu listings, %zu changes (on the store thread)\n", size,
                document.workspace.changes.size());
    std::printf("  %-34s %10s %10s\n", "", "first", "again");
    measure(store, "listingDetailView",
            [&](StoreSession& s) { return listingDetailView(s, someListing); });
    const View changesWindow = [](StoreSession& s) {
      return changeGroupsView(s, ViewWindow{0, 50});
    };
    const View exportWindow = [](StoreSession& s) {
      return exportReviewView(s, ViewWindow{0, 50});
    };
    measure(store, "changeGroupsView (50 groups)", changesWindow);
    measure(store, "changeGroupsView (all groups)",
            [](StoreSession& s) { return changeGroupsView(s); });
    measure(store, "exportReviewView (50 cards)", exportWindow);
    measure(store, "exportReviewView (all cards)",
            [](StoreSession& s) { return exportReviewView(s); });
    measure(store, "importsView", [](StoreSession& s) { return importsView(s); });
    measure(store, "historyView", [](StoreSession& s) { return historyView(s); });
    measure(store, "dataSummaryView", [](StoreSession& s) { return dataSummaryView(s); });
    std::printf("  after one change is undone (first request)\n");
    measureAfterUndo(store, "changeGroupsView (50 groups)", changesWindow);
    measureAfterUndo(store, "exportReviewView (50 cards)", exportWindow);
  }
  return 0;
}
