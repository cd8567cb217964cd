// Compact JSON text into one growing buffer: containers, keys, texts with the usual escapes,
// numbers and literals. Commas and colons are placed by the writer. The text is always valid
// UTF-8. Internal to state/; what a
// record looks like as JSON is decided in json_writer.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ozlyn::detail {

class TextWriter {
 public:
  explicit TextWriter(std::size_t capacity) { text_.resize(capacity < 64 ? 64 : capacity); }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void startObject() { open('{'); }
  void endObject() { close('}'); }
  void startArray() { open('['); }
  void endArray() { close(']'); }

  // A member name that needs no escaping (the field names of the records), length known.
  template <std::size_t N>
  void key(const char (&name)[N]) {
    char* out = reserve(N + 3);
    if (needsComma_) *out++ = ',';
    *out++ = '"';
    std::memcpy(out, name, N - 1);
    out += N - 1;
    *out++ = '"';
    *out++ = ':';
    used_ = static_cast<std::size_t>(out - text_.data());
    needsComma_ = false;
  }
  // Any other member name, escaped like a text.
  void key(std::string_view name) {
    string(name);
    text_[used_++] = ':';  // string() reserved room for the worst case, so one more byte fits
    needsComma_ = false;
  }

  void string(std::string_view text);
  void int64(std::int64_t value);
  // A finite number in its shortest form (callers write non-finite numbers as null).
  void finiteDouble(double value);
  void boolean(bool value) {
    literal(value ? std::string_view("true") : std::string_view("false"));
  }
  void null() { literal("null"); }
  // A number kept as the JSON text it was read from.
  void numberText(std::string_view text) { literal(text); }

  // The text written so far; the writer is empty afterwards. Invalid UTF-8 in a text becomes
  // U+FFFD, so nothing is written that a reader would refuse.
  [[nodiscard]] std::string release();

 private:
  // Room for `bytes` more bytes (and a separator); returns where to write.
  char* reserve(std::size_t bytes) {
    if (text_.size() - used_ < bytes + 1) grow(bytes + 1);
    return text_.data() + used_;
  }
  void grow(std::size_t bytes);
  void open(char bracket) {
    char* out = reserve(1);
    if (needsComma_) *out++ = ',';
    *out++ = bracket;
    used_ = static_cast<std::size_t>(out - text_.data());
    needsComma_ = false;
  }
  void close(char bracket) {
    char* out = reserve(1);
    *out++ = bracket;
    used_ = static_cast<std::size_t>(out - text_.data());
    needsComma_ = true;
  }
  void literal(std::string_view word) {
    char* out = reserve(word.size());
    if (needsComma_) *out++ = ',';
    std::memcpy(out, word.data(), word.size());
    used_ = static_cast<std::size_t>(out + word.size() - text_.data());
    needsComma_ = true;
  }

  std::string text_;  // sized ahead; the first used_ bytes are the text
  std::size_t used_ = 0;
  bool needsComma_ = false;  // a value was written at this level since it was opened
};

}  // namespace ozlyn::detail
