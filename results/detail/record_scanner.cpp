// RecordScanner: one pass over the text, a record at a time, reusing its field buffers so a
// large report costs no allocation per field.
#include "results/detail/record_scanner.h"

#include "money/white_space.h"

namespace ozlyn::results_detail {

std::string& RecordScanner::newField() {
  if (used_ == fields_.size()) fields_.emplace_back();
  std::string& field = fields_[used_++];
  field.clear();
  return field;
}

// At the opening quote: reads to the closing one, then whatever follows up to the next break.
void RecordScanner::readQuoted(std::string& field) {
  std::size_t i = pos_ + 1;
  while (true) {
    const std::size_t quote = text_.find('"', i);
    if (quote == std::string_view::npos) {
      field.append(text_.substr(i));
      pos_ = text_.size();
      return;
    }
    field.append(text_.substr(i, quote - i));
    if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
      field.push_back('"');
      i = quote + 2;
      continue;
    }
    std::size_t after = quote + 1;
    while (after < text_.size() && !isBreak(text_[after])) ++after;
    field.append(text_.substr(quote + 1, after - quote - 1));
    pos_ = after;
    return;
  }
}

// At a delimiter, a line break or the end: steps over it. True when the record has ended.
bool RecordScanner::stepOverBreak() noexcept {
  if (pos_ >= text_.size()) return true;
  const char c = text_[pos_++];
  if (c == delimiter_) return false;
  if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

bool RecordScanner::next(std::span<const std::string>& fields) {
  if (pos_ >= text_.size()) return false;
  used_ = 0;
  bool ended = false;
  while (!ended) {
    std::string& field = newField();
    if (pos_ < text_.size() && text_[pos_] == '"') {
      readQuoted(field);
    } else {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && !isBreak(text_[pos_])) ++pos_;
      field.assign(text_.substr(start, pos_ - start));
    }
    ended = stepOverBreak();
  }
  fields = std::span<const std::string>(fields_.data(), used_);
  return true;
}

bool isBlankRecord(std::span<const std::string> fields) noexcept {
  for (const std::string& field : fields) {
    if (!trimWhiteSpace(field).empty()) return false;
  }
  return true;
}

}  // namespace ozlyn::results_detail
