// Choosing a file to import: what the open dialog is asked for, the name and exact bytes handed
// back, and that a cancel or a refusal reads nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/detail/chosen_file.h"
#include "tests/platform/desktop_platform_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::testing {
namespace {

namespace fs = std::filesystem;
using test_cases::PrintTo;

// Not UTF-8 (a lone 0xFF, a cut sequence), a NUL and a CR LF: all must arrive unchanged.
constexpr char kAwkwardLiteral[] = "Item number,Title\r\n1,caf\xE9\x00\xFF\xC3";
// Subtracting 1 from sizeof drops only the literal's closing NUL and keeps the embedded one.
// Building from the pointer alone would stop at that NUL.
const std::string kAwkwardBytes(kAwkwardLiteral, sizeof kAwkwardLiteral - 1);

// The cancel makes the pick return at once. Only the request is checked: one plain file, with the
// spreadsheet filter listed before the catch-all.
TEST_F(DesktopPlatformTest, AsksForOneFileWithTheSpreadsheetFiltersFirst) {
  dialog.cancelNext();
  (void)adapter->pickImportFile();

  const auto sent = dialog.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, "dialog");
  EXPECT_EQ(sent[0].command, "open");
  EXPECT_EQ(sent[0].windowLabel, "main");
  expectJson(sent[0].argsJson, R"({"options": {"multiple": false, "directory": false, "filters": [
      {"name": "Spreadsheets & CSV", "extensions": ["csv", "xlsx", "xls", "tsv"]},
      {"name": "All files", "extensions": ["*"]}]}})");
}

TEST_F(DesktopPlatformTest, GivesTheBaseNameOfABackslashPathAndTheExactBytes) {
  // A Windows-style path, held here as one file name so the real scope can judge it.
  const fs::path chosen = downloads / "C:\\Users\\sam\\Downloads\\export.csv";
  writeText(chosen, kAwkwardBytes);
  dialog.chooseNext(chosen);

  const std::optional<ImportFile> file = adapter->pickImportFile();

  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->name, "export.csv");
  // Comparing sizes first makes a read that stopped at the embedded NUL show up as a length
  // difference.
  ASSERT_EQ(file->bytes.size(), kAwkwardBytes.size());
  EXPECT_EQ(file->bytes, kAwkwardBytes);
}

TEST_F(DesktopPlatformTest, ReadsAFileLargerThanOneReadBuffer) {
  // The 'y' as the very last byte shows whether the read reached the end of the file, not just an
  // earlier chunk.
  std::string large(300 * 1024, 'x');
  large[large.size() - 1] = 'y';
  writeText(downloads / "large.csv", large);
  dialog.chooseNext(downloads / "large.csv");

  const std::optional<ImportFile> file = adapter->pickImportFile();

  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->bytes, large);
}

// A cancel must make no further request, so the opener stays untouched.
TEST_F(DesktopPlatformTest, CancelledOpenGivesNothingAndCallsNothingElse) {
  dialog.cancelNext();

  EXPECT_EQ(adapter->pickImportFile(), std::nullopt);
  EXPECT_EQ(dialog.requests().size(), 1u);
  EXPECT_TRUE(opener.requests().empty());
}

// A dialog error must throw with the host's text, never turn into nullopt.
TEST_F(DesktopPlatformTest, DialogFailureReachesTheCallerWithTheHostText) {
  dialog.failNext("the window was closed");

  try {
    (void)adapter->pickImportFile();
    FAIL() << "a failed dialog must not look like a cancel";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::internal);
    EXPECT_STREQ(error.what(), "the window was closed");
  }
}

// A JSON array is neither a path string nor null, so it cannot be taken for a cancel and must
// throw internal.
TEST_F(DesktopPlatformTest, AnAnswerThatIsNoPathIsAnErrorNotACancel) {
  dialog.replyNext(host::CommandReply::json(R"(["a.csv", "b.csv"])"));

  EXPECT_EQ(test_errors::thrownCode([&] { (void)adapter->pickImportFile(); }), ErrorCode::internal);
}

// The file exists and is readable; only its absence from the scope should stop the read, giving
// refused and "not allowed".
TEST_F(DesktopPlatformTest, ChosenPathOutsideTheScopeIsRefused) {
  writeText(downloads / "export.csv", "secret");
  dialog.chooseNextOutsideScope(downloads / "export.csv");

  try {
    (void)adapter->pickImportFile();
    FAIL() << "a path the scope does not allow was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::refused);
    EXPECT_NE(std::string(error.what()).find("not allowed"), std::string::npos) << error.what();
  }
}

// chooseNext adds the path to the scope, but the file was never written, so the read reports
// file_not_found with the system's "No such file".
TEST_F(DesktopPlatformTest, AChosenFileThatVanishedSaysItWasNotFound) {
  dialog.chooseNext(downloads / "gone.csv");

  try {
    (void)adapter->pickImportFile();
    FAIL() << "reading a missing file succeeded";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_not_found);
    EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
  }
}

// Opening a FIFO for reading blocks until a writer appears, so the adapter must refuse it as not a
// plain file with file_unreadable.
TEST_F(DesktopPlatformTest, ANamedPipeIsRefusedRatherThanWaitedOn) {
  const fs::path pipe = downloads / "export.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  dialog.chooseNext(pipe);

  try {
    (void)adapter->pickImportFile();
    FAIL() << "a pipe was read as a file";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_unreadable);
    EXPECT_NE(std::string(error.what()).find("not a plain file"), std::string::npos)
        << error.what();
  }
}

// `path` is the chosen path and `expected` is the last segment importFileName must return.
struct NameCase {
  const char* name;
  const char* path;
  const char* expected;
};

class ImportFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImportFileNameTest, TakesTheLastSegment) {
  EXPECT_EQ(platform_detail::importFileName(GetParam().path), GetParam().expected);
}

// Both '/' and '\\' split segments, even mixed in one path, and spaces in the name are kept.
INSTANTIATE_TEST_SUITE_P(
    Paths, ImportFileNameTest,
    ::testing::Values(NameCase{"windows", "C:\\Users\\sam\\Downloads\\export.csv", "export.csv"},
                      NameCase{"posix", "/home/sam/Downloads/listings.xlsx", "listings.xlsx"},
                      NameCase{"mixed", "C:/Users\\sam/Downloads\\report.tsv", "report.tsv"},
                      NameCase{"bareName", "export.csv", "export.csv"},
                      NameCase{"spacesKept", "/home/sam/My Exports/a b.csv", "a b.csv"}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn::testing
