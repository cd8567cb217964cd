// An immutable list shared by pointer: copying is O(1), so a workspace can be snapshotted for
// every save. A changed version shares every element it did not change: elements sit in shared
// blocks, and the `with...` members copy one block and the block pointers, not the elements.
// Not a general container: no in-place changes, no ordering or searching of its own.
//
// Invariants (asserted where a version is made or an index comes in):
//   1. An empty list has no storage (root_ is null); a Root is never empty.
//   2. A Root holds either the vector as given (`leaf`) or blocks (`chunks`), never both.
//   3. Every block holds 1 to kBlockSize elements, and its `end` is past the previous one's, so
//      the chunks' ends ascend strictly and the last is the size.
//   4. An index names an element (< size()); an insertion point may also be size().
// A version never changes once made, so these hold for its lifetime: they are checked when the
// Builder adds a block and when a version is finished.
#pragma once

#include <algorithm>
#include <cassert>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace ozlyn {

template <class T>
class ImmutableList {
  struct Root;

 public:
  // Elements per block that a change copies: copying one block stays cheap, and the block
  // pointers of 100,000 elements stay short.
  static constexpr std::size_t kBlockSize = 64;

  class Iterator;

  ImmutableList() = default;
  // The vector becomes the list's storage without copying an element. A changed version refers
  // into it block by block, so it stays allocated while any version shares one of its blocks.
  explicit ImmutableList(std::vector<T> items)
      : root_(items.empty() ? nullptr : std::make_shared<const Root>(Root{std::move(items), {}})) {}

  [[nodiscard]] std::size_t size() const noexcept { return root_ ? root_->size() : 0; }
  [[nodiscard]] bool empty() const noexcept { return root_ == nullptr; }
  // A reference into the shared block: versions sharing the block give the same address.
  [[nodiscard]] const T& operator[](std::size_t index) const {
    assert(index < size() && "an index past the end of the list");
    if (root_->chunks.empty()) return root_->leaf[index];
    const std::size_t span = root_->spanAt(index);
    return root_->spanItems(span)[index - root_->spanStart(span)];
  }
  [[nodiscard]] Iterator begin() const noexcept { return Iterator(root_.get(), 0); }
  [[nodiscard]] Iterator end() const noexcept { return Iterator(root_.get(), size()); }

  // A mutable copy of the elements, for building a list that differs in many places.
  [[nodiscard]] std::vector<T> toVector() const {
    std::vector<T> items;
    items.reserve(size());
    items.insert(items.end(), begin(), end());
    return items;
  }

  // The list with element `index` replaced.
  [[nodiscard]] ImmutableList withReplaced(std::size_t index, T item) const {
    assert(index < size() && "replacing past the end of the list");
    return rebuiltAt(index,
                     [&](std::vector<T>& block, std::size_t at) { block[at] = std::move(item); });
  }
  // The list with `item` inserted before element `index` (at the end when index == size()).
  [[nodiscard]] ImmutableList withInserted(std::size_t index, T item) const {
    assert(index <= size() && "inserting past the end of the list");
    if (empty()) return ImmutableList(std::vector<T>{std::move(item)});
    return rebuiltAt(index, [&](std::vector<T>& block, std::size_t at) {
      block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    });
  }
  [[nodiscard]] ImmutableList withAppended(T item) const {
    return withInserted(size(), std::move(item));
  }
  [[nodiscard]] ImmutableList withPrepended(T item) const {
    return withInserted(0, std::move(item));
  }
  [[nodiscard]] ImmutableList withErased(std::size_t index) const {
    assert(index < size() && "erasing past the end of the list");
    return rebuiltAt(index, [](std::vector<T>& block, std::size_t at) {
      block.erase(block.begin() + static_cast<std::ptrdiff_t>(at));
    });
  }
  // The list without the elements `drop` selects; the list itself (same storage) when it
  // selects none. Blocks without such an element are shared.
  template <class Drop>
  [[nodiscard]] ImmutableList withErasedWhere(Drop drop) const {
    Builder next;
    bool dropped = false;
    for (std::size_t k = 0; k < pieceCount(); ++k) {
      const Piece piece = pieceOf(k);
      const T* first = piece.items.get();
      const T* last = first + piece.count;
      const T* found = std::find_if(first, last, drop);
      if (found == last) {
        next.share(piece);
        continue;
      }
      dropped = true;
      for (const T* item = first; item != found; ++item) next.add(*item);
      for (const T* item = found + 1; item != last; ++item) {
        if (!drop(*item)) next.add(*item);
      }
    }
    return dropped ? std::move(next).finish() : *this;
  }
  // The first `count` elements (the list itself when it has no more).
  [[nodiscard]] ImmutableList withTruncated(std::size_t count) const {
    if (count >= size()) return *this;
    Builder next;
    for (std::size_t k = 0; k < pieceCount() && next.size() < count; ++k) {
      const Piece piece = pieceOf(k);
      if (next.size() + piece.count <= count) {
        next.share(piece);
        continue;
      }
      const std::size_t kept = count - next.size();
      for (std::size_t i = 0; i < kept; ++i) next.add(piece.items.get()[i]);
    }
    return std::move(next).finish();
  }

