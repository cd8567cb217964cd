// Build-time tool: packs the interface's production build (a folder) into the C++ source of the
// asset table. Usage: ozlyn-asset-table-generator <dist folder> <output .cpp>
// The output is rewritten only when it changes, so an unchanged interface recompiles nothing.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/assets/asset_pack.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<ozlyn::host::PackedAsset> packFolder(const fs::path& root) {
  std::vector<ozlyn::host::PackedAsset> assets;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = readFile(entry.path());
    assets.push_back({.path = "/" + fs::relative(entry.path(), root).generic_string(),
                      .brotli = ozlyn::host::compressAsset(bytes),
                      .size = bytes.size()});
  }
  // Sorted so that the same build output gives the same source byte for byte.
  std::ranges::sort(assets, {}, &ozlyn::host::PackedAsset::path);
  return assets;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: ozlyn-asset-table-generator <dist folder> <output .cpp>\n", stderr);
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path output = argv[2];
    if (!fs::exists(root / "index.html")) {
      throw std::runtime_error(root.string() + " has no index.html: build the interface first");
    }
    const std::string source = ozlyn::host::assetTableSource(packFolder(root));
    if (fs::exists(output) && readFile(output) == source) return 0;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out) throw std::runtime_error("cannot write " + output.string());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ozlyn-asset-table-generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
