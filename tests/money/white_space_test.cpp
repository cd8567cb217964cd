// Unicode white space: what trimming removes and what it leaves.
#include "money/white_space.h"

#include <gtest/gtest.h>

#include <vector>

namespace ozlyn {
namespace {

TEST(TrimWhiteSpace, RemovesUnicodeSpacesAtBothEndsOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  abc  ", "abc"},
      {"\t\r\n\v\fabc\n", "abc"},
      {"\xC2\xA0"
       "abc"
       "\xC2\xA0",
       "abc"},  // no-break space
      {"\xE2\x80\xAF"
       "a b"
       "\xE3\x80\x80",
       "a b"},  // narrow no-break, ideographic space
      {"\xEF\xBB\xBF"
       "abc"
       "\xE2\x80\xA8",
       "abc"},  // byte-order mark, line separator
      {"\xE1\x9A\x80"
       "x"
       "\xE2\x81\x9F",
       "x"},  // ogham space, math space
      {"\xE2\x80\x8B"
       "x",
       "\xE2\x80\x8B"
       "x"},  // zero-width space is not white space
      {"\xE2\x82\xAC"
       "5",
       "\xE2\x82\xAC"
       "5"},                            // euro sign stays
      {"caf\xC3\xA9 ", "caf\xC3\xA9"},  // a letter before the space survives
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [input, trimmed] : cases) {
    EXPECT_EQ(trimWhiteSpace(input), trimmed) << input;
  }
}

}  // namespace
}  // namespace ozlyn
