// A child process for the kill test: saves a large inventory to the SQLite store again and
// again, printing "saved {n}" after each save has finished, until it is killed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/sql/sql.h"
#include "state/ids.h"
#include "store/repositories.h"
#include "store/store_actions.h"

using namespace ozlyn;

namespace {

Workspace largeWorkspace(int count) {
  std::vector<Listing> listings;
  listings.reserve(static_cast<std::size_t>(count));
  const std::string description(2000, 'd');
  for (int i = 0; i < count; ++i) {
    Listing listing;
    listing.id = makeId("ls");
    listing.itemId = std::to_string(100000 + i);
    listing.title = "Listing number " + std::to_string(i);
    listing.description = description;
    listing.price = "10.00";
    listing.quantity = 1;
    listings.push_back(std::move(listing));
  }
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(std::move(listings));
  return workspace;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_save_child <config folder> <listings>\n");
    return 2;
  }
  auto databases =
      std::make_shared<host::SqlDatabases>(std::filesystem::path(argv[1]), host::ozlynMigrations());
  AppStoreOptions options;
  options.createRepository = [databases] {
    return createSqliteRepository(*databases, standardErrorLog());
  };
  options.saveDelay = std::chrono::milliseconds(1);
  AppStore store(std::move(options));
  const Workspace workspace = largeWorkspace(std::atoi(argv[2]));
  store.run([&](StoreSession& s) { boot(s); }).get();
  for (int generation = 1;; ++generation) {
    store
        .run([&](StoreSession& s) {
          Workspace next = workspace;
          // A new list each time, so every save writes the listings again.
          next.listings = ImmutableList<Listing>(workspace.listings.toVector());
          s.state.realWorkspace = std::move(next);
          s.state.settings.theme = "generation-" + std::to_string(generation);
          s.persist();
        })
        .get();
    store.flush();
    std::printf("saved %d\n", generation);
    std::fflush(stdout);
  }
}
