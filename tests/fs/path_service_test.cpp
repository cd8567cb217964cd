// The "path" bridge service: path text operations and the directory numbers.
#include <gtest/gtest.h>

#include "host/fs/fs.h"
#include "state/json_codec.h"
#include "tests/fs/fs_fixture.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

struct PathCase {
  const char* name;
  const char* command;
  const char* args;
  const char* expected;  // JSON result, or "!" + a part of the error text
};

// The directories of a seller whose home is /home/seller, with no XDG variables of their own.
class PathServiceTest : public ::testing::TestWithParam<PathCase> {
 protected:
  AppDirectories dirs = testing::directoriesUnder("/home/seller");
  std::unique_ptr<Service> service = makePathService(dirs);
};

TEST_P(PathServiceTest, Answers) {
  const PathCase& c = GetParam();
  CommandRequest request;
  request.command = c.command;
  request.args = parseJson(c.args);
  const CommandReply reply = service->invoke(request);
  const std::string expected = c.expected;
  if (expected.starts_with("!")) {
    EXPECT_EQ(reply.kind, CommandReply::Kind::error);
    EXPECT_NE(reply.payload.find(expected.substr(1)), std::string::npos) << reply.payload;
  } else {
    EXPECT_EQ(reply.payload, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    TextOperations, PathServiceTest,
    ::testing::Values(
        PathCase{"joinParts", "join", R"({"paths":["/a","b","c.json"]})", R"("/a/b/c.json")"},
        PathCase{"joinKeepsLaterAbsoluteParts", "join", R"({"paths":["/a/","/b","","../c"]})",
                 R"("/a/c")"},
        PathCase{"joinNothing", "join", R"({"paths":[]})", R"(".")"},
        PathCase{"joinNotAList", "join", R"({"paths":"x"})",
                 "!path|join: \"paths\" must be a list of texts"},
        PathCase{"basename", "basename", R"({"path":"/a/b/export.csv"})", R"("export.csv")"},
        PathCase{"basenameWithoutExt", "basename", R"({"path":"/a/b/export.csv","ext":".csv"})",
                 R"("export")"},
        PathCase{"basenameOfFolder", "basename", R"({"path":"/a/b/"})", R"("b")"},
        PathCase{"dirname", "dirname", R"({"path":"/a/b/export.csv"})", R"("/a/b")"},
        PathCase{"dirnameWithoutParent", "dirname", R"({"path":"export.csv"})", "!no parent"},
        PathCase{"extname", "extname", R"({"path":"/a/export.tar.gz"})", R"("gz")"},
        PathCase{"extnameWithoutExtension", "extname", R"({"path":"/a/README"})", "!no extension"},
        PathCase{"isAbsolute", "is_absolute", R"({"path":"/a"})", "true"},
        PathCase{"isNotAbsolute", "is_absolute", R"({"path":"a/b"})", "false"},
        PathCase{"normalize", "normalize", R"({"path":"/a/./b/../c"})", R"("/a/c")"},
        PathCase{"normalizeToNothing", "normalize", R"({"path":"a/.."})", R"(".")"},
        PathCase{"resolve", "resolve", R"({"paths":["/x","y","../z/"]})", R"("/x/z")"},
        PathCase{"resolveStartsOverAtAbsolute", "resolve", R"({"paths":["/x","/y"]})", R"("/y")"},
        PathCase{"pathMissing", "basename", R"({})",
                 "!path|basename: the argument \"path\" is missing"},
        PathCase{"unknownCommand", "rename", R"({"path":"/a"})",
                 "!path|rename: the path service has no such command"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    DirectoryNumbers, PathServiceTest,
    ::testing::Values(
        PathCase{"config", "resolve_directory", R"({"directory":13})",
                 R"("/home/seller/config/com.ozlyn.inventory")"},
        PathCase{"data", "resolve_directory", R"({"directory":14})",
                 R"("/home/seller/data/com.ozlyn.inventory")"},
        PathCase{"dataWithPath", "resolve_directory", R"({"directory":14,"path":"backups"})",
                 R"("/home/seller/data/com.ozlyn.inventory/backups")"},
        PathCase{"dataWithAbsolutePathStaysInside", "resolve_directory",
                 R"({"directory":14,"path":"/etc"})",
                 R"("/home/seller/data/com.ozlyn.inventory/etc")"},
        PathCase{"cache", "resolve_directory", R"({"directory":16})",
                 R"("/home/seller/cache/com.ozlyn.inventory")"},
        PathCase{"log", "resolve_directory", R"({"directory":17})",
                 R"("/home/seller/data/com.ozlyn.inventory/logs")"},
        PathCase{"notOffered", "resolve_directory", R"({"directory":21})", "!not offered"},
        PathCase{"notANumber", "resolve_directory", R"({"directory":"14"})", "!directory number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn::host
