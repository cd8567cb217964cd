// Normalising a loaded document: collections, settings and version as stored, hostile values
// survived without losing elements; the validity test for backups; the empty document.
#include <gtest/gtest.h>

#include "state/json_codec.h"
#include "state/state_document.h"
#include "tests/state/sample_records.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using namespace ozlyn::testing;

StateDocument sampleDocument() {
  StateDocument document = emptyState();
  document.schemaVersion = 3;
  Workspace& w = document.workspace;
  w.listings = ImmutableList<Listing>({fullListing(), minimalListing()});
  w.snapshots = ImmutableList<ListingSnapshot>({makeSnapshot(fullListing())});
  w.changes = ImmutableList<Change>({sampleChange(false), sampleChange(true)});
  w.imports = ImmutableList<ImportRecord>({sampleImport(true)});
  w.history = ImmutableList<HistoryEntry>({sampleHistory(true)});
  w.revisions = ImmutableList<Revision>({sampleRevision()});
  w.lastRevisionId = "rev_1";
  return document;
}

TEST(StateDocumentText, WholeDocumentReadsBackAsWritten) {
  const std::string text = serialiseState(sampleDocument());
  const std::optional<StateDocument> read = normaliseState(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(serialiseState(*read), text);
  EXPECT_EQ(read->workspace.listings[0], fullListing());
  EXPECT_EQ(read->workspace.lastRevisionId, "rev_1");
}

TEST(StateDocumentText, TopLevelFieldsAreInDocumentedOrder) {
  const JsonValue parsed = parseJson(serialiseState(sampleDocument()));
  const std::vector<std::string> order = {"schemaVersion", "listings",       "snapshots", "changes",
                                          "imports",       "history",        "templates", "bulkOps",
                                          "revisions",     "lastRevisionId", "settings"};
  ASSERT_EQ(parsed.asObject().size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(parsed.asObject()[i].first, order[i]);
}

TEST(NormaliseState, EmptyDocumentHasVersionOneAndDefaultSettings) {
  const StateDocument empty = emptyState();
  EXPECT_EQ(empty.schemaVersion, 1);
  EXPECT_EQ(
      serialiseState(empty),
      R"({"schemaVersion":1,"listings":[],"snapshots":[],"changes":[],"imports":[],)"
      R"("history":[],"templates":[],"bulkOps":[],"revisions":[],"settings":{"theme":"dark",)"
      R"("currency":"USD","defaultCondition":"New","browserMode":true,"explicitMarketing":false}})");
}

TEST(NormaliseState, StoredValuesAreTakenAsTheyAre) {
  const struct {
    const char* name;
    const char* text;
    JsonValue version;
    std::size_t listings;
    std::size_t changes;
    const char* settings;
  } cases[] = {
      {"old version without newer lists", R"({"schemaVersion":1,"listings":[{"id":"ls_1"}]})", 1, 1,
       0, nullptr},
      {"absent version", R"({"listings":[]})", 3, 0, 0, nullptr},
      {"null version", R"({"schemaVersion":null})", 3, 0, 0, nullptr},
      {"listings not an array", R"({"listings":{"0":{}},"changes":[{"id":"chg_1"}]})", 3, 0, 1,
       nullptr},
      {"partial settings kept as stored", R"({"settings":{"theme":"light"}})", 3, 0, 0,
       R"({"theme":"light"})"},
      {"null settings", R"({"settings":null})", 3, 0, 0, nullptr},
      {"settings field of the wrong type kept as stored",
       R"({"settings":{"theme":7,"currency":"EUR"}})", 3, 0, 0, R"({"theme":7,"currency":"EUR"})"},
      {"textual version kept", R"({"schemaVersion":"3"})", "3", 0, 0, nullptr},
      {"unknown top-level fields dropped", R"({"schemaVersion":2,"extra":{"a":1}})", 2, 0, 0,
       nullptr},
  };
  const std::string defaults = recordToJsonText(defaultSettings());
  for (const auto& c : cases) {
    const std::optional<StateDocument> document = normaliseState(c.text);
    ASSERT_TRUE(document) << c.name;
    EXPECT_EQ(document->schemaVersion, c.version) << c.name;
    EXPECT_EQ(document->workspace.listings.size(), c.listings) << c.name;
    EXPECT_EQ(document->workspace.changes.size(), c.changes) << c.name;
    EXPECT_EQ(recordToJsonText(document->settings), c.settings ? c.settings : defaults) << c.name;
    EXPECT_EQ(serialiseState(*document).find("extra"), std::string::npos) << c.name;
  }
}

TEST(NormaliseState, ValueThatIsNotAnObjectGivesNothing) {
  for (const char* text : {"[]", "null", "3", R"("state")"}) {
    EXPECT_FALSE(normaliseState(text).has_value()) << text;
  }
  EXPECT_EQ(thrownCode([] { (void)normaliseState("{\"listings\":["); }),
            ErrorCode::file_unreadable);
}

TEST(NormaliseState, ElementsOfTheWrongShapeAreKeptAndWrittenBack) {
  const char* text =
      R"({"listings":[5,{"id":"ls_1","title":"Kept"},{"id":3},null,"x"],)"
      R"("changes":[{"id":"chg_1","before":{"deep":[1]}},{"after":1,"validation":"bad"}],)"
      R"("history":[[]],"imports":[{"table":{"columns":"A"}}],"lastRevisionId":17})";
  const std::optional<StateDocument> document = normaliseState(text);
  ASSERT_TRUE(document);
  const Workspace& w = document->workspace;
  // Objects are records in their places; only what is not an object is kept aside.
  ASSERT_EQ(w.listings.size(), 2u);
  EXPECT_EQ(w.listings[0].title, "Kept");
  EXPECT_EQ(w.unreadable.listings.size(), 3u);
  EXPECT_EQ(w.changes.size(), 2u);
  EXPECT_EQ(w.unreadable.changes.size(), 0u);
  EXPECT_EQ(w.unreadable.history.size(), 1u);
  EXPECT_EQ(w.imports.size(), 1u);
  EXPECT_EQ(w.lastRevisionId, JsonValue(17));

  const JsonValue written = parseJson(serialiseState(*document));
  const JsonValue& listings = *written.find("listings");
  ASSERT_EQ(listings.asArray().size(), 5u);
  EXPECT_EQ(listings.asArray()[1], parseJson(R"({"id":3})"));
  EXPECT_EQ(listings.asArray()[2], JsonValue(5));
  EXPECT_EQ(listings.asArray()[4], JsonValue("x"));
  // A second load keeps the same elements: nothing is lost across saves.
  EXPECT_EQ(serialiseState(*normaliseState(serialiseState(*document))), serialiseState(*document));
}

TEST(IsValidStateDocument, ChecksOnlyTheDocumentedFields) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {R"({"schemaVersion":3,"listings":[],"changes":[],"history":[],"settings":{}})", true},
      {R"({"schemaVersion":99,"listings":[],"changes":[],"history":[],"settings":{}})", true},
      {R"({"schemaVersion":2e308,"listings":[],"changes":[],"history":[],"settings":{}})", true},
      {R"({"schemaVersion":1.5,"listings":[5],"changes":[],"history":[],"settings":{"x":1}})",
       true},
      {R"({"schemaVersion":"3","listings":[],"changes":[],"history":[],"settings":{}})", false},
      {R"({"listings":[],"changes":[],"history":[],"settings":{}})", false},
      {R"({"schemaVersion":3,"listings":{},"changes":[],"history":[],"settings":{}})", false},
      {R"({"schemaVersion":3,"listings":[],"history":[],"settings":{}})", false},
      {R"({"schemaVersion":3,"listings":[],"changes":[],"history":null,"settings":{}})", false},
      {R"({"schemaVersion":3,"listings":[],"changes":[],"history":[],"settings":null})", false},
      {R"({"schemaVersion":3,"listings":[],"changes":[],"history":[],"settings":[]})", false},
      {"[]", false},
      {"null", false},
      {"not json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidStateDocument(c.text), c.valid) << c.text;
}

TEST(Workspace, CopiesShareEveryListInsteadOfCopyingIt) {
  const Workspace original = sampleDocument().workspace;
  const Workspace copy = original;
  EXPECT_TRUE(copy.listings.sharesStorageWith(original.listings));
  EXPECT_TRUE(copy.changes.sharesStorageWith(original.changes));
  EXPECT_TRUE(copy.imports.sharesStorageWith(original.imports));
  EXPECT_EQ(&copy.listings[0], &original.listings[0]);
}

}  // namespace
}  // namespace ozlyn
