// Test helper: an asset table packed in memory from (path, bytes) pairs, as the build does it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/assets/asset_pack.h"
#include "host/assets/asset_table.h"

namespace ozlyn::host::testing {

using Files = std::vector<std::pair<std::string, std::string>>;

// Owns the compressed bytes that the entries point into; not copyable, so entries stay valid.
struct PackedAssets {
  std::vector<PackedAsset> packed;
  std::vector<CompressedAsset> entries;

  explicit PackedAssets(const Files& files) {
    for (const auto& [path, bytes] : files) {
      packed.push_back({path, compressAsset(bytes), bytes.size()});
    }
    for (const auto& asset : packed) {
      entries.push_back(
          {asset.path,
           {reinterpret_cast<const unsigned char*>(asset.brotli.data()), asset.brotli.size()},
           asset.size});
    }
  }
  PackedAssets(const PackedAssets&) = delete;
  PackedAssets& operator=(const PackedAssets&) = delete;

  [[nodiscard]] AssetTable table() const { return AssetTable(entries); }
};

}  // namespace ozlyn::host::testing
