// How much text a workbook read may hold, and the one message for going past it. The cell
// limit alone does not bound memory: 50,000 cells can all name one 100 KB shared string, and a
// shared string table can list a hundred million empty strings in 500 MB of XML.
#pragma once

#include <cstddef>

namespace ozlyn::import_detail {

struct TextLimits {
  // Text in the table and, separately, in the shared string table. The largest export the cell
  // limit admits (68,000 rows of 29 columns) holds about 40 MB of text; 512 MiB leaves room
  // for long descriptions (about 8 KB per row of that export) and stops a hostile file near
  // half a gigabyte instead of many gigabytes.
  std::size_t textBytes = std::size_t{512} << 20;
  // Entries of the shared string table: each costs memory even when empty (about 32 bytes, so
  // at most 128 MB). Twice what the 2,000,000 data cells and a full header row could use.
  std::size_t sharedStrings = 4'000'000;
};

[[noreturn]] void failTooMuchText(std::size_t limitBytes);
[[noreturn]] void failTooManySharedStrings(std::size_t limit);

}  // namespace ozlyn::import_detail
