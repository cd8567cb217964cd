// Making and freeing the shared blocks behind long texts (see text.h).
#include "state/text.h"

#include <new>
#include <ostream>

namespace ozlyn {

// A text of at most 7 bytes is stored inline and a longer one in a shared block. The empty text
// keeps the zero word, which view() reads as no block.
Text::Text(std::string_view text) {
  if (text.empty()) return;
  if (text.size() <= kInlineCapacity) {
    // Byte 0 is the length shifted left with the tag bit set: "hello" gives (5 << 1) | 1 = 11, and
    // view() shifts it back to 5.
    bytes_.chars[0] = static_cast<char>((text.size() << 1) | 1U);
    std::memcpy(bytes_.chars + 1, text.data(), text.size());
    return;
  }
  // One allocation holds the Block header and, right after it, the bytes that chars() points at.
  // The count starts at 1 for this object.
  void* storage = ::operator new(sizeof(Block) + text.size());
  Block* block = new (storage) Block{{1}, text.size()};
  std::memcpy(block->chars(), text.data(), text.size());
  bytes_.word = reinterpret_cast<std::uintptr_t>(block);
}

// Runs when release drops the last reference. It ends the Block's lifetime, then returns the raw
// storage that operator new gave.
void Text::freeBlock(Block* block) noexcept {
  block->~Block();
  ::operator delete(block);
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
  return out << text.view();
}

}  // namespace ozlyn
