// A stored document is written back as it was read: unknown members on every record, nulls,
// fields of unexpected types, numbers too wide for a double, elements in their places. Records
// stay usable in memory, reading such fields as absent or as what they plainly mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "editing/editing.h"
#include "state/json_codec.h"
#include "state/listing_fields.h"
#include "state/state_document.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

// Objects with their members sorted by name, recursively, and a repeated name holding its last
// value: JSON equality as a reader of JSON sees it. As text, so a difference reads plainly.
JsonValue canonicalValue(const JsonValue& value);
// Both sides of every comparison go through parseJson and then this, so member order, spacing and
// number formatting in the written text can differ from the stored text without failing a test,
// while any dropped, added or changed value still shows.
std::string canonical(const JsonValue& value) {
  return toJsonText(canonicalValue(value));
}
JsonValue canonicalValue(const JsonValue& value) {
  if (value.isArray()) {
    JsonValue::Array items;
    // Arrays keep their element order, because an element's position is part of the document; only
    // object members are reordered.
    for (const auto& item : value.asArray()) items.push_back(canonicalValue(item));
    return JsonValue(std::move(items));
  }
  // Strings, numbers, booleans and null come back unchanged, so a number compares as parseJson
  // stored it.
  if (!value.isObject()) return value;
  JsonValue::Object members;
  for (const auto& [key, member] : value.asObject()) {
    // A repeated name drops its earlier entry before the new one is added, so {"a":1,"a":2} ends
    // as a single a with value 2.
    std::erase_if(members, [&](const JsonValue::Member& seen) { return seen.first == key; });
    members.emplace_back(key, canonicalValue(member));
  }
  // No two names are equal once repeats are removed, so std::sort not being stable cannot change
  // the result.
  std::sort(members.begin(), members.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return JsonValue(std::move(members));
}

// A whole document whose collection `collection` holds `elements` (a JSON array text).
std::string documentWith(const std::string& collection, const std::string& elements) {
  // The text always starts with schemaVersion 3, then holds all eight collections, each an empty
  // array except the one named, and ends with a settings object. `elements` is spliced in as it
  // is, so it must already be a JSON array text.
  std::string text = R"({"schemaVersion":3)";
  for (const char* name : {"listings", "snapshots", "changes", "imports", "history", "templates",
                           "bulkOps", "revisions"}) {
    // For example, documentWith("history", "[1]") gives "history":[1] here and "[]" for the other
    // seven.
    text += std::string(",\"") + name + "\":" + (collection == name ? elements : "[]");
  }
  return text + R"(,"settings":{"theme":"dark"}})";
}

// name labels the case; document is the complete stored text passed to normaliseState.
struct RoundTripCase {
  std::string name;
  std::string document;
};

using ::ozlyn::test_cases::PrintTo;

class StoredDocumentRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Each instance loads its stored text, writes it back and compares the two in canonical form.
TEST_P(StoredDocumentRoundTrip, IsWrittenBackAsItWasRead) {
  const std::string& original = GetParam().document;
  // An empty optional means the text was rejected, and ASSERT_TRUE ends the test before it is
  // dereferenced.
  const std::optional<StateDocument> read = normaliseState(original);
  ASSERT_TRUE(read);
  const std::string written = serialiseState(*read);
  // The written text is streamed on failure so the mismatch can be read directly.
  EXPECT_EQ(canonical(parseJson(written)), canonical(parseJson(original))) << written;
  // And a second load and save changes nothing more.
  EXPECT_EQ(serialiseState(*normaliseState(written)), written);
}

// This listing object has no closing brace, so members can be appended after it. An appended name
// that repeats one here, such as quantity, is the one that counts in canonical form, so the writer
// must keep the later value.
const std::string kListing =
    R"({"id":"ls_1","itemId":"110","sku":"S","title":"T","description":"","price":"5.00",)"
    R"("quantity":2,"currency":"USD","condition":"New","images":[],)"
    R"("shipping":{"service":"Other","cost":"0.00","freeShipping":false},"itemSpecifics":{},)"
    R"("status":"active","localStatus":"ok","marketplace":{"id":"ebay","raw":{}},)"
    R"("productMetadata":{},"rawSourceData":{},"originalHeaders":[],"importSource":"ebay",)"
    R"("importJobId":"imp_1","createdAt":"2026-01-01T00:00:00.000Z",)"
    R"("updatedAt":"2026-01-01T00:00:00.000Z","validationState":"pending","validationIssues":[])";

// `members` must begin with a comma, and the result is a one-element array text.
std::string listingWith(const std::string& members) {
  return "[" + kListing + members + "}]";
}

// Each case puts odd content into one collection of an otherwise empty document: unknown members
// at every nesting level, nulls, wrongly typed fields, unknown enum strings, integers with more
// digits than a double holds, 1e400 beyond double range, and history kept in its stored order
// rather than sorted.
INSTANTIATE_TEST_SUITE_P(
    EveryRecordKind, StoredDocumentRoundTrip,
    testing::Values(
        RoundTripCase{"ListingUnknownMembersEverywhere",
                      documentWith("listings", "[" + std::string(R"({"id":"ls_9","x":1,)") +
                                                   R"("shipping":{"service":"S","y":[1]},)"
                                                   R"("marketplace":{"id":"m","raw":{},"z":{}},)"
                                                   R"("productMetadata":{"w":true},)"
                                                   R"("validationIssues":[{"field":"f","code":"c",)"
                                                   R"("message":"m","severity":"error","v":2}],)"
                                                   R"("result":{"id":"r","u":null},)"
                                                   R"("device":{"model":"M","extra":"e"}}])")},
        RoundTripCase{"ListingWrongTypes",
                      documentWith("listings",
                                   listingWith(R"(,"quantity":"5","title":123,)"
                                               R"("itemSpecifics":{"Storage":128,"Color":"Red"},)"
                                               R"("images":"one","shipping":"free",)"
                                               R"("rawSourceData":{"Qty":7},"conditionId":"x")"))},
        RoundTripCase{"ListingNulls",
                      documentWith("listings", listingWith(R"(,"conditionId":null,"title":null,)"
                                                           R"("workspaceId":null,"device":null,)"
                                                           R"("shipping":null,"result":null)"))},
        RoundTripCase{"ListingMissingFields",
                      documentWith("listings", R"([{"id":"ls_2","itemId":"9"}])")},
        RoundTripCase{
            "ListingUnknownSeverity",
            documentWith("listings",
                         listingWith(R"(,"validationIssues":[{"field":"price",)"
                                     R"("code":"c","message":"m","severity":"fatal"}])"))},
        RoundTripCase{
            "WideNumbers",
            documentWith(
                "listings",
                listingWith(R"(,"quantity":20000000000000000000,)"
                            R"("conditionId":123456789012345678901234567890,)"
                            R"("zz":[1e400,-1e400,18446744073709551615,9007199254740993])"))},
        RoundTripCase{
            "ChangeExtrasAndWideBefore",
            documentWith("changes",
                         R"([{"id":"chg_1","listingId":"ls_1","field":"quantity",)"
                         R"("op":"set","before":123456789012345678901234567890,)"
                         R"("after":null,"source":{"kind":"bulk","bulkOpId":"b",)"
                         R"("operationId":"o","s":1},"createdAt":"t",)"
                         R"("validation":{"status":"valid","issues":[],"q":"r"},"n":0}])")},
        RoundTripCase{"ChangeUnknownStatusAndKind",
                      documentWith("changes", R"([{"id":"chg_2","source":{"kind":"robot"},)"
                                              R"("validation":{"status":"maybe"}}])")},
        RoundTripCase{"HistoryOrderWithNumericTitle",
                      documentWith("history", R"([{"id":"h3","kind":"undo","title":"new",)"
                                              R"("createdAt":"3","refIds":[],"meta":{}},)"
                                              R"({"id":"h2","kind":"import","title":42,)"
                                              R"("createdAt":"2","refIds":[],"meta":{"x":1},)"
                                              R"("extra":[]},)"
                                              R"({"id":"h1","kind":"later-kind","title":"old",)"
                                              R"("createdAt":"1","refIds":[5],"meta":null}])")},
        RoundTripCase{
            "TemplateExtras",
            documentWith("templates", R"([{"name":"N","kind":"bulk","payload":{"operation":)"
                                      R"({"version":1}},"id":"tpl_1","createdAt":"c",)"
                                      R"("updatedAt":"u","folder":"f"}])")},
        RoundTripCase{"BulkOperationWithoutApplied",
                      documentWith("bulkOps", R"([{"id":"bulk_1","kind":"price","label":"L",)"
                                              R"("description":"D","listingIds":[],)"
                                              R"("changeIds":[],"createdAt":"c"}])")},
        RoundTripCase{"RevisionNested",
                      documentWith("revisions",
                                   R"([{"id":"rev_1","createdAt":"c","format":"f",)"
                                   R"("fileContent":"x","fileName":"n","entries":[{"listingId":)"
                                   R"("ls_1","itemId":"1","sku":"","title":"t","changes":[{"id":)"
                                   R"("chg_1","k":1}],"issues":[],"excluded":false,"e":2}],)"
                                   R"("listingCount":"1","changeCount":1,"excludedListingIds":[],)"
                                   R"("overallIssues":[],"r":3}])")},
        RoundTripCase{
            "ImportRecordNested",
            documentWith("imports", R"([{"id":"imp_1","fileName":"f.csv","format":"csv",)"
                                    R"("columns":[{"key":"a","header":"A","sample":["1"],)"
                                    R"("kind":"text","detected":true,"c":1}],)"
                                    R"("mapping":{"itemId":"A","images":[],"itemSpecs":[],"m":2},)"
                                    R"("diagnostics":{"totalRows":1,"skippedRows":0,)"
                                    R"("duplicateRows":0,"malformedRows":0,"warnings":[],"d":3},)"
                                    R"("importedCount":1,"createdAt":"c","source":"file",)"
                                    R"("autoMapped":true,"table":{"columns":["A","B"],"rows":)"
                                    R"([{"B":"2"},{"A":"1","B":"x"}],"file":{"name":"f.csv",)"
                                    R"("format":"csv","size":9},"t":4},"fileSize":2,)"
                                    R"("status":"completed","workspace":"real","i":5}])")},
        RoundTripCase{
            "SnapshotExtras",
            documentWith("snapshots", R"([{"id":"snap_1","listingId":"ls_1","quantity":"3",)"
                                      R"("marketplace":{"id":"m","raw":{},"k":1},"s":null}])")}),
    ::ozlyn::test_cases::caseName);

// Document-level values keep their stored JSON type, as does settings with wrong types and its
// unknown member.
TEST(StoredDocumentRoundTrip, DocumentLevelValuesAreTakenAsStored) {
  const std::string original =
      R"({"schemaVersion":"3","listings":[],"snapshots":[],"changes":[],"imports":[],)"
      R"("history":[],"templates":[],"bulkOps":[],"revisions":[],"lastRevisionId":17,)"
      R"("settings":{"theme":5,"browserMode":"yes","future":{"a":1}}})";
  const std::optional<StateDocument> read = normaliseState(original);
  ASSERT_TRUE(read);
  // The version stays the string "3" rather than becoming the number 3.
  EXPECT_EQ(read->schemaVersion, JsonValue("3"));
  EXPECT_EQ(read->workspace.lastRevisionId, JsonValue(17));
  EXPECT_EQ(canonical(parseJson(serialiseState(*read))), canonical(parseJson(original)));
}

// Three listings each override some of kListing's members, and the test checks what the typed
// fields read.
TEST(StoredDocumentRoundTrip, OddFieldsStayUsableAndInPlace) {
  const std::optional<StateDocument> read = normaliseState(
      documentWith("listings", "[" + kListing + R"(,"id":"a","quantity":"5","title":123},)" +
                                   kListing + R"(,"id":"b","itemSpecifics":{"Storage":128}},)" +
                                   kListing + R"(,"id":"c","quantity":1e400}])"));
  ASSERT_TRUE(read);
  const auto& listings = read->workspace.listings;
  ASSERT_EQ(listings.size(), 3u);
  EXPECT_EQ(listings[0].id, "a");
  // The string "5" is read into the numeric quantity as 5.
  EXPECT_EQ(listings[0].quantity, 5);
  // The number 123 is read as the title text "123".
  EXPECT_EQ(listings[0].title, "123");
  // Read through a field path, a field is what was stored.
  EXPECT_EQ(listingField(listings[0], "quantity"), JsonValue("5"));
  // A numeric item specific 128 reads as the text "128".
  EXPECT_EQ(listings[1].itemSpecifics.valueOr("Storage"), "128");
  // 1e400 is outside a double's range, so the typed quantity is NaN.
  EXPECT_TRUE(std::isnan(listings[2].quantity));
}

// 9007199254740993 is 2^53+1, the first integer a double cannot hold exactly, and
// 18446744073709551615 is 2^64−1, beyond a signed 64-bit integer; both must come back digit for
// digit.
TEST(StoredDocumentRoundTrip, WholeNumbersBeyondADoubleKeepEveryDigit) {
  const JsonValue value = parseJson("[9007199254740993,-9007199254740993,18446744073709551615]");
  EXPECT_EQ(toJsonText(value), "[9007199254740993,-9007199254740993,18446744073709551615]");
}

// A missing applied reads as false, but writing must not add an applied member that was never
// stored.
TEST(StoredDocumentRoundTrip, MissingAppliedIsNotApplied) {
  const std::optional<StateDocument> read =
      normaliseState(documentWith("bulkOps", R"([{"id":"bulk_1","kind":"price"}])"));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->workspace.bulkOps.size(), 1u);
  EXPECT_FALSE(read->workspace.bulkOps[0].applied);
  EXPECT_EQ(serialiseState(*read).find("applied"), std::string::npos);
}