  // Element-wise equality; lists sharing one storage are equal without a look at the elements.
  [[nodiscard]] bool operator==(const ImmutableList& other) const {
    return root_ == other.root_ ||
           (size() == other.size() && std::equal(begin(), end(), other.begin()));
  }

  // The shared storage itself (null for an empty list): holding it keeps its address from being
  // reused, so it identifies this list's contents for as long as it is held. A changed version
  // always has storage of its own; a copy shares it.
  [[nodiscard]] std::shared_ptr<const void> storage() const noexcept { return root_; }

  // True when both lists share one storage (no copy was made).
  [[nodiscard]] bool sharesStorageWith(const ImmutableList& other) const noexcept {
    return root_ == other.root_;
  }

 private:
  // A block of a changed list, with the index just past its last element in the list.
  struct Chunk {
    std::shared_ptr<const T> items;
    std::size_t end = 0;
  };
  // Either one vector as given (`leaf`), or the blocks of a changed version (`chunks`); never
  // empty. Spans are what iteration walks: the whole leaf, or each chunk.
  struct Root {
    std::vector<T> leaf;
    std::vector<Chunk> chunks;

    [[nodiscard]] std::size_t size() const noexcept {
      return chunks.empty() ? leaf.size() : chunks.back().end;
    }
    [[nodiscard]] std::size_t spanCount() const noexcept {
      return chunks.empty() ? 1 : chunks.size();
    }
    [[nodiscard]] const T* spanItems(std::size_t span) const noexcept {
      return chunks.empty() ? leaf.data() : chunks[span].items.get();
    }
    [[nodiscard]] std::size_t spanStart(std::size_t span) const noexcept {
      return span == 0 ? 0 : chunks[span - 1].end;
    }
    [[nodiscard]] std::size_t spanEnd(std::size_t span) const noexcept {
      return chunks.empty() ? leaf.size() : chunks[span].end;
    }
    // The span holding element `index` (< size()). Blocks are mostly full, so the guess
    // index / kBlockSize is usually right.
    [[nodiscard]] std::size_t spanAt(std::size_t index) const noexcept {
      if (chunks.empty()) return 0;
      const std::size_t guess = index / kBlockSize;
      if (guess < chunks.size() && spanStart(guess) <= index && index < chunks[guess].end) {
        return guess;
      }
      return static_cast<std::size_t>(
          std::upper_bound(chunks.begin(), chunks.end(), index,
                           [](std::size_t i, const Chunk& chunk) { return i < chunk.end; }) -
          chunks.begin());
    }
  };

  // A block as a change sees it: a leaf is cut into blocks of kBlockSize that point into it.
  struct Piece {
    std::shared_ptr<const T> items;
    std::size_t count = 0;
  };
  [[nodiscard]] std::size_t pieceCount() const noexcept {
    if (!root_) return 0;
    if (!root_->chunks.empty()) return root_->chunks.size();
    return (root_->leaf.size() + kBlockSize - 1) / kBlockSize;
  }
  [[nodiscard]] std::size_t pieceStart(std::size_t piece) const noexcept {
    return root_->chunks.empty() ? piece * kBlockSize : root_->spanStart(piece);
  }
  [[nodiscard]] Piece pieceOf(std::size_t piece) const {
    if (!root_->chunks.empty()) {
      const Chunk& chunk = root_->chunks[piece];
      return Piece{chunk.items, chunk.end - root_->spanStart(piece)};
    }
    const std::size_t start = piece * kBlockSize;
    return Piece{std::shared_ptr<const T>(root_, root_->leaf.data() + start),
                 std::min(kBlockSize, root_->leaf.size() - start)};
  }
  // The piece holding element `index`; the last one for index == size().
  [[nodiscard]] std::size_t pieceAt(std::size_t index) const noexcept {
    if (index >= size()) return pieceCount() - 1;
    return root_->chunks.empty() ? index / kBlockSize : root_->spanAt(index);
  }

