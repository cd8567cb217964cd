// readTable and decodeText: the dispatch from a chosen file to the reader its name asks for.
#include <span>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn {
namespace {

std::span<const unsigned char> asBytes(std::string_view bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string decodeText(std::string_view bytes) {
  return import_detail::decodeUtf8(asBytes(bytes));
}

ParsedTable readTable(const ImportFile& file) {
  const std::string name = import_detail::asciiLower(file.name);
  if (name.ends_with(".xlsx") || name.ends_with(".xls")) return readWorkbook(file.bytes);
  const DelimitedKind kind = name.ends_with(".tsv") ? DelimitedKind::tsv : DelimitedKind::csv;
  // Well-formed UTF-8 is read in place; only a damaged file pays for a decoded copy.
  std::string_view text = file.bytes;
  std::string decoded;
  if (import_detail::isValidUtf8(asBytes(text))) {
    text.remove_prefix(import_detail::byteOrderMarkLength(text));
  } else {
    decoded = decodeText(file.bytes);
    text = decoded;
  }
  return readDelimitedText(text, kind);
}

}  // namespace ozlyn
