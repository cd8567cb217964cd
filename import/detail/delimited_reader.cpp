// readDelimitedText: a one-pass reader for comma-, tab-, semicolon- or bar-separated text.
// Quoting follows RFC 4180, read leniently: text after a closing quote is kept in the field up
// to the next delimiter or line break, and an unterminated quoted field runs to the end of the
// text.
#include <algorithm>
#include <string>
#include <vector>

#include "import/detail/distinct_names.h"
#include "import/detail/reading_guard.h"
#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn {
namespace {

using import_detail::trimmed;

// Walks the text row by row, handing each field's trimmed value to a callback.
class DelimitedScanner {
 public:
  DelimitedScanner(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  // Calls onField(value) for every field of the next row. False when the text is used up.
  template <typename OnField>
  bool readRow(OnField&& onField) {
    if (pos_ >= text_.size()) return false;
    bool rowEnded = false;
    while (!rowEnded) {
      if (pos_ < text_.size() && text_[pos_] == '"') {
        rowEnded = readQuotedField();
        onField(trimmed(scratch_));
      } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isBreak(text_[pos_])) ++pos_;
        const std::string_view field = text_.substr(start, pos_ - start);
        rowEnded = finishField();
        onField(trimmed(field));
      }
    }
    return true;
  }

 private:
  [[nodiscard]] bool isBreak(char c) const noexcept {
    return c == delimiter_ || c == '\n' || c == '\r';
  }

  // At a delimiter, a line break or the end: steps over it. True when the row has ended.
  bool finishField() noexcept {
    if (pos_ >= text_.size()) return true;
    const char c = text_[pos_++];
    if (c == delimiter_) return false;
    if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return true;
  }

  // Reads a quoted field starting at the opening quote into scratch_. True when the row ended.
  bool readQuotedField() {
    scratch_.clear();
    std::size_t i = pos_ + 1;
    while (true) {
      const std::size_t quote = text_.find('"', i);
      if (quote == std::string_view::npos) {
        scratch_.append(text_.substr(i));
        pos_ = text_.size();
        return true;
      }
      scratch_.append(text_.substr(i, quote - i));
      if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
        scratch_.push_back('"');
        i = quote + 2;
        continue;
      }
      // Whatever follows the closing quote up to the delimiter or line break belongs to the
      // field as written ("abc"def reads abcdef), as spreadsheet programs read it: a stray
      // quote never carries the field over the rows that follow.
      std::size_t after = quote + 1;
      while (after < text_.size() && !isBreak(text_[after])) ++after;
      scratch_.append(text_.substr(quote + 1, after - quote - 1));
      pos_ = after;
      return finishField();
    }
  }

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  std::string scratch_;  // the unescaped text of the current quoted field, reused
};

// Header texts as the reader hands them on: trimmed, repeats suffixed "_{n}".
std::vector<std::string> readHeader(DelimitedScanner& scanner) {
  std::vector<std::string> fields;
  while (true) {
    fields.clear();
    bool blank = true;
    const bool more = scanner.readRow([&](std::string_view value) {
      blank = blank && value.empty();
      fields.emplace_back(value);
    });
    if (!more) return {};
    if (!blank) break;  // lines of blanks and delimiters come before the header too
  }
  return import_detail::distinctNames(std::move(fields), import_detail::RepeatSuffix::underscore);
}

ParsedTable readRows(std::string_view text, DelimitedKind kind) {
  text.remove_prefix(import_detail::byteOrderMarkLength(text));
  const char delimiter = kind == DelimitedKind::tsv ? '\t' : detectDelimiter(text);
  DelimitedScanner scanner(text, delimiter);
  ParsedTable table(assignColumnNames(readHeader(scanner)));
  table.file.format = kind == DelimitedKind::tsv ? TableFormat::tsv : TableFormat::csv;
  table.padShortRows();
  const std::size_t columnCount = table.columnCount();
  // Line breaks bound the row count from above (quoted breaks aside): one reservation instead
  // of repeated regrowth on large files. Only delimiters make stored cells, so the text's size
  // bounds them too: a wide header over many blank lines must not reserve rows × columns.
  const std::size_t approxRows =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  table.reserve(approxRows, std::min(approxRows * columnCount, text.size() + approxRows),
                text.size());

  while (true) {
    std::size_t fieldIndex = 0;
    bool anyValue = false;
    const bool more = scanner.readRow([&](std::string_view value) {
      if (fieldIndex++ >= columnCount) return;  // fields past the header are dropped
      anyValue = anyValue || !value.empty();
      table.appendCell(value);
    });
    if (!more) break;
    if (!anyValue) {
      table.discardRow();
      continue;
    }
    table.finishRow();
  }
  return table;
}

}  // namespace

ParsedTable readDelimitedText(std::string_view text, DelimitedKind kind) {
  return import_detail::readingGuarded([&] { return readRows(text, kind); });
}

}  // namespace ozlyn
