#include "errors/error_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "errors/error.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

std::vector<ErrorCode> allCodes() {
  return {
#define OZLYN_ERROR_CODE_LIST(name, meaning) ErrorCode::name,
      OZLYN_ERROR_CODES(OZLYN_ERROR_CODE_LIST)
#undef OZLYN_ERROR_CODE_LIST
  };
}

bool isSnakeCase(std::string_view name) {
  if (name.empty() || name.front() == '_' || name.back() == '_') return false;
  for (const char character : name) {
    if (!((character >= 'a' && character <= 'z') || character == '_')) return false;
  }
  return name.find("__") == std::string_view::npos;
}

// The names cross the bridge and the page words errors by them, so each one must stand for
// exactly one code and read back as that code.
TEST(ErrorCodeTable, EveryNameIsUniqueSnakeCaseAndReadsBackAsItsCode) {
  std::set<std::string_view> names;
  for (const ErrorCode code : allCodes()) {
    const std::string_view name = errorCodeName(code);
    EXPECT_TRUE(isSnakeCase(name)) << name;
    EXPECT_TRUE(names.insert(name).second) << name << " names two codes";
    EXPECT_EQ(errorCodeNamed(name), code) << name;
    EXPECT_FALSE(errorCodeMeaning(code).empty()) << name << " says nothing of when it is used";
  }
}

TEST(ErrorCodeTable, ANameNoCodeHasReadsAsNothing) {
  for (const std::string_view name :
       {"", "File_not_found", "file-not-found", "file_not_found ", "not_a_code"}) {
    EXPECT_EQ(errorCodeNamed(name), std::nullopt) << '"' << name << '"';
  }
}

TEST(Error, CarriesItsCodeAndTheMessageWordForWord) {
  const Error error(ErrorCode::disk_full, "No space left on the disk to save \"a.csv\"");
  EXPECT_EQ(error.code(), ErrorCode::disk_full);
  EXPECT_STREQ(error.what(), "No space left on the disk to save \"a.csv\"");
}

}  // namespace
}  // namespace ozlyn
