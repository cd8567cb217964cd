// Reading and reconciling a result report as large as a whole inventory: 100,000 rows over
// 100,000 imported listings with one staged change each, all sent in one revision file. Half the
// rows succeed, the rest are split over warnings, failures and rows found only by custom label.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/state/generated_document.h"
#include "export/export.h"
#include "results/results.h"
#include "state/ids.h"

namespace ozlyn {
namespace {

Workspace workspaceWithChanges(std::size_t listingCount) {
  Workspace workspace = bench::generatedDocument(listingCount).workspace;
  std::vector<Change> changes;
  changes.reserve(workspace.listings.size());
  // The Seller Hub file that sent every change, so successful rows settle them.
  std::vector<RevisionEntry> entries;
  entries.reserve(workspace.listings.size());
  for (const Listing& listing : workspace.listings) {
    Change change;
    change.id = makeId("chg");
    change.listingId = listing.id.str();
    change.field = "price";
    change.after = JsonValue("19.99");
    RevisionEntry& entry = entries.emplace_back();
    entry.listingId = listing.id.str();
    entry.itemId = listing.itemId.str();
    entry.changes.push_back(change);
    changes.push_back(std::move(change));
  }
  Revision revision;
  revision.id = makeId("rev");
  revision.format = std::string(kSellerHubFormat);
  revision.entries = ImmutableList<RevisionEntry>(std::move(entries));
  workspace.changes = ImmutableList<Change>(std::move(changes));
  workspace.revisions = ImmutableList<Revision>(std::vector<Revision>{std::move(revision)});
  return workspace;
}

// A Seller Hub report over every listing, in the order of the workspace.
std::string sellerHubReport(const Workspace& workspace) {
  std::string text =
      "#INFO,Version=1.0.0,Template= eBay-active-revise-price-quantity-download_US,,,\r\n"
      "Line number,Action,Item number,Custom label (SKU),Status,Errors/Warnings\r\n";
  std::size_t line = 0;
  for (const Listing& listing : workspace.listings) {
    ++line;
    const bool bySkuOnly = line % 10 == 3;
    text += std::to_string(line) + ",Revise," + (bySkuOnly ? "" : listing.itemId.str()) + "," +
            listing.sku.str() + ",";
    switch (line % 4) {
      case 0:
        text += "Warning,\"Price rounded, check the listing\"";
        break;
      case 1:
        text += "Failure,Quantity is invalid";
        break;
      default:
        text += "Success,";
    }
    text += "\r\n";
  }
  return text;
}

void BM_ParseResultReport(benchmark::State& state) {
  const Workspace workspace = workspaceWithChanges(static_cast<std::size_t>(state.range(0)));
  const std::string report = sellerHubReport(workspace);
  for (auto _ : state) {
    ResultParse parse = parseResultBuffer("report.csv", report);
    benchmark::DoNotOptimize(parse);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(report.size()) * state.iterations());
}
BENCHMARK(BM_ParseResultReport)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReconcileResults(benchmark::State& state) {
  const Workspace workspace = workspaceWithChanges(static_cast<std::size_t>(state.range(0)));
  const ResultParse parse = parseResultBuffer("report.csv", sellerHubReport(workspace));
  for (auto _ : state) {
    Reconciliation reconciled = reconcileResults(workspace, parse, "report.csv", "real");
    benchmark::DoNotOptimize(reconciled);
  }
}
BENCHMARK(BM_ReconcileResults)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor under reconciling: rewriting any listing rebuilds the immutable listing list, so
// every listing is copied once (and the copies destroyed here).
void BM_CopyListingList(benchmark::State& state) {
  const Workspace workspace = workspaceWithChanges(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    ImmutableList<Listing> copy(workspace.listings.toVector());
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyListingList)->Arg(100000)->Unit(benchmark::kMillisecond);

// What importing a report costs end to end, the result destroyed within the timing too.
void BM_ParseAndReconcile(benchmark::State& state) {
  const Workspace workspace = workspaceWithChanges(static_cast<std::size_t>(state.range(0)));
  const std::string report = sellerHubReport(workspace);
  for (auto _ : state) {
    const ResultParse parse = parseResultBuffer("report.csv", report);
    Reconciliation reconciled = reconcileResults(workspace, parse, "report.csv", "real");
    benchmark::DoNotOptimize(reconciled);
  }
}
BENCHMARK(BM_ParseAndReconcile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();
