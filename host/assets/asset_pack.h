// Packing files into the asset table at build time: Brotli compression and the C++ source
// that holds the result. Used by the generator program and by the round-trip tests; the
// running host only reads (asset_table.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ozlyn::host {

struct PackedAsset {
  std::string path;    // URL path beginning with "/"
  std::string brotli;  // compressed bytes
  std::size_t size = 0;
};

// Compresses at the highest quality: it runs once per build, the host decompresses per request.
[[nodiscard]] std::string compressAsset(std::string_view bytes);

// A C++ source defining ozlyn::host::generatedAssets() over the given entries, in the order
// given. Throws std::invalid_argument for a path that does not begin with "/" or repeats.
[[nodiscard]] std::string assetTableSource(const std::vector<PackedAsset>& assets);

}  // namespace ozlyn::host
