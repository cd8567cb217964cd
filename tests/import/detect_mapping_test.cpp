// Column recognition: normalised headers, aliases, photo and item-specifics columns,
// confidence and the auto-mapped flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

using Columns = std::vector<std::string>;

TEST(NormaliseHeader, DropsCaseSpacesAndPunctuation) {
  EXPECT_EQ(normaliseHeader("Custom label (SKU)"), "customlabelsku");
  EXPECT_EQ(normaliseHeader(" Item_ID-No.: [x]/y\t"), "itemidnoxy");
  EXPECT_EQ(normaliseHeader("Not\xC2\xA0Sold"), "notsold");
  EXPECT_EQ(normaliseHeader("*StartPrice"), "startprice");
  EXPECT_EQ(normaliseHeader("\xC3\x89TAT"), "\xC3\xA9tat");  // non-ASCII letters lower-case too
}

struct FieldCase {
  const char* name;
  Columns columns;
  std::string ColumnMapping::*field;
  std::string expected;
};

class DetectMappingFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(DetectMappingFieldTest, MapsTheField) {
  const MappingProposal proposal = detectMapping(GetParam().columns);
  EXPECT_EQ(proposal.mapping.*GetParam().field, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectMappingFieldTest,
    testing::Values(
        FieldCase{"itemNumber", {"Item number"}, &ColumnMapping::itemId, "Item number"},
        FieldCase{
            "skuInBrackets", {"Custom label (SKU)"}, &ColumnMapping::sku, "Custom label (SKU)"},
        FieldCase{"shippingServiceSpaced",
                  {"Shipping service"},
                  &ColumnMapping::shippingService,
                  "Shipping service"},
        FieldCase{
            "processingTime", {"Processing time"}, &ColumnMapping::handlingTime, "Processing time"},
        FieldCase{"currentPrice", {"Current price"}, &ColumnMapping::price, "Current price"},
        FieldCase{"availableQuantity",
                  {"Available quantity"},
                  &ColumnMapping::quantity,
                  "Available quantity"},
        FieldCase{
            "firstOfTwoTitles", {"Listing title", "Title"}, &ColumnMapping::title, "Listing title"},
        FieldCase{"specificsNeverItemId", {"ItemSpecifics:Item ID"}, &ColumnMapping::itemId, ""},
        FieldCase{"endDate", {"End date"}, &ColumnMapping::endTime, "End date"},
        FieldCase{"saleType", {"Sale type"}, &ColumnMapping::sellFormat, "Sale type"},
        FieldCase{"categoryNumber",
                  {"eBay category 1 number"},
                  &ColumnMapping::categoryId,
                  "eBay category 1 number"},
        // Seller Hub's templates mark required columns with a leading "*".
        FieldCase{"requiredTitle", {"*Title"}, &ColumnMapping::title, "*Title"},
        FieldCase{"requiredStartPrice", {"*StartPrice"}, &ColumnMapping::price, "*StartPrice"},
        FieldCase{"requiredQuantity", {"*Quantity"}, &ColumnMapping::quantity, "*Quantity"}),
    ::ozlyn::test_cases::caseName);

TEST(DetectMapping, CoreSixGiveFullConfidence) {
  const MappingProposal proposal = detectMapping(
      Columns{"ItemID", "Title", "StartPrice", "Quantity", "CustomLabel", "ConditionDisplayName"});
  EXPECT_DOUBLE_EQ(proposal.confidence, 1.0);
  EXPECT_TRUE(proposal.autoMapped);
  EXPECT_EQ(proposal.detail.matched,
            (Columns{"ItemID", "CustomLabel", "Title", "StartPrice", "Quantity",
                     "ConditionDisplayName"}));  // in the order fields are assigned
  EXPECT_TRUE(proposal.detail.unmatched.empty());
}

TEST(DetectMapping, ConfidenceCountsCoreFieldsAndSpecifics) {
  EXPECT_DOUBLE_EQ(detectMapping(Columns{"ItemID", "Title"}).confidence, 0.25 + 0.13 * 2);
  EXPECT_DOUBLE_EQ(
      detectMapping(Columns{"Title", "Item specifics: Brand", "Attributes/Color"}).confidence,
      0.25 + 0.13 + 0.02);
  EXPECT_FALSE(detectMapping(Columns{"Title", "SKU"}).autoMapped);
  EXPECT_DOUBLE_EQ(detectMapping(Columns{}).confidence, 0.25);
}

TEST(DetectMapping, PhotosAndSpecificsAndTheRest) {
  Columns columns{"Title", "Notes", "Listing title"};
  for (int i = 1; i <= 15; ++i) columns.push_back("PictureURL" + std::to_string(i));
  columns.push_back("GalleryURL");
  columns.push_back("ItemSpecifics:Brand");
  columns.push_back("Specifics:Color");
  const MappingProposal proposal = detectMapping(columns);
  ASSERT_EQ(proposal.mapping.images.size(), 12u);
  EXPECT_EQ(proposal.mapping.images.front(), "PictureURL1");
  EXPECT_EQ(proposal.mapping.images.back(), "PictureURL12");
  EXPECT_EQ(proposal.detail.matched.size(), 1u + 16u);  // title and every photo column
  EXPECT_EQ(proposal.mapping.itemSpecs, (Columns{"ItemSpecifics:Brand", "Specifics:Color"}));
  EXPECT_EQ(proposal.detail.itemSpecsDetected, 2);
  EXPECT_EQ(proposal.detail.unmatched, (Columns{"Notes", "Listing title"}));
}

struct SpecificsCase {
  const char* name;
  std::string column;
  bool isItemSpecifics;
};

class ItemSpecificsColumnTest : public testing::TestWithParam<SpecificsCase> {};

TEST_P(ItemSpecificsColumnTest, RecognisesTheColumn) {
  const MappingProposal proposal = detectMapping(Columns{"ItemID", GetParam().column});
  EXPECT_EQ(proposal.mapping.itemSpecs,
            GetParam().isItemSpecifics ? Columns{GetParam().column} : Columns{});
  EXPECT_EQ(proposal.detail.itemSpecsDetected, GetParam().isItemSpecifics ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSpecificsColumnTest,
    testing::Values(SpecificsCase{"itemSpecificsPrefix", "ItemSpecifics:Brand", true},
                    SpecificsCase{"attributesPrefix", "Attributes/Color", true},
                    SpecificsCase{"specificsPrefix", "Specifics:Color", true},
                    SpecificsCase{"sellerHubTemplate", "C:Brand", true},
                    SpecificsCase{"sellerHubRequired", "*C:Brand", true},
                    SpecificsCase{"sellerHubLowerCase", "c:Model", true},
                    SpecificsCase{"sellerHubWithSpaces", " C:Storage Capacity", true},
                    // Never a field, even when the name after the prefix is one.
                    SpecificsCase{"sellerHubNamedLikeAField", "C:Title", true},
                    SpecificsCase{"prefixAlone", "C:", false},
                    SpecificsCase{"otherLetterPrefix", "D:Brand", false},
                    SpecificsCase{"wordStartingWithC", "Condition", false},
                    SpecificsCase{"plainName", "Notes", false}),
    ::ozlyn::test_cases::caseName);

TEST(DetectMapping, SellerHubTemplateSpecificsNeverTakeAField) {
  const MappingProposal proposal = detectMapping(Columns{"C:Title", "Title", "*C:Quantity"});
  EXPECT_EQ(proposal.mapping.title, "Title");
  EXPECT_EQ(proposal.mapping.quantity, "");
  EXPECT_EQ(proposal.mapping.itemSpecs, (Columns{"C:Title", "*C:Quantity"}));
}

TEST(DetectMapping, MetadataLineAsHeaderRecognisesNothing) {
  const ParsedTable table = readDelimitedText(
      "#INFO,Version=1.0,,Template=eBay-active-revise-price-quantity-download_US\n"
      "Action,ItemID,Title\nRevise,1,x\n",
      DelimitedKind::csv);
  const MappingProposal proposal = detectMapping(table);
  EXPECT_FALSE(proposal.autoMapped);
  EXPECT_EQ(proposal.mapping, ColumnMapping{});
}

}  // namespace
}  // namespace ozlyn
