// Splitting delimited report text into records of fields, as they are written: no trimming.
// Quoting follows RFC 4180 and is read leniently: text after a closing quote stays in the field
// up to the next delimiter or line break, and an unterminated quoted field runs to the end.
// Guessing the delimiter and building the table are left to report_text.h.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ozlyn::results_detail {

class RecordScanner {
 public:
  RecordScanner(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  // The next record's fields, valid until the next call; false when the text is used up. A
  // line break is CR LF, LF or CR alone.
  bool next(std::span<const std::string>& fields);

 private:
  [[nodiscard]] bool isBreak(char c) const noexcept {
    return c == delimiter_ || c == '\n' || c == '\r';
  }
  std::string& newField();
  void readQuoted(std::string& field);
  bool stepOverBreak() noexcept;

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  std::vector<std::string> fields_;  // reused from record to record
  std::size_t used_ = 0;
};

// True when every field is empty after trimming white space: a line greedy skipping drops.
[[nodiscard]] bool isBlankRecord(std::span<const std::string> fields) noexcept;

}  // namespace ozlyn::results_detail
