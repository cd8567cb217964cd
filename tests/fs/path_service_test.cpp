// The "path" bridge service: path text operations and the directory numbers.
#include <gtest/gtest.h>

#include "host/fs/fs.h"
#include "tests/fs/fs_fixture.h"

namespace ozlyn::host {
namespace {

struct Case {
  const char* command;
  const char* args;
  const char* expected;  // JSON result, or "!" + a part of the error text
};

class PathServiceTest : public ::testing::Test {
 protected:
  CommandReply call(const std::string& command, const std::string& argsJson) {
    CommandRequest request;
    request.command = command;
    request.args.Parse(argsJson.c_str());
    EXPECT_FALSE(request.args.HasParseError()) << argsJson;
    return service->invoke(request);
  }
  void check(const Case& c) {
    const CommandReply reply = call(c.command, c.args);
    const std::string expected = c.expected;
    if (expected.starts_with("!")) {
      EXPECT_EQ(reply.kind, CommandReply::Kind::error) << c.command << " " << c.args;
      EXPECT_NE(reply.payload.find(expected.substr(1)), std::string::npos)
          << c.command << " " << c.args << " -> " << reply.payload;
    } else {
      EXPECT_EQ(reply.payload, expected) << c.command << " " << c.args;
    }
  }

  AppDirectories dirs = testing::directoriesUnder("/home/seller");
  std::unique_ptr<Service> service = makePathService(dirs);
};

TEST_F(PathServiceTest, TextOperations) {
  const Case cases[] = {
      {"join", R"({"paths":["/a","b","c.json"]})", R"("/a/b/c.json")"},
      {"join", R"({"paths":["/a/","/b","","../c"]})", R"("/a/c")"},
      {"join", R"({"paths":[]})", R"(".")"},
      {"join", R"({"paths":"x"})", "!array of strings"},
      {"basename", R"({"path":"/a/b/export.csv"})", R"("export.csv")"},
      {"basename", R"({"path":"/a/b/export.csv","ext":".csv"})", R"("export")"},
      {"basename", R"({"path":"/a/b/"})", R"("b")"},
      {"dirname", R"({"path":"/a/b/export.csv"})", R"("/a/b")"},
      {"dirname", R"({"path":"export.csv"})", "!no parent"},
      {"extname", R"({"path":"/a/export.tar.gz"})", R"("gz")"},
      {"extname", R"({"path":"/a/README"})", "!no extension"},
      {"is_absolute", R"({"path":"/a"})", "true"},
      {"is_absolute", R"({"path":"a/b"})", "false"},
      {"normalize", R"({"path":"/a/./b/../c"})", R"("/a/c")"},
      {"normalize", R"({"path":"a/.."})", R"(".")"},
      {"resolve", R"({"paths":["/x","y","../z/"]})", R"("/x/z")"},
      {"resolve", R"({"paths":["/x","/y"]})", R"("/y")"},
      {"basename", R"({})", "!\"path\" must be a string"},
      {"rename", R"({"path":"/a"})", "!unknown path command"},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(PathServiceTest, DirectoryNumbersNameTheApplicationFolders) {
  const std::string config = "\"" + dirs.config.string() + "\"";
  const std::string data = "\"" + dirs.data.string() + "\"";
  EXPECT_EQ(dirs.data, "/home/seller/data/com.ozlyn.inventory");
  const Case cases[] = {
      {"resolve_directory", R"({"directory":13})", config.c_str()},
      {"resolve_directory", R"({"directory":14})", data.c_str()},
      {"resolve_directory", R"({"directory":14,"path":"backups"})",
       R"("/home/seller/data/com.ozlyn.inventory/backups")"},
      {"resolve_directory", R"({"directory":16})", R"("/home/seller/cache/com.ozlyn.inventory")"},
      {"resolve_directory", R"({"directory":17})",
       R"("/home/seller/data/com.ozlyn.inventory/logs")"},
      {"resolve_directory", R"({"directory":21})", "!not offered"},
      {"resolve_directory", R"({"directory":"14"})", "!directory number"},
  };
  for (const Case& c : cases) check(c);
}

}  // namespace
}  // namespace ozlyn::host
