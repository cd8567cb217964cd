// Indented JSON: the layout of JSON.stringify(value, null, 2), texts untouched, and the same
// value read back.
#include "state/json_indent.h"

#include <gtest/gtest.h>

#include "state/json_codec.h"

namespace ozlyn {
namespace {

struct IndentCase {
  const char* name;
  const char* compact;
  const char* indented;
};

class JsonIndentTest : public ::testing::TestWithParam<IndentCase> {};

TEST_P(JsonIndentTest, LaysOutLikeJavaScript) {
  EXPECT_EQ(indentJsonText(GetParam().compact), GetParam().indented);
  EXPECT_EQ(parseJson(indentJsonText(GetParam().compact)), parseJson(GetParam().compact));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonIndentTest,
    ::testing::Values(
        IndentCase{"scalar", "12.5", "12.5"},
        IndentCase{"emptyContainers", R"({"a":{},"b":[]})", "{\n  \"a\": {},\n  \"b\": []\n}"},
        IndentCase{"nested", R"({"a":[1,{"b":null}]})",
                   "{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ]\n}"},
        IndentCase{"punctuationInTexts", R"({"k,:{":"[x], \"y\": {z}"})",
                   "{\n  \"k,:{\": \"[x], \\\"y\\\": {z}\"\n}"},
        IndentCase{"escapedBackslashBeforeQuote", R"(["a\\",1])", "[\n  \"a\\\\\",\n  1\n]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn
