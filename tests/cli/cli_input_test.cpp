// What ozlyn-cli does with input that could hang it, flood it or change the wrong thing: files
// that are not plain files, values beyond what eBay takes, text that would drive the terminal;
// and what it tells the seller about the update file: every listing left out, a file already
// there, a file that could not be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "state/json_codec.h"
#include "tests/cli/cli_process.h"
#include "tests/support/named_case.h"

namespace ozlyn::cli_test {
namespace {

namespace fs = std::filesystem;
using ::ozlyn::test_cases::caseName;
using ::ozlyn::test_cases::PrintTo;

std::string readFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs ozlyn-cli, giving it `seconds` to finish. One that is still running is killed and the
// test fails: the command waited where it should have refused.
CliResult runWithin(const CliHome& home, const std::vector<std::string>& arguments, int seconds) {
  const CliHome::Started child = home.start(arguments);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(child.pid, &status, WNOHANG) == child.pid) {
      CliResult result;
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      result.out = readFile(child.out);
      result.err = readFile(child.err);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(child.pid, SIGKILL);
  ADD_FAILURE() << "ozlyn-cli " << arguments.front() << " was still running after " << seconds
                << " s";
  return home.finish(child);
}

// The inventory as the commands report it, to compare before and after.
std::string inventoryState(const CliHome& home) {
  return home.run({"--json", "list"}).out + home.run({"--json", "changes"}).out +
         home.run({"--json", "history"}).out;
}

// ---- Files that are not plain files --------------------------------------------------------

struct FileCase {
  std::string name;
  std::string command;  // the command that reads the file
  std::function<fs::path(const fs::path& folder)> make;
  std::string reason;  // in the one error line
};

fs::path namedPipe(const fs::path& folder) {
  ::mkfifo((folder / "export.csv").c_str(), 0600);
  return folder / "export.csv";
}

fs::path folderNamedLikeAFile(const fs::path& folder) {
  fs::create_directory(folder / "export.csv");
  return folder / "export.csv";
}

fs::path endlessDevice(const fs::path&) {
  return "/dev/zero";
}

fs::path hugeSparseFile(const fs::path& folder) {
  std::ofstream(folder / "export.csv").close();
  fs::resize_file(folder / "export.csv", std::uintmax_t{4} << 30);
  return folder / "export.csv";
}

std::vector<FileCase> fileCases() {
  std::vector<FileCase> cases;
  for (const std::string command : {"import", "results"}) {
    cases.push_back({command + "NamedPipe", command, namedPipe, "not a plain file"});
    cases.push_back({command + "Folder", command, folderNamedLikeAFile, "not a plain file"});
    cases.push_back({command + "EndlessDevice", command, endlessDevice, "not a plain file"});
    cases.push_back({command + "HugeFile", command, hugeSparseFile, "larger than 3 GB"});
  }
  return cases;
}

class UnreadableFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(UnreadableFileTest, IsRefusedAtOnceAndChangesNothing) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000001", "price", "420"}).status, 0);
  const std::string before = inventoryState(home);
  const fs::path path = GetParam().make(home.path());

  const CliResult result = runWithin(home, {GetParam().command, path.string()}, 30);
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_TRUE(result.out.empty()) << result.out;
  ASSERT_EQ(result.errorLines().size(), 1u) << result.err;
  EXPECT_NE(result.err.find(path.string()), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
  EXPECT_EQ(inventoryState(home), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFileTest, ::testing::ValuesIn(fileCases()), caseName);

// ---- Text that would drive the terminal ----------------------------------------------------

TEST(CliTerminalTextTest, ControlCharactersFromAFileAreShownEscaped) {
  CliHome home;
  const std::string title = std::string("Phone \x1b[2J\x1b]0;owned\x07 case ") + '\0' + " end";
  const std::string column = "Note\x1b[31m";
  writeFile(home.path() / "export.csv", "Item number,Title,Start price,Available quantity," +
                                            column + "\n110000000001," + title + ",5.00,1,x\n");
  const CliResult imported = home.run({"import", (home.path() / "export.csv").string()});
  ASSERT_EQ(imported.status, 0) << imported.err;

  const std::string shown = "Phone \\x1B[2J\\x1B]0;owned\\x07 case \\x00 end";
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"list"}, {"show", "110000000001"}}) {
    const CliResult result = home.run(command);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(shown), std::string::npos) << command.front() << ":\n" << result.out;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << command.front();
    EXPECT_EQ(result.out.find('\0'), std::string::npos) << command.front();
    EXPECT_EQ(result.out.find('\x07'), std::string::npos) << command.front();
  }

  // A listing staged with such a title is named escaped by the set command too.
  const CliResult staged = home.run({"set", "110000000001", "title", "New\x1b[1mTitle"});
  ASSERT_EQ(staged.status, 0) << staged.err;
  EXPECT_NE(staged.out.find("New\\x1B[1mTitle"), std::string::npos) << staged.out;
  EXPECT_EQ(staged.out.find('\x1b'), std::string::npos) << staged.out;

  // --json keeps the text as it is, in JSON's own escapes.
  const JsonValue listed = home.run({"--json", "show", "110000000001"}).json();
  const JsonValue* raw = listed.find("listing");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->find("title")->asString(), "New\x1b[1mTitle");
}

