// Collation keys for ordering texts the way the interface's collator compares them: runs of
// digits as numbers, letter case and accents ignored ("item 2" before "item 10", "é" equal to
// "E"). Comparing two keys bytewise gives the collator's answer, so an order is sorted once by
// plain byte comparison. Not thread-safe: one instance per user.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace ozlyn::inventory_detail {

class CollationKeys {
 public:
  CollationKeys();
  ~CollationKeys();
  CollationKeys(const CollationKeys&) = delete;
  CollationKeys& operator=(const CollationKeys&) = delete;

  // The key of a UTF-8 text; equal keys mean the collator finds the texts equal.
  [[nodiscard]] std::string keyOf(std::string_view text);

 private:
  std::unique_ptr<icu::Collator> collator_;
  std::string lastText_;  // texts repeat down an import (one creation time for all its rows)
  std::string lastKey_;
};

}  // namespace ozlyn::inventory_detail
