// The opener service with a recording launcher: allowed addresses reach the launcher unchanged,
// refused ones never do, and reveal asks the file manager first and falls back to the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/gui_services/gui_services.h"
#include "tests/support/named_case.h"
#include "tests/support/service_call.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

namespace fs = std::filesystem;

// Shared between a test and RecordingLauncher: opened and shown collect each call's argument in
// order, while fileManagerAvailable and openFailure are set beforehand to choose what the launcher
// answers.
struct LaunchLog {
  std::vector<std::string> opened;
  std::vector<std::vector<std::string>> shown;
  bool fileManagerAvailable = true;
  std::optional<std::string> openFailure;
};

// Stands in for the desktop launcher so no real program starts; it keeps a reference to the
// fixture's log, which must outlive it.
class RecordingLauncher final : public DesktopLauncher {
 public:
  explicit RecordingLauncher(LaunchLog& log) : log_(log) {}
  // The URI is recorded before answering, so a test sees the attempt even when openFailure makes
  // it fail.
  std::optional<std::string> openUri(const std::string& uri) override {
    log_.opened.push_back(uri);
    return log_.openFailure;
  }
  // A false answer here is what sends reveal to its folder fallback.
  bool showItems(const std::vector<std::string>& fileUris) override {
    log_.shown.push_back(fileUris);
    return log_.fileManagerAvailable;
  }

 private:
  LaunchLog& log_;
};

class OpenerServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test name, so separate cases and runs do
    // not share or delete each other's files.
    folder_ = fs::temp_directory_path() /
              ("ozlyn-opener-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder name with a space makes every reveal case check that the path is escaped.
    fs::create_directories(folder_ / "My Exports");
    file_ = folder_ / "My Exports" / "revise.csv";
    // The file must really exist, because reveal refuses a missing path (see
    // RevealRefusesAMissingFile).
    std::ofstream(file_) << "x";
  }
  void TearDown() override { fs::remove_all(folder_); }

  CommandReply call(const std::string& command, const std::string& argsJson) {
    return test_support::callService(*service_, command, argsJson);
  }

  // log_ is declared before service_, so it is built first and the launcher's reference to it is
  // valid from the start; members are destroyed in reverse order, so service_ and its launcher go
  // before log_.
  LaunchLog log_;
  std::unique_ptr<Service> service_ = makeOpenerService(std::make_unique<RecordingLauncher>(log_));
  fs::path folder_;
  fs::path file_;
};

struct AddressCase {
  const char* name;
  const char* url;
};

class OpenAllowedTest : public OpenerServiceTest,
                        public ::testing::WithParamInterface<AddressCase> {};

TEST_P(OpenAllowedTest, OpensTheAddressUnchanged) {
  // The JSON is joined by hand, which only works because none of these addresses holds a quote or
  // backslash.
  const CommandReply reply = call("open_url", std::string(R"({"url":")") + GetParam().url + "\"}");
  EXPECT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(log_.opened, std::vector<std::string>{GetParam().url});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAllowedTest,
    ::testing::Values(AddressCase{"https", "https://www.ebay.com/itm/123456789012"},
                      AddressCase{"httpWithQueryAndFragment", "http://example.com/a?b=c#d"},
                      AddressCase{"mailto", "mailto:seller@example.com"},
                      AddressCase{"tel", "tel:+15551234567"}),
    ::ozlyn::test_cases::caseName);

struct RefusedCase {
  const char* name;
  const char* args;
};

class OpenRefusedTest : public OpenerServiceTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(OpenRefusedTest, AnswersAnErrorWithoutLaunching) {
  const CommandReply reply = call("open_url", GetParam().args);
  EXPECT_FALSE(reply.ok());
  // rfind at position 0 is a starts-with test: each refusal must begin with the "opener|open_url:
  // " prefix naming service and command.
  EXPECT_EQ(reply.payload.rfind("opener|open_url: ", 0), 0u) << reply.payload;
  EXPECT_TRUE(log_.opened.empty());
}

