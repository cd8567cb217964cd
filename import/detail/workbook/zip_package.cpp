// ZipPackage over libzip: opens an archive from memory and streams its parts, counting the
// bytes each part really expands to (declared sizes are checked too, but not trusted).
#include "import/detail/workbook/zip_package.h"

#include <zip.h>

#include <array>

#include "import/import.h"

namespace ozlyn::import_detail {
namespace {

// Opens an in-memory ZIP archive through libzip and streams each requested part to a callback in
// 64 KiB blocks. Before libzip sees the bytes, the constructor turns away a legacy binary workbook
// by its leading signature, and turns away any buffer that does not start with "PK". streamPart
// first checks the part's declared size, then counts the bytes it actually reads against the
// per-part limit and against bytesRead_. bytesRead_ totals every part read through this package,
// so several parts that are each within bounds can still fail together.
constexpr std::string_view kOleSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kChunkBytes = 1 << 16;

[[noreturn]] void failTooLarge(const std::string& partName) {
  throw Error(ErrorCode::file_too_large,
              "The workbook is too large to read: its part " + partName +
                  " expands beyond the supported size (the file may be damaged or crafted).");
}

[[noreturn]] void failNotZip() {
  throw Error(
      ErrorCode::file_unreadable,
      "The file is not a readable .xlsx workbook: it is not a ZIP package or it is damaged. "
      "Save it as .xlsx or CSV in your spreadsheet program and try again.");
}

}  // namespace

ZipPackage::ZipPackage(std::string_view bytes, PackageLimits limits) : limits_(limits) {
  if (bytes.starts_with(kOleSignature)) {
    throw Error(
        ErrorCode::file_unreadable,
        "This is a legacy Excel 97-2003 workbook (.xls), which cannot be read. Save it as .xlsx "
        "or CSV in your spreadsheet program and import that file.");
  }
  // libzip accepts an empty buffer as an empty archive; a workbook always starts with a header.
  if (!bytes.starts_with("PK")) failNotZip();
  zip_error_t error;
  zip_error_init(&error);
  // freep is 0, so libzip does not take ownership of the bytes; the caller keeps them alive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // Only a failed open leaves the source to be freed here; on success the archive owns it.
    if (archive_ == nullptr) zip_source_free(source);
  }
  zip_error_fini(&error);
  if (archive_ == nullptr) failNotZip();
}

ZipPackage::~ZipPackage() {
  if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipPackage::contains(const std::string& partName) const {
  return zip_name_locate(archive_, partName.c_str(), 0) >= 0;
}

void ZipPackage::streamPart(const std::string& partName,
                            const std::function<void(std::string_view)>& onChunk) {
  const zip_int64_t index = zip_name_locate(archive_, partName.c_str(), 0);
  if (index < 0) {
    throw Error(ErrorCode::file_unreadable,
                "The workbook is incomplete: its part " + partName + " is missing.");
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The declared size is used only when libzip marks it valid; a small declared size is still
  // caught by the read loop.
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limits_.partBytes) {
    failTooLarge(partName);
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    throw Error(ErrorCode::file_unreadable,
                "The workbook is damaged: its part " + partName + " cannot be opened.");
  }
  std::array<char, kChunkBytes> buffer;
  std::size_t partBytes = 0;
  try {
    while (true) {
      const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
      if (got < 0) {
        throw Error(ErrorCode::file_unreadable,
                    "The workbook is damaged: its part " + partName + " cannot be decompressed.");
      }
      if (got == 0) break;
      partBytes += static_cast<std::size_t>(got);
      bytesRead_ += static_cast<std::size_t>(got);
      // The limits are checked before onChunk, so the block that crosses a limit is never
      // delivered. With the defaults, a part fails past 1 GiB, and all parts read together fail
      // past 1.5 GiB (3 << 29).
      if (partBytes > limits_.partBytes || bytesRead_ > limits_.totalBytes) failTooLarge(partName);
      onChunk(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
  } catch (...) {
    // Closes the file on a limit, read or callback exception, then rethrows it unchanged.
    zip_fclose(file);
    throw;
  }
  zip_fclose(file);
}

}  // namespace ozlyn::import_detail