// The edited field is written with its new value, while an untouched oddly typed field next to it
// keeps its stored form.
TEST(StoredDocumentRoundTrip, AChangedFieldWritesItsNewValue) {
  std::optional<StateDocument> read =
      normaliseState(documentWith("listings", listingWith(R"(,"localStatus":7,"quantity":"5")")));
  ASSERT_TRUE(read);
  // The list is changed by copying it out with toVector, editing the copy and assigning a new
  // ImmutableList back.
  std::vector<Listing> listings = read->workspace.listings.toVector();
  listings[0].localStatus = "updated";
  read->workspace.listings = ImmutableList<Listing>(std::move(listings));
  const JsonValue written = parseJson(serialiseState(*read));
  const JsonValue& listing = written.find("listings")->asArray()[0];
  EXPECT_EQ(*listing.find("localStatus"), JsonValue("updated"));
  EXPECT_EQ(*listing.find("quantity"), JsonValue("5"));
}

// Bytes that are not valid UTF-8 are replaced when written, so the output can still be loaded.
TEST(StateWriter, InvalidUtf8IsWrittenAsReplacementCharacters) {
  Listing listing;
  listing.id = "ls_1";
  // \xC3 opens a two-byte sequence but is followed by a space, and \xFF never occurs in UTF-8; the
  // three-byte sequence at the end is well formed.
  listing.title = std::string("Caf\xC3 \xFF ok \xE2\x82\xAC");
  // A map key can hold a bad byte too: \xE9 here has no continuation byte after it.
  listing.itemSpecifics = StringMap({{std::string_view("Br\xE9nd"), std::string_view("x")}});
  StateDocument document = emptyState();
  document.workspace.listings = ImmutableList<Listing>({listing});
  const std::string written = serialiseState(document);
  const std::optional<StateDocument> read = normaliseState(written);
  ASSERT_TRUE(read);
  // Each bad byte becomes the three bytes \xEF\xBF\xBD, and the valid sequence at the end is kept.
  EXPECT_EQ(read->workspace.listings[0].title, "Caf\xEF\xBF\xBD \xEF\xBF\xBD ok \xE2\x82\xAC");
  // Looking the key up by its repaired spelling finds the value, which shows keys are repaired as
  // well as values.
  EXPECT_EQ(read->workspace.listings[0].itemSpecifics.valueOr("Br\xEF\xBF\xBDnd"), "x");
}

}  // namespace
}  // namespace ozlyn
