// Saving a text where the user chose: what the save dialog is asked for, the exact bytes on the
// disk, replacing an earlier file, and that a cancel, a refusal or a failed write leaves the
// folder as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/platform/desktop_platform_fixture.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::testing {
namespace {

namespace fs = std::filesystem;

// The error of a save that must fail; a save that succeeds fails the test.
Error saveFailureOf(PlatformAdapter& adapter, std::string_view fileName, std::string_view text) {
  try {
    (void)adapter.saveTextToDisk(fileName, text);
  } catch (const Error& error) {
    return error;
  }
  // Reached only when the save returned, whether with a path or with nothing after a cancel. The
  // placeholder error has code internal and empty text, so the caller's checks still run and fail
  // as well.
  ADD_FAILURE() << "the save was reported as done";
  return Error(ErrorCode::internal, "");
}

// A substring check, because the error texts also carry the path and the system's wording around
// the part a test looks for.
bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// cancelNext makes the dialog return no path, so nothing is written and only the request matters.
// Exactly one request must go out, to service "dialog", command "save", for window "main", with
// the suggested name as defaultPath.
TEST_F(DesktopPlatformTest, AsksTheSaveDialogWithTheSuggestedName) {
  dialog.cancelNext();
  (void)adapter->saveTextToDisk("ebay-revise-2026-12-14.csv", "x");

  const auto sent = dialog.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, "dialog");
  EXPECT_EQ(sent[0].command, "save");
  EXPECT_EQ(sent[0].windowLabel, "main");
  expectJson(sent[0].argsJson, R"({"options": {"defaultPath": "ebay-revise-2026-12-14.csv"}})");
}

TEST_F(DesktopPlatformTest, WritesUtf8AsGivenWithoutAByteOrderMarkAndReturnsThePath) {
  const fs::path chosen = downloads / "revise.csv";
  dialog.chooseNext(chosen);

  // The text is the UTF-8 bytes of "café" plus a newline. readText must give back exactly these
  // five bytes, so any byte order mark put in front would fail the check. The single entry left in
  // the folder shows that no temporary file stays beside the saved one.
  const std::optional<std::string> saved = adapter->saveTextToDisk("revise.csv", "caf\xC3\xA9\n");

  EXPECT_EQ(saved, chosen.string());
  EXPECT_EQ(readText(chosen), "caf\xC3\xA9\n");
  EXPECT_EQ(entriesOf(downloads), std::vector<std::string>{"revise.csv"});
}

// A cancel returns nullopt and leaves the earlier file's content and the folder's listing as they
// were.
TEST_F(DesktopPlatformTest, CancelledSaveWritesNothing) {
  writeText(downloads / "revise.csv", "earlier");
  dialog.cancelNext();

  EXPECT_EQ(adapter->saveTextToDisk("revise.csv", "new text"), std::nullopt);
  EXPECT_EQ(readText(downloads / "revise.csv"), "earlier");
  EXPECT_EQ(entriesOf(downloads), std::vector<std::string>{"revise.csv"});
}

