// Read-only access to the parts of a workbook package (a ZIP archive held in memory), with
// limits on how much any part may expand to, so a decompression bomb fails fast with a clear
// message instead of filling memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace ozlyn::import_detail {

// How far parts may expand: no part past partBytes, all parts read together not past
// totalBytes. A real 2,000,000-cell sheet stays well below the defaults.
struct PackageLimits {
  std::size_t partBytes = std::size_t{1} << 30;
  std::size_t totalBytes = std::size_t{3} << 29;
};

class ZipPackage {
 public:
  // Throws Error when the bytes are not a ZIP archive (with a clearer message for a
  // legacy binary workbook). The bytes must outlive the package.
  explicit ZipPackage(std::string_view bytes, PackageLimits limits = {});
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  [[nodiscard]] bool contains(const std::string& partName) const;

  // Hands the part's uncompressed bytes to onChunk, a block at a time. Throws Error when
  // the part is missing, damaged, or expands past the limits.
  void streamPart(const std::string& partName,
                  const std::function<void(std::string_view)>& onChunk);

 private:
  ::zip* archive_ = nullptr;
  PackageLimits limits_;
  std::size_t bytesRead_ = 0;
};

}  // namespace ozlyn::import_detail
