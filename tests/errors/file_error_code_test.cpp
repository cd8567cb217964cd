#include "errors/file_error_code.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace ozlyn {
namespace {

struct SystemErrorCase {
  int systemError;
  ErrorCode expected;
};

class FileErrorCodeTest : public ::testing::TestWithParam<SystemErrorCase> {};

TEST_P(FileErrorCodeTest, GivesTheKindAPersonActsOn) {
  EXPECT_EQ(fileErrorCode(GetParam().systemError, ErrorCode::file_write_failed),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    SystemErrors, FileErrorCodeTest,
    ::testing::Values(SystemErrorCase{ENOENT, ErrorCode::file_not_found},
                      SystemErrorCase{ENOTDIR, ErrorCode::file_not_found},
                      SystemErrorCase{EACCES, ErrorCode::file_access_denied},
                      SystemErrorCase{EPERM, ErrorCode::file_access_denied},
                      SystemErrorCase{EROFS, ErrorCode::file_access_denied},
                      SystemErrorCase{ENOSPC, ErrorCode::disk_full},
                      SystemErrorCase{EDQUOT, ErrorCode::disk_full},
                      SystemErrorCase{ENAMETOOLONG, ErrorCode::invalid_value},
                      // Nothing a person could do differently: the caller's own kind.
                      SystemErrorCase{EIO, ErrorCode::file_write_failed},
                      SystemErrorCase{EFBIG, ErrorCode::file_write_failed},
                      SystemErrorCase{EBUSY, ErrorCode::file_write_failed},
                      SystemErrorCase{0, ErrorCode::file_write_failed}));

}  // namespace
}  // namespace ozlyn
