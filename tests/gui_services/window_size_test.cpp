// The size set_size accepts: the accepted shapes, physical sizes scaled back to logical ones,
// refused values, and the minimum that no request can go below.
#include <gtest/gtest.h>

#include "host/bridge/json_args.h"
#include "host/gui_services/detail/window_size.h"

namespace ozlyn::host::detail {
namespace {

rapidjson::Document parse(const char* json) {
  rapidjson::Document document;
  document.Parse(json);
  return document;
}

TEST(WindowSize, ReadsEveryAcceptedShape) {
  const struct {
    const char* args;
    double scale;
    int width;
    int height;
  } cases[] = {
      {R"({"value":{"width":1200,"height":700}})", 2, 1200, 700},
      {R"({"value":{"type":"Logical","width":1200,"height":700}})", 2, 1200, 700},
      {R"({"value":{"type":"Physical","width":2400,"height":1400}})", 2, 1200, 700},
      {R"({"value":{"Logical":{"width":1000.4,"height":600.6}}})", 1, 1000, 601},
      {R"({"value":{"Physical":{"width":3000,"height":1500}}})", 2, 1500, 750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const LogicalSize size = readRequestedSize(parse(c.args), c.scale);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

TEST(WindowSize, RefusesSizesNoWindowCanHave) {
  for (const char* args : {
           R"({})",
           R"({"value":[1200,700]})",
           R"({"value":{"width":1200}})",
           R"({"value":{"width":"1200","height":700}})",
           R"({"value":{"width":0,"height":700}})",
           R"({"value":{"width":-5,"height":700}})",
           R"({"value":{"width":1200,"height":1e12}})",
           R"({"value":{"type":"Percent","width":50,"height":50}})",
       }) {
    EXPECT_THROW((void)readRequestedSize(parse(args), 1), ArgumentError) << args;
  }
}

TEST(WindowSize, AtLeastRaisesOnlyTheSidesBelowTheMinimum) {
  const LogicalSize minimum{980, 560};
  const struct {
    LogicalSize requested;
    LogicalSize expected;
  } cases[] = {
      {{500, 300}, {980, 560}}, {{500, 900}, {980, 900}},   {{1400, 200}, {1400, 560}},
      {{980, 560}, {980, 560}}, {{1100, 600}, {1100, 600}},
  };
  for (const auto& c : cases) {
    const LogicalSize got = atLeast(c.requested, minimum);
    EXPECT_EQ(got.width, c.expected.width) << c.requested.width << "x" << c.requested.height;
    EXPECT_EQ(got.height, c.expected.height) << c.requested.width << "x" << c.requested.height;
  }
}

}  // namespace
}  // namespace ozlyn::host::detail
