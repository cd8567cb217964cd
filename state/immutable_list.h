// An immutable list shared by pointer: copying is O(1), so a workspace can be snapshotted for
// every save. Changing a list means building a new one (see `with` helpers in callers).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ozlyn {

template <class T>
class ImmutableList {
 public:
  ImmutableList() = default;
  explicit ImmutableList(std::vector<T> items)
      : items_(items.empty() ? nullptr : std::make_shared<const std::vector<T>>(std::move(items))) {
  }

  [[nodiscard]] const std::vector<T>& items() const noexcept {
    return items_ ? *items_ : emptyItems();
  }
  [[nodiscard]] std::size_t size() const noexcept { return items().size(); }
  [[nodiscard]] bool empty() const noexcept { return items().empty(); }
  [[nodiscard]] const T& operator[](std::size_t index) const { return items()[index]; }
  [[nodiscard]] auto begin() const noexcept { return items().begin(); }
  [[nodiscard]] auto end() const noexcept { return items().end(); }

  // A mutable copy of the elements, for building the next list.
  [[nodiscard]] std::vector<T> toVector() const { return items(); }

  // Element-wise equality; lists sharing one storage are equal without a look at the elements.
  [[nodiscard]] bool operator==(const ImmutableList& other) const {
    return items_ == other.items_ || items() == other.items();
  }

  // The shared storage itself (null for an empty list): holding it keeps its address from being
  // reused, so it identifies this list's contents for as long as it is held.
  [[nodiscard]] std::shared_ptr<const void> storage() const noexcept { return items_; }

  // True when both lists share one storage (no copy was made).
  [[nodiscard]] bool sharesStorageWith(const ImmutableList& other) const noexcept {
    return items_ == other.items_;
  }

 private:
  static const std::vector<T>& emptyItems() noexcept {
    static const std::vector<T> empty;
    return empty;
  }
  std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace ozlyn
