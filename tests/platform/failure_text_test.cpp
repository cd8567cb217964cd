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
#include "tests/support/thrown_code.h"

namespace ozlyn::testing {
namespace {

using test_cases::PrintTo;

// The number (from 1) of the first pattern that matches, case-insensitively; 0 for none.
int firstMatch(const std::vector<const char*>& patterns, const std::string& text) {
  // Patterns are tried in list order and the first match wins, so an earlier broad pattern hides
  // any later one. Each regex is built case-insensitive on every call.
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (std::regex_search(text, std::regex(patterns[i], std::regex::icase)))
      return static_cast<int>(i) + 1;
  }
  // 0 can never be confused with an advice number, because those count from 1.
  return 0;
}

// Position 2 catches any "could not write" or "write … file" wording before positions 3 and 4 are
// reached. A failure meant for refused-folder or disk-full advice must therefore avoid those
// words.
const std::vector<const char*> kSaveAdvice = {
    "cancelled|canceled|abort",
    "desktop shell|write.*file|could not write",
    "denied|permission|eperm|eacces|read-only|readonly",
    "enospc|no space",
    "enametoolong|invalid|character",
    "enoent|not found",
};
// The values are the 1-based positions in kSaveAdvice, so the two must be reordered together.
// Position 1 (cancel) has no name because no failure here should land on it.
enum SaveAdvice {
  fileInUse = 2,
  folderRefused = 3,
  diskFull = 4,
  badName = 5,
  folderGone = 6,
};

// Position 1 is kept for host and bridge failures and, like the cancel row above, has no name.
const std::vector<const char*> kErrorAdvice = {
    "invoke.*fail|ipc|internal_(error|protocol)|desktop shell",
    "(?:permission|access)\\s+denied|eperm|eacces",
    "no such file|file not found|not found.*file|enoent",
    "unable to parse|parse error|malformed|invalid csv|could not read",
};
// These values are likewise 1-based positions in kErrorAdvice.
enum ErrorAdvice { accessRefused = 2, fileMissing = 3, unreadable = 4 };

// `error` is the errno value handed in; `advice` and `code` are what the resulting Error must
// produce.
struct FailureCase {
  const char* name;
  int error;
  int advice;
  ErrorCode code;
};

class SaveFailureTextTest : public ::testing::TestWithParam<FailureCase> {};

// One fixed target path keeps the text's only variable part the errno, so a match comes from the
// reason's wording.
TEST_P(SaveFailureTextTest, GetsTheRightAdviceAndCode) {
  const Error failure =
      platform_detail::saveFailure("/home/sam/Exports/revise.csv", GetParam().error);
  EXPECT_EQ(firstMatch(kSaveAdvice, failure.what()), GetParam().advice) << failure.what();
  EXPECT_EQ(failure.code(), GetParam().code);
}

// The table fixes how each errno is grouped. EROFS counts as a refused folder and EDQUOT as a full
// disk. ENOTDIR counts as a vanished folder. EISDIR and EIO fall to the general write advice with
// file_write_failed.
INSTANTIATE_TEST_SUITE_P(
    Errors, SaveFailureTextTest,
    ::testing::Values(
        FailureCase{"accessRefused", EACCES, folderRefused, ErrorCode::file_access_denied},
        FailureCase{"notPermitted", EPERM, folderRefused, ErrorCode::file_access_denied},
        FailureCase{"readOnlyDisk", EROFS, folderRefused, ErrorCode::file_access_denied},
        FailureCase{"diskFull", ENOSPC, diskFull, ErrorCode::disk_full},
        FailureCase{"quotaFull", EDQUOT, diskFull, ErrorCode::disk_full},
        FailureCase{"busy", EBUSY, fileInUse, ErrorCode::file_write_failed},
        FailureCase{"textBusy", ETXTBSY, fileInUse, ErrorCode::file_write_failed},
        FailureCase{"nameTooLong", ENAMETOOLONG, badName, ErrorCode::invalid_value},
        FailureCase{"folderMissing", ENOENT, folderGone, ErrorCode::file_not_found},
        FailureCase{"pathPartNotAFolder", ENOTDIR, folderGone, ErrorCode::file_not_found},
        FailureCase{"folderAtPath", EISDIR, fileInUse, ErrorCode::file_write_failed},
        FailureCase{"inputOutput", EIO, fileInUse, ErrorCode::file_write_failed}),
    test_cases::caseName);

class ReadFailureTextTest : public ::testing::TestWithParam<FailureCase> {};

// Read failures use the other list: a folder or an input/output error both come out as unreadable.
TEST_P(ReadFailureTextTest, GetsTheRightAdviceAndCode) {
  const Error failure =
      platform_detail::readFailure("/home/sam/Downloads/export.csv", GetParam().error);
  EXPECT_EQ(firstMatch(kErrorAdvice, failure.what()), GetParam().advice) << failure.what();
  EXPECT_EQ(failure.code(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReadFailureTextTest,
    ::testing::Values(FailureCase{"accessRefused", EACCES, accessRefused,
                                  ErrorCode::file_access_denied},
                      FailureCase{"missing", ENOENT, fileMissing, ErrorCode::file_not_found},
                      FailureCase{"folder", EISDIR, unreadable, ErrorCode::file_unreadable},
                      FailureCase{"inputOutput", EIO, unreadable, ErrorCode::file_unreadable}),
    test_cases::caseName);

// These Errors are built from checks made before any write. Their texts must still steer the same
// pattern lists as errno-based failures.
TEST(SaveFailureText, RefusalsFoundBeforeWritingGetTheirAdvice) {
  const std::filesystem::path target = "/home/sam/Exports/revise.csv";
  const Error readOnly = platform_detail::readOnlyFile(target);
  EXPECT_EQ(firstMatch(kSaveAdvice, readOnly.what()), folderRefused);
  EXPECT_EQ(readOnly.code(), ErrorCode::file_access_denied);
  const Error folder = platform_detail::notAFile(target, true);
  EXPECT_EQ(firstMatch(kSaveAdvice, folder.what()), fileInUse);
  EXPECT_EQ(folder.code(), ErrorCode::file_write_failed);
  const Error notAFile = platform_detail::notAFileToRead(target);
  EXPECT_EQ(firstMatch(kErrorAdvice, notAFile.what()), unreadable);
  EXPECT_EQ(notAFile.code(), ErrorCode::file_unreadable);
}

// The text must carry the full target path and the system's own wording for EIO, so a user still
// sees the real reason.
TEST(SaveFailureText, NamesTheFileAndTheSystemReasonWhenNoAdviceFits) {
  const std::string text = platform_detail::saveFailure("/home/sam/Exports/revise.csv", EIO).what();
  EXPECT_NE(text.find("/home/sam/Exports/revise.csv"), std::string::npos) << text;
  EXPECT_NE(text.find("Input/output error"), std::string::npos) << text;
}

}  // namespace
}  // namespace ozlyn::testing
