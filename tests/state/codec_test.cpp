// JSON codec: every record reads back equal to what was written, fields go out in the order of
// their field list (state/detail/record_fields.h), optional fields are left out, and fields of the
// wrong type are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "state/json_codec.h"
#include "state/state_document.h"
#include "tests/state/sample_records.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using namespace ozlyn::testing;

template <class Record>
void expectRoundTrip(const Record& record) {
  const std::string text = recordToJsonText(record);
  const std::optional<Record> read = recordFromJsonText<Record>(text);
  ASSERT_TRUE(read.has_value()) << text;
  EXPECT_TRUE(*read == record) << text;
  EXPECT_EQ(recordToJsonText(*read), text);
}

TEST(RecordCodec, EveryRecordTypeReadsBackAsWritten) {
  expectRoundTrip(sampleIssue(true));
  expectRoundTrip(sampleIssue(false));
  expectRoundTrip(Settings{"light", std::nullopt, "Used", false, std::nullopt});
  expectRoundTrip(fullListing());
  expectRoundTrip(minimalListing());
  expectRoundTrip(sampleChange(false));
  expectRoundTrip(sampleChange(true));
  expectRoundTrip(sampleImport(true));
  expectRoundTrip(sampleImport(false));
  expectRoundTrip(sampleHistory(true));
  expectRoundTrip(sampleHistory(false));
  expectRoundTrip(Template{
      "Raise 10%", "bulk",
      JsonValue(JsonValue::Object{
          {"operation", JsonValue(JsonValue::Object{{"version", JsonValue(1)},
                                                    {"kind", JsonValue("price")},
                                                    {"state", JsonValue(JsonValue::Object{})}})}}),
      "tpl_1", "2026-03-15T14:30:00.000Z", "2026-03-15T14:30:00.001Z"});
  expectRoundTrip(BulkOperation{"bulk_1",
                                "price",
                                "Raise",
                                "Raise by 10%",
                                {"ls_1"},
                                {"chg_1"},
                                "2026-03-15T14:30:00.000Z",
                                false});
  expectRoundTrip(sampleRevision());
}

TEST(RecordCodec, OptionalFieldsAreLeftOutWhenUnset) {
  const std::string minimal = recordToJsonText(minimalListing());
  for (const char* absent : {"\"workspaceId\"", "\"conditionId\"", "\"device\"", "\"result\"",
                             "\"conditionDescription\"", "\"brand\"", "\"handlingTime\""}) {
    EXPECT_EQ(minimal.find(absent), std::string::npos) << absent;
  }
  EXPECT_EQ(recordToJsonText(sampleChange(true)).find("\"before\""), std::string::npos);
  EXPECT_EQ(recordToJsonText(sampleImport(false)).find("existingCount"), std::string::npos);
}

