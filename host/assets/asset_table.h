// The compiled-in asset table: the interface's built files, Brotli-compressed, by URL path.
// The generated source (see tools/asset_table_generator.cpp) defines generatedAssets(); this
// header only reads entries. Serving them over the page scheme is in asset_server.h.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ozlyn::host {

struct CompressedAsset {
  std::string_view path;                  // begins with "/", e.g. "/assets/index.js"
  std::span<const unsigned char> brotli;  // the file compressed with Brotli
  std::size_t size = 0;                   // the file's size before compression
};

class AssetTable {
 public:
  explicit AssetTable(std::span<const CompressedAsset> entries) : entries_(entries) {}

  // The file's bytes by exact path; nullopt for an unknown path or an entry that does not
  // decompress to its recorded size.
  [[nodiscard]] std::optional<std::string> read(std::string_view path) const;

  [[nodiscard]] bool contains(std::string_view path) const noexcept;
  [[nodiscard]] std::span<const CompressedAsset> entries() const noexcept { return entries_; }

 private:
  [[nodiscard]] const CompressedAsset* find(std::string_view path) const noexcept;
  std::span<const CompressedAsset> entries_;
};

// The table generated from the interface's production build (linked into the ozlyn executable).
[[nodiscard]] std::span<const CompressedAsset> generatedAssets() noexcept;

}  // namespace ozlyn::host
