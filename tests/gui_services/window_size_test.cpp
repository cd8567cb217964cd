// The size set_size accepts: the accepted shapes, physical sizes scaled back to logical ones,
// refused values, and the minimum that no request can go below.
#include <gtest/gtest.h>

#include <string>

#include "host/bridge/json_args.h"
#include "host/gui_services/detail/window_size.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::host::detail {
namespace {

using ::ozlyn::test_cases::PrintTo;

// scale is applied only to Physical sizes; width and height are the logical result expected.
struct ShapeCase {
  const char* name;
  const char* args;
  double scale;
  int width;
  int height;
};

class RequestedSizeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RequestedSizeTest, ReadsTheLogicalSize) {
  // readRequestedSize takes the parsed arguments and the scale used to turn physical sizes into
  // logical ones.
  const LogicalSize size = readRequestedSize(parseJson(GetParam().args), GetParam().scale);
  EXPECT_EQ(size.width, GetParam().width);
  EXPECT_EQ(size.height, GetParam().height);
}

// A physical size is divided by the scale: 2400x1400 at 2 gives 1200x700, and 3000x1500 at 2 gives
// 1500x750. A fractional logical size is rounded to the nearest whole pixel: 1000.4 gives 1000 and
// 600.6 gives 601.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestedSizeTest,
    ::testing::Values(
        ShapeCase{"plain", R"({"value":{"width":1200,"height":700}})", 2, 1200, 700},
        ShapeCase{"typedLogical", R"({"value":{"type":"Logical","width":1200,"height":700}})", 2,
                  1200, 700},
        ShapeCase{"typedPhysical", R"({"value":{"type":"Physical","width":2400,"height":1400}})", 2,
                  1200, 700},
        ShapeCase{"wrappedLogicalRounded",
                  R"({"value":{"Logical":{"width":1000.4,"height":600.6}}})", 1, 1000, 601},
        ShapeCase{"wrappedPhysical", R"({"value":{"Physical":{"width":3000,"height":1500}}})", 2,
                  1500, 750}),
    ::ozlyn::test_cases::caseName);

struct RefusedCase {
  const char* name;
  const char* args;
};

class RefusedSizeTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSizeTest, IsInvalidArguments) {
  // thrownCode runs the lambda and gives back the ErrorCode of what it throws; the scale is 1
  // since none of these cases gets far enough for it to matter.
  EXPECT_EQ(
      test_errors::thrownCode([this] { (void)readRequestedSize(parseJson(GetParam().args), 1); }),
      ErrorCode::invalid_arguments);
}

// Refused are a missing value, a list, a missing side, a side written as text, zero, a negative
// width, a height far past any window size, and a type other than Logical or Physical.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSizeTest,
    ::testing::Values(RefusedCase{"noValue", R"({})"},
                      RefusedCase{"list", R"({"value":[1200,700]})"},
                      RefusedCase{"noHeight", R"({"value":{"width":1200}})"},
                      RefusedCase{"textWidth", R"({"value":{"width":"1200","height":700}})"},
                      RefusedCase{"zeroWidth", R"({"value":{"width":0,"height":700}})"},
                      RefusedCase{"negativeWidth", R"({"value":{"width":-5,"height":700}})"},
                      RefusedCase{"hugeHeight", R"({"value":{"width":1200,"height":1e12}})"},
                      RefusedCase{"unknownType",
                                  R"({"value":{"type":"Percent","width":50,"height":50}})"}),
    ::ozlyn::test_cases::caseName);

struct MinimumCase {
  const char* name;
  LogicalSize requested;
  LogicalSize expected;
};

class AtLeastTest : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(AtLeastTest, RaisesOnlyTheSidesBelowTheMinimum) {
  // atLeast raises each side on its own to the minimum's side and leaves sides at or above it as
  // they are.
  const LogicalSize got = atLeast(GetParam().requested, LogicalSize{980, 560});
  EXPECT_EQ(got.width, GetParam().expected.width);
  EXPECT_EQ(got.height, GetParam().expected.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtLeastTest,
                         ::testing::Values(MinimumCase{"bothBelow", {500, 300}, {980, 560}},
                                           MinimumCase{"widthBelow", {500, 900}, {980, 900}},
                                           MinimumCase{"heightBelow", {1400, 200}, {1400, 560}},
                                           MinimumCase{"exactlyTheMinimum", {980, 560}, {980, 560}},
                                           MinimumCase{"above", {1100, 600}, {1100, 600}}),
                         ::ozlyn::test_cases::caseName);

}  // namespace
}  // namespace ozlyn::host::detail