  // Collects the blocks of a new version: shared pieces as they are, single elements into new
  // blocks of kBlockSize. A short new block absorbs the shared piece after it when both fit in
  // one block, so repeated changes cannot leave a trail of tiny blocks.
  class Builder {
   public:
    [[nodiscard]] std::size_t size() const noexcept { return size_ + pending_.size(); }
    void share(const Piece& piece) {
      if (!pending_.empty()) {
        if (pending_.size() < kBlockSize / 4 && pending_.size() + piece.count <= kBlockSize) {
          for (std::size_t i = 0; i < piece.count; ++i) add(piece.items.get()[i]);
          return;
        }
        flush();
      }
      push(piece.items, piece.count);
    }
    void add(T item) {
      if (pending_.empty()) pending_.reserve(kBlockSize);
      pending_.push_back(std::move(item));
      if (pending_.size() == kBlockSize) flush();
    }
    [[nodiscard]] ImmutableList finish() && {
      flush();
      assert(chunks_.empty() == (size_ == 0));
      ImmutableList list;
      if (!chunks_.empty()) list.root_ = std::make_shared<const Root>(Root{{}, std::move(chunks_)});
      return list;
    }

   private:
    void flush() {
      if (pending_.empty()) return;
      auto block = std::make_shared<const std::vector<T>>(std::move(pending_));
      pending_ = {};
      push(std::shared_ptr<const T>(block, block->data()), block->size());
    }
    // Every block, shared or new, is added here: invariant 3 holds for each chunk pushed.
    void push(std::shared_ptr<const T> items, std::size_t count) {
      assert(count > 0 && count <= kBlockSize && "a block out of size");
      size_ += count;
      chunks_.push_back(Chunk{std::move(items), size_});
    }
    std::vector<Chunk> chunks_;
    std::vector<T> pending_;
    std::size_t size_ = 0;  // elements in chunks_
  };

  // A version with the piece holding `index` copied and edited by edit(block, index in block),
  // every other piece shared.
  template <class Edit>
  [[nodiscard]] ImmutableList rebuiltAt(std::size_t index, Edit edit) const {
    const std::size_t edited = pieceAt(index);
    const Piece piece = pieceOf(edited);
    std::vector<T> block(piece.items.get(), piece.items.get() + piece.count);
    edit(block, index - pieceStart(edited));
    Builder next;
    for (std::size_t k = 0; k < edited; ++k) next.share(pieceOf(k));
    for (T& item : block) next.add(std::move(item));
    for (std::size_t k = edited + 1; k < pieceCount(); ++k) next.share(pieceOf(k));
    return std::move(next).finish();
  }

  std::shared_ptr<const Root> root_;
};

// Walks the spans of one version; random access finds the span by index.
template <class T>
class ImmutableList<T>::Iterator {
 public:
  using iterator_concept = std::random_access_iterator_tag;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = const T*;
  using reference = const T&;

  Iterator() = default;
  Iterator(const Root* root, std::size_t index) : root_(root), index_(index) {
    if (root_) enter(index_ == root_->size() ? root_->spanCount() - 1 : root_->spanAt(index_));
  }

  reference operator*() const noexcept { return items_[index_ - first_]; }
  pointer operator->() const noexcept { return &**this; }
  reference operator[](difference_type offset) const { return *(*this + offset); }

  Iterator& operator++() noexcept {
    if (++index_ == end_ && span_ + 1 < root_->spanCount()) enter(span_ + 1);
    return *this;
  }
  Iterator operator++(int) noexcept {
    Iterator before = *this;
    ++*this;
    return before;
  }
  Iterator& operator--() noexcept {
    if (index_ == first_) enter(span_ - 1);
    --index_;
    return *this;
  }
  Iterator operator--(int) noexcept {
    Iterator before = *this;
    --*this;
    return before;
  }
  Iterator& operator+=(difference_type offset) noexcept {
    index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
    if (root_ && (index_ < first_ || index_ >= end_)) {
      enter(index_ >= root_->size() ? root_->spanCount() - 1 : root_->spanAt(index_));
    }
    return *this;
  }
  Iterator& operator-=(difference_type offset) noexcept { return *this += -offset; }
  [[nodiscard]] Iterator operator+(difference_type offset) const noexcept {
    Iterator moved = *this;
    return moved += offset;
  }
  [[nodiscard]] friend Iterator operator+(difference_type offset, const Iterator& it) noexcept {
    return it + offset;
  }
  [[nodiscard]] Iterator operator-(difference_type offset) const noexcept {
    return *this + -offset;
  }
  [[nodiscard]] difference_type operator-(const Iterator& other) const noexcept {
    return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
  }
  [[nodiscard]] bool operator==(const Iterator& other) const noexcept {
    return index_ == other.index_;
  }
  [[nodiscard]] auto operator<=>(const Iterator& other) const noexcept {
    return index_ <=> other.index_;
  }

 private:
  void enter(std::size_t span) noexcept {
    span_ = span;
    items_ = root_->spanItems(span);
    first_ = root_->spanStart(span);
    end_ = root_->spanEnd(span);
  }

  const Root* root_ = nullptr;
  std::size_t index_ = 0;
  std::size_t span_ = 0;
  const T* items_ = nullptr;  // the span's first element
  std::size_t first_ = 0;     // the span's first index
  std::size_t end_ = 0;       // the index just past the span
};

}  // namespace ozlyn
