// readDelimitedText: a one-pass reader for comma-, tab-, semicolon- or bar-separated text.
// Quoting follows RFC 4180, read leniently: text after a closing quote is kept in the field up
// to the next delimiter or line break, and an unterminated quoted field runs to the end of the
// text. The limits in table_limits.h are checked as the text is read.
#include <algorithm>
#include <string>
#include <vector>

#include "import/detail/distinct_names.h"
#include "import/detail/reading_guard.h"
#include "import/detail/table_limits.h"
#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn {
namespace {

using import_detail::DelimitedLimits;
using import_detail::trimmed;

// 16384 as "16,384".
std::string groupedDigits(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

// A byte limit as people say it: "8 MB", "3 GB", or bytes when it is small.
std::string byteAmount(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  constexpr std::size_t kGiB = std::size_t{1} << 30;
  if (bytes >= kGiB && bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GB";
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MB";
  return groupedDigits(bytes) + " bytes";
}

[[noreturn]] void failTooManyColumns(std::size_t limit) {
  throw Error(ErrorCode::file_too_large,
              "The file has more than " + groupedDigits(limit) +
                  " columns, more than a spreadsheet can hold. Check that it is a listing "
                  "export, or save it again as CSV from your spreadsheet program.");
}

[[noreturn]] void failTooManyRows(std::size_t limit) {
  throw Error(ErrorCode::file_too_large,
              "The file has more than " + groupedDigits(limit) +
                  " rows below its header, more than a spreadsheet can hold; split it into "
                  "smaller files and import them one by one.");
}

[[noreturn]] void failTooManyCells(std::size_t limit) {
  throw Error(ErrorCode::file_too_large,
              "The file has more than " + groupedDigits(limit) +
                  " cells (rows times columns); split it into smaller files, or remove the "
                  "columns you do not need.");
}

[[noreturn]] void failCellTooLong(std::size_t limit, std::size_t line) {
  throw Error(ErrorCode::file_unreadable,
              "The cell that starts on line " + groupedDigits(line) + " holds more than " +
                  byteAmount(limit) +
                  " of text, far more than any listing field; usually a quote there is never "
                  "closed. Check the quotes on that line, or save the file again as CSV from "
                  "your spreadsheet program.");
}

[[noreturn]] void failTooMuchText(std::size_t limit) {
  throw Error(ErrorCode::file_too_large,
              "The file holds more than " + byteAmount(limit) +
                  " of text, more than Ozlyn can import at once; split it into smaller files "
                  "and import them one by one.");
}

// Walks the text row by row, handing each field's trimmed value to a callback. A field longer
// than the cell limit fails as soon as it is seen to be, before it is copied.
class DelimitedScanner {
 public:
  DelimitedScanner(std::string_view text, char delimiter, std::size_t cellBytes)
      : text_(text), delimiter_(delimiter), cellBytes_(cellBytes) {}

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
        if (field.size() > cellBytes_) failLongCell(start);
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

  [[noreturn]] void failLongCell(std::size_t fieldStart) const {
    const auto breaks = std::count(text_.begin(), text_.begin() + fieldStart, '\n');
    failCellTooLong(cellBytes_, static_cast<std::size_t>(breaks) + 1);
  }

  // Appends part of a quoted field to scratch_, failing first when the field would grow past
  // the cell limit.
  void appendToField(std::string_view part, std::size_t fieldStart) {
    if (part.size() > cellBytes_ - scratch_.size()) failLongCell(fieldStart);
    scratch_.append(part);
  }

  // Reads a quoted field starting at the opening quote into scratch_. True when the row ended.
  bool readQuotedField() {
    scratch_.clear();
    const std::size_t fieldStart = pos_;
    std::size_t i = pos_ + 1;
    while (true) {
      const std::size_t quote = text_.find('"', i);
      if (quote == std::string_view::npos) {
        appendToField(text_.substr(i), fieldStart);
        pos_ = text_.size();
        return true;
      }
      appendToField(text_.substr(i, quote - i), fieldStart);
      if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
        appendToField("\"", fieldStart);
        i = quote + 2;
        continue;
      }
      // Whatever follows the closing quote up to the delimiter or line break belongs to the
      // field as written ("abc"def reads abcdef), as spreadsheet programs read it: a stray
      // quote never carries the field over the rows that follow.
      std::size_t after = quote + 1;
      while (after < text_.size() && !isBreak(text_[after])) ++after;
      appendToField(text_.substr(quote + 1, after - quote - 1), fieldStart);
      pos_ = after;
      return finishField();
    }
  }

  std::string_view text_;
  char delimiter_;
  std::size_t cellBytes_;
  std::size_t pos_ = 0;
  std::string scratch_;  // the unescaped text of the current quoted field, reused
};

// Header texts as the reader hands them on: trimmed, repeats suffixed "_{n}". Fields past the
// column limit are not kept, so a million of them never become names; the header fails, a
// blank line of delimiters before it does not.
std::vector<std::string> readHeader(DelimitedScanner& scanner, std::size_t maxColumns) {
  std::vector<std::string> fields;
  while (true) {
    fields.clear();
    bool blank = true;
    bool tooWide = false;
    const bool more = scanner.readRow([&](std::string_view value) {
      blank = blank && value.empty();
      if (fields.size() == maxColumns) {
        tooWide = true;
      } else {
        fields.emplace_back(value);
      }
    });
    if (!more) return {};
    if (blank) continue;  // lines of blanks and delimiters come before the header too
    if (tooWide) failTooManyColumns(maxColumns);
    break;
  }
  return import_detail::distinctNames(std::move(fields), import_detail::RepeatSuffix::underscore);
}

}  // namespace

ParsedTable import_detail::readDelimitedTextWithLimits(std::string_view text, DelimitedKind kind,
                                                       const DelimitedLimits& limits) {
  text.remove_prefix(import_detail::byteOrderMarkLength(text));
  const char delimiter = kind == DelimitedKind::tsv ? '\t' : detectDelimiter(text);
  DelimitedScanner scanner(text, delimiter, limits.cellBytes);
  ParsedTable table(assignColumnNames(readHeader(scanner, limits.columns)));
  table.file.format = kind == DelimitedKind::tsv ? TableFormat::tsv : TableFormat::csv;
  table.padShortRows();
  const std::size_t columnCount = table.columnCount();
  // Line breaks bound the row count from above (quoted breaks aside): one reservation instead
  // of repeated regrowth on large files. Only delimiters make stored cells, so the text's size
  // bounds them too: a wide header over many blank lines must not reserve rows × columns.
  // The limits cap the reservation as they cap the table.
  const std::size_t approxRows = std::min(
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1, limits.dataRows);
  const std::size_t textBytes = std::min(text.size(), limits.textBytes);
  table.reserve(approxRows, std::min(approxRows * columnCount, textBytes + approxRows), textBytes);

  std::size_t textLeft = limits.textBytes;
  std::size_t cellsLeft = limits.cells;
  while (true) {
    std::size_t fieldIndex = 0;
    bool anyValue = false;
    const bool more = scanner.readRow([&](std::string_view value) {
      if (fieldIndex++ >= columnCount) return;  // fields past the header are dropped
      if (value.size() > textLeft) failTooMuchText(limits.textBytes);
      textLeft -= value.size();
      anyValue = anyValue || !value.empty();
      table.appendCell(value);
    });
    if (!more) break;
    if (!anyValue) {
      table.discardRow();
      continue;
    }
    if (table.rowCount() == limits.dataRows) failTooManyRows(limits.dataRows);
    if (columnCount > cellsLeft) failTooManyCells(limits.cells);
    cellsLeft -= columnCount;
    table.finishRow();
  }
  return table;
}

ParsedTable readDelimitedText(std::string_view text, DelimitedKind kind) {
  return import_detail::readingGuarded(
      [&] { return import_detail::readDelimitedTextWithLimits(text, kind, {}); });
}

}  // namespace ozlyn