TEST(CliTerminalTextTest, ColumnNamesOfAFileThatNeedsAMappingAreShownEscaped) {
  CliHome home;
  writeFile(home.path() / "odd.csv", "Ref\x1b[8m,Name\nA,B\n");
  const CliResult result = home.run({"import", (home.path() / "odd.csv").string()});
  EXPECT_EQ(result.status, 3) << result.err;
  EXPECT_NE(result.out.find("\"Ref\\x1B[8m\""), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
}

// ---- Values beyond what eBay takes ---------------------------------------------------------

struct BoundCase {
  std::string name;
  std::string field;
  std::string value;
  bool staged;
};

class ValueBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ValueBoundTest, SetStagesOnlyWhatEbayTakes) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  const CliResult result = home.run({"set", "110000000001", GetParam().field, GetParam().value});
  EXPECT_EQ(result.status, GetParam().staged ? 0 : 1) << result.err;
  const std::string changes = home.run({"--json", "changes"}).out;
  EXPECT_EQ(changes != "[]\n", GetParam().staged) << changes;
  if (!GetParam().staged) {
    EXPECT_NE(result.err.find("eBay does not accept"), std::string::npos) << result.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueBoundTest,
    ::testing::Values(BoundCase{"largestPrice", "price", "99999999.99", true},
                      BoundCase{"priceACentAbove", "price", "100000000.00", false},
                      BoundCase{"priceOfTwentySixDigits", "price", "99999999999999999999999999.999",
                                false},
                      BoundCase{"largestQuantity", "quantity", "2147483647", true},
                      BoundCase{"quantityOneAbove", "quantity", "2147483648", false},
                      BoundCase{"quantityInExponentNotation", "quantity", "1e21", false}),
    caseName);

TEST(CliReviseFileTest, TheLargestQuantityIsWrittenInDigits) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000002", "quantity", "2147483647"}).status, 0);
  const fs::path out = home.path() / "update.csv";
  const CliResult revised = home.run({"revise", "--out", out.string()});
  ASSERT_EQ(revised.status, 0) << revised.err;
  const std::string file = readFile(out);
  EXPECT_NE(file.find(",2147483647,"), std::string::npos) << file;
  EXPECT_EQ(file.find("e+"), std::string::npos) << file;
}

TEST(CliReviseFileTest, ABulkQuantityBeyondWhatEbayTakesBlocksTheUpdate) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"bulk-qty", "1e21"}).status, 0);
  const JsonValue readiness = home.run({"--json", "readiness"}).json();
  EXPECT_EQ(readiness.find("status")->asString(), "blocked");
  const CliResult revised = home.run({"revise", "--out", "update.csv"});
  EXPECT_EQ(revised.status, 1);
  EXPECT_NE(revised.err.find("eBay does not accept a quantity"), std::string::npos) << revised.err;
  EXPECT_FALSE(fs::exists(home.path() / "work" / "update.csv"));
}

// ---- What the seller is told about the update file -----------------------------------------

// Item 2 carries a staged condition name, which the file's entry rules refuse.
void stageAConditionName(const CliHome& home) {
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000001", "price", "420"}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000002", "price", "199"}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000002", "condition", "Good"}).status, 0);
}