// Besides refused schemes, the cases cover an extra "with" field naming a program, a missing url
// and a number where a string belongs.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRefusedTest,
    ::testing::Values(RefusedCase{"javascript", R"j({"url":"javascript:alert(1)"})j"},
                      RefusedCase{"file", R"({"url":"file:///etc/passwd"})"},
                      RefusedCase{"ftp", R"({"url":"ftp://example.com"})"},
                      RefusedCase{"vbscript", R"({"url":"vbscript:x"})"},
                      RefusedCase{"chosenProgram",
                                  R"({"url":"https://ebay.com","with":"firefox"})"},
                      RefusedCase{"noUrl", R"({})"}, RefusedCase{"numberAsUrl", R"({"url":42})"}),
    ::ozlyn::test_cases::caseName);

TEST_F(OpenerServiceTest, ReportsALauncherFailure) {
  // openUri will return this text, which must appear inside the error reply.
  log_.openFailure = "no browser is installed";
  const CommandReply reply = call("open_url", R"({"url":"https://ebay.com"})");
  ASSERT_FALSE(reply.ok());
  EXPECT_NE(reply.payload.find("no browser is installed"), std::string::npos);
}

TEST_F(OpenerServiceTest, RevealShowsTheFileSelectedThroughTheFileManager) {
  const CommandReply reply =
      call("reveal_item_in_dir", R"({"paths":[")" + file_.string() + R"("]})");
  ASSERT_TRUE(reply.ok()) << reply.payload;
  ASSERT_EQ(log_.shown.size(), 1u);
  // The path reaches showItems as a single file URI with the space in "My Exports" written as %20;
  // folder_ is joined unescaped in the expected text.
  EXPECT_EQ(log_.shown[0],
            std::vector<std::string>{"file://" + folder_.string() + "/My%20Exports/revise.csv"});
  // Showing succeeded, so no fallback open happened.
  EXPECT_TRUE(log_.opened.empty());
}

TEST_F(OpenerServiceTest, RevealOpensTheFolderWhenNoFileManagerOffersSelection) {
  // With showItems answering false, the service opens the file's parent folder through openUri
  // instead.
  log_.fileManagerAvailable = false;
  const CommandReply reply =
      call("reveal_item_in_dir", R"({"paths":[")" + file_.string() + R"("]})");
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(log_.opened, std::vector<std::string>{"file://" + folder_.string() + "/My%20Exports"});
}

class RevealRefusedTest : public OpenerServiceTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RevealRefusedTest, ShowsNothing) {
  EXPECT_FALSE(call("reveal_item_in_dir", GetParam().args).ok());
  EXPECT_TRUE(log_.shown.empty());
  EXPECT_TRUE(log_.opened.empty());
}

// A relative path, an empty list, a string where a list belongs and an absent field are all
// refused before the launcher is reached.
INSTANTIATE_TEST_SUITE_P(Cases, RevealRefusedTest,
                         ::testing::Values(RefusedCase{"relativePath",
                                                       R"({"paths":["revise.csv"]})"},
                                           RefusedCase{"noPaths", R"({"paths":[]})"},
                                           RefusedCase{"pathsNotAList", R"({"paths":"/tmp"})"},
                                           RefusedCase{"nothing", R"({})"}),
                         ::ozlyn::test_cases::caseName);

TEST_F(OpenerServiceTest, RevealRefusesAMissingFile) {
  // The path is absolute and well formed, so only the missing file causes the refusal.
  EXPECT_FALSE(
      call("reveal_item_in_dir", R"({"paths":[")" + (folder_ / "gone.csv").string() + R"("]})")
          .ok());
  EXPECT_TRUE(log_.shown.empty());
  EXPECT_TRUE(log_.opened.empty());
}

TEST_F(OpenerServiceTest, AnswersUnknownCommandsWithAnError) {
  // open_path is not one of this service's commands; the error keeps the same "opener|<command>: "
  // prefix as the other refusals.
  const CommandReply reply = call("open_path", R"({"path":"/etc"})");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.payload, "opener|open_path: the opener service has no such command");
}

}  // namespace
}  // namespace ozlyn::host
