// Presets: the saved payload and loading it back, which saved operations are usable and
// offered for a kind, and making a preset from a draft.
#include <gtest/gtest.h>

#include "editing/bulk/bulk.h"
#include "state/json_codec.h"
#include "tests/bulk/bulk_test_support.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using bulk_test::priceControls;
using bulk_test::quantityControls;

TEST(PresetPayloadTest, SavesTheControlsOfTheKindAndLoadsThemBack) {
  const BulkControls price = priceControls(PriceMode::decreasePercent, "4.50", 12.5);
  const JsonValue pricePayload = presetPayload(BulkKind::price, price);
  EXPECT_EQ(toJsonText(pricePayload),
            R"({"operation":{"version":1,"kind":"price","state":)"
            R"({"priceMode":"decreasePercent","amount":"4.50","percent":12.5}}})");
  const BulkControls loaded = controlsFromPreset(pricePayload, BulkControls{});
  EXPECT_EQ(loaded.priceMode, PriceMode::decreasePercent);
  EXPECT_EQ(loaded.amount, "4.50");
  EXPECT_EQ(loaded.percent, 12.5);
  EXPECT_EQ(loaded.quantity, "1");  // not part of a price preset

  const JsonValue quantityPayload = presetPayload(BulkKind::quantity, quantityControls("7"));
  EXPECT_EQ(toJsonText(quantityPayload),
            R"({"operation":{"version":1,"kind":"quantity","state":{"qty":"7"}}})");
  const BulkControls loadedQuantity = controlsFromPreset(quantityPayload, price);
  EXPECT_EQ(loadedQuantity.quantity, "7");
  EXPECT_EQ(loadedQuantity.priceMode, PriceMode::decreasePercent);  // left as it was
}

TEST(PresetPayloadTest, LoadingIgnoresValuesOfTheWrongTypeAndUnknownModes) {
  const JsonValue payload =
      parseJson(R"({"operation":{"version":1,"kind":"price","state":)"
                R"({"priceMode":"double","amount":12,"percent":"15","qty":3}}})");
  const BulkControls current = priceControls(PriceMode::add, "2.00", 5);
  const BulkControls loaded = controlsFromPreset(payload, current);
  EXPECT_EQ(loaded.priceMode, PriceMode::add);
  EXPECT_EQ(loaded.amount, "2.00");
  EXPECT_EQ(loaded.percent, 5);
  EXPECT_EQ(loaded.quantity, "1");
  // An unusable payload loads nothing.
  const BulkControls fromUnusable = controlsFromPreset(
      parseJson(R"({"operation":{"version":2,"kind":"price","state":{"amount":"9"}}})"), current);
  EXPECT_EQ(fromUnusable.amount, "2.00");
}

struct UsableCase {
  const char* name;
  const char* payload;
  bool usable;
};

class UsableOperationTest : public testing::TestWithParam<UsableCase> {};

TEST_P(UsableOperationTest, NeedsVersionOneATextKindAndARecordState) {
  const JsonValue payload = parseJson(GetParam().payload);
  const JsonValue* operation = usableOperation(payload);
  EXPECT_EQ(operation != nullptr, GetParam().usable);
  if (operation) {
    EXPECT_EQ(operation, payload.find("operation"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, UsableOperationTest,
    testing::Values(
        UsableCase{"saved", R"({"operation":{"version":1,"kind":"price","state":{"amount":"1"}}})",
                   true},
        UsableCase{"emptyState", R"({"operation":{"version":1,"kind":"price","state":{}}})", true},
        UsableCase{"unknownKindIsStillUsable",
                   R"({"operation":{"version":1,"kind":"title","state":{}}})", true},
        UsableCase{"versionTwo", R"({"operation":{"version":2,"kind":"price","state":{}}})", false},
        UsableCase{"versionAsText", R"({"operation":{"version":"1","kind":"price","state":{}}})",
                   false},
        UsableCase{"noVersion", R"({"operation":{"kind":"price","state":{}}})", false},
        UsableCase{"kindNotText", R"({"operation":{"version":1,"kind":1,"state":{}}})", false},
        UsableCase{"stateNull", R"({"operation":{"version":1,"kind":"price","state":null}})",
                   false},
        UsableCase{"stateList", R"({"operation":{"version":1,"kind":"price","state":[]}})", false},
        UsableCase{"noOperation", R"({"state":{}})", false},
        UsableCase{"operationNotRecord", R"({"operation":"price"})", false},
        UsableCase{"payloadNotRecord", R"([1])", false}),
    [](const testing::TestParamInfo<UsableCase>& info) { return std::string(info.param.name); });

Template presetNamed(std::string name, std::string kind, const char* payload) {
  Template preset;
  preset.name = std::move(name);
  preset.kind = std::move(kind);
  preset.payload = parseJson(payload);
  return preset;
}

TEST(PresetsForTest, OffersUsableBulkPresetsOfTheDialogKindInListOrder) {
  const char* price = R"({"operation":{"version":1,"kind":"price","state":{}}})";
  const char* quantity = R"({"operation":{"version":1,"kind":"quantity","state":{}}})";
  const ImmutableList<Template> templates({
      presetNamed("newest price", "bulk", price),
      presetNamed("quantity", "bulk", quantity),
      presetNamed("not bulk", "export", price),
      presetNamed("broken", "bulk", R"({"operation":{"version":1,"kind":"price"}})"),
      presetNamed("older price", "bulk", price),
  });
  const auto names = [](const std::vector<Template>& offered) {
    std::vector<std::string> result;
    for (const Template& preset : offered) result.push_back(preset.name);
    return result;
  };
  EXPECT_EQ(names(presetsFor(templates, BulkKind::price)),
            (std::vector<std::string>{"newest price", "older price"}));
  EXPECT_EQ(names(presetsFor(templates, BulkKind::quantity)),
            (std::vector<std::string>{"quantity"}));
}

TEST(MakePresetTest, TrimsTheNameAndStampsTheRecord) {
  const JsonValue payload = presetPayload(BulkKind::quantity, quantityControls("3"));
  const Template preset = makePreset(PresetDraft{"  Restock to 3 \t", "bulk", payload});
  EXPECT_EQ(preset.name, "Restock to 3");
  EXPECT_EQ(preset.kind, "bulk");
  EXPECT_EQ(preset.payload, payload);
  EXPECT_TRUE(preset.id.starts_with("tpl_"));
  EXPECT_FALSE(preset.createdAt.empty());
  EXPECT_EQ(preset.updatedAt, preset.createdAt);
}

TEST(MakePresetTest, RefusesANameThatIsEmptyOnceTrimmed) {
  for (const char* name : {"", "   ", "\xC2\xA0\t"}) {
    EXPECT_EQ(thrownCode([&] {
                (void)makePreset(PresetDraft{name, "bulk", JsonValue::Object{}});
              }),
              ErrorCode::invalid_value)
        << name;
  }
}

}  // namespace
}  // namespace ozlyn
