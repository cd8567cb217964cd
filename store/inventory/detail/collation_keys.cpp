// ICU's en-US collator at primary strength with numeric ordering on.
#include "store/inventory/detail/collation_keys.h"

#include <string>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "errors/error.h"

namespace ozlyn::inventory_detail {

// Primary strength ignores case and accents, and numeric collation orders digit runs as numbers;
// failing either step throws an internal Error.
CollationKeys::CollationKeys() {
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(icu::Collator::createInstance(icu::Locale("en", "US"), status));
  if (U_FAILURE(status) || !collator_) {
    throw Error(ErrorCode::internal,
                std::string("The text collator is unavailable: ") + u_errorName(status));
  }
  collator_->setStrength(icu::Collator::PRIMARY);
  collator_->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  if (U_FAILURE(status)) {
    throw Error(ErrorCode::internal,
                std::string("The text collator cannot order numbers: ") + u_errorName(status));
  }
}

CollationKeys::~CollationKeys() = default;

// A text equal to the previous one returns the cached key; the non-empty check keeps the initially
// empty cache from matching an empty text.
std::string CollationKeys::keyOf(std::string_view text) {
  if (text == lastText_ && !lastKey_.empty()) return lastKey_;
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // A 64-byte buffer covers most keys; getSortKey reports the full length even when the buffer is
  // too small, so a 90-byte key makes the first call return 90 and a second call fill a buffer of
  // exactly 90 bytes.
  std::string key(64, '\0');
  int32_t length = collator_->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()),
                                         static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(length));
    length = collator_->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
  }
  // The key ends with a zero byte; without it, keys compare as plain byte strings.
  key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
  lastText_.assign(text);
  lastKey_ = key;
  return key;
}

}  // namespace ozlyn::inventory_detail
