// The parallel pass over an inventory's effective listings. Chunks are contiguous so each thread
// walks its listings in memory order; a small inventory stays on the calling thread.
#include "editing/effective_inventory.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ozlyn {
namespace {

// Below this many listings per thread, starting a thread costs more than it saves.
constexpr std::size_t kListingsPerThread = 8192;

}  // namespace

void forEachEffectiveListing(
    std::span<const Listing> listings, const ChangesByListing& changes,
    const std::function<void(std::size_t, const EffectiveListing&)>& visit) {
  const auto visitRange = [&](std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to; ++index) {
      const Listing& listing = listings[index];
      visit(index, applyChanges(listing, changes.changesOf(listing.id)));
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads =
      std::min(cores, std::max<std::size_t>(1, listings.size() / kListingsPerThread));
  if (threads == 1) {
    visitRange(0, listings.size());
    return;
  }

  std::exception_ptr failure;
  std::mutex failureLock;
  const std::size_t chunk = (listings.size() + threads - 1) / threads;
  const auto guardedRange = [&](std::size_t from, std::size_t to) {
    try {
      visitRange(from, to);
    } catch (...) {
      std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t part = 1; part < threads; ++part) {
    const std::size_t from = part * chunk;
    helpers.emplace_back(guardedRange, from, std::min(listings.size(), from + chunk));
  }
  guardedRange(0, std::min(listings.size(), chunk));
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace ozlyn
