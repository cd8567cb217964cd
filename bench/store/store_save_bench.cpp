// End-to-end measurements of the store's persistence on a real SQLite file: the first save of a
// generated inventory, a save after one edit, how fast actions answer while a save runs, and
// boot from the stored document.
//   store_save_bench [listings...]       (default: 10000 50000 100000)
//   store_save_bench export.csv ...      (the inventory an import of each file makes)
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/state/generated_document.h"
#include "host/sql/sql.h"
#include "host/startup/huge_page_malloc.h"
#include "state/ids.h"
#include "state/state_document.h"
#include "store/repositories.h"
#include "store/store_actions.h"

using namespace ozlyn;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The SQLite repository, noting how long its last save took (serialising and writing).
class TimedRepository final : public StateRepository {
 public:
  explicit TimedRepository(std::unique_ptr<StateRepository> inner) : inner_(std::move(inner)) {}
  std::string_view id() const noexcept override { return inner_->id(); }
  std::optional<StateDocument> load() override { return inner_->load(); }
  void save(const StateDocument& document) override {
    const auto start = Clock::now();
    inner_->save(document);
    lastSaveMs = msSince(start);
  }
  static inline std::atomic<double> lastSaveMs = 0;

 private:
  std::unique_ptr<StateRepository> inner_;
};

AppStoreOptions sqliteOptions(const std::shared_ptr<host::SqlDatabases>& databases) {
  AppStoreOptions options;
  options.createRepository = [databases] {
    return std::make_unique<TimedRepository>(
        createSqliteRepository(*databases, standardErrorLog()));
  };
  options.saveDelay = std::chrono::milliseconds(0);
  return options;
}

// Saves with the given change applied, timing from the request to the end of the write, while
// another thread keeps asking the store a question and notes how long each answer took.
struct SaveFigures {
  double saveMs = 0;
  double worstAnswerMs = 0;
  std::size_t answers = 0;
};

template <class Change>
SaveFigures timedSave(AppStore& store, Change change) {
  std::atomic<bool> saving = true;
  std::vector<double> answers;
  std::thread asker([&] {
    while (saving) {
      const auto start = Clock::now();
      store.run([](StoreSession& s) { return s.state.realWorkspace.listings.size(); }).get();
      answers.push_back(msSince(start));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const auto start = Clock::now();
  store
      .run([&](StoreSession& s) {
        change(s);
        s.persist();
      })
      .get();
  store.flush();
  SaveFigures figures;
  figures.saveMs = msSince(start);
  saving = false;
  asker.join();
  figures.answers = answers.size();
  figures.worstAnswerMs = answers.empty() ? 0 : *std::max_element(answers.begin(), answers.end());
  return figures;
}

// The document an import of `file` into an empty inventory leaves.
StateDocument importedDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  ImportFile chosen{file.filename().string(), std::string(std::istreambuf_iterator<char>(in), {})};
  const ImportReading reading = importListings(chosen);
  CommittedImport committed = commitImportInto(emptyWorkspace(), reading.table,
                                               reading.proposal.mapping, chosen.name, "real");
  return StateDocument{JsonValue(kCurrentSchemaVersion), std::move(committed.workspace),
                       defaultSettings()};
}

void measure(const StateDocument& document, const std::string& what) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ozlyn-store-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::printf("%s: %zu listings\n", what.c_str(), document.workspace.listings.size());
  {
    auto databases = std::make_shared<host::SqlDatabases>(folder, host::ozlynMigrations());
    AppStore store(sqliteOptions(databases));
    store.run([](StoreSession& s) { boot(s); }).get();

    const SaveFigures first =
        timedSave(store, [&](StoreSession& s) { s.state.realWorkspace = document.workspace; });
    const auto size = std::filesystem::file_size(folder / "ozlyn.db");
    std::printf(
        "  first save (everything written): %8.1f ms (repository %.1f ms); database %.1f MB\n",
        first.saveMs, TimedRepository::lastSaveMs.load(), double(size) / 1e6);
    std::printf("    actions during it: %zu answered, slowest %.2f ms\n", first.answers,
                first.worstAnswerMs);

    for (int round = 0; round < 3; ++round) {
      const SaveFigures edit = timedSave(store, [&](StoreSession& s) {
        Workspace next = s.state.realWorkspace;
        Change change;
        change.id = makeId("chg");
        change.listingId = next.listings[0].id.str();
        change.field = "price";
        change.after = JsonValue("9.99");
        change.createdAt = nowIso();
        std::vector<Change> changes = next.changes.toVector();
        changes.push_back(std::move(change));
        next.changes = ImmutableList<Change>(std::move(changes));
        s.state.realWorkspace = std::move(next);
      });
      std::printf(
          "  save after one edit:             %8.1f ms (repository %.1f ms); slowest action "
          "%.2f ms (%zu)\n",
          edit.saveMs, TimedRepository::lastSaveMs.load(), edit.worstAnswerMs, edit.answers);
    }
  }
  for (int round = 0; round < 2; ++round) {
    auto databases = std::make_shared<host::SqlDatabases>(folder, host::ozlynMigrations());
    AppStore store(sqliteOptions(databases));
    const auto start = Clock::now();
    const std::size_t loaded = store
                                   .run([](StoreSession& s) {
                                     boot(s);
                                     return s.state.realWorkspace.listings.size();
                                   })
                                   .get();
    std::printf("  boot to ready:                   %8.1f ms (%zu listings)\n", msSince(start),
                loaded);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  host::restartWithHugePageMalloc(argv);  // as the application does
  std::vector<std::string> inputs(argv + 1, argv + argc);
  if (inputs.empty()) inputs = {"10000", "50000", "100000"};
  for (const std::string& input : inputs) {
    if (std::filesystem::exists(input)) {
      measure(importedDocument(input), input);
    } else {
      measure(bench::generatedDocument(std::strtoul(input.c_str(), nullptr, 10)), "generated");
    }
  }
}
