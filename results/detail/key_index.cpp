// KeyIndex and lowerKey. Folding A-Z while hashing gives ASCII keys the same comparison as
// lower-casing them, and Unicode lower case never turns a non-ASCII key into upper-case ASCII,
// so the two kinds of key meet exactly where their lower-case forms are equal.
#include "results/detail/key_index.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ozlyn::results_detail {
namespace {

bool isAscii(std::string_view text) noexcept {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char foldAscii(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string lowerKey(std::string_view key) {
  std::string lower;
  if (isAscii(key)) {
    lower.resize(key.size());
    std::transform(key.begin(), key.end(), lower.begin(), foldAscii);
  } else {
    icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<int32_t>(key.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
  }
  return lower;
}

std::size_t KeyIndex::FoldedHash::operator()(std::string_view key) const noexcept {
  std::size_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : key) {
    hash ^= static_cast<unsigned char>(foldAscii(c));
    hash *= 1099511628211ULL;
  }
  return hash;
}

bool KeyIndex::FoldedEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldAscii(x) == foldAscii(y);
         });
}

void KeyIndex::assign(std::string_view key, std::size_t value) {
  if (isAscii(key)) {
    entries_.insert_or_assign(key, value);
    return;
  }
  const std::string lower = lowerKey(key);
  if (const auto found = entries_.find(lower); found != entries_.end()) {
    found->second = value;
    return;
  }
  entries_.emplace(lowered_.emplace_back(lower), value);
}

bool KeyIndex::insert(std::string_view key, std::size_t value) {
  if (isAscii(key)) return entries_.emplace(key, value).second;
  const std::string lower = lowerKey(key);
  if (entries_.contains(lower)) return false;
  entries_.emplace(lowered_.emplace_back(lower), value);
  return true;
}

std::optional<std::size_t> KeyIndex::find(std::string_view key) const {
  const auto found = isAscii(key) ? entries_.find(key) : entries_.find(lowerKey(key));
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

}  // namespace ozlyn::results_detail