TEST(RecordCodec, ListingFieldsAreWrittenInDocumentedOrder) {
  const std::string text = recordToJsonText(fullListing());
  const std::vector<std::string> order = {"id",
                                          "workspaceId",
                                          "itemId",
                                          "sku",
                                          "title",
                                          "description",
                                          "price",
                                          "quantity",
                                          "currency",
                                          "condition",
                                          "conditionId",
                                          "categoryName",
                                          "categoryId",
                                          "brand",
                                          "model",
                                          "color",
                                          "storage",
                                          "carrier",
                                          "images",
                                          "device",
                                          "shipping",
                                          "itemSpecifics",
                                          "status",
                                          "localStatus",
                                          "marketplace",
                                          "productMetadata",
                                          "rawSourceData",
                                          "originalHeaders",
                                          "importSource",
                                          "importJobId",
                                          "createdAt",
                                          "updatedAt",
                                          "validationState",
                                          "validationIssues",
                                          "result",
                                          "conditionDescription"};
  const JsonValue parsed = parseJson(text);
  ASSERT_EQ(parsed.asObject().size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(parsed.asObject()[i].first, order[i]);
}

TEST(RecordCodec, AFieldOfAnotherTypeIsKeptAndWrittenBack) {
  const struct {
    const char* text;
    bool readable;
  } cases[] = {
      {R"({"id":"ls_1","quantity":3})", true},
      {R"({"id":"ls_1","quantity":"3"})", true},
      {R"({"id":5})", true},
      {R"({"images":["a",2]})", true},
      {R"({"itemSpecifics":{"Brand":7}})", true},
      {R"({"shipping":{"handlingTime":"2"}})", true},
      {R"({"conditionId":3.5})", true},
      {R"({"workspaceId":null,"conditionId":null})", true},
      {R"([1,2])", false},
      {R"("listing")", false},
  };
  for (const auto& c : cases) {
    const std::optional<Listing> read = recordFromJsonText<Listing>(c.text);
    ASSERT_EQ(read.has_value(), c.readable) << c.text;
    if (read) {
      EXPECT_EQ(recordToJsonText(*read), c.text);
    }
  }
}

TEST(RecordCodec, UnknownListingFieldsAreKeptAndWrittenBack) {
  const std::string text = R"({"id":"ls_1","futureField":{"a":[1,2]},"title":"T"})";
  const std::optional<Listing> listing = recordFromJsonText<Listing>(text);
  ASSERT_TRUE(listing);
  ASSERT_EQ(listing->stored.unknown().size(), 1u);
  EXPECT_EQ(listing->stored.unknown()[0].first, "futureField");
  EXPECT_NE(recordToJsonText(*listing).find(R"("futureField":{"a":[1,2]})"), std::string::npos);
}

TEST(RecordCodec, TableRowsOfAnotherShapeAreReadLooselyAndKept) {
  const struct {
    const char* text;
    bool writtenAsRead;  // the table reads strictly, else loosely with its stored form kept
    std::size_t cellsInFirstRow;
  } cases[] = {
      {R"({"columns":["A","B"],"rows":[{"A":"1","B":"2"}],"file":{"name":"f","format":"csv"}})",
       true, 2},
      {R"({"columns":["A","B"],"rows":[{"A":"1"}],"file":{"name":"f","format":"tsv"}})", true, 1},
      {R"({"columns":["A","B"],"rows":[{"B":"2"}],"file":{"name":"f","format":"xlsx"}})", false, 2},
      {R"({"columns":["A"],"rows":[{"Z":"1"}],"file":{"name":"f","format":"csv"}})", false, 0},
      {R"({"columns":["A","B"],"rows":[{"B":"2","A":"1"}],"file":{"name":"f","format":"csv"}})",
       false, 2},
      {R"({"columns":["A"],"rows":[],"file":{"name":"f","format":"ods"}})", false, 0},
      {R"({"columns":["A"],"rows":[{"A":7}],"file":{"name":"f","format":"csv"}})", false, 1},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(R"({"id":"imp_1","table":)") + c.text + "}";
    const std::optional<ImportRecord> record = recordFromJsonText<ImportRecord>(text);
    ASSERT_TRUE(record) << c.text;
    EXPECT_EQ(record->stored.kept("table") == nullptr, c.writtenAsRead) << c.text;
    if (record->table.rowCount() > 0) {
      EXPECT_EQ(record->table.cellCount(0), c.cellsInFirstRow) << c.text;
    }
    EXPECT_NE(recordToJsonText(*record).find(c.text), std::string::npos) << c.text;
  }
}

TEST(JsonValueText, NumbersAreWrittenAsJsonTextWritesThem) {
  const struct {
    double number;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {-12, "-12"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {9007199254740992.0, "9007199254740992"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(toJsonText(JsonValue(c.number)), c.text) << c.number;
}

// Members in written order are read in one pass; any other order must read the same way.
TEST(RecordCodec, MembersInAnyOrderReadByName) {
  const struct {
    const char* name;
    const char* text;
    const char* expected;  // nullptr: the record is refused
  } cases[] = {
      {"written order", R"({"id":"ls_1","sku":"S","title":"T"})",
       R"({"id":"ls_1","sku":"S","title":"T"})"},
      {"reversed", R"({"title":"T","sku":"S","id":"ls_1"})",
       R"({"id":"ls_1","sku":"S","title":"T"})"},
      {"repeated key: the last wins", R"({"id":"a","title":"T","id":"b"})",
       R"({"id":"b","title":"T"})"},
      {"unknown member between known ones", R"({"id":"a","zz":[1],"title":"T","yy":null})",
       R"({"id":"a","title":"T","zz":[1],"yy":null})"},
      {"wrong type in order", R"({"id":"a","title":5})", R"({"id":"a","title":5})"},
      {"wrong type out of order", R"({"title":"T","id":5})", R"({"id":5,"title":"T"})"},
  };
  for (const auto& c : cases) {
    const std::optional<Listing> read = recordFromJsonText<Listing>(c.text);
    if (!c.expected) {
      EXPECT_FALSE(read.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(read.has_value()) << c.name;
    EXPECT_EQ(recordToJsonText(*read), c.expected) << c.name;
  }
}

// Maps of one collection often share their key lists; a repeated key must still be folded.
TEST(RecordCodec, RepeatedMapKeysFoldAfterMapsWithDistinctKeys) {
  const StringMap expected[] = {StringMap({{"A", "1"}, {"B", "2"}}),
                                StringMap({{"A", "1"}, {"B", "2"}}),
                                StringMap({{"A", "3"}, {"B", "2"}}), StringMap({{"B", "y"}})};
  // One stored collection, where the key lists are remembered from row to row.
  std::string document = R"({"listings":[)";
  for (const char* raw : {R"({"A":"1","B":"2"})", R"({"A":"1","B":"2"})",
                          R"({"A":"1","B":"2","A":"3"})", R"({"B":"x","B":"y"})"}) {
    if (document.back() != '[') document += ',';
    document += R"({"id":"ls","rawSourceData":)" + std::string(raw) + "}";
  }
  document += "]}";
  const std::optional<StateDocument> loaded = normaliseState(document);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->workspace.listings.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(loaded->workspace.listings[i].rawSourceData, expected[i]) << i;
  }
}

// Texts are copied eight bytes at a time, so escapes sit before, across and after such blocks.
TEST(JsonValueText, TextsAreEscapedWhereJsonRequiresIt) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\dir\\file", R"("C:\\dir\\file")"},
      {"a/b\x7f", "\"a/b\x7f\""},
      {"tab\there\nnew\rline\b\f", R"("tab\there\nnew\rline\b\f")"},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"\x01\x1f", R"("\u0001\u001F")"},
      {"12345678\"", R"("12345678\"")"},
      {"1234567\\", R"("1234567\\")"},
      {"abcdefgh\x1f"
       "abcdefgh",
       R"("abcdefgh\u001Fabcdefgh")"},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80 stays", "\"caf\xc3\xa9 \xf0\x9f\x98\x80 stays\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toJsonText(JsonValue(c.text)), c.json) << c.json;
    EXPECT_EQ(parseJson(c.json), JsonValue(c.text)) << c.json;
  }
  const StringMap keyed({{"Say \"x\"\n", "v"}});
  EXPECT_EQ(toJsonText(JsonValue(JsonValue::Object{{"Say \"x\"\n", JsonValue("v")}})),
            R"({"Say \"x\"\n":"v"})");
  MarketplaceRecord marketplace;
  marketplace.raw = keyed;
  EXPECT_EQ(recordFromJsonText<MarketplaceRecord>(recordToJsonText(marketplace))->raw, keyed);
}

TEST(JsonValueText, ValuesReadBackEqualWithKeyOrderKept) {
  for (const char* text : {R"({"b":1,"a":[true,false,null,"x\"y"],"c":{"z":{},"y":[]}})",
                           R"("\u00e9\ud83d\ude00")", R"([1.5,-3,1e-7])", "null"}) {
    const JsonValue value = parseJson(text);
    EXPECT_EQ(parseJson(toJsonText(value)), value) << text;
  }
  EXPECT_EQ(toJsonText(parseJson(R"({"b":1,"a":2})")), R"({"b":1,"a":2})");
}

TEST(JsonValueText, MalformedTextRaisesAnError) {
  for (const char* text : {"", "{", R"({"a":})", "[1,]", "tru"}) {
    EXPECT_EQ(thrownCode([&] { (void)parseJson(text); }), ErrorCode::file_unreadable) << text;
  }
}

}  // namespace
}  // namespace ozlyn
