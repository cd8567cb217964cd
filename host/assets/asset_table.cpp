// Reading the asset table: lookup by path and Brotli decompression.
#include "host/assets/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>

namespace ozlyn::host {

const CompressedAsset* AssetTable::find(std::string_view path) const noexcept {
  // A linear, exact, case-sensitive search; if a path were listed twice, the first entry would be
  // used.
  const auto found = std::ranges::find(entries_, path, &CompressedAsset::path);
  return found == entries_.end() ? nullptr : &*found;
}

bool AssetTable::contains(std::string_view path) const noexcept {
  return find(path) != nullptr;
}

std::optional<std::string> AssetTable::read(std::string_view path) const {
  const CompressedAsset* entry = find(path);
  if (entry == nullptr) return std::nullopt;
  // The buffer holds exactly the recorded size, so output that would be longer makes decompression
  // fail, and the size check below rejects output that is shorter.
  std::string bytes(entry->size, '\0');
  std::size_t decodedSize = bytes.size();
  const auto result =
      BrotliDecoderDecompress(entry->brotli.size(), entry->brotli.data(), &decodedSize,
                              reinterpret_cast<uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != entry->size) return std::nullopt;
  return bytes;
}

}  // namespace ozlyn::host
