// A hash map from listing ids (views) to a small value, by open addressing in one array: the
// bulk passes look up 100,000 ids, where a node per id cost more than the rest of the pass.
// Internal to editing/bulk/.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace ozlyn::detail {

template <class Value>
class FlatIdMap {
 public:
  // Room for `most` distinct ids, at most half the slots used so probes stay short.
  explicit FlatIdMap(std::size_t most) : slots_(std::bit_ceil(2 * most + 8)), most_(most) {}

  // The value of `id`, inserted as `initial` when absent. The text `id` views must outlive the
  // map.
  Value& findOrInsert(std::string_view id, Value initial) {
    Slot& slot = slotFor(slots_, id);
    if (!slot.used) {
      assert(used_ < most_ && "more distinct ids than the map was made for");
      slot = Slot{id, std::move(initial), true};
      ++used_;
    }
    return slot.value;
  }

  [[nodiscard]] const Value* find(std::string_view id) const {
    const Slot& slot = slotFor(slots_, id);
    return slot.used ? &slot.value : nullptr;
  }

 private:
  struct Slot {
    std::string_view id;
    Value value{};
    bool used = false;
  };

  // The slot holding `id`, or the free slot where it belongs (there is always one free).
  template <class Slots>
  static auto& slotFor(Slots& slots, std::string_view id) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(id)&mask;; at = (at + 1) & mask) {
      if (!slots[at].used || slots[at].id == id) return slots[at];
    }
  }

  std::vector<Slot> slots_;
  std::size_t most_;
  std::size_t used_ = 0;
};

}  // namespace ozlyn::detail
