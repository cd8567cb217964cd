// Fuzz target: the workbook's XML parts. The input is the parts' texts separated by NUL bytes
// (which XML cannot hold), packed into a stored ZIP with libzip and handed to readWorkbook, so
// mutations land on the XML instead of on compressed bytes and checksums.
#include <zip.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "import/import.h"

namespace {

constexpr std::array<const char*, 7> kPartNames{"_rels/.rels",
                                                "xl/workbook.xml",
                                                "xl/_rels/workbook.xml.rels",
                                                "xl/worksheets/sheet1.xml",
                                                "xl/sharedStrings.xml",
                                                "xl/styles.xml",
                                                "[Content_Types].xml"};

std::vector<std::string_view> splitParts(std::string_view input) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < kPartNames.size()) {
    const std::size_t end = input.find('\0');
    if (end == std::string_view::npos) break;
    parts.push_back(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  parts.push_back(input);
  return parts;
}

// The packed archive's bytes; empty when libzip refuses (never expected).
std::string packStored(const std::vector<std::string_view>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (buffer == nullptr) return {};
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  if (archive == nullptr) {
    zip_source_free(buffer);
    return {};
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    zip_source_t* part = zip_source_buffer(archive, parts[i].data(), parts[i].size(), 0);
    const zip_int64_t index = zip_file_add(archive, kPartNames[i], part, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(part);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(buffer);
    return {};
  }
  std::string bytes;
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t length = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    if (length > 0) {
      bytes.resize(static_cast<std::size_t>(length));
      if (zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(length)) != length) {
        bytes.clear();
      }
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string package =
      packStored(splitParts(std::string_view(reinterpret_cast<const char*>(data), size)));
  if (package.empty()) return 0;
  try {
    const ozlyn::ParsedTable table = ozlyn::readWorkbook(package);
    (void)ozlyn::detectMapping(table);
  } catch (const ozlyn::Error&) {
    // Refused with a message: fine.
  }
  return 0;
}
