// Fuzz target: the state document codec, from two sides. (1) Arbitrary bytes as a stored
// document: one the normaliser accepts is written and read back, and the second writing must give
// the same text. (2) Arbitrary records (texts of any bytes, invalid UTF-8 included, any numbers,
// NaN and infinities included): the writer must write a document the reader accepts, and it must
// read back to the same text. Any failure is a codec asymmetry that would change or lose a stored
// document.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/json_codec.h"
#include "state/listing_fields.h"
#include "state/state_document.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
  std::abort();
}

// Writes, reads back, writes again: both writings must be equal and readable.
void checkRoundTrip(const ozlyn::StateDocument& document) {
  const std::string written = ozlyn::serialiseState(document);
  if (!ozlyn::isValidStateDocument(written))
    fail("written document fails the backup test", written);
  std::optional<ozlyn::StateDocument> reread;
  try {
    reread = ozlyn::normaliseState(written);
  } catch (const ozlyn::Error& error) {
    fail(error.what(), written);
  }
  if (!reread) fail("written document is not an object", written);
  const std::string rewritten = ozlyn::serialiseState(*reread);
  if (rewritten != written) fail("round trip changed the text", written + "\n" + rewritten);
}

ozlyn::JsonValue anyNumber(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return ozlyn::JsonValue(input.ConsumeFloatingPoint<double>());
    case 1:
      return ozlyn::JsonValue(static_cast<double>(input.ConsumeIntegral<std::int64_t>()));
    case 2:
      return ozlyn::JsonValue(input.ConsumeBool() ? 1.0 / 0.0 : 0.0 / 0.0);
    default:
      // Wider than 64 bits; a JSON number (no leading zero).
      return ozlyn::JsonValue::numberText(
          std::to_string(input.ConsumeIntegral<std::uint64_t>() | 1) + "00000000000000000000");
  }
}

ozlyn::StateDocument documentOfRecords(FuzzedDataProvider& input) {
  auto text = [&] { return input.ConsumeRandomLengthString(40); };
  std::vector<ozlyn::Listing> listings;
  std::vector<ozlyn::Change> changes;
  std::vector<ozlyn::HistoryEntry> history;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
      case 0: {
        ozlyn::Listing listing;
        listing.id = text();
        listing.title = text();
        listing.price = text();
        listing.quantity = anyNumber(input).asNumber();
        listing.itemSpecifics = ozlyn::StringMap({{text(), text()}});
        listing.shipping.handlingTime = input.ConsumeFloatingPoint<double>();
        ozlyn::assignListingField(listing, text(), anyNumber(input));
        listings.push_back(std::move(listing));
        break;
      }
      case 1: {
        ozlyn::Change change;
        change.id = text();
        change.field = text();
        change.before = anyNumber(input);
        change.after = ozlyn::JsonValue(text());
        changes.push_back(std::move(change));
        break;
      }
      default: {
        ozlyn::HistoryEntry entry;
        entry.title = text();
        entry.meta = ozlyn::JsonValue(ozlyn::JsonValue::Object{{text(), anyNumber(input)}});
        history.push_back(std::move(entry));
      }
    }
  }
  ozlyn::StateDocument document = ozlyn::emptyState();
  document.workspace.listings = ozlyn::ImmutableList<ozlyn::Listing>(std::move(listings));
  document.workspace.changes = ozlyn::ImmutableList<ozlyn::Change>(std::move(changes));
  document.workspace.history = ozlyn::ImmutableList<ozlyn::HistoryEntry>(std::move(history));
  return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 0xFF) {
    FuzzedDataProvider input(data + 1, size - 1);
    checkRoundTrip(documentOfRecords(input));
    return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ozlyn::isValidStateDocument(text);
  std::optional<ozlyn::StateDocument> document;
  try {
    document = ozlyn::normaliseState(text);
  } catch (const ozlyn::Error&) {  // not JSON
    return 0;
  }
  if (document) checkRoundTrip(*document);
  return 0;
}