// The earlier content is longer than the new one, so a write that reused the old file without
// cutting it would leave a tail after "short\n". Mode 0640 is compared through the 07777 mask,
// which keeps the permission bits and drops the file-type bits from st_mode.
TEST_F(DesktopPlatformTest, SavingOverAnExistingFileReplacesItAndKeepsItsPermissions) {
  const fs::path chosen = downloads / "revise.csv";
  writeText(chosen, "a much longer earlier content than the new one\n");
  ASSERT_EQ(::chmod(chosen.c_str(), 0640), 0);
  dialog.chooseNext(chosen);

  ASSERT_TRUE(adapter->saveTextToDisk("revise.csv", "short\n").has_value());

  EXPECT_EQ(readText(chosen), "short\n");
  struct stat status {};
  ASSERT_EQ(::stat(chosen.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(entriesOf(downloads), std::vector<std::string>{"revise.csv"});
}

// The dialog hands back the link's path. Afterwards the link must still be a link and the file it
// points to must hold the new text. Documents must hold only that one file, so nothing is left
// behind next to the target.
TEST_F(DesktopPlatformTest, SavingThroughALinkReplacesTheFileItPointsToAndKeepsTheLink) {
  const fs::path documents = temp.path() / "Documents";
  writeText(documents / "revise.csv", "earlier");
  fs::create_symlink(documents / "revise.csv", downloads / "revise.csv");
  dialog.chooseNext(downloads / "revise.csv");

  ASSERT_TRUE(adapter->saveTextToDisk("revise.csv", "new text").has_value());

  EXPECT_TRUE(fs::is_symlink(downloads / "revise.csv"));
  EXPECT_EQ(readText(documents / "revise.csv"), "new text");
  EXPECT_EQ(entriesOf(documents), std::vector<std::string>{"revise.csv"});
}

// An empty text must empty the file, not leave the earlier content in place.
TEST_F(DesktopPlatformTest, SavesAnEmptyText) {
  writeText(downloads / "revise.csv", "earlier");
  dialog.chooseNext(downloads / "revise.csv");

  ASSERT_TRUE(adapter->saveTextToDisk("revise.csv", "").has_value());
  EXPECT_EQ(readText(downloads / "revise.csv"), "");
}

// The host's text is passed through unchanged as what() with code internal, and no file appears in
// the folder.
TEST_F(DesktopPlatformTest, SaveDialogFailureWritesNothingAndCarriesTheHostText) {
  dialog.failNext("the window was closed");

  const Error failure = saveFailureOf(*adapter, "revise.csv", "text");
  EXPECT_EQ(failure.code(), ErrorCode::internal);
  EXPECT_STREQ(failure.what(), "the window was closed");
  EXPECT_TRUE(entriesOf(downloads).empty());
}

// A path outside the allowed scope is refused with code refused and the words "not allowed", and
// nothing is created there.
TEST_F(DesktopPlatformTest, ChosenPathOutsideTheScopeIsNotWritten) {
  dialog.chooseNextOutsideScope(downloads / "revise.csv");

  const Error failure = saveFailureOf(*adapter, "revise.csv", "text");
  EXPECT_EQ(failure.code(), ErrorCode::refused);
  EXPECT_TRUE(contains(failure.what(), "not allowed"));
  EXPECT_TRUE(entriesOf(downloads).empty());
}

// A folder of the chosen name is neither replaced nor emptied. The error is file_write_failed and
// says there is a folder of that name.
TEST_F(DesktopPlatformTest, AFolderAtThePathIsLeftAloneAndNamed) {
  const fs::path chosen = downloads / "revise.csv";
  fs::create_directories(chosen);
  writeText(chosen / "inside.txt", "kept");
  dialog.chooseNext(chosen);

  const Error failure = saveFailureOf(*adapter, "revise.csv", "text");
  EXPECT_EQ(failure.code(), ErrorCode::file_write_failed);
  EXPECT_TRUE(contains(failure.what(), "a folder of that name"));
  EXPECT_EQ(readText(chosen / "inside.txt"), "kept");
  EXPECT_EQ(entriesOf(downloads), std::vector<std::string>{"revise.csv"});
}

// A missing parent folder gives file_not_found, and the save does not create that folder.
TEST_F(DesktopPlatformTest, AMissingFolderSaysItWasNotFound) {
  dialog.chooseNext(downloads / "moved away" / "revise.csv");

  const Error failure = saveFailureOf(*adapter, "revise.csv", "text");
  EXPECT_EQ(failure.code(), ErrorCode::file_not_found);
  EXPECT_TRUE(contains(failure.what(), "was not found"));
  EXPECT_FALSE(fs::exists(downloads / "moved away"));
}

// The superuser ignores these permission bits, so the test would see a write succeed and is
// skipped instead.
TEST_F(DesktopPlatformTest, ReadOnlyFolderKeepsTheOldFileAndSaysPermissionDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  const fs::path chosen = downloads / "revise.csv";
  writeText(chosen, "earlier");
  dialog.chooseNext(chosen);
  // Read and search only: nothing new can be created in the folder, so replacing the file by way
  // of that folder has to fail.
  fs::permissions(downloads, fs::perms::owner_read | fs::perms::owner_exec);

  const Error failure = saveFailureOf(*adapter, "revise.csv", "new text");

  // Write access is given back before any check, so the folder can be removed afterwards whatever
  // the checks find.
  fs::permissions(downloads, fs::perms::owner_all);
  EXPECT_EQ(failure.code(), ErrorCode::file_access_denied);
  EXPECT_TRUE(contains(failure.what(), "Permission denied")) << failure.what();
  EXPECT_EQ(readText(chosen), "earlier");
  EXPECT_EQ(entriesOf(downloads), std::vector<std::string>{"revise.csv"});
}

// Here the folder stays writable and only the file is owner-read. The save must still refuse
// instead of putting a new file in its place.
TEST_F(DesktopPlatformTest, AFileMarkedReadOnlyIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
  const fs::path chosen = downloads / "revise.csv";
  writeText(chosen, "earlier");
  fs::permissions(chosen, fs::perms::owner_read);
  dialog.chooseNext(chosen);

  const Error failure = saveFailureOf(*adapter, "revise.csv", "new text");

  EXPECT_EQ(failure.code(), ErrorCode::file_access_denied);
  EXPECT_TRUE(contains(failure.what(), "Permission denied")) << failure.what();
  EXPECT_EQ(readText(chosen), "earlier");
  EXPECT_EQ(entriesOf(downloads), std::vector<std::string>{"revise.csv"});
}

// Lowers the process's file size limit for one test, so a write fails part way (as on a full
// disk) even for the superuser; the signal that would end the process is ignored meanwhile.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered, and the hard limit keeps its value so the destructor can raise
  // the limit again. SIGXFSZ is ignored before the limit drops, so a write past the limit fails
  // with EFBIG ("File too large") instead of ending the test process.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // The limit is raised again before the old handler returns, so the default handler is never in
  // place while the low limit still holds.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  // Copies are deleted so that the restore runs only once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  // The limits in force before the test, put back by the destructor.
  rlimit saved_{};
  // The SIGXFSZ handler that signal() replaced, put back by the destructor.
  sighandler_t previousHandler_;
};

// A 64 KiB text against a 4096-byte limit makes the write fail part way through. The old content
// must survive, and no temporary file may remain in the folder.
TEST_F(DesktopPlatformTest, AWriteFailingPartWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const fs::path chosen = downloads / "revise.csv";
  writeText(chosen, "earlier");
  dialog.chooseNext(chosen);

  // The limit lives only inside this lambda, so it is lifted as soon as the save returns and
  // before readText and entriesOf touch the disk.
  const Error failure = [&] {
    const FileSizeLimit limit(4096);
    return saveFailureOf(*adapter, "revise.csv", std::string(64 * 1024, 'x'));
  }();

  EXPECT_EQ(failure.code(), ErrorCode::file_write_failed);
  EXPECT_TRUE(contains(failure.what(), "File too large")) << failure.what();
  EXPECT_EQ(readText(chosen), "earlier");
  EXPECT_EQ(entriesOf(downloads), std::vector<std::string>{"revise.csv"});
}

}  // namespace
}  // namespace ozlyn::testing
