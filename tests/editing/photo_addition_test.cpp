// addPhotoAddress: what adding a typed address to a listing's photos does.
#include "editing/photo_addition.h"

#include <gtest/gtest.h>

#include <string>

#include "state/json_codec.h"
#include "state/records.h"

namespace ozlyn {
namespace {

// Builds a JSON array of address strings, the shape images is stored in.
JsonValue photos(std::initializer_list<const char*> addresses) {
  JsonValue::Array list;
  for (const char* address : addresses) list.emplace_back(address);
  return JsonValue(std::move(list));
}

struct AddCase {
  const char* name;
  FieldValue photos;
  const char* typed;
  PhotoAddOutcome outcome;
  // This is nullptr for outcomes other than added, and the test then skips the list check.
  const char* images;  // JSON text of the new list when added
};

class PhotoAdditionTest : public testing::TestWithParam<AddCase> {};

TEST_P(PhotoAdditionTest, FollowsTheStoresRule) {
  const PhotoAddition addition = addPhotoAddress(GetParam().photos, GetParam().typed);
  EXPECT_EQ(addition.outcome, GetParam().outcome);
  if (GetParam().images != nullptr) {
    EXPECT_EQ(toJsonText(addition.images), GetParam().images);
  }
}

// The one-photo list shared by most cases, used as the starting photos.
const JsonValue kOne = photos({"https://i.ebayimg.com/a.jpg"});

// Text is trimmed and appended at the end. The scheme matches in any letter case and is kept as
// typed, and a stored value that is not a list counts as no photos. Only http or https followed by
// "://" and a host is accepted. A duplicate found after trimming gives alreadyThere.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhotoAdditionTest,
    testing::Values(
        AddCase{"addedAtTheEndTrimmed", kOne, "  http://x.test/b.jpg ", PhotoAddOutcome::added,
                R"(["https://i.ebayimg.com/a.jpg","http://x.test/b.jpg"])"},
        AddCase{"anyLetterCase", std::nullopt, "HTTPS://X.TEST/C.JPG", PhotoAddOutcome::added,
                R"(["HTTPS://X.TEST/C.JPG"])"},
        AddCase{"aListThatIsNoListCountsAsNone", JsonValue("n/a"), "https://x.test/d.jpg",
                PhotoAddOutcome::added, R"(["https://x.test/d.jpg"])"},
        AddCase{"emptyText", kOne, "   ", PhotoAddOutcome::nothing, nullptr},
        AddCase{"noScheme", kOne, "i.ebayimg.com/a.jpg", PhotoAddOutcome::notAnAddress, nullptr},
        AddCase{"schemeWithoutSlashes", kOne, "https:x.test", PhotoAddOutcome::notAnAddress,
                nullptr},
        AddCase{"schemeWithoutHost", kOne, "https://", PhotoAddOutcome::notAnAddress, nullptr},
        AddCase{"anotherScheme", kOne, "ftp://x.test/a.jpg", PhotoAddOutcome::notAnAddress,
                nullptr},
        AddCase{"alreadyThere", kOne, "https://i.ebayimg.com/a.jpg ", PhotoAddOutcome::alreadyThere,
                nullptr}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// A list already holding kMaxListingPhotos addresses refuses another. photoAddMessage has text for
// full but none for added.
TEST(PhotoAdditionTest, A25thPhotoIsNotAdded) {
  JsonValue::Array full;
  for (std::size_t i = 0; i < kMaxListingPhotos; ++i) {
    full.emplace_back("https://x.test/" + std::to_string(i) + ".jpg");
  }
  EXPECT_EQ(addPhotoAddress(JsonValue(full), "https://x.test/new.jpg").outcome,
            PhotoAddOutcome::full);
  EXPECT_FALSE(photoAddMessage(PhotoAddOutcome::full).empty());
  EXPECT_TRUE(photoAddMessage(PhotoAddOutcome::added).empty());
}

}  // namespace
}  // namespace ozlyn
