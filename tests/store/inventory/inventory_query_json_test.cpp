// Reading the page's inventory query: defaults for what is missing, every member read, and a
// clear refusal naming the member that has the wrong type or an unknown choice.
#include <gtest/gtest.h>

#include <stdexcept>

#include "errors/error.h"
#include "state/json_codec.h"
#include "store/inventory/inventory_query.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

// A null document and empty filters or sort objects all give a default-constructed query.
TEST(InventoryQueryJsonTest, MissingMembersTakeTheDefaults) {
  for (const char* text : {"{}", "null", R"({"filters":{},"sort":{}})"}) {
    EXPECT_EQ(inventoryQueryFromJson(parseJson(text)), InventoryQuery{}) << text;
  }
}

// The sort key goes into sortKey, and "asc" becomes descending = false. A categories entry of ""
// is kept as an empty text.
TEST(InventoryQueryJsonTest, EveryMemberIsRead) {
  const InventoryQuery query = inventoryQueryFromJson(parseJson(
      R"({"search":"iphone","filters":{"statuses":["active"],"localStatuses":["ok","updated"],)"
      R"("conditions":["New"],"categories":[""],"hasChanges":"yes","issues":"warning"},)"
      R"("sort":{"key":"price","direction":"asc"}})"));
  InventoryQuery expected;
  expected.search = "iphone";
  expected.filters.statuses = {"active"};
  expected.filters.localStatuses = {"ok", "updated"};
  expected.filters.conditions = {"New"};
  expected.filters.categories = {""};
  expected.filters.hasChanges = "yes";
  expected.filters.issues = "warning";
  expected.sortKey = "price";
  expected.descending = false;
  EXPECT_EQ(query, expected);
}

// The refusal message must contain this member's path in double quotes, with nested members
// written dotted, as in "filters.statuses".
struct BadQueryCase {
  std::string name;
  std::string json;
  std::string named;  // the member the message names
};
using ::ozlyn::test_cases::PrintTo;

class InventoryQueryJsonRefusalTest : public ::testing::TestWithParam<BadQueryCase> {};

TEST_P(InventoryQueryJsonRefusalTest, NamesTheMember) {
  try {
    (void)inventoryQueryFromJson(parseJson(GetParam().json));
    // Reached only if nothing was thrown. An exception that is not an Error is not caught here,
    // and gtest reports it as a failure.
    ADD_FAILURE() << "accepted " << GetParam().json;
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::invalid_arguments);
    EXPECT_NE(std::string(error.what()).find("\"" + GetParam().named + "\""), std::string::npos)
        << error.what();
  }
}

// "errors" is not an accepted issues choice; the store tests use "error" and "warning". "up" is
// not a direction.
INSTANTIATE_TEST_SUITE_P(
    Refusals, InventoryQueryJsonRefusalTest,
    ::testing::Values(
        BadQueryCase{"SearchNumber", R"({"search":5})", "search"},
        BadQueryCase{"FiltersList", R"({"filters":[]})", "filters"},
        BadQueryCase{"StatusesText", R"({"filters":{"statuses":"active"}})", "filters.statuses"},
        BadQueryCase{"CategoriesWithANumber", R"({"filters":{"categories":["a",1]}})",
                     "filters.categories"},
        BadQueryCase{"HasChangesBoolean", R"({"filters":{"hasChanges":true}})",
                     "filters.hasChanges"},
        BadQueryCase{"UnknownIssuesChoice", R"({"filters":{"issues":"errors"}})", "filters.issues"},
        BadQueryCase{"SortText", R"({"sort":"price"})", "sort"},
        BadQueryCase{"SortKeyNumber", R"({"sort":{"key":1}})", "sort.key"},
        BadQueryCase{"UnknownDirection", R"({"sort":{"direction":"up"}})", "sort.direction"}),
    test_cases::caseName);

// A top-level array or string is refused, unlike null, which gives the defaults.
TEST(InventoryQueryJsonTest, ArgumentsThatAreNoObjectAreRefused) {
  for (const char* json : {"[]", "\"price\""}) {
    EXPECT_EQ(thrownCode([&] { (void)inventoryQueryFromJson(parseJson(json)); }),
              ErrorCode::invalid_arguments)
        << json;
  }
}

}  // namespace
}  // namespace ozlyn
