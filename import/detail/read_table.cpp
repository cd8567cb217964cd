// readTable and decodeText: the dispatch from a chosen file to the reader its name asks for,
// and the file's text in the encoding it was written in.
#include <span>

#include "import/detail/reading_guard.h"
#include "import/detail/text.h"
#include "import/detail/text_encoding.h"
#include "import/import.h"

namespace ozlyn {
namespace {

std::span<const unsigned char> asBytes(std::string_view bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string decodeText(std::string_view bytes) {
  const auto data = asBytes(bytes);
  return import_detail::decodeAs(import_detail::detectEncoding(data), data);
}

ParsedTable readTable(const ImportFile& file) {
  return import_detail::readingGuarded([&] {
    const std::string name = import_detail::asciiLower(file.name);
    if (name.ends_with(".xlsx") || name.ends_with(".xls")) return readWorkbook(file.bytes);
    const DelimitedKind kind = name.ends_with(".tsv") ? DelimitedKind::tsv : DelimitedKind::csv;
    // The encoding is decided once for the whole file. Well-formed UTF-8 (nearly every export)
    // is read in place; only other files pay for a decoded copy.
    std::string_view text = file.bytes;
    std::string decoded;
    const auto data = asBytes(text);
    const auto encoding = import_detail::detectEncoding(data);
    const std::size_t mark = import_detail::byteOrderMarkLength(text);
    // Without a mark, UTF-8 was chosen because the bytes are well-formed; with one, they are
    // checked here.
    if (encoding == import_detail::TextEncoding::utf8 &&
        (mark == 0 || import_detail::isValidUtf8(data.subspan(mark)))) {
      text.remove_prefix(mark);
    } else {
      decoded = import_detail::decodeAs(encoding, data);
      text = decoded;
    }
    return readDelimitedText(text, kind);
  });
}

}  // namespace ozlyn
