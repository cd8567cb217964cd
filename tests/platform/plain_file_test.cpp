// The one whole-file reader behind the window's import and ozlyn-cli's import and results: what
// it reads, and what it refuses at once instead of waiting on it or filling the memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "platform/plain_file.h"
#include "platform/platform_adapter.h"
#include "tests/fs/temp_dir.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

namespace fs = std::filesystem;
using ::ozlyn::test_cases::PrintTo;

// Opening a pipe's write end lets a reader that waits on its open go on, so a reader that
// wrongly waits fails the test instead of hanging it.
void releaseWaitingReader(const fs::path& pipe) {
  const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
}

struct RefusedCase {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // the path to read
  const char* reason;                                    // in the error text
  ErrorCode code;
};

const RefusedCase kRefused[] = {
    {"folder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "export.csv");
       return folder / "export.csv";
     },
     "not a plain file", ErrorCode::file_unreadable},
    {"namedPipe",
     [](const fs::path& folder) {
       ::mkfifo((folder / "export.csv").c_str(), 0600);
       return folder / "export.csv";
     },
     "not a plain file", ErrorCode::file_unreadable},
    {"linkToANamedPipe",
     [](const fs::path& folder) {
       ::mkfifo((folder / "pipe").c_str(), 0600);
       fs::create_symlink(folder / "pipe", folder / "export.csv");
       return folder / "export.csv";
     },
     "not a plain file", ErrorCode::file_unreadable},
    {"endlessDevice", [](const fs::path&) { return fs::path("/dev/zero"); }, "not a plain file",
     ErrorCode::file_unreadable},
    {"fileAboveTheLimit",
     [](const fs::path& folder) {
       // Sparse: as large as it claims without taking the disk.
       std::ofstream(folder / "export.csv").close();
       fs::resize_file(folder / "export.csv", kMaxPlainFileBytes + 1);
       return folder / "export.csv";
     },
     "larger than 3 GB", ErrorCode::file_too_large},
    {"missingFile", [](const fs::path& folder) { return folder / "gone.csv"; }, "No such file",
     ErrorCode::file_not_found},
};

class PlainFileRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PlainFileRefusalTest, IsRefusedAtOnceNamingTheFileAndTheReason) {
  testing::TempDir folder;
  const fs::path path = GetParam().make(folder.path());
  std::future<Error> read = std::async(std::launch::async, [&] {
    try {
      (void)readPlainFile(path);
      return Error(ErrorCode::internal, "read without an error");
    } catch (const Error& error) {
      return error;
    }
  });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    releaseWaitingReader(path);
    ADD_FAILURE() << "the read waited instead of refusing";
  }
  const Error failure = read.get();
  const std::string text = failure.what();
  EXPECT_EQ(failure.code(), GetParam().code) << text;
  EXPECT_NE(text.find("\"" + path.string() + "\""), std::string::npos) << text;
  EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainFileRefusalTest, ::testing::ValuesIn(kRefused),
                         test_cases::caseName);

TEST(PlainFileTest, ReadsEveryByteOfAPlainFile) {
  testing::TempDir folder;
  std::string bytes(200 * 1024, '\0');  // more than one read's buffer, NULs included
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::ofstream(folder.path() / "export.csv", std::ios::binary) << bytes;
  EXPECT_EQ(readPlainFile(folder.path() / "export.csv"), bytes);
}

TEST(PlainFileTest, ReadsAnEmptyFileAsNothing) {
  testing::TempDir folder;
  std::ofstream(folder.path() / "empty.csv").close();
  EXPECT_EQ(readPlainFile(folder.path() / "empty.csv"), "");
}

}  // namespace
}  // namespace ozlyn
