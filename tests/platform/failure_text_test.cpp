// The texts of failed reads and saves, judged by the patterns the interface uses to choose its
// advice (first match wins). The trap: "could not write" is tested before "permission" and
// "no space", so a refused folder or a full disk worded that way would get the wrong advice.
#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "platform/detail/failure_text.h"
#include "tests/support/named_case.h"

namespace ozlyn::testing {
namespace {

using test_cases::PrintTo;

// The number (from 1) of the first pattern that matches, case-insensitively; 0 for none.
int firstMatch(const std::vector<const char*>& patterns, const std::string& text) {
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (std::regex_search(text, std::regex(patterns[i], std::regex::icase)))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

const std::vector<const char*> kSaveAdvice = {
    "cancelled|canceled|abort",
    "desktop shell|write.*file|could not write",
    "denied|permission|eperm|eacces|read-only|readonly",
    "enospc|no space",
    "enametoolong|invalid|character",
    "enoent|not found",
};
enum SaveAdvice {
  fileInUse = 2,
  folderRefused = 3,
  diskFull = 4,
  badName = 5,
  folderGone = 6,
};

const std::vector<const char*> kErrorAdvice = {
    "invoke.*fail|ipc|internal_(error|protocol)|desktop shell",
    "(?:permission|access)\\s+denied|eperm|eacces",
    "no such file|file not found|not found.*file|enoent",
    "unable to parse|parse error|malformed|invalid csv|could not read",
};
enum ErrorAdvice { accessRefused = 2, fileMissing = 3, unreadable = 4 };

struct FailureCase {
  const char* name;
  int error;
  int advice;
};

class SaveFailureTextTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailureTextTest, GetsTheRightAdvice) {
  const std::string text =
      platform_detail::saveFailureText("/home/sam/Exports/revise.csv", GetParam().error);
  EXPECT_EQ(firstMatch(kSaveAdvice, text), GetParam().advice) << text;
}

INSTANTIATE_TEST_SUITE_P(Errors, SaveFailureTextTest,
                         ::testing::Values(FailureCase{"accessRefused", EACCES, folderRefused},
                                           FailureCase{"notPermitted", EPERM, folderRefused},
                                           FailureCase{"readOnlyDisk", EROFS, folderRefused},
                                           FailureCase{"diskFull", ENOSPC, diskFull},
                                           FailureCase{"quotaFull", EDQUOT, diskFull},
                                           FailureCase{"busy", EBUSY, fileInUse},
                                           FailureCase{"textBusy", ETXTBSY, fileInUse},
                                           FailureCase{"nameTooLong", ENAMETOOLONG, badName},
                                           FailureCase{"folderMissing", ENOENT, folderGone},
                                           FailureCase{"pathPartNotAFolder", ENOTDIR, folderGone},
                                           FailureCase{"folderAtPath", EISDIR, fileInUse},
                                           FailureCase{"inputOutput", EIO, fileInUse}),
                         test_cases::caseName);

class ReadFailureTextTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailureTextTest, GetsTheRightAdvice) {
  const std::string text =
      platform_detail::readFailureText("/home/sam/Downloads/export.csv", GetParam().error);
  EXPECT_EQ(firstMatch(kErrorAdvice, text), GetParam().advice) << text;
}

INSTANTIATE_TEST_SUITE_P(Errors, ReadFailureTextTest,
                         ::testing::Values(FailureCase{"accessRefused", EACCES, accessRefused},
                                           FailureCase{"missing", ENOENT, fileMissing},
                                           FailureCase{"folder", EISDIR, unreadable},
                                           FailureCase{"inputOutput", EIO, unreadable}),
                         test_cases::caseName);

TEST(SaveFailureText, RefusalsFoundBeforeWritingGetTheirAdvice) {
  const std::filesystem::path target = "/home/sam/Exports/revise.csv";
  EXPECT_EQ(firstMatch(kSaveAdvice, platform_detail::readOnlyFileText(target)), folderRefused);
  EXPECT_EQ(firstMatch(kSaveAdvice, platform_detail::notAFileText(target, true)), fileInUse);
  EXPECT_EQ(firstMatch(kErrorAdvice, platform_detail::notAFileToReadText(target)), unreadable);
}

TEST(SaveFailureText, NamesTheFileAndTheSystemReasonWhenNoAdviceFits) {
  const std::string text = platform_detail::saveFailureText("/home/sam/Exports/revise.csv", EIO);
  EXPECT_NE(text.find("/home/sam/Exports/revise.csv"), std::string::npos) << text;
  EXPECT_NE(text.find("Input/output error"), std::string::npos) << text;
}

}  // namespace
}  // namespace ozlyn::testing
