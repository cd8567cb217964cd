// Build-time packing of the asset table.
#include "host/assets/asset_pack.h"

#include <brotli/encode.h>

#include <set>
#include <stdexcept>

namespace ozlyn::host {

std::string compressAsset(std::string_view bytes) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
  if (out.empty()) out.resize(16);  // the bound is 0 only for inputs too large to compress
  std::size_t outSize = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()), &outSize,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw std::runtime_error("Brotli could not compress an asset of " +
                             std::to_string(bytes.size()) + " bytes");
  }
  out.resize(outSize);
  return out;
}

namespace {

// Paths come from file names of the build output; anything a C++ string literal cannot hold
// verbatim is escaped.
std::string cppStringLiteral(std::string_view text) {
  std::string literal = "\"";
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7f) {
      literal += "\\x";
      literal += kHex[c >> 4];
      literal += kHex[c & 0x0f];
      literal += "\"\"";  // ends the escape so a following hex digit is not swallowed
    } else {
      literal += static_cast<char>(c);
    }
  }
  return literal + "\"";
}

}  // namespace

std::string assetTableSource(const std::vector<PackedAsset>& assets) {
  if (assets.empty()) throw std::invalid_argument("there are no assets to pack");
  std::set<std::string> seen;
  std::string source =
      "// Generated at build time from the interface's production build. Do not edit.\n"
      "#include \"host/assets/asset_table.h\"\n\n"
      "namespace ozlyn::host {\nnamespace {\n\n";
  for (std::size_t i = 0; i < assets.size(); ++i) {
    const PackedAsset& asset = assets[i];
    if (!asset.path.starts_with('/')) {
      throw std::invalid_argument("asset path \"" + asset.path + "\" does not begin with \"/\"");
    }
    if (!seen.insert(asset.path).second) {
      throw std::invalid_argument("asset path \"" + asset.path + "\" appears twice");
    }
    source += "const unsigned char kAsset" + std::to_string(i) + "[] = {";
    for (std::size_t b = 0; b < asset.brotli.size(); ++b) {
      if (b % 20 == 0) source += "\n   ";
      source += " " + std::to_string(static_cast<unsigned char>(asset.brotli[b])) + ",";
    }
    source += "\n};\n";
  }
  source += "\nconst CompressedAsset kAssets[] = {\n";
  for (std::size_t i = 0; i < assets.size(); ++i) {
    source += "    {" + cppStringLiteral(assets[i].path) + ", kAsset" + std::to_string(i) + ", " +
              std::to_string(assets[i].size) + "u},\n";
  }
  source +=
      "};\n\n}  // namespace\n\n"
      "std::span<const CompressedAsset> generatedAssets() noexcept { return kAssets; }\n\n"
      "}  // namespace ozlyn::host\n";
  return source;
}

}  // namespace ozlyn::host
