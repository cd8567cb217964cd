// The caching serialiser writes exactly what serialiseState writes, whichever collections
// changed between two documents.
#include <gtest/gtest.h>

#include "state/json_codec.h"
#include "state/state_document.h"

namespace ozlyn {
namespace {

StateDocument documentFrom(std::string_view text) {
  return *normaliseState(text);
}

TEST(StateTextCacheTest, WritesWhatSerialiseStateWritesAcrossASequenceOfDocuments) {
  StateTextCache cache;
  StateDocument document = documentFrom(
      R"({"schemaVersion":3,"listings":[{"id":"ls_1","itemId":"1","title":"Caf\u00e9"},7],)"
      R"("changes":[{"id":"chg_1","listingId":"ls_1","field":"price","after":"2.00"}],)"
      R"("lastRevisionId":"rev_1","settings":{"theme":"light","extra":[1,2]}})");
  EXPECT_EQ(cache.serialise(document), serialiseState(document));

  // Only the changes list is new: the cached listings text must not hide the edit.
  std::vector<Change> changes = document.workspace.changes.toVector();
  changes[0].after = JsonValue("3.00");
  document.workspace.changes = ImmutableList<Change>(std::move(changes));
  document.settings.theme = "dark";
  document.workspace.lastRevisionId.reset();
  EXPECT_EQ(cache.serialise(document), serialiseState(document));

  // A new listings list with the same length and an edited element.
  std::vector<Listing> listings = document.workspace.listings.toVector();
  listings[0].title = "Renamed";
  document.workspace.listings = ImmutableList<Listing>(std::move(listings));
  const std::string written = cache.serialise(document);
  EXPECT_EQ(written, serialiseState(document));
  EXPECT_NE(written.find("Renamed"), std::string::npos);

  // The unreadable elements of a list are part of its text.
  document.workspace.unreadable.listings = ImmutableList<JsonValue>({JsonValue("kept")});
  EXPECT_EQ(cache.serialise(document), serialiseState(document));

  // Emptied lists and the empty document.
  EXPECT_EQ(cache.serialise(emptyState()), serialiseState(emptyState()));
}

TEST(StateTextCacheTest, TellsWhetherADocumentWouldWriteTheLastText) {
  StateTextCache cache;
  StateDocument document = documentFrom(R"({"schemaVersion":3,"listings":[{"id":"ls_1"}]})");
  EXPECT_FALSE(cache.unchanged(document));  // nothing written yet
  (void)cache.serialise(document);
  EXPECT_TRUE(cache.unchanged(document));

  StateDocument otherSettings = document;
  otherSettings.settings.currency = "EUR";
  EXPECT_FALSE(cache.unchanged(otherSettings));

  StateDocument otherVersion = document;
  otherVersion.schemaVersion = JsonValue(1);
  EXPECT_FALSE(cache.unchanged(otherVersion));

  // An equal list in new storage is not known to be equal without writing it.
  StateDocument copiedList = document;
  copiedList.workspace.listings = ImmutableList<Listing>(document.workspace.listings.toVector());
  EXPECT_FALSE(cache.unchanged(copiedList));
}

TEST(StateTextCacheTest, InvalidTextIsRepairedAsTheWholeDocumentWriterDoes) {
  StateDocument document = emptyState();
  Listing listing;
  listing.id = "ls_1";
  listing.title = std::string("bad \xC3 byte");
  document.workspace.listings = ImmutableList<Listing>({listing});
  StateTextCache cache;
  const std::string written = cache.serialise(document);
  EXPECT_EQ(written, serialiseState(document));
  EXPECT_TRUE(normaliseState(written).has_value());
}

}  // namespace
}  // namespace ozlyn