TEST(CliReviseOmissionTest, ReadinessNamesTheListingTheFileWillLeaveOutAndWhy) {
  CliHome home;
  stageAConditionName(home);
  const JsonValue readiness = home.run({"--json", "readiness"}).json();
  EXPECT_EQ(readiness.find("status")->asString(), "warning");
  const JsonValue::Array& findings = readiness.find("findings")->asArray();
  ASSERT_EQ(findings.size(), 1u) << toJsonText(readiness);
  EXPECT_EQ(findings[0].find("code")->asString(), "invalid-condition-id");
  EXPECT_TRUE(findings[0].find("message")->asString().starts_with(
      "Samsung Galaxy S21 128GB: left out of the update: ConditionID"));

  const CliResult plain = home.run({"readiness"});
  EXPECT_NE(plain.out.find("Samsung Galaxy S21 128GB: left out of the update"), std::string::npos)
      << plain.out;
}

TEST(CliReviseOmissionTest, ReviseNamesEachListingItLeftOut) {
  CliHome home;
  stageAConditionName(home);
  const fs::path out = home.path() / "update.csv";
  const CliResult plain = home.run({"revise", "--out", out.string()});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("item 110000000002 (Samsung Galaxy S21 128GB): ConditionID"),
            std::string::npos)
      << plain.out;
  EXPECT_EQ(readFile(out).find("110000000002"), std::string::npos);
  EXPECT_NE(readFile(out).find("110000000001"), std::string::npos);

  const JsonValue json = home.run({"--json", "revise", "--out", out.string(), "--force"}).json();
  const JsonValue::Array& omitted = json.find("omitted")->asArray();
  ASSERT_EQ(omitted.size(), 1u);
  EXPECT_EQ(omitted[0].find("itemId")->asString(), "110000000002");
  EXPECT_EQ(omitted[0].find("title")->asString(), "Samsung Galaxy S21 128GB");
  const JsonValue::Array& reasons = omitted[0].find("reasons")->asArray();
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_TRUE(reasons[0].asString().starts_with("ConditionID must be a valid eBay condition ID"));
}

std::size_t revisionEntries(const CliHome& home) {
  std::size_t count = 0;
  const JsonValue history = home.run({"--json", "history"}).json();
  for (const JsonValue& entry : history.asArray()) {
    if (entry.find("kind")->asString() == "revision") ++count;
  }
  return count;
}

TEST(CliReviseOverwriteTest, AFileAlreadyThereIsKeptUnlessForced) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000001", "price", "420"}).status, 0);
  const JsonValue first = home.run({"--json", "revise"}).json();
  const fs::path written = first.find("path")->asString();
  ASSERT_TRUE(fs::exists(written));
  writeFile(written, "the seller's edited copy");
  ASSERT_EQ(revisionEntries(home), 1u);

  for (const std::vector<std::string>& again :
       {std::vector<std::string>{"revise"}, {"revise", "--out", written.string()}}) {
    const CliResult refused = home.run(again);
    EXPECT_EQ(refused.status, 1) << again.size();
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(written), "the seller's edited copy");
    EXPECT_EQ(revisionEntries(home), 1u);
  }

  const CliResult forced = home.run({"revise", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(readFile(written).starts_with("#INFO,"));
  EXPECT_EQ(revisionEntries(home), 2u);
}

struct UnwritableCase {
  std::string name;
  std::function<fs::path(const fs::path& folder)> make;  // the --out path
};

class UnwritableOutTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableOutTest, RecordsNoRevision) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000001", "price", "420"}).status, 0);
  const std::string before = inventoryState(home);
  const fs::path out = GetParam().make(home.path());

  const CliResult result = home.run({"revise", "--out", out.string(), "--force"});
  EXPECT_EQ(result.status, 1);
  ASSERT_EQ(result.errorLines().size(), 1u) << result.err;
  EXPECT_NE(result.err.find(out.string()), std::string::npos) << result.err;
  EXPECT_EQ(inventoryState(home), before);
  EXPECT_EQ(revisionEntries(home), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableOutTest,
                         ::testing::Values(UnwritableCase{"missingFolder",
                                                          [](const fs::path& folder) {
                                                            return folder / "no-such" /
                                                                   "update.csv";
                                                          }},
                                           UnwritableCase{"folderThatIsAFile",
                                                          [](const fs::path& folder) {
                                                            writeFile(folder / "plain", "x");
                                                            return folder / "plain" / "update.csv";
                                                          }},
                                           UnwritableCase{"folderAtThePath",
                                                          [](const fs::path& folder) {
                                                            fs::create_directory(folder /
                                                                                 "update.csv");
                                                            return folder / "update.csv";
                                                          }}),
                         caseName);

}  // namespace
}  // namespace ozlyn::cli_test
