// Importing a file whose item ID and title columns are not recognised: the proposed mapping and
// exit status 3 with nothing imported, then --map completing it.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"

namespace ozlyn::cli_test {
namespace {

double countOf(const CliHome& home) {
  const JsonValue listed = home.run({"--json", "list"}).json();
  const JsonValue* count = listed.find("count");
  return count != nullptr ? count->asNumber() : -1;
}

TEST(CliImportTest, AnUnrecognisedFileNeedsAMappingAndImportsNothing) {
  CliHome home;
  const CliResult result = home.run({"--json", "import", fixture("unmapped.csv")});
  EXPECT_EQ(result.status, 3) << result.err;
  const JsonValue outcome = result.json();
  EXPECT_EQ(outcome.find("kind")->asString(), "needsMapping");
  EXPECT_EQ(outcome.find("fileName")->asString(), "unmapped.csv");
  EXPECT_EQ(outcome.find("columns")->asNumber(), 4);
  const JsonValue expectedNames = JsonValue::Array{"Ref", "Name", "Cost", "Stock"};
  EXPECT_EQ(*outcome.find("columnNames"), expectedNames);
  const JsonValue* mapping = outcome.find("mapping");
  ASSERT_NE(mapping, nullptr);
  EXPECT_TRUE(mapping->find("itemId")->isNull());
  EXPECT_TRUE(mapping->find("title")->isNull());
  EXPECT_EQ(countOf(home), 0);

  const CliResult plain = home.run({"import", fixture("unmapped.csv")});
  EXPECT_EQ(plain.status, 3);
  EXPECT_NE(plain.out.find("--map"), std::string::npos) << plain.out;
}

TEST(CliImportTest, MapCompletesTheMapping) {
  CliHome home;
  const CliResult result =
      home.run({"--json", "import", fixture("unmapped.csv"), "--map", "itemId=Ref", "--map",
                "title=name", "--map", "price=Cost", "--map=quantity=Stock"});
  ASSERT_EQ(result.status, 0) << result.err;
  const JsonValue outcome = result.json();
  EXPECT_EQ(outcome.find("kind")->asString(), "complete");
  EXPECT_EQ(outcome.find("listings")->asNumber(), 2);
  EXPECT_EQ(countOf(home), 2);

  const JsonValue shown = home.run({"--json", "show", "220000000002"}).json();
  const JsonValue* listing = shown.find("listing");
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(listing->find("title")->asString(), "Screen Protector");
  EXPECT_EQ(listing->find("price")->asString(), "4.50");
  EXPECT_EQ(listing->find("quantity")->asNumber(), 20);
}

TEST(CliImportTest, AMappingThatStillLacksTheTitleNeedsMore) {
  CliHome home;
  const CliResult result = home.run({"import", fixture("unmapped.csv"), "--map", "itemId=Ref"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(countOf(home), 0);
}

TEST(CliImportTest, AColumnTheFileDoesNotHaveIsNamedWithTheColumnsItHas) {
  CliHome home;
  const CliResult result = home.run(
      {"import", fixture("unmapped.csv"), "--map", "itemId=Item number", "--map", "title=Name"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errorLines().size(), 1u);
  EXPECT_NE(result.err.find("\"Ref\", \"Name\", \"Cost\", \"Stock\""), std::string::npos)
      << result.err;
  EXPECT_EQ(countOf(home), 0);
}

TEST(CliImportTest, MapOverridesWhatWasRecognised) {
  CliHome home;
  const CliResult result =
      home.run({"--json", "import", fixture("listings.csv"), "--map", "title=Custom label (SKU)"});
  ASSERT_EQ(result.status, 0) << result.err;
  const JsonValue shown = home.run({"--json", "show", "110000000001"}).json();
  EXPECT_EQ(shown.find("listing")->find("title")->asString(), "PH-1");
}

}  // namespace
}  // namespace ozlyn::cli_test
