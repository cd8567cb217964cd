// Text: an immutable text in 8 bytes. Up to 7 bytes live in the object itself; longer texts
// live in one shared, reference-counted block, so copying a text never allocates and copies of
// a record share their texts. Thread-safe to share: the block never changes after it is made.
#pragma once

#include <atomic>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace ozlyn {

class Text {
 public:
  Text() noexcept = default;
  Text(std::string_view text);  // NOLINT: a text is written wherever a string was
  Text(const std::string& text) : Text(std::string_view(text)) {}
  Text(const char* text) : Text(std::string_view(text)) {}
  Text(const Text& other) noexcept : bytes_(other.bytes_) { retain(); }
  Text(Text&& other) noexcept : bytes_(std::exchange(other.bytes_, Bytes{})) {}
  Text& operator=(const Text& other) noexcept {
    Text copy(other);
    std::swap(bytes_, copy.bytes_);
    return *this;
  }
  Text& operator=(Text&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  ~Text() { release(); }

  [[nodiscard]] std::string_view view() const noexcept {
    if (isInline()) return {bytes_.chars + 1, static_cast<std::size_t>(bytes_.chars[0]) >> 1};
    const Block* block = this->block();
    return block == nullptr ? std::string_view() : std::string_view(block->chars(), block->size);
  }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: reads like a string
  [[nodiscard]] std::string str() const { return std::string(view()); }
  explicit operator std::string() const { return str(); }

  [[nodiscard]] std::size_t size() const noexcept { return view().size(); }
  [[nodiscard]] bool empty() const noexcept { return size() == 0; }
  [[nodiscard]] const char* data() const noexcept { return view().data(); }
  [[nodiscard]] bool starts_with(std::string_view prefix) const noexcept {
    return view().starts_with(prefix);
  }

  friend bool operator==(const Text& a, const Text& b) noexcept {
    return a.bytes_.word == b.bytes_.word || a.view() == b.view();
  }
  friend bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const Text& a, const std::string& b) noexcept { return a.view() == b; }
  friend bool operator==(const Text& a, const char* b) noexcept {
    return a.view() == std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept {
    return a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(const Text& a, std::string_view b) noexcept {
    return a.view() <=> b;
  }

  // True when both share one stored block (a copy, not an equal text built apart).
  [[nodiscard]] bool sharesStorageWith(const Text& other) const noexcept {
    return !isInline() && block() != nullptr && block() == other.block();
  }

 private:
  static_assert(std::endian::native == std::endian::little, "the inline tag is the low byte");
  static constexpr std::size_t kInlineCapacity = 7;

  struct Block {
    std::atomic<std::size_t> references;
    std::size_t size;
    [[nodiscard]] char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
    [[nodiscard]] const char* chars() const noexcept {
      return reinterpret_cast<const char*>(this + 1);
    }
  };
  // The low bit of byte 0 tells the forms apart: set, byte 0 holds the length and bytes 1-7
  // the text; clear, the word is a Block pointer (blocks are aligned) or null for "".
  union Bytes {
    std::uintptr_t word = 0;
    char chars[8];
  };
  static_assert(sizeof(Bytes) == 8);

  [[nodiscard]] bool isInline() const noexcept { return (bytes_.word & 1U) != 0; }
  [[nodiscard]] Block* block() const noexcept { return reinterpret_cast<Block*>(bytes_.word); }
  void retain() const noexcept {
    if (!isInline() && bytes_.word != 0)
      block()->references.fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept {
    if (!isInline() && bytes_.word != 0 &&
        block()->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      freeBlock(block());
    }
  }
  static void freeBlock(Block* block) noexcept;

  Bytes bytes_;
};

std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace ozlyn

template <>
struct std::hash<ozlyn::Text> {
  std::size_t operator()(const ozlyn::Text& text) const noexcept {
    return std::hash<std::string_view>{}(text.view());
  }
};
